/*
 * Turns elapsed time into a pose. Each frame Update advances the clock, wraps it or stops it at
 * the end, and hands it to Sample, which normalises it, reads both tracks and writes base times
 * track value to the object. The bases are captured once and kept across replays, so restarting
 * never scales an already scaled object. The second half builds the component from a prefab entry
 * and sorts its keys, an order the interpolation depends on.
 */
#include "engine/SpriteAnimator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"

namespace st {

namespace {

// Linear between the two keys around t; flat outside the first and last.
template <class Key, class Value, class Get>
Value Track(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    if (t <= keys.front().t) return get(keys.front());
    if (t >= keys.back().t) return get(keys.back());
    // The two returns above leave t strictly between the first and last key, so `next` is neither
    // begin nor end and both neighbours exist. With keys 0.1 at t = 0 and 1 at t = 0.2, t = 0.05
    // gives f = 0.25 and the value 0.325. Two inner keys at the same time make a jump, with the
    // later one winning at that exact time.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.t; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float span = b.t - a.t;
    float f = span > 0 ? (t - a.t) / span : 1.0f;
    return get(a) * (1 - f) + get(b) * f;
}

}  // namespace

Vec2 SpriteAnimator::ScaleAt(float t) const {
    return Track(scaleKeys, t, Vec2{1, 1}, [](const ScaleKey& k) { return k.scale; });
}

float SpriteAnimator::AlphaAt(float t) const {
    return Track(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
}

void SpriteAnimator::Play() {
    playing_ = true;
    elapsed_ = 0;
    Sample(0);
}

void SpriteAnimator::OnEnable() {
    Play();
}

void SpriteAnimator::Update() {
    if (!playing_) return;
    elapsed_ += runtime().time().deltaTime();
    // Wrapping keeps the overshoot: with a duration of 1, 0.9 s plus a 0.2 s frame continues at
    // 0.1. A loop of zero duration takes the other branch and stops, which also keeps fmod from
    // dividing by zero.
    if (loop && duration > 0) {
        elapsed_ = std::fmod(elapsed_, duration);
    } else if (elapsed_ >= duration) {
        // Pinned to the end so the Sample below still applies the exact last pose after playback
        // has stopped.
        elapsed_ = std::max(duration, 0.0f);
        playing_ = false;
    }
    Sample(elapsed_);
}

void SpriteAnimator::Sample(float seconds) {
    // Stays 1 when the duration is zero or negative, which shows the final pose.
    float t = 1;
    if (duration > 0) {
        if (loop) seconds = std::fmod(std::max(seconds, 0.0f), duration);
        t = Clamp01(seconds / duration);
    }
    GameObject* o = gameObject();
    if (!scaleKeys.empty()) {
        // The base is taken when the track first applies, so fields set after AddComponent count.
        if (!haveBaseScale_) {
            baseScale_ = o->localScale();
            haveBaseScale_ = true;
        }
        // Multiplies the remembered base, not the current scale, or the factor would compound
        // every frame: base 2 with key 0.5 stays at 1.
        Vec2 s = ScaleAt(t);
        o->SetLocalScale({baseScale_.x * s.x, baseScale_.y * s.y, baseScale_.z});
    }
    if (!alphaKeys.empty()) {
        if (auto* r = GetComponent<SpriteRenderer>()) {
            if (!haveBaseAlpha_) {
                baseAlpha_ = r->color.a;
                haveBaseAlpha_ = true;
            }
            r->color.a = baseAlpha_ * Clamp01(AlphaAt(t));
        }
    }
}

// ---------------------------------------------------------------- prefab entry

namespace {

using nlohmann::json;

// Reads [[t, v...], ...] with `values` numbers after t; a bad key is reported and skipped.
template <class Key, class Make>
std::vector<Key> ReadKeys(const json& entry, const char* field, size_t values, const GameObject& target,
                          Make make) {
    std::vector<Key> keys;
    auto it = entry.find(field);
    if (it == entry.end()) return keys;
    auto bad = [&](const std::string& what) {
        LogError("SpriteAnimator on \"" + target.name + "\": \"" + field + "\" " + what);
    };
    if (!it->is_array()) {
        bad("must be a list of keys");
        return keys;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& k = (*it)[i];
        // The array test comes first and the size test guards `make`, which indexes the key
        // without checking.
        bool ok = k.is_array() && k.size() == values + 1 &&
                  std::all_of(k.begin(), k.end(), [](const json& v) { return v.is_number(); });
        if (!ok) {
            bad("key " + std::to_string(i) + " must be [t" + (values == 2 ? ", x, y]" : ", value]"));
            continue;
        }
        keys.push_back(make(k));
    }
    // Stable, so keys sharing a time keep their written order and a deliberate jump goes the way
    // it was listed.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.t < b.t; });
    return keys;
}

Component* MakeSpriteAnimator(GameObject& target, const json& entry) {
    auto* a = target.AddComponent<SpriteAnimator>();
    if (auto it = entry.find("duration"); it != entry.end()) {
        if (it->is_number())
            a->duration = std::max(0.0f, it->get<float>());
        else
            LogError("SpriteAnimator on \"" + target.name + "\": \"duration\" must be a number");
    }
    if (auto it = entry.find("loop"); it != entry.end()) {
        if (it->is_boolean())
            a->loop = it->get<bool>();
        else
            LogError("SpriteAnimator on \"" + target.name + "\": \"loop\" must be true or false");
    }
    a->scaleKeys = ReadKeys<ScaleKey>(entry, "scale", 2, target, [](const json& k) {
        return ScaleKey{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>()}};
    });
    a->alphaKeys = ReadKeys<AlphaKey>(entry, "alpha", 1, target, [](const json& k) {
        return AlphaKey{k[0].get<float>(), k[1].get<float>()};
    });
    return a;
}

}  // namespace

void RegisterSpriteAnimator(ComponentRegistry& registry) {
    registry.Register("SpriteAnimator", MakeSpriteAnimator);
}

}  // namespace st
