#pragma once
// Particle effects: a small emitter component simulated on the frame loop, and
// the pool the board takes its explosion effects from.
//
// The emitter only simulates. Drawing is the draw list's job: it reads
// ParticleEmitter::AppendDrawItems (or CollectParticleDrawItems for the whole
// scene) and draws each item as its sprite, centred on the position.
//
// Randomness comes from runtime.visualRandom(), so an effect never changes the
// game's own random sequence, and the same seed gives the same particles.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Runtime.h"

namespace st {

class ComponentRegistry;

struct FloatRange {
    float min = 0, max = 0;
    constexpr bool operator==(const FloatRange&) const = default;
};

// One particle as the draw list sees it. The string views point into the
// emitter and stay valid until the next frame step.
struct ParticleDrawItem {
    Vec3 position;                  // world space, centre of the sprite
    float size = 0;                 // world units: the sprite's larger side is drawn this long
    float rotation = 0;             // degrees about z, counter-clockwise
    Color color;                    // multiplies the sprite's pixels (alpha included)
    std::string_view sprite;        // sprite resource path; empty draws a plain square of `color`
    std::string_view sortingLayer;  // layer name as sprites use them ("Effect")
    int sortingOrder = 0;
    const GameObject* object = nullptr;  // the emitter's object (identity and hierarchy order only)
};

// A live particle (simulation state).
struct Particle {
    Vec3 position;  // world space, or local to the emitter when !worldSpace
    Vec3 velocity;
    float age = 0, lifetime = 1;
    float rotation = 0, rotationSpeed = 0;
};

class ParticleEmitter final : public MonoBehaviour {
  public:
    // Emission: `burstCount` at once when played, then `rate` per second for
    // `duration` seconds. A looping emitter starts a new cycle (burst included)
    // every `duration` seconds; with duration 0 it just keeps emitting at `rate`.
    int burstCount = 10;
    float rate = 0;
    float duration = 0;
    bool loop = false;
    int maxParticles = 200;
    // Each particle: lifetime and start speed drawn from their ranges, moving at
    // `direction` (degrees, 0 = +x, 90 = up, turned with the object) within
    // `spread` degrees, born within `radius` of the emitter.
    FloatRange lifetime{0.5f, 1.0f};
    FloatRange startSpeed{1.0f, 2.0f};
    float direction = 90;
    float spread = 360;
    float radius = 0;
    Vec2 gravity{0, 0};  // world units per second squared
    float startSize = 0.3f, endSize = 0.0f;
    Color startColor = Color::White();
    Color endColor = {1, 1, 1, 0};
    FloatRange rotationSpeed{0, 0};  // degrees per second
    bool randomStartRotation = false;
    std::string sprite;
    std::string sortingLayer = "Effect";
    int sortingOrder = 0;
    bool playOnAwake = true;
    // World-space particles stay where they were born when the emitter moves.
    bool worldSpace = true;

    // Play restarts the cycle; the burst is emitted at the next Update, where
    // the emitter then is (so a pooled effect can be placed after Play).
    void Play();
    // Stops emitting; live particles run out.
    void Stop();
    // Removes live particles (emission goes on if playing).
    void Clear();
    void Restart() {
        Clear();
        Play();
    }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    const std::vector<Particle>& particles() const { return particles_; }

    void AppendDrawItems(std::vector<ParticleDrawItem>& out) const;

    // Advances the particles by `dt` seconds; Update calls it with the frame step.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool ChangesOnlyLooks() const override { return true; }

  private:
    void Emit(int count);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstDue_ = false;
    float elapsed_ = 0;
    float emitCarry_ = 0;
};

// Every particle of the active scene in hierarchy order (the draw list sorts by layer and order).
void CollectParticleDrawItems(const Runtime& runtime, std::vector<ParticleDrawItem>& out);

// Reuses effect instances by resource path. Get(runtime) creates the pool
// service on first use.
class ParticlePool {
  public:
    explicit ParticlePool(Runtime& runtime);
    ~ParticlePool();
    ParticlePool(const ParticlePool&) = delete;
    ParticlePool& operator=(const ParticlePool&) = delete;

    static ParticlePool& Get(Runtime& runtime);

    // Takes the first free (inactive, or active with every emitter finished)
    // instance of the effect prefab, or instantiates a new one; places it at the
    // world position under `parent` (none: the scene top level), activates it and
    // restarts its emitters. None (with one error line per path) when the prefab
    // does not resolve.
    GameObject* Spawn(const std::string& resourcePath, Vec3 position, GameObject* parent = nullptr);

    // Deactivates the instances whose emitters have all finished, and destroys the
    // idle ones of a path beyond kIdleKept. Runs at the end of every frame.
    void Sweep();
    static constexpr size_t kIdleKept = 24;
    // Live instances of a path (for tests and the debug overlay).
    size_t InstanceCount(const std::string& resourcePath) const;

    struct Instance {
        Ref<GameObject> object;
        float rotation = 0;  // the prefab's own local transform, restored on reuse
        Vec3 scale{1, 1, 1};
    };

  private:
    static bool Finished(const GameObject& instance);
    Runtime& runtime_;
    std::map<std::string, std::vector<Instance>> instances_;
    std::map<std::string, bool> missing_;
    // The instances Spawn turned on that the sweep has not put away yet, and
    // whether any went idle since the idle ones were last counted.
    std::vector<Ref<GameObject>> spawned_;
    bool idleGrew_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void RegisterParticleComponents(ComponentRegistry& registry);

}  // namespace st
