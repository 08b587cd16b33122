/*
 * Simulates particle effects on the frame loop, turns live particles into draw items, and recycles
 * whole effect objects by prefab path. Play only marks a burst as due; each Update then moves and
 * ages the particles, drops the expired ones and emits new ones. An effect is finished once its
 * active emitters have stopped and their particles have died, and both Spawn and Sweep go by that.
 * Emitters are also built here from JSON prefab entries, where a missing or malformed field keeps
 * its default.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace st {

// ---------------------------------------------------------------- emitter

void ParticleEmitter::Play() {
    // Nobody sees it: the effect is over as it starts, and its instance is free again.
    if (runtime().looksSkipped()) {
        Stop();
        Clear();
        return;
    }
    emitting_ = true;
    // Only a flag, so Play called twice before the next Update (by OnEnable, then by the pool's
    // Restart) still gives one burst.
    burstDue_ = true;
    elapsed_ = 0;
    emitCarry_ = 0;
}

// Particles already born keep moving and ageing in Simulate, so isPlaying() stays true until the
// last one expires.
void ParticleEmitter::Stop() {
    emitting_ = false;
    burstDue_ = false;
}

void ParticleEmitter::Clear() {
    particles_.clear();
}

void ParticleEmitter::OnEnable() {
    if (playOnAwake) Play();
}

// Clearing as well as stopping makes isPlaying() false at once, so a switched-off effect comes
// back empty.
void ParticleEmitter::OnDisable() {
    Stop();
    Clear();
}

void ParticleEmitter::Update() {
    Simulate(runtime().time().deltaTime());
}

// Existing particles move before new ones are emitted, so a newborn is first drawn at age 0
// exactly where it was born.
void ParticleEmitter::Simulate(float dt) {
    Vec3 g{gravity.x * dt, gravity.y * dt, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity takes gravity before the position uses it: from rest, with gravity -10 and dt
        // 0.1, velocity becomes -1 and the first step already moves -0.1.
        p.velocity += g;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    // Expired particles go before emission, so their places under maxParticles are free in the
    // same frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    if (burstDue_) {
        // The cycle starts here, where the emitter is now; its own time starts next frame.
        burstDue_ = false;
        Emit(burstCount);
        // Without a duration or loop the effect is the burst alone, and rate is never used.
        if (duration <= 0 && !loop) emitting_ = false;
        return;
    }
    elapsed_ += dt;
    // The fraction of a particle is carried over frames. At rate 10 and dt 0.016 each frame adds
    // 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
    emitCarry_ += rate * dt;
    int n = int(emitCarry_);
    emitCarry_ -= float(n);
    Emit(n);
    // A looping emitter with duration 0 never gets here, so it has one burst and then emits at its
    // rate until stopped.
    if (duration > 0 && elapsed_ >= duration) {
        if (loop) {
            // Keeping the remainder stops cycles from drifting: with duration 1, an elapsed 1.05
            // goes on from 0.05. A step that spans several cycles still gives one burst.
            elapsed_ = std::fmod(elapsed_, duration);
            Emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleEmitter::Emit(int count) {
    // What does not fit is dropped, not postponed: with 195 alive of 200, a burst of 10 gives 5.
    // The room can be negative if maxParticles was lowered meanwhile, hence the check below.
    count = std::min(count, maxParticles - int(particles_.size()));
    if (count <= 0) return;
    Random& rng = runtime().visualRandom();
    GameObject* o = gameObject();
    // Local particles are born around zero, unturned, because AppendDrawItems applies the object's
    // transform to them at draw time.
    Vec3 origin = worldSpace ? o->position() : Vec3{};
    float turn = worldSpace ? o->rotation() : 0.0f;
    // A range written backwards, such as [2, 1], is read as [1, 2].
    auto ordered = [](FloatRange r) { return r.min <= r.max ? r : FloatRange{r.max, r.min}; };
    FloatRange life = ordered(lifetime), speedRange = ordered(startSpeed), spin = ordered(rotationSpeed);
    // The spread is centred on the direction: 90 with a spread of 30 gives angles from 75 to 105
    // degrees.
    for (int i = 0; i < count; ++i) {
        // Always the same draws in the same order, so one field never shifts the others.
        float angle = (direction + turn + rng.Range(-spread * 0.5f, spread * 0.5f)) * kPi / 180.0f;
        float speed = rng.Range(speedRange.min, speedRange.max);
        float lifeSeconds = rng.Range(life.min, life.max);
        float spinSpeed = rng.Range(spin.min, spin.max);
        float startRotation = rng.Range(0.0f, 360.0f);
        // The square root spreads births evenly over the disc's area: a draw of 0.25 gives half
        // the radius, and that inner circle holds a quarter of the area. Without it they would
        // crowd the centre.
        float r = radius * std::sqrt(rng.Value());
        float theta = rng.Range(0.0f, 2 * kPi);
        Particle p;
        p.position = origin + Vec3{r * std::cos(theta), r * std::sin(theta), 0};
        p.velocity = {speed * std::cos(angle), speed * std::sin(angle), 0};
        // AppendDrawItems divides by the lifetime, so it must stay above zero.
        p.lifetime = std::max(lifeSeconds, 0.001f);
        p.rotationSpeed = spinSpeed;
        p.rotation = randomStartRotation ? startRotation : 0.0f;
        particles_.push_back(p);
    }
}

void ParticleEmitter::AppendDrawItems(std::vector<ParticleDrawItem>& out) const {
    if (particles_.empty() || !isActiveAndEnabled()) return;
    const GameObject* o = gameObject();
    // Only the x scale counts, and a mirrored object (x scale -2) still gives a positive size
    // factor of 2.
    float scale = std::fabs(o->lossyScale().x);
    float turn = worldSpace ? 0.0f : o->rotation();
    for (const Particle& p : particles_) {
        // Share of life used up: age 0.25 of 0.5 gives 0.5, so a size going from 0.3 to 0 is drawn
        // at 0.15.
        float t = Clamp01(p.age / p.lifetime);
        ParticleDrawItem item;
        item.position = worldSpace ? p.position : o->TransformPoint(p.position);
        item.size = Lerp(startSize, endSize, t) * scale;
        item.rotation = p.rotation + turn;
        item.color = {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
                      Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
        item.sprite = sprite;
        item.sortingLayer = sortingLayer;
        item.sortingOrder = sortingOrder;
        item.object = o;
        out.push_back(item);
    }
}

void CollectParticleDrawItems(const Runtime& runtime, std::vector<ParticleDrawItem>& out) {
    std::vector<ParticleEmitter*> emitters;
    for (GameObject* root : runtime.RootObjects()) root->GetComponentsInChildren(emitters);
    for (const ParticleEmitter* e : emitters) e->AppendDrawItems(out);
}

// ---------------------------------------------------------------- pool

ParticlePool::ParticlePool(Runtime& runtime) : runtime_(runtime) {
    // The hook holds a raw `this`, so it checks this token first. It must be weak: a shared one
    // would keep the flag alive after the pool is gone.
    std::weak_ptr<bool> alive = alive_;
    runtime.AddFrameHook([this, alive](Runtime&) {
        if (alive.lock()) Sweep();
    });
}

ParticlePool::~ParticlePool() = default;

ParticlePool& ParticlePool::Get(Runtime& runtime) {
    if (auto* pool = runtime.GetService<ParticlePool>()) return *pool;
    return *runtime.SetService(std::make_shared<ParticlePool>(runtime));
}

// Inactive children are passed over, and an object without active emitters counts as finished.
bool ParticlePool::Finished(const GameObject& instance) {
    bool playing = false;
    instance.ForEachComponentInChildren<ParticleEmitter>(
        [&](const ParticleEmitter* e) { playing = playing || e->isPlaying(); });
    return !playing;
}

namespace {
// Destruction waits for the end of the frame, so a handle still resolves while its object, or a
// parent that owns it, is already doomed. Such an instance must not be reused.
bool Going(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->IsPendingDestroy()) return true;
    return false;
}
void Prune(std::vector<ParticlePool::Instance>& list) {
    std::erase_if(list, [](const ParticlePool::Instance& i) { return !i.object; });
}
}  // namespace

GameObject* ParticlePool::Spawn(const std::string& resourcePath, Vec3 position, GameObject* parent) {
    auto& list = instances_[resourcePath];
    Prune(list);
    GameObject* chosen = nullptr;
    for (Instance& inst : list) {
        GameObject* o = inst.object.get();
        // An instance that is switched off, itself or through a parent, is free whatever its
        // emitters say; an active one only when finished.
        if (Going(o) || (o->activeInHierarchy() && !Finished(*o))) continue;
        chosen = o;
        o->SetParent(parent, false);
        // Callers turn and scale what they spawn; the next use starts from the prefab's own transform.
        o->SetLocalRotation(inst.rotation);
        o->SetLocalScale(inst.scale);
        break;
    }
    if (!chosen) {
        chosen = runtime_.Instantiate(resourcePath, parent);
        if (!chosen) {
            if (!missing_[resourcePath]) LogError("Effect prefab \"" + resourcePath + "\" not found");
            missing_[resourcePath] = true;
            return nullptr;
        }
        // Rotation and scale are noted before the caller gets the object, while they are still the
        // prefab's own.
        list.push_back({Ref<GameObject>(chosen), chosen->localRotation(), chosen->localScale()});
    }
    // The world position is set after the parent, which it depends on, and before activation, so
    // OnEnable already finds the object in place.
    chosen->SetPosition(position);
    chosen->SetActive(true);
    // A finished instance can be reused before the sweep has put it away, and is then still
    // listed.
    if (std::find(spawned_.begin(), spawned_.end(), chosen) == spawned_.end()) spawned_.emplace_back(chosen);
    // Listed first: a restart may change the tree.
    std::vector<ParticleEmitter*> emitters;
    chosen->ForEachComponentInChildren<ParticleEmitter>([&](ParticleEmitter* e) { emitters.push_back(e); });
    // Needed even after activation: an instance that was already active gets no OnEnable, and
    // emitters with playOnAwake off would stay silent.
    for (ParticleEmitter* e : emitters) e->Restart();
    return chosen;
}

void ParticlePool::Sweep() {
    // Collected first: OnDisable callbacks may spawn more effects. Only what was
    // spawned can finish: the idle ones wait without being looked at.
    std::vector<Ref<GameObject>> done;
    // Returning true takes the entry off the spawned list, not out of the pool.
    std::erase_if(spawned_, [&](const Ref<GameObject>& ref) {
        GameObject* o = ref.get();
        if (!o) return true;
        if (!o->activeSelf()) {  // put away by someone else
            idleGrew_ = true;
            return true;
        }
        // An effect under an inactive parent stays listed. Finished would see no emitters there
        // and call it done.
        if (!o->activeInHierarchy() || Going(o) || !Finished(*o)) return false;
        done.push_back(ref);
        return true;
    });
    // Handles are resolved again here because an earlier OnDisable may have destroyed a later
    // entry.
    for (auto& ref : done)
        if (GameObject* o = ref.get()) o->SetActive(false);
    if (!done.empty()) idleGrew_ = true;
    if (!idleGrew_) return;
    idleGrew_ = false;
    // A burst can need many instances at once; afterwards only a few stay idle, so
    // a long run keeps no more objects than its busiest moment needs.
    for (auto& [path, list] : instances_) {
        Prune(list);
        size_t idle = 0;
        for (Instance& inst : list) {
            GameObject* o = inst.object.get();
            if (!o || o->activeSelf() || Going(o)) continue;
            // With 30 idle instances of one path, the first 24 stay and the last 6 are destroyed.
            // Going skips those in later counts until their handles go none and Prune drops them.
            if (++idle > kIdleKept) runtime_.Destroy(o);
        }
    }
}

size_t ParticlePool::InstanceCount(const std::string& resourcePath) const {
    auto it = instances_.find(resourcePath);
    if (it == instances_.end()) return 0;
    return size_t(std::count_if(it->second.begin(), it->second.end(),
                                [](const Instance& i) { return bool(i.object); }));
}

// ---------------------------------------------------------------- prefab entry

namespace {

// Copies fields of a prefab entry into an emitter. An absent key leaves the target value alone; a
// wrong type does too, but logs an error. It keeps references, so the entry and the object must
// outlive it.
class EntryReader {
  public:
    EntryReader(const nlohmann::json& entry, const GameObject& target) : entry_(entry), target_(target) {}

    void Number(const char* key, float& out) {
        if (auto* v = Find(key)) {
            if (v->is_number())
                out = v->get<float>();
            else
                Bad(key, "a number");
        }
    }
    void Integer(const char* key, int& out) {
        if (auto* v = Find(key)) {
            // A value written as 10.0 is a float to the JSON library and is refused here.
            if (v->is_number_integer())
                out = v->get<int>();
            else
                Bad(key, "a whole number");
        }
    }
    void Flag(const char* key, bool& out) {
        if (auto* v = Find(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                Bad(key, "true or false");
        }
    }
    void Text(const char* key, std::string& out) {
        if (auto* v = Find(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                Bad(key, "a text");
        }
    }
    void Range(const char* key, FloatRange& out) {
        if (auto* v = Find(key)) {
            // A single number fixes both ends: 2 becomes [2, 2].
            if (v->is_number())
                out = {v->get<float>(), v->get<float>()};
            else if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
                out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
            else
                Bad(key, "a number or [min, max]");
        }
    }
    void Vector(const char* key, Vec2& out) {
        if (auto* v = Find(key)) {
            if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
                out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
            else
                Bad(key, "[x, y]");
        }
    }
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    void Colour(const char* key, Color& out) {
        const nlohmann::json* v = Find(key);
        if (!v) return;
        if (v->is_array() && (v->size() == 3 || v->size() == 4) &&
            std::all_of(v->begin(), v->end(), [](const nlohmann::json& c) { return c.is_number(); })) {
            out = {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                   v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
            return;
        }
        if (v->is_string()) {
            std::string s = v->get<std::string>();
            if (s.size() == 7 || s.size() == 9) {
                // All digits are checked first because std::stoi throws on text that is no number
                // and accepts a half-valid pair like "1g".
                if (s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                    // For "#ff8000" the offsets 1, 3 and 5 give 255, 128 and 0, and alpha defaults
                    // to 255.
                    auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
                    out = Color::Rgb(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
                    return;
                }
            }
        }
        Bad(key, "[r, g, b, a] or \"#rrggbbaa\"");
    }

  private:
    // A key that is present with a null value is found, so it is reported as a wrong type and not
    // treated as absent.
    const nlohmann::json* Find(const char* key) {
        auto it = entry_.find(key);
        return it == entry_.end() ? nullptr : &*it;
    }
    void Bad(const char* key, const char* expected) {
        LogError("ParticleEmitter on \"" + target_.name + "\": field \"" + key + "\" must be " + expected);
    }
    const nlohmann::json& entry_;
    const GameObject& target_;
};

Component* MakeParticleEmitter(GameObject& target, const nlohmann::json& entry) {
    auto* e = target.AddComponent<ParticleEmitter>();
    EntryReader r(entry, target);
    r.Integer("burstCount", e->burstCount);
    r.Number("rate", e->rate);
    r.Number("duration", e->duration);
    r.Flag("loop", e->loop);
    r.Integer("maxParticles", e->maxParticles);
    r.Range("lifetime", e->lifetime);
    r.Range("startSpeed", e->startSpeed);
    r.Number("direction", e->direction);
    r.Number("spread", e->spread);
    r.Number("radius", e->radius);
    r.Vector("gravity", e->gravity);
    r.Number("startSize", e->startSize);
    r.Number("endSize", e->endSize);
    r.Colour("startColor", e->startColor);
    r.Colour("endColor", e->endColor);
    r.Range("rotationSpeed", e->rotationSpeed);
    r.Flag("randomStartRotation", e->randomStartRotation);
    r.Text("sprite", e->sprite);
    r.Text("sortingLayer", e->sortingLayer);
    r.Integer("sortingOrder", e->sortingOrder);
    r.Flag("playOnAwake", e->playOnAwake);
    r.Flag("worldSpace", e->worldSpace);
    // Negative counts and rates become 0. Lifetimes need no such limit here, since Emit applies
    // one to each particle.
    e->burstCount = std::max(0, e->burstCount);
    e->maxParticles = std::max(0, e->maxParticles);
    e->rate = std::max(0.0f, e->rate);
    return e;
}

}  // namespace

void RegisterParticleComponents(ComponentRegistry& registry) {
    registry.Register("ParticleEmitter", MakeParticleEmitter);
}

}  // namespace st
