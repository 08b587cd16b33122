/*
 * Owns the object tree and drives a run of the game frame by frame. Objects hang under a scene
 * root or a persistent root; behaviours are also entered in lists by phase, with a byte mark per
 * slot that lets the passes skip those at rest. Step runs the passes in a fixed order and carries
 * out queued destructions after them, so pointers stay usable during a pass. StepToNextChange asks
 * NextChangeTime how far it may jump, and playing ahead repeats that inside one Step. List, mark
 * and the component's slot number must change together.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#include "engine/Camera.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace st {

namespace {
// One per thread, so runtimes on different threads do not see each other. Since g_alive is per
// thread too, a runtime has to be destroyed on the thread that made it.
thread_local Runtime* g_current = nullptr;
// The runtimes alive on this thread, oldest first: when the current one goes,
// the newest one left becomes current.
thread_local std::vector<Runtime*> g_alive;
std::atomic<size_t> g_instanceSlots{0};
std::atomic<size_t> g_serviceSlots{0};

// The first slot at or after `i` (before `n`) whose mark has one of `bits`, else
// `n`. Most slots are pieces at rest: eight marks are looked at at once.
size_t NextMarked(const std::vector<uint8_t>& marks, size_t i, size_t n, uint8_t bits) {
    const uint8_t* m = marks.data();
    if constexpr (std::endian::native == std::endian::little) {
        // Copies bits into each of the eight bytes: 3 becomes 0x0303030303030303.
        const uint64_t mask = 0x0101010101010101ull * bits;
        for (; i + 8 <= n; i += 8) {
            uint64_t word;
            std::memcpy(&word, m + i, 8);
            // The first slot sits in the lowest byte on a little-endian machine. If the lowest set
            // bit is 17, 17 >> 3 = 2, so the answer is i + 2.
            if (word &= mask) return i + size_t(std::countr_zero(word) >> 3);
        }
    }
    for (; i < n; ++i)
        if (m[i] & bits) return i;
    return n;
}
}  // namespace

size_t Runtime::NewInstanceSlotId() {
    return g_instanceSlots.fetch_add(1);
}

size_t Runtime::NewServiceSlot() {
    return g_serviceSlots.fetch_add(1);
}

Runtime* Runtime::Current() {
    return g_current;
}
void Runtime::MakeCurrent() {
    g_current = this;
}

// Both generators follow from the one seed, but the XOR gives the visual one a different seed.
// Seed repeats the same constant, so reseeding matches constructing. The roots are built directly,
// as CreateObject falls back on the scene root, and isRoot_ keeps Destroy, Recycle and DestroyNow
// off them.
Runtime::Runtime(RuntimeOptions options)
    : random_(options.seed),
      visualRandom_(options.seed ^ 0x5EEDF00Dull),
      coroutines_(time_),
      tweens_(time_, visualRandom_),
      screenWidth_(options.screenWidth),
      screenHeight_(options.screenHeight) {
    for (auto& root : options.resourceRoots) resources_.AddRoot(root);
    sceneRoot_ = std::make_unique<GameObject>(*this, "<scene>");
    sceneRoot_->isRoot_ = true;
    persistentRoot_ = std::make_unique<GameObject>(*this, "<persistent>");
    persistentRoot_->isRoot_ = true;
    g_alive.push_back(this);
    g_current = this;
}

Runtime::~Runtime() {
    g_current = this;  // OnDestroy calls during teardown may use the runtime
    for (GameObject* root : {sceneRoot_.get(), persistentRoot_.get()}) {
        // Copied first, since DestroyNow takes each object out of children_.
        std::vector<GameObject*> tops;
        for (auto& ch : root->children_) tops.push_back(ch.get());
        for (GameObject* o : tops) DestroyNow(o);
    }
    coroutines_.Sweep();
    // Services go after the objects, whose OnDestroy may still use them.
    services_.clear();
    serviceSlots_.clear();
    std::erase(g_alive, this);
    g_current = g_alive.empty() ? nullptr : g_alive.back();
}

void Runtime::Seed(uint64_t seed) {
    random_.Seed(seed);
    visualRandom_.Seed(seed ^ 0x5EEDF00Dull);
}

void Runtime::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

Camera* Runtime::mainCamera() const {
    return static_cast<Camera*>(mainCamera_.get());
}
void Runtime::SetMainCamera(Camera* camera) {
    mainCamera_ = Ref<Component>(camera);
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
    GameObject* under = parent ? parent : sceneRoot_.get();
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    raw->parent_ = under;
    under->children_.push_back(std::move(obj));
    return raw;
}

// Enters a behaviour in the phase lists and then wakes the component, unless a prefab is being
// built or its object is inactive. While suspendLifecycle_ is above 0 the component is queued, and
// the outermost Instantiate wakes it.
void Runtime::OnComponentAttached(Component* c) {
    if (c->IsBehaviour()) {
        c->looksOnly_ = c->ChangesOnlyLooks();
        // Phases that LearnEmptyPhase has found empty for this exact type are left out from the
        // start. The update phase is entered even so, because RunUpdates is where Start is called.
        const auto known = emptyPhasesByType_.find(std::type_index(typeid(*c)));
        const uint8_t empty = known == emptyPhasesByType_.end() ? 0 : known->second;
        for (int phase = 0; phase < kPhaseCount; ++phase) {
            if (phase != kUpdatePhase && (empty & (1u << phase))) continue;
            c->phaseSlot_[phase] = int32_t(phaseLists_[phase].size());
            phaseLists_[phase].push_back(c);
            phaseLive_[phase].push_back(PhaseMark(*c));
        }
    }
    if (suspendLifecycle_ > 0) {
        suspendedAttach_.push_back(c);
        return;
    }
    if (c->owner_->activeInHierarchy()) {
        c->awoken_ = true;
        c->Awake();
        // Awake is free to disable, destroy or deactivate, so the state is asked again before
        // OnEnable.
        if (c->enabled_ && !c->live_ && !c->pendingDestroy_ && c->owner_->activeInHierarchy()) {
            c->SetLive(true);
            c->OnEnable();
        }
    }
}

namespace {
// A missing or non-numeric part takes the fallback's. For a scale the fallback is One, so [2, 3]
// gives (2, 3, 1); a lone number or a one-element array is refused whole.
Vec3 ReadVec3(const nlohmann::json& j, Vec3 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    auto num = [](const nlohmann::json& v, float d) { return v.is_number() ? v.get<float>() : d; };
    return {num(j[0], fallback.x), num(j[1], fallback.y), j.size() > 2 ? num(j[2], fallback.z) : fallback.z};
}
// A text member, or `fallback` when it is missing or not a text.
std::string TextOr(const nlohmann::json& object, const char* key, std::string fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}
}  // namespace

// The transform and active flag are set before the components, since a factory may depend on them:
// MakeRectTransform can place by the object's own position. They are written straight to the
// fields, not through SetActive or SetPosition. The children follow, each built the same way
// beneath target.
void Runtime::BuildFromPrefab(GameObject& target, const nlohmann::json& data, const std::string& prefabPath) {
    if (data.contains("position")) target.localPosition_ = ReadVec3(data["position"], {});
    if (data.contains("rotation") && data["rotation"].is_number())
        target.localRotation_ = data["rotation"].get<float>();
    if (data.contains("scale")) target.localScale_ = ReadVec3(data["scale"], Vec3::One());
    if (data.contains("active") && data["active"].is_boolean()) target.active_ = data["active"].get<bool>();
    if (data.contains("tag") && data["tag"].is_string()) target.tag = data["tag"].get<std::string>();
    if (auto it = data.find("components"); it != data.end() && it->is_array()) {
        for (const auto& entry : *it) {
            const std::string type = TextOr(entry, "type", "");
            const ComponentFactory* factory = resources_.components().Find(type);
            if (!factory) {
                LogError("Unknown component " + Json::Quoted(type) + " in prefab " + prefabPath);
                continue;
            }
            // A prefab is read from a folder a player can edit: a member of the
            // wrong kind costs that component, never the game.
            try {
                (*factory)(target, entry);
            } catch (const nlohmann::json::exception& e) {
                LogError("Broken component " + Json::Quoted(type) + " in prefab " + prefabPath + ": " +
                         Json::Cut(e.what(), 120));
            }
        }
    }
    if (auto it = data.find("children"); it != data.end() && it->is_array()) {
        for (const auto& child : *it) {
            if (!child.is_object()) continue;
            GameObject* c = CreateObject(TextOr(child, "name", "GameObject"), &target);
            BuildFromPrefab(*c, child, prefabPath);
        }
    }
}

GameObject* Runtime::Instantiate(const Prefab& prefab, GameObject* parent) {
    // Without a name in the data the last part of the path serves: "Prefabs/Cookies/blue" gives
    // "blue(Clone)".
    std::string base = TextOr(prefab.data, "name", "");
    if (base.empty()) {
        auto slash = prefab.path.rfind('/');
        base = slash == std::string::npos ? prefab.path : prefab.path.substr(slash + 1);
    }
    // A counter, not a flag: a factory may instantiate another prefab, and only the outermost call
    // then wakes the components.
    ++suspendLifecycle_;
    GameObject* obj = CreateObject(base + "(Clone)", parent);
    BuildFromPrefab(*obj, prefab.data, prefab.path);
    if (--suspendLifecycle_ == 0) {
        // Awake once the whole tree exists, so components can find their siblings.
        auto pending = std::move(suspendedAttach_);
        // A moved-from vector has no promised content, and Awake may start an Instantiate that
        // fills this list again.
        suspendedAttach_.clear();
        for (Component* c : pending) {
            // Earlier callbacks in this loop may have destroyed, deactivated or already woken this
            // component, hence the checks.
            if (c->pendingDestroy_ || !c->owner_->activeInHierarchy()) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && !c->live_ && c->owner_->activeInHierarchy()) {
                c->SetLive(true);
                c->OnEnable();
            }
        }
    }
    return obj;
}

GameObject* Runtime::Instantiate(const std::string& prefabPath, GameObject* parent) {
    auto prefab = resources_.LoadPrefab(prefabPath);
    if (!prefab) return nullptr;
    return Instantiate(*prefab, parent);
}

GameObject* Runtime::Instantiate(const std::string& prefabPath, Vec3 position, GameObject* parent) {
    GameObject* o = Instantiate(prefabPath, parent);
    // Outside another Instantiate, Awake and OnEnable have already run by now and saw the prefab's
    // own position.
    if (o) o->SetPosition(position);
    return o;
}

void Runtime::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->isRoot_ || object->pendingDestroy_) return;
    // A delayed request does not mark the object, so a plain Destroy or Recycle can still come
    // first.
    if (delaySeconds > 0) {
        delayedDestroy_.push_back({Ref<GameObject>(object), time_.now + SecondsToTicks(delaySeconds)});
        return;
    }
    // The mark takes effect at once and makes later requests no-ops; the object itself stays until
    // the queue is worked through.
    object->pendingDestroy_ = true;
    pendingDestroy_.push_back(Ref<GameObject>(object));
}

// Queued like Destroy and sharing its mark, so whichever of the two is asked first wins. keep
// receives the object once RecycleNow has switched it off.
void Runtime::Recycle(GameObject* object, std::function<void(GameObject&)> keep) {
    if (!object || object->isRoot_ || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    pendingRecycle_.emplace_back(Ref<GameObject>(object), std::move(keep));
}

void Runtime::ForgetHandles(GameObject& object) {
    // Refs hold the old token weakly, so replacing it makes them read as none although the object
    // stays. A Ref taken afterwards gets the new token.
    object.alive_ = std::make_shared<char>(0);
    for (auto& c : object.components_) c->alive_ = std::make_shared<char>(0);
    for (auto& child : object.children_) ForgetHandles(*child);
}

void Runtime::RecycleNow(GameObject& object, const std::function<void(GameObject&)>& keep) {
    object.SetActive(false);
    // Sequences and tweens hold their owner and target by handle: they end as with a destroyed object.
    ForgetHandles(object);
    // Cleared before keep runs, so that keep gets an object that can be used or destroyed again.
    object.pendingDestroy_ = false;
    keep(object);
}

void Runtime::Destroy(Component* component) {
    if (!component || component->pendingDestroy_) return;
    component->pendingDestroy_ = true;
    pendingComponentDestroy_.push_back(Ref<Component>(component));
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* top = object;
    while (top->parent_ && !top->parent_->isRoot_) top = top->parent_;
    if (top->parent_ != sceneRoot_.get()) return;
    // self owns the tree between the two parents; dropping it would delete the objects.
    auto self = top->DetachFromParent();
    top->parent_ = persistentRoot_.get();
    persistentRoot_->children_.push_back(std::move(self));
}

std::vector<GameObject*> Runtime::RootObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* root : {persistentRoot_.get(), sceneRoot_.get()})
        for (auto& ch : root->children_)
            if (!ch->pendingDestroy_) out.push_back(ch.get());
    return out;
}

GameObject* Runtime::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        // "/Board/Cells" looks for a top object "Board" and then "Cells" under it; "/Board" leaves
        // rest empty and means the top object itself. Top objects sharing the name are tried in
        // turn.
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        size_t slash = nameOrPath.find('/');
        std::string_view first = nameOrPath.substr(0, slash);
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        for (GameObject* top : RootObjects()) {
            if (top->name != first) continue;
            GameObject* found = rest.empty() ? top : top->Find(rest);
            if (found && found->activeInHierarchy() && !found->pendingDestroy_) return found;
        }
        return nullptr;
    }
    for (GameObject* top : RootObjects())
        if (GameObject* f = top->FindInChildren(nameOrPath, false)) return f;
    return nullptr;
}

size_t Runtime::ObjectCount() const {
    size_t n = 0;
    std::function<void(const GameObject*)> count = [&](const GameObject* o) {
        for (auto& ch : o->children_) {
            ++n;
            count(ch.get());
        }
    };
    count(sceneRoot_.get());
    count(persistentRoot_.get());
    return n;
}

void Runtime::CollectComponents(GameObject* o, std::vector<Component*>& out) {
    for (auto& c : o->components_) out.push_back(c.get());
    for (auto& ch : o->children_) CollectComponents(ch.get(), out);
}

void Runtime::DestroyNow(GameObject* object) {
    if (!object || object->isRoot_) return;
    // Mark the whole tree first, so callbacks see it as going.
    std::function<void(GameObject*)> mark = [&](GameObject* o) {
        o->pendingDestroy_ = true;
        for (auto& c : o->components_) c->pendingDestroy_ = true;
        for (auto& ch : o->children_) mark(ch.get());
    };
    mark(object);
    if (object->activeInHierarchy()) object->DeactivateTree();
    // Gathered into a flat list, parents before children, before the first OnDestroy runs, so
    // changes those calls make to the tree do not disturb the loop. A component that was not woken
    // gets no OnDestroy.
    std::vector<Component*> comps;
    CollectComponents(object, comps);
    for (Component* c : comps)
        if (c->awoken_) c->OnDestroy();
    auto owned = object->DetachFromParent();
    // `owned` goes out of scope here: children, components and their tokens with it.
}

void Runtime::DestroyPending() {
    // Due delayed destructions join the list.
    for (auto& d : delayedDestroy_)
        if (d.object && time_.now >= d.due) Destroy(d.object.get());
    // Drops entries whose object is gone or marked, which includes those handed to Destroy just
    // above.
    delayedDestroy_.erase(
        std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                       [&](const Timed& d) { return !d.object || d.object->pendingDestroy_; }),
        delayedDestroy_.end());
    // Components first, then objects; OnDestroy may ask for more.
    while (!pendingComponentDestroy_.empty() || !pendingDestroy_.empty() || !pendingRecycle_.empty()) {
        // Each queue is moved out before it is worked through, because callbacks may add to it;
        // the outer loop runs until all three stay empty.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            GameObject* o = c->owner_;
            if (c->live_) {
                c->SetLive(false);
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            auto& list = o->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : objs)
            if (GameObject* o = ref.get()) DestroyNow(o);
        // After the destructions: one that took a recycled object's parent took it too.
        auto recycled = std::move(pendingRecycle_);
        pendingRecycle_.clear();
        for (auto& [ref, keep] : recycled)
            if (GameObject* o = ref.get()) RecycleNow(*o, keep);
    }
    // Slots move here, so this must stay outside the passes, which walk by index.
    CompactPhaseLists();
}

// Leaves a null hole rather than closing the gap, so the index of a running pass stays right. A
// slot of -1 means not in the list, and a second call does nothing.
void Runtime::DropFromPhase(Component* c, int phase) {
    int32_t& slot = c->phaseSlot_[phase];
    if (slot < 0) return;
    phaseLists_[phase][size_t(slot)] = nullptr;
    phaseLive_[phase][size_t(slot)] = kSkipped;
    slot = -1;
    ++phaseHoles_[phase];
}

// The passes look at the mark before the component, so a change of state reaches them only when
// the mark is worked out again.
void Runtime::MarkRunnable(Component* c) {
    for (int phase = 0; phase < kPhaseCount; ++phase)
        if (const int32_t slot = c->phaseSlot_[phase]; slot >= 0)
            phaseLive_[phase][size_t(slot)] = PhaseMark(*c);
}

// Called after a pass has run the method and found the phase's bit in emptyPhases_. The component
// leaves the list, and the bit stored for its type (phase 2 is the value 4) spares later instances
// the entry, except in the update list.
void Runtime::LearnEmptyPhase(Component* c, int phase) {
    DropFromPhase(c, phase);
    emptyPhasesByType_[std::type_index(typeid(*c))] |= uint8_t(1u << phase);
}

void Runtime::ForgetBehaviour(Component* c) {
    for (int phase = 0; phase < kPhaseCount; ++phase) DropFromPhase(c, phase);
}

void Runtime::CompactPhaseLists() {
    // Closes holes only once they make up a quarter of a list: with 100 slots, 24 holes stay and
    // 25 are closed.
    for (int phase = 0; phase < kPhaseCount; ++phase) {
        // The passes step over holes at no cost; closing them moves every slot after.
        if (phaseHoles_[phase] == 0 || 4 * phaseHoles_[phase] < phaseLists_[phase].size()) continue;
        phaseHoles_[phase] = 0;
        auto& list = phaseLists_[phase];
        auto& live = phaseLive_[phase];
        size_t w = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->phaseSlot_[phase] = int32_t(w);
            live[w] = PhaseMark(*c);
            list[w++] = c;
        }
        list.resize(w);
        live.resize(w);
    }
}

size_t Runtime::PhaseListSize(int phase) const {
    if (phase < 0 || phase >= kPhaseCount) return 0;
    size_t n = 0;
    for (const Component* c : phaseLists_[phase])
        if (c) ++n;
    return n;
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    scenes_[name] = std::move(builder);
}

// An unknown name is logged and leaves the current scene. Otherwise Step switches at the end of
// the frame, the last request winning; before the first frame there is no pass to wait for, so the
// switch is immediate.
void Runtime::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        LogError("Scene \"" + name + "\" is not registered");
        return;
    }
    nextScene_ = name;
    sceneRequested_ = true;
    if (time_.frameCount == 0) SwitchScene();
}

void Runtime::SwitchScene() {
    sceneRequested_ = false;
    std::vector<GameObject*> tops;
    for (auto& ch : sceneRoot_->children_) tops.push_back(ch.get());
    for (GameObject* o : tops) DestroyNow(o);
    // Works off what was queued, including by the OnDestroy calls above, before the builder adds
    // the new scene. Persistent objects stay unless they were queued themselves.
    DestroyPending();
    coroutines_.Sweep();
    activeScene_ = nextScene_;
    auto it = scenes_.find(activeScene_);
    if (it != scenes_.end()) it->second(*this);
}

// ---------------------------------------------------------------- frame loop

// The passes walk the list by index up to its size at the start: behaviours added
// meanwhile wait for the next frame, and none is freed before the frame ends.
void Runtime::RunFixedSteps() {
    // Time left over carries to the next frame: were kFixedStep 20 ticks, a delta of 50 would run
    // two steps and keep 10.
    fixedAccumulator_ += time_.delta;
    constexpr int kFixed = 0;
    auto& list = phaseLists_[kFixed];
    const auto& live = phaseLive_[kFixed];
    while (fixedAccumulator_ >= kFixedStep) {
        fixedAccumulator_ -= kFixedStep;
        bool called = false;
        constexpr uint8_t kAny = kRuns | kLooksOnly;
        for (size_t n = list.size(), i = NextMarked(live, 0, n, kAny); i < n;
             i = NextMarked(live, i + 1, n, kAny)) {
            Component* c = list[i];
            // Start is called in RunUpdates, so a behaviour gets no FixedUpdate before its first
            // update pass.
            if (!c || !c->started_ || !c->live_ || c->pendingDestroy_) continue;
            called = true;
            c->FixedUpdate();
            if (c->emptyPhases_ & (1u << kFixed)) LearnEmptyPhase(c, kFixed);
        }
        if (coroutines_.HasWaiting(WaitKind::FixedUpdate)) {
            coroutines_.ResumeFixedUpdate();
        } else if (!called) {
            // Nothing ran, so nothing can run in the steps left of this frame either
            // (a long headless frame holds many).
            fixedAccumulator_ %= kFixedStep;
            break;
        }
    }
}

void Runtime::RunUpdates() {
    constexpr int kUpdate = kUpdatePhase;
    auto& list = phaseLists_[kUpdate];
    const auto& live = phaseLive_[kUpdate];
    const uint8_t visited = looksSkipped_ ? kRuns : kRuns | kLooksOnly;
    for (size_t n = list.size(), i = NextMarked(live, 0, n, visited); i < n;
         i = NextMarked(live, i + 1, n, visited)) {
        Component* c = list[i];
        if (!c || !c->live_ || c->pendingDestroy_) continue;
        if (!c->started_) {
            c->started_ = true;
            if (c->framePaused_ || c->looksOnly_) MarkRunnable(c);
            c->Start();
            // Start may have paused, disabled or destroyed the behaviour, and Update must not
            // follow then.
            if (!c->Runnable() || c->pendingDestroy_) continue;
        }
        // A looks-only behaviour still gets its Start above, just no Update.
        if (looksSkipped_ && c->looksOnly_) continue;
        c->Update();
        if (c->emptyPhases_ & (1u << kUpdate)) LearnEmptyPhase(c, kUpdate);
    }
}

void Runtime::RunLateUpdates() {
    constexpr int kLate = 2;
    auto& list = phaseLists_[kLate];
    const auto& live = phaseLive_[kLate];
    const uint8_t visited = looksSkipped_ ? kRuns : kRuns | kLooksOnly;
    for (size_t n = list.size(), i = NextMarked(live, 0, n, visited); i < n;
         i = NextMarked(live, i + 1, n, visited)) {
        Component* c = list[i];
        // A behaviour added during this frame's update pass has not started yet, so its first
        // LateUpdate comes a frame later at the earliest.
        if (!c || !c->started_ || !c->live_ || c->pendingDestroy_) continue;
        if (looksSkipped_ && c->looksOnly_) continue;
        c->LateUpdate();
        if (c->emptyPhases_ & (1u << kLate)) LearnEmptyPhase(c, kLate);
    }
}

Ticks Runtime::NextChangeTime() const {
    const Ticks next = time_.now + 1;
    if (sceneRequested_ || !input_.Quiet()) return next;
    if (coroutines_.HasWaiting(WaitKind::FixedUpdate)) return next;
    // Each behaviour once: one in the update list is not asked again for the others.
    for (int phase : {kUpdatePhase, 0, 2}) {
        const auto& list = phaseLists_[phase];
        const auto& live = phaseLive_[phase];
        for (size_t n = list.size(), i = NextMarked(live, 0, n, kRuns); i < n;
             i = NextMarked(live, i + 1, n, kRuns)) {
            // DropFromPhase marks a hole kSkipped, so the search does not stop at one and c is not
            // null.
            const Component* c = list[i];
            if (c->pendingDestroy_) continue;
            if (phase != kUpdatePhase && c->phaseSlot_[kUpdatePhase] >= 0) continue;
            if (!c->started_ || c->NextFrameMatters()) return next;
        }
    }
    Ticks due = std::min(coroutines_.NextDue(time_.now), tweens_.NextDue(time_.now));
    for (const Timed& d : delayedDestroy_)
        if (d.object) due = std::min(due, std::max(d.due, next));
    return due;
}

int64_t Runtime::StepToNextChange(Ticks latest) {
    // A window's frames follow the wall clock: the grid is then laid from the clock's
    // own reading, which stays the same distance behind.
    const Ticks offset = time_.now - clock_.Now();
    const Ticks due = std::min(NextChangeTime(), latest) - offset;
    // If this gives 5, four frames are skipped and NextDelta makes the fifth. Step gets the time
    // of all five as one delta, and 4 is returned.
    const int64_t frames = clock_.FramesUntil(due);
    const Ticks before = clock_.Now();
    clock_.SkipFrames(frames - 1);
    clock_.NextDelta();
    Step(clock_.Now() - before);
    return frames - 1;
}

void Runtime::Step(Ticks delta) {
    MakeCurrent();
    time_.delta = delta;
    time_.now += delta;
    ++time_.frameCount;
    input_.BeginFrame();
    RunFixedSteps();
    RunUpdates();
    coroutines_.ResumeFrameWaits();
    tweens_.Advance();
    RunLateUpdates();
    coroutines_.ResumeEndOfFrame();
    DestroyPending();
    coroutines_.Sweep();
    if (sceneRequested_) {
        StopPlayAhead();
        SwitchScene();
    }
    for (auto& hook : frameHooks_) hook(*this);
    // RunPlayAhead itself comes back to Step; inPlayAhead_ keeps that from nesting.
    if (playingAhead() && !inPlayAhead_) RunPlayAhead();
}

void Runtime::PlayAhead(double limitSeconds) {
    // Only sets the limit, at least one tick ahead; the work happens at the end of a Step.
    playAheadUntil_ = time_.now + std::max<Ticks>(1, SecondsToTicks(limitSeconds));
}

void Runtime::RunPlayAhead() {
    // Inner Steps now run within the outer one until the time limit is reached or StopPlayAhead is
    // called, as a scene switch does.
    inPlayAhead_ = true;
    // On the clock's grid: a headless run plays ahead at its own step, a window at 60 Hz.
    while (playingAhead() && time_.now < playAheadUntil_) StepToNextChange(playAheadUntil_);
    StopPlayAhead();
    inPlayAhead_ = false;
}

}  // namespace st
