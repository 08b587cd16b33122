#pragma once
// Scene objects, their transforms and components.
//
// A GameObject owns its children and its components. Top-level objects belong to the
// runtime's scene (or to the objects that survive scene loads). Destruction is
// deferred to the end of the frame; Ref<T> handles go none at that moment.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace st {

class Runtime;
class GameObject;
class Graphic;
class Coroutine;
class CoroutineScheduler;
using CoroutineId = uint64_t;

class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner_; }
    Runtime& runtime() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    template <class T>
    T* GetComponent() const;

    // Lifecycle, in the order the runtime calls them. A behaviour that keeps the
    // empty per-frame calls below drops out of that phase at its first call, so
    // the frame loop only visits the components that take part in it.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { emptyPhases_ |= 1u << 0; }
    virtual void Update() { emptyPhases_ |= 1u << 1; }
    virtual void LateUpdate() { emptyPhases_ |= 1u << 2; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Only behaviours get Update/Start calls and can run sequences.
    virtual bool IsBehaviour() const { return false; }
    // An interface element that can take a touch is one; the touch search asks
    // every component it passes, so without a cast's search.
    virtual Graphic* AsGraphic() { return nullptr; }

    // For jumping the simulated clock over quiet frames (Runtime::StepToNextChange).
    // A behaviour whose per-frame calls and sequences change only what is seen and
    // heard says so; one that can change the game says, at the end of each frame,
    // whether its next per-frame call can (a board waiting for a touch cannot).
    // A started one that changes only the looks is not asked: its next frame never matters.
    virtual bool ChangesOnlyLooks() const { return false; }
    virtual bool NextFrameMatters() const { return !ChangesOnlyLooks(); }

    // A started behaviour with nothing to do per frame until something wakes it (a
    // piece nobody drags) pauses its per-frame calls; paused, its next frame must
    // not matter either. Its sequences run on.
    void PauseFrameCalls(bool paused);
    bool frameCallsPaused() const { return framePaused_; }

    const st::AliveToken& aliveToken() const { return alive_; }
    Ref<Component> ref() { return Ref<Component>(this); }

  private:
    friend class GameObject;
    friend class Runtime;
    friend class CoroutineScheduler;
    // live_ changes only here, so the runtime's per-phase lists know at once.
    void SetLive(bool live);
    // Whether the per-frame passes visit it.
    bool Runnable() const { return live_ && !(framePaused_ && started_); }
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called and not yet OnDisable
    bool pendingDestroy_ = false;
    bool looksOnly_ = false;  // ChangesOnlyLooks(), read once when attached
    bool framePaused_ = false;
    uint8_t emptyPhases_ = 0;              // per-frame calls reached in their empty form
    int32_t phaseSlot_[3] = {-1, -1, -1};  // places in the runtime's per-phase lists
    AliveToken alive_ = std::make_shared<char>(0);
};

// A component with per-frame calls and timed sequences.
class MonoBehaviour : public Component {
  public:
    bool IsBehaviour() const override { return true; }

    // Runs the sequence up to its first wait, then on the frame loop. It stops when
    // this component is destroyed or its object is deactivated.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();
    bool IsCoroutineRunning(CoroutineId id) const;
};

class GameObject {
  public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;

    Runtime& runtime() const { return *runtime_; }
    const st::AliveToken& aliveToken() const { return alive_; }
    Ref<GameObject> ref() { return Ref<GameObject>(this); }
    bool IsPendingDestroy() const { return pendingDestroy_; }

    // --- hierarchy ---
    GameObject* parent() const;  // none for top-level objects
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child by relative path "A/B/C" (names; the first match at each level).
    GameObject* Find(std::string_view path) const;
    // Depth-first search of this object and its descendants.
    GameObject* FindInChildren(std::string_view name, bool includeInactive = true);
    std::string Path() const;
    bool IsChildOf(const GameObject* ancestor) const;

    // --- transform (z rotation in degrees) ---
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // --- activity ---
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponentRaw(std::unique_ptr<Component> c) {
        Component* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // `c` as a T, or none; a final class is told by its type alone, without a cast's search.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    // Calls `visit` with each component that is a T, in order, without a list.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const {
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = As<T>(c.get())) visit(t);
    }
    // The last component that is a T and passes `pick`; none when there is none.
    template <class T, class Pick>
    T* LastComponent(Pick&& pick) const {
        for (auto it = components_.rbegin(); it != components_.rend(); ++it)
            if (!(*it)->pendingDestroy_)
                if (auto* t = As<T>(it->get()); t && pick(t)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->pendingDestroy_)
                if (auto* t = As<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // Calls `visit` with each T of this object and its descendants, in the order
    // GetComponentsInChildren lists them, without a list.
    template <class T, class Visit>
    void ForEachComponentInChildren(Visit&& visit, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        ForEachComponent<T>(visit);
        for (auto& ch : children_) ch->ForEachComponentInChildren<T>(visit, includeInactive);
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

  private:
    friend class Runtime;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void ActivateTree();    // Awake/OnEnable where due
    void DeactivateTree();  // OnDisable where due
    std::unique_ptr<GameObject> DetachFromParent();

    Runtime* runtime_;
    GameObject* parent_ = nullptr;  // the runtime's hidden root for top-level objects
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    bool active_ = true;
    bool pendingDestroy_ = false;
    bool isRoot_ = false;
    AliveToken alive_ = std::make_shared<char>(0);
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace st
