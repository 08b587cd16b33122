/*
 * Animates game objects and plain values over time. The factory methods each hand Add two
 * callbacks: one that captures the start state and one that writes the state for a given progress.
 * Advance uses up the delay, runs the first callback once, then turns elapsed ticks into progress
 * for the second. Stopping a tween only sets a flag, and the record is dropped at the end of
 * Advance, so callbacks may add or stop tweens while the list is being walked.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Object.h"

namespace st {

// Input is clamped to 0..1, but the result is not: EaseOutBack at 0.5 gives about 1.088 and
// EaseInBack at 0.5 about -0.088, so whatever takes the result must cope with values beyond both
// ends.
float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseOutBack: {
            const float s = 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::EaseInBack: {
            const float s = 1.70158f;
            return t * t * ((s + 1) * t - s);
        }
        case Ease::EaseOutQuad:
            return -t * (t - 2);
        case Ease::EaseInQuad:
            return t * t;
        case Ease::EaseInOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::EaseOutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::EaseInOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::EaseOutElastic: {
            // The ends are returned as they are because the formula misses the far one: at t = 1
            // it gives 1 + 0.5 / 1024, about 1.0005.
            if (t == 0 || t == 1) return t;
            const float p = 0.3f;
            return std::pow(2.0f, -10 * t) * std::sin((t - p / 4) * (2 * kPi) / p) + 1;
        }
        case Ease::EaseOutBounce: {
            // Four parabolas with the same curvature. Each later branch shifts t to the middle of
            // its arc, so the arcs dip to 0.75, 0.9375 and 0.984375 before the curve settles at 1.
            if (t < 1 / 2.75f) return 7.5625f * t * t;
            if (t < 2 / 2.75f) {
                t -= 1.5f / 2.75f;
                return 7.5625f * t * t + 0.75f;
            }
            if (t < 2.5f / 2.75f) {
                t -= 2.25f / 2.75f;
                return 7.5625f * t * t + 0.9375f;
            }
            t -= 2.625f / 2.75f;
            return 7.5625f * t * t + 0.984375f;
        }
    }
    return t;
}

namespace {
Vec3 GetPos(GameObject* o, bool local) {
    return local ? o->localPosition() : o->position();
}
void SetPos(GameObject* o, bool local, Vec3 p) {
    if (local)
        o->SetLocalPosition(p);
    else
        o->SetPosition(p);
}
}  // namespace

TweenId TweenManager::Add(GameObject* target, TweenParams params, std::function<void(GameObject*)> begin,
                          std::function<void(GameObject*, float)> apply, bool rawProgress) {
    auto t = std::make_unique<Tween>();
    t->id = nextId_++;
    t->target = Ref<GameObject>(target);
    // Kept apart from the reference, so that a tween made without an object can be told from one
    // whose object has since been destroyed.
    t->hasTarget = target != nullptr;
    // Both times must be read before params is moved from below.
    t->duration = SecondsToTicks(params.time);
    t->delay = SecondsToTicks(params.delay);
    t->params = std::move(params);
    t->createdFrame = time_.frameCount;
    t->begin = std::move(begin);
    t->apply = std::move(apply);
    t->rawProgress = rawProgress;
    TweenId id = t->id;
    tweens_.push_back(std::move(t));
    return id;
}

TweenId TweenManager::MoveTo(GameObject* target, Vec3 to, TweenParams params) {
    // Ids start at 1, so 0 tells the caller that no tween was made.
    if (!target) return 0;
    bool local = params.isLocal;
    // Begin writes this slot and apply reads it, so both closures must share one value. It is
    // filled at the first step, so a delayed move starts from wherever the object is by then.
    auto from = std::make_shared<Vec3>();
    return Add(
        target, std::move(params), [from, local](GameObject* o) { *from = GetPos(o, local); },
        [from, to, local](GameObject* o, float k) { SetPos(o, local, Vec3::Lerp(*from, to, k)); });
}

TweenId TweenManager::MoveFrom(GameObject* target, Vec3 fromPos, TweenParams params) {
    if (!target) return 0;
    bool local = params.isLocal;
    // The destination is where the object stands at this call, and the jump to the start happens
    // at once, even when a delay follows. The object must therefore be in its final place
    // beforehand.
    auto to = std::make_shared<Vec3>(GetPos(target, local));
    SetPos(target, local, fromPos);
    return Add(
        target, std::move(params), [](GameObject*) {},
        [fromPos, to, local](GameObject* o, float k) { SetPos(o, local, Vec3::Lerp(fromPos, *to, k)); });
}

TweenId TweenManager::MoveAlong(GameObject* target, std::vector<Vec3> points, TweenParams params) {
    if (!target || points.empty()) return 0;
    bool local = params.isLocal;
    auto pts = std::make_shared<std::vector<Vec3>>(std::move(points));
    // Distance from the first point to each point, so that progress means distance travelled and
    // speed does not depend on how the points are spaced. Points (0,0), (3,0), (3,4) give 0, 3, 7.
    auto lengths = std::make_shared<std::vector<float>>();
    float total = 0;
    lengths->push_back(0);
    for (size_t i = 1; i < pts->size(); ++i) {
        total += Vec3::Distance((*pts)[i - 1], (*pts)[i]);
        lengths->push_back(total);
    }
    return Add(
        target, std::move(params), [pts, local](GameObject* o) { SetPos(o, local, pts->front()); },
        [pts, lengths, total, local](GameObject* o, float k) {
            if (pts->size() == 1 || total <= 0) {
                SetPos(o, local, pts->back());
                return;
            }
            float d = k * total;
            // Finds the segment that holds distance d, stopping at the last one. With lengths 0,
            // 3, 7 and k = 0.5, d is 3.5, so seg becomes 2 and f is 0.5 / 4 = 0.125, which is the
            // point (3, 0.5).
            size_t seg = 1;
            while (seg + 1 < pts->size() && (*lengths)[seg] < d) ++seg;
            float segLen = (*lengths)[seg] - (*lengths)[seg - 1];
            float f = segLen > 0 ? (d - (*lengths)[seg - 1]) / segLen : 1.0f;
            SetPos(o, local, Vec3::Lerp((*pts)[seg - 1], (*pts)[seg], f));
        });
}

TweenId TweenManager::ScaleTo(GameObject* target, Vec3 to, TweenParams params) {
    if (!target) return 0;
    auto from = std::make_shared<Vec3>();
    return Add(
        target, std::move(params), [from](GameObject* o) { *from = o->localScale(); },
        [from, to](GameObject* o, float k) { o->SetLocalScale(Vec3::Lerp(*from, to, k)); });
}

// Blends the plain degree values and does not look for the shorter way round: from 350 to 10 it
// turns back through 340 degrees.
TweenId TweenManager::RotateTo(GameObject* target, float zDegrees, TweenParams params) {
    if (!target) return 0;
    auto from = std::make_shared<float>();
    return Add(
        target, std::move(params), [from](GameObject* o) { *from = o->localRotation(); },
        [from, zDegrees](GameObject* o, float k) { o->SetLocalRotation(Lerp(*from, zDegrees, k)); });
}

TweenId TweenManager::ShakeRotation(GameObject* target, Vec3 amount, TweenParams params) {
    if (!target) return 0;
    auto from = std::make_shared<float>();
    Random* rnd = &random_;
    // Copied before params is moved. The tween runs on raw progress, and this curve shapes only
    // the fading of the jitter.
    Ease ease = params.ease;
    return Add(
        target, std::move(params), [from](GameObject* o) { *from = o->localRotation(); },
        [from, amount, rnd, ease](GameObject* o, float t) {
            if (t >= 1) {
                o->SetLocalRotation(*from);
                return;
            }
            // EaseOutBack is swapped for EaseOutQuad because it rises above 1, which would make
            // the strength negative and let the jitter grow again. With Linear, amount.z = 10 and
            // t = 0.25, the jitter stays within 7.5 degrees.
            float strength = 1 - Evaluate(ease == Ease::EaseOutBack ? Ease::EaseOutQuad : ease, t);
            o->SetLocalRotation(*from + amount.z * strength * rnd->Range(-1.0f, 1.0f));
        },
        true);
}

TweenId TweenManager::PunchScale(GameObject* target, Vec3 amount, TweenParams params) {
    if (!target) return 0;
    auto from = std::make_shared<Vec3>();
    return Add(
        target, std::move(params), [from](GameObject* o) { *from = o->localScale(); },
        [from, amount](GameObject* o, float t) {
            if (t >= 1) {
                o->SetLocalScale(*from);
                return;
            }
            // a decaying spring: one big overshoot, then smaller wobbles
            float k = std::sin(t * kPi * 5) * (1 - t);
            // At t = 0.1 the factor is 0.9 and at t = 0.3 it is -0.7, so the scale swings to both
            // sides of the start. The ease in params plays no part.
            o->SetLocalScale(*from + amount * k);
        },
        true);
}

TweenId TweenManager::Value(GameObject* owner, float from, float to, std::function<void(float)> onUpdate,
                            TweenParams params) {
    auto cb = std::make_shared<std::function<void(float)>>(std::move(onUpdate));
    return Add(
        owner, std::move(params), [](GameObject*) {},
        [cb, from, to](GameObject*, float k) {
            if (*cb) (*cb)(Lerp(from, to, k));
        });
}

// Marks the tween without erasing it, as Advance may be in the middle of the list. onComplete is
// not called.
void TweenManager::Stop(TweenId id) {
    for (auto& t : tweens_)
        if (t->id == id) t->stopped = true;
}

void TweenManager::StopByName(GameObject* target, const std::string& name) {
    for (auto& t : tweens_)
        if (t->hasTarget && t->target.get() == target && t->params.name == name) t->stopped = true;
}

void TweenManager::StopAll(GameObject* target) {
    for (auto& t : tweens_)
        if (t->hasTarget && t->target.get() == target) t->stopped = true;
}

// A tween still waiting out its delay counts as running; an unknown or dropped id does not.
bool TweenManager::IsRunning(TweenId id) const {
    for (auto& t : tweens_)
        if (t->id == id) return !t->stopped;
    return false;
}

bool TweenManager::HasTweens(GameObject* target) const {
    for (auto& t : tweens_)
        if (!t->stopped && t->hasTarget && t->target.get() == target) return true;
    return false;
}

size_t TweenManager::Count() const {
    size_t n = 0;
    for (auto& t : tweens_)
        if (!t->stopped) ++n;
    return n;
}

Ticks TweenManager::NextDue(Ticks now) const {
    Ticks due = kNever;
    for (auto& t : tweens_) {
        if (t->stopped) continue;
        // Stays kNever for a loop that has started, since it has no end to wait for. A one-shot of
        // 0.5 s with 0.2 s elapsed is due 0.3 s after now.
        Ticks at = kNever;
        if (!t->started)
            at = now + std::max<Ticks>(t->delay, 1);
        else if (t->params.loop == LoopType::None)
            at = now + std::max<Ticks>(t->duration - t->elapsed, 1);
        due = std::min(due, at);
    }
    return due;
}

namespace {

// Where a running tween is once its `elapsed` has moved on: 0..1 along its
// curve (back and forth for a ping-pong loop), and whether it has finished. A
// tween that ends is held at its end.
template <class RunningTween>
float RawProgress(RunningTween& tw, bool& finished) {
    // Keeps the divisions below from dividing by zero. A loop of no length stays at its end and
    // never finishes.
    if (tw.duration <= 0) {
        finished = tw.params.loop == LoopType::None;
        return 1;
    }
    if (tw.params.loop == LoopType::None) {
        if (tw.elapsed >= tw.duration) {
            tw.elapsed = tw.duration;
            finished = true;
        }
        return float(double(tw.elapsed) / double(tw.duration));
    }
    // With a duration of 1 s and 1.25 s elapsed, cycles is 1 and raw is 0.25: Loop gives 0.25,
    // while PingPong is on its way back and gives 0.75.
    const Ticks cycles = tw.elapsed / tw.duration;
    const Ticks within = tw.elapsed % tw.duration;
    const float raw = float(double(within) / double(tw.duration));
    return tw.params.loop == LoopType::PingPong && (cycles % 2) == 1 ? 1 - raw : raw;
}

}  // namespace

void TweenManager::Advance() {
    // Fixed before the walk, so tweens added by callbacks are not stepped in this pass.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The list may reallocate when a callback adds a tween, but the record itself is on the
        // heap and stays put.
        Tween& t = *tweens_[i];
        if (t.stopped || t.createdFrame >= time_.frameCount) continue;
        GameObject* o = t.target.get();
        if (t.hasTarget && (!o || o->IsPendingDestroy())) {
            t.stopped = true;
            continue;
        }
        Ticks step = time_.delta;
        if (t.delay > 0) {
            // Time left over once the delay ends goes to the tween: a 10 ms delay in a 16 ms frame
            // leaves a 6 ms first step.
            Ticks used = std::min(step, t.delay);
            t.delay -= used;
            step -= used;
            if (t.delay > 0) continue;
        }
        if (!t.started) {
            t.started = true;
            t.begin(o);
            if (t.params.onStart) {
                // Called once: taken out, so the callback may add or stop tweens meanwhile.
                auto cb = std::move(t.params.onStart);
                t.params.onStart = nullptr;
                cb();
            }
            // onStart may have stopped this tween or destroyed its object, so both are looked up
            // again before anything is applied.
            Tween& again = *tweens_[i];
            if (again.stopped) continue;
            o = again.target.get();
            if (again.hasTarget && !o) {
                again.stopped = true;
                continue;
            }
        }
        Tween& tw = *tweens_[i];
        tw.elapsed += step;
        bool finished = false;
        const float raw = RawProgress(tw, finished);
        float k = tw.rawProgress ? raw : Evaluate(tw.params.ease, raw);
        tw.apply(o, k);
        if (finished) {
            // Set before onComplete runs, so IsRunning and Count already treat this tween as over
            // inside the callback.
            tw.stopped = true;
            if (tw.params.onComplete) {
                auto cb = std::move(tw.params.onComplete);
                tw.params.onComplete = nullptr;
                cb();
            }
        }
    }
    // drop finished tweens
    size_t w = 0;
    // Runs over the whole list, not just count, so tweens added during the walk are kept. The
    // order of the survivors does not change.
    for (size_t r = 0; r < tweens_.size(); ++r) {
        if (tweens_[r]->stopped) continue;
        if (w != r) tweens_[w] = std::move(tweens_[r]);
        ++w;
    }
    tweens_.resize(w);
}

}  // namespace st
