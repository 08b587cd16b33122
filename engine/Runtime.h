#pragma once
// The runtime: objects, scenes and the frame loop. One per game (or per
// simulation worker); the hosts advance it frame by frame.
//
// Frame order: input, fixed steps (0.02 s), Start/Update, sequences, tweens,
// LateUpdate, end-of-frame waits, deferred destruction, scene change; then the
// host draws.
//
// Where each kind of object lives (services here by type, one-instance managers in
// InstanceSlots, `Rt()` for the current runtime): engine/Singleton.h.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace st {

class Camera;

using SceneBuilder = std::function<void(Runtime&)>;

struct RuntimeOptions {
    uint64_t seed = 1;
    std::vector<std::string> resourceRoots;
    int screenWidth = 720;
    int screenHeight = 1280;
};

class Runtime {
  public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of the calling thread (set while it exists; the latest one made wins).
    // The runtime stepping now, else the newest one alive on this thread.
    static Runtime* Current();
    void MakeCurrent();

    // The one-instance slots (InstanceSlot, engine/Singleton.h): one pointer per slot id.
    static size_t NewInstanceSlotId();
    void* InstanceAt(size_t id) const { return id < instances_.size() ? instances_[id] : nullptr; }
    void*& InstanceAt(size_t id) {
        if (id >= instances_.size()) instances_.resize(id + 1, nullptr);
        return instances_[id];
    }

    // --- objects ---
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // An object tree from a prefab resource, named "<prefab name>(Clone)". None if the path does not resolve.
    GameObject* Instantiate(const std::string& prefabPath, GameObject* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
    GameObject* Instantiate(const std::string& prefabPath, Vec3 position, GameObject* parent = nullptr);
    void Destroy(GameObject* object, float delaySeconds = 0);
    // For a pool that reuses objects: at the end of the frame the object leaves
    // play as a destroyed one does (deactivated, its sequences and tweens stopped,
    // every handle to it, its children or their components reading none), but
    // stays where it is, inactive, and is handed to `keep` instead of being freed.
    // Its components are not destroyed (no OnDestroy). Ignored for an object
    // already going.
    void Recycle(GameObject* object, std::function<void(GameObject&)> keep);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);
    // "Name" finds an active object anywhere; "A/B/C" is a path from a top-level object.
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> RootObjects() const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : RootObjects())
            if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    size_t ObjectCount() const;

    // --- scenes ---
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
    // Loads at the end of the current frame (or at once before the first frame).
    void LoadScene(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }

    // --- frame ---
    void Step(Ticks delta);
    void StepSeconds(double seconds) { Step(SecondsToTicks(seconds)); }
    // One frame of the simulated clock (1/60 s unless set otherwise).
    void StepFrame() { Step(clock_.NextDelta()); }
    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) StepFrame();
    }
    void SetFrameStep(int64_t numerator, int64_t denominator) { clock_.SetStep(numerator, denominator); }
    // Runs the next frame, on the clock's grid, in which the game can change, passing
    // over the frames before it without running them: every timed wait, tween start
    // and end and delayed destruction still comes due in the frame it would if each
    // frame ran, so play is the same, only fewer frames are run. Frames pass over
    // only looks (sprites' animation, particles, layout). `latest` bounds the jump.
    // Returns the frames passed over.
    int64_t StepToNextChange(Ticks latest);
    // Plays on without showing it: the frame that asks goes on to run the frames after
    // it, on the clock's grid (60 Hz in a window) with quiet frames passed over, until StopPlayAhead() is
    // called, the scene changes or `limitSeconds` of game time have passed. What
    // a player would have watched happens at once, exactly as frame by frame; the
    // host draws only the last frame, and no sound starts meanwhile.
    void PlayAhead(double limitSeconds);
    void StopPlayAhead() { playAheadUntil_ = 0; }
    bool playingAhead() const { return playAheadUntil_ > 0; }
    // When the game can next change: the start of the next frame when it must run.
    Ticks NextChangeTime() const;
    // A run nobody watches (a bot, a benchmark) skips what only a screen needs: the
    // per-frame calls of behaviours that change only the looks, particle motion and
    // the interface layout of every frame (a touch that looks for a button, and
    // drawing, still lay out first).
    // Set through the headless host; the rules run the same either way.
    void SetLooksSkipped(bool skip) { looksSkipped_ = skip; }
    bool looksSkipped() const { return looksSkipped_; }
    const SimulatedClock& clock() const { return clock_; }
    const Time& time() const { return time_; }
    int64_t frameCount() const { return time_.frameCount; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    // Called at the end of every frame (after destruction), e.g. to let services poll.
    void AddFrameHook(std::function<void(Runtime&)> hook) { frameHooks_.push_back(std::move(hook)); }

    // --- subsystems ---
    Input& input() { return input_; }
    Physics2D& physics() { return physics_; }
    Random& random() { return random_; }
    Random& visualRandom() { return visualRandom_; }  // for looks only, never for rules
    TweenManager& tweens() { return tweens_; }
    CoroutineScheduler& coroutines() { return coroutines_; }
    Resources& resources() { return resources_; }
    Camera* mainCamera() const;
    void SetMainCamera(Camera* camera);
    void Seed(uint64_t seed);

    // Other parts of the runtime (rendering, audio, preferences, platform services)
    // hang themselves here by type, so this header stays small.
    // Found by a slot number of the type's own, as the board and the interface ask
    // for them many times a frame.
    template <class T>
    T* GetService() const {
        const size_t slot = ServiceSlot<T>();
        return slot < serviceSlots_.size() ? static_cast<T*>(serviceSlots_[slot]) : nullptr;
    }
    template <class T>
    T* SetService(std::shared_ptr<T> service) {
        T* raw = service.get();
        services_[std::type_index(typeid(T))] = std::move(service);
        const size_t slot = ServiceSlot<T>();
        if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
        serviceSlots_[slot] = raw;
        return raw;
    }

    // Used by GameObject and Component.
    void OnComponentAttached(Component* c);
    void ForgetBehaviour(Component* c);
    bool lifecycleSuspended() const { return suspendLifecycle_ > 0; }
    // Behaviours still visited by a per-frame phase (0 fixed, 1 update, 2 late update).
    size_t PhaseListSize(int phase) const;

  private:
    friend class GameObject;
    friend class Component;
    void RunFixedSteps();
    void RunUpdates();
    void RunLateUpdates();
    void DestroyNow(GameObject* object);
    void RecycleNow(GameObject& object, const std::function<void(GameObject&)>& keep);
    static void ForgetHandles(GameObject& object);
    void DestroyPending();
    void SwitchScene();
    void BuildFromPrefab(GameObject& target, const nlohmann::json& data, const std::string& prefabPath);
    void CollectComponents(GameObject* o, std::vector<Component*>& out);
    void DropFromPhase(Component* c, int phase);
    void CompactPhaseLists();

    // Every behaviour that may still override a phase, in the order they were added;
    // a slot goes none when its component leaves, and the holes close at the end of
    // a frame once they are a quarter of the list. Declared before the roots so they
    // outlive every component.
    static constexpr int kPhaseCount = 3, kUpdatePhase = 1;
    std::vector<Component*> phaseLists_[kPhaseCount];
    // Beside each slot, what the passes make of its component without reaching
    // into it: skipped (not live, or paused: pooled effects, closed popups, pieces
    // at rest), run, or run only for the looks (a started behaviour that changes
    // only what is seen, which a run nobody watches passes over, and whose next
    // frame never matters).
    static constexpr uint8_t kSkipped = 0, kRuns = 1, kLooksOnly = 2;
    static uint8_t PhaseMark(const Component& c) {
        return !c.Runnable() ? kSkipped : c.looksOnly_ && c.started_ ? kLooksOnly : kRuns;
    }
    std::vector<uint8_t> phaseLive_[kPhaseCount];
    size_t phaseHoles_[kPhaseCount] = {0, 0, 0};
    // Per component type, the phases seen in their empty form: whether a call is
    // empty depends on the type alone, so later components of that type skip the
    // fixed and late lists (every behaviour joins the update list, where it starts).
    std::unordered_map<std::type_index, uint8_t> emptyPhasesByType_;
    void LearnEmptyPhase(Component* c, int phase);
    void MarkRunnable(Component* c);
    bool looksSkipped_ = false;

    Time time_;
    SimulatedClock clock_;
    Ticks fixedAccumulator_ = 0;
    Input input_;
    Physics2D physics_;
    Random random_;
    Random visualRandom_;
    CoroutineScheduler coroutines_;
    TweenManager tweens_;
    Resources resources_;
    std::unique_ptr<GameObject> sceneRoot_;
    std::unique_ptr<GameObject> persistentRoot_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    struct Timed {
        Ref<GameObject> object;
        Ticks due;
    };
    std::vector<Timed> delayedDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<std::pair<Ref<GameObject>, std::function<void(GameObject&)>>> pendingRecycle_;
    std::map<std::string, SceneBuilder> scenes_;
    std::string activeScene_;
    std::string nextScene_;
    bool sceneRequested_ = false;
    Ref<Component> mainCamera_;
    int screenWidth_, screenHeight_;
    int suspendLifecycle_ = 0;
    std::vector<Component*> suspendedAttach_;
    std::vector<std::function<void(Runtime&)>> frameHooks_;
    Ticks playAheadUntil_ = 0;  // 0: not playing ahead
    bool inPlayAhead_ = false;
    void RunPlayAhead();
    std::map<std::type_index, std::shared_ptr<void>> services_;  // owns them
    std::vector<void*> serviceSlots_;                            // by ServiceSlot<T>()
    static size_t NewServiceSlot();
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NewServiceSlot();
        return slot;
    }
    std::vector<void*> instances_;
};

// Shorthands for game code that runs on the current runtime.
inline Runtime& Rt() {
    return *Runtime::Current();
}

}  // namespace st
