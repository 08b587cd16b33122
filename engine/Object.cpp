/*
 * Implements the object tree, the life cycle of its components and the transforms. Each parent
 * owns its children through unique_ptr, while parent_ points back without owning. SetActive,
 * SetParent and SetEnabled all end in the same callbacks: Awake once, then OnEnable and OnDisable
 * as live_ changes. World positions, rotations and scales are not stored but worked out from the
 * local ones up the parent chain at each call, stopping below the root, whose own transform is
 * never applied.
 */
#include "engine/Object.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"

namespace st {

// ---------------------------------------------------------------- Component

Component::~Component() {
    if (owner_) owner_->runtime().ForgetBehaviour(this);
}

Runtime& Component::runtime() const {
    // Needs an attached component: owner_ is not checked here, and the coroutine methods below
    // rely on it.
    return owner_->runtime();
}

// The changes of live_ go through here, so the runtime hears of each one.
void Component::SetLive(bool live) {
    live_ = live;
    if (owner_) owner_->runtime().MarkRunnable(this);
}

// Leaves live_ alone and calls neither OnEnable nor OnDisable, unlike SetEnabled.
void Component::PauseFrameCalls(bool paused) {
    if (framePaused_ == paused) return;
    framePaused_ = paused;
    if (owner_) owner_->runtime().MarkRunnable(this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is stored even when nothing is called: under an inactive object, ActivateTree reads
    // it later.
    if (!owner_ || !owner_->activeInHierarchy() || pendingDestroy_) return;
    if (enabled && !live_) {
        if (!awoken_) {
            // Set before the call, so that code run from Awake cannot start it a second time.
            awoken_ = true;
            Awake();
        }
        SetLive(true);
        OnEnable();
    } else if (!enabled && live_) {
        SetLive(false);
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !pendingDestroy_ && owner_ && owner_->activeInHierarchy();
}

CoroutineId MonoBehaviour::StartCoroutine(Coroutine routine) {
    return runtime().coroutines().Start(this, std::move(routine));
}
void MonoBehaviour::StopCoroutine(CoroutineId id) {
    runtime().coroutines().Stop(id);
}
void MonoBehaviour::StopAllCoroutines() {
    runtime().coroutines().StopAllOf(this);
}
bool MonoBehaviour::IsCoroutineRunning(CoroutineId id) const {
    return runtime().coroutines().IsRunning(id);
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Runtime& runtime, std::string n) : name(std::move(n)), runtime_(&runtime) {}

GameObject::~GameObject() {
    // Children first, then components; tokens expire as the members go.
    children_.clear();
    // Cleared by hand while this object is still whole, because each component's destructor
    // reaches the runtime through its owner.
    components_.clear();
}

GameObject* GameObject::parent() const {
    // Hides the root: a top-level object reports no parent, although parent_ is set. Code that
    // must see the root, such as activeInHierarchy, walks parent_ instead.
    return (parent_ && !parent_->isRoot_) ? parent_ : nullptr;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    // Compared before and after, since the own flag alone decides nothing: under an inactive
    // ancestor both are false and no callback runs.
    bool was = activeInHierarchy();
    active_ = active;
    bool now = activeInHierarchy();
    if (!was && now)
        ActivateTree();
    else if (was && !now)
        DeactivateTree();
}

// Wakes this object's components before its children. A disabled component still gets Awake, but
// not OnEnable.
void GameObject::ActivateTree() {
    if (pendingDestroy_) return;
    // Snapshot: an Awake may add components.
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        // Checked again for each component, because a callback of an earlier one may have
        // destroyed it or switched the object off.
        if (c->pendingDestroy_ || !activeInHierarchy()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->live_ && activeInHierarchy()) {
            c->SetLive(true);
            c->OnEnable();
        }
    }
    std::vector<GameObject*> kids;
    for (auto& ch : children_) kids.push_back(ch.get());
    // A child that a callback moved elsewhere is skipped; its new place decides whether it is
    // active.
    for (GameObject* ch : kids)
        if (ch->active_ && ch->parent_ == this) ch->ActivateTree();
}

void GameObject::DeactivateTree() {
    std::vector<Component*> comps;
    for (auto& c : components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (c->live_) {
            // Cleared before OnDisable, so a nested deactivation does not call it twice.
            c->SetLive(false);
            c->OnDisable();
        }
    }
    std::vector<GameObject*> kids;
    for (auto& ch : children_) kids.push_back(ch.get());
    for (GameObject* ch : kids)
        if (ch->active_ && ch->parent_ == this) ch->DeactivateTree();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner and list are set before the runtime is told, so it sees the component in place.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    runtime_->OnComponentAttached(raw);
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    // Ownership must leave the list before the erase, or erasing the slot would destroy this
    // object. The caller now holds it.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

// Moves this object to the end of the new parent's children. With worldPositionStays false the
// local values are kept, so it may jump on screen. A null parent means the top level.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (isRoot_) return;
    GameObject* target = newParent;
    if (!target) {
        // back to the top level of whichever root this object lives under
        GameObject* top = this;
        while (top->parent_ && !top->parent_->isRoot_) top = top->parent_;
        target = top->parent_;
    }
    if (!target || target == parent_) return;
    for (GameObject* o = target; o; o = o->parent_)
        if (o == this) return;  // no cycles
    // Read before detaching: afterwards these would be worked out without the old parent.
    bool was = activeInHierarchy();
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    auto self = DetachFromParent();
    if (!self) return;
    parent_ = target;
    target->children_.push_back(std::move(self));
    if (worldPositionStays) {
        SetPosition(worldPos);
        GameObject* p = parent();
        float parentRot = p ? p->rotation() : 0;
        Vec3 ps = p ? p->lossyScale() : Vec3::One();
        // Takes the new parent's share out again: world rotation 90 under a parent at 30 becomes
        // 60, and world scale 2 under a parent scaled 4 becomes 0.5. An axis where the parent's
        // scale is 0 keeps the world value, as nothing can be divided out.
        localRotation_ = worldRot - parentRot;
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    // Callbacks run last, so they see the new parent and the final transform.
    bool now = activeInHierarchy();
    if (!was && now)
        ActivateTree();
    else if (was && !now)
        DeactivateTree();
}

GameObject* GameObject::GetChild(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return int(i);
    return 0;
}

// The index is the final place, counted after removal: moving A to 2 in A, B, C, D gives B, C, A,
// D. Values out of range are clamped to the ends.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, int(s.size()) - 1);
    if (from == index) return;
    auto self = std::move(s[size_t(from)]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(int(parent_->children_.size()) - 1);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Follows the path one level of direct children at a time, inactive ones included. The first child
// of a matching name is taken without going back, so a later sibling of the same name is not
// tried. An empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are ignored, so "a//b" and "/a/b" both read as "a/b".
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& ch : current->children_)
            if (!ch->pendingDestroy_ && ch->name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

// Searches depth first, this object before its children, so a match deep in the first child wins
// over the second child itself.
GameObject* GameObject::FindInChildren(std::string_view n, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (name == n && !pendingDestroy_) return this;
    for (auto& ch : children_)
        if (auto* f = ch->FindInChildren(n, includeInactive)) return f;
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* o = parent(); o; o = o->parent()) p = o->name + "/" + p;
    return p;
}

// An object counts as a child of itself, and the root counts as an ancestor.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

namespace {
// Positive degrees turn x towards y: (1, 0) by 90 gives (0, 1). Zero returns the point untouched,
// free of rounding.
Vec3 RotateZ(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    float a = degrees * kPi / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}
}  // namespace

Vec3 GameObject::TransformPoint(Vec3 p) const {
    // Scale, then rotate, then move; another order gives another point. With scale 2, rotation 90
    // and position (5, 0), local (1, 0) becomes (2, 0), (0, 2) and then (5, 2).
    Vec3 q = RotateZ({p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z}, localRotation_) +
             localPosition_;
    GameObject* par = parent();
    return par ? par->TransformPoint(q) : q;
}

Vec3 GameObject::InverseTransformPoint(Vec3 w) const {
    GameObject* par = parent();
    // The outermost parent is undone first, then each step of TransformPoint in reverse.
    if (par) w = par->InverseTransformPoint(w);
    Vec3 q = RotateZ(w - localPosition_, -localRotation_);
    // A zero scale flattened the axis, so its coordinate cannot be recovered and reads as 0.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(q.x, localScale_.x), div(q.y, localScale_.y), div(q.z, localScale_.z)};
}

Vec3 GameObject::position() const {
    GameObject* par = parent();
    return par ? par->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vec3 world) {
    GameObject* par = parent();
    localPosition_ = par ? par->InverseTransformPoint(world) : world;
}

// A plain sum that is not wrapped: 270 under 180 gives 450.
float GameObject::rotation() const {
    float r = localRotation_;
    for (GameObject* o = parent(); o; o = o->parent()) r += o->localRotation_;
    return r;
}

void GameObject::SetRotation(float worldDegrees) {
    GameObject* par = parent();
    localRotation_ = worldDegrees - (par ? par->rotation() : 0);
}

// Multiplied axis by axis without regard to rotation, so it is exact only when no rotated object
// sits under an unevenly scaled one.
Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (GameObject* o = parent(); o; o = o->parent())
        s = {s.x * o->localScale_.x, s.y * o->localScale_.y, s.z * o->localScale_.z};
    return s;
}

}  // namespace st
