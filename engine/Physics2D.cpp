/*
 * Answers which 2D collider lies under a world point. Colliders enter the list when enabled and
 * leave it when disabled; the query walks that list and asks each active one through its virtual
 * OverlapPoint, which works on a point turned into the object's own axes.
 */
#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"

namespace st {

void Collider2D::OnEnable() {
    runtime().physics().Add(this);
}
void Collider2D::OnDisable() {
    runtime().physics().Remove(this);
}

namespace {
// The point in the collider's own (unrotated, unscaled) space.
Vec2 ToLocal(const Component& c, Vec2 world, Vec2& scale) {
    const GameObject* o = c.gameObject();
    Vec3 s = o->lossyScale();
    scale = {std::fabs(s.x), std::fabs(s.y)};
    Vec3 p = o->position();
    // Turns the point by the opposite of the object's rotation, in degrees. With the object at (2,
    // 0) turned 90 degrees, world (2, 1) becomes (1, 0). The result keeps world units, so callers
    // multiply scale into their sizes and nothing is divided by a zero scale.
    float a = -o->rotation() * kPi / 180.0f;
    float dx = world.x - p.x, dy = world.y - p.y;
    return {dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
}
}  // namespace

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 scale;
    Vec2 l = ToLocal(*this, world, scale);
    float hw = size.x * scale.x * 0.5f, hh = size.y * scale.y * 0.5f;
    float cx = offset.x * scale.x, cy = offset.y * scale.y;
    return std::fabs(l.x - cx) <= hw && std::fabs(l.y - cy) <= hh;
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
    Vec2 scale;
    Vec2 l = ToLocal(*this, world, scale);
    // A circle stays a circle under uneven scale: radius 0.5 at scale (1, 3) gives 1.5.
    float r = radius * std::max(scale.x, scale.y);
    float dx = l.x - offset.x * scale.x, dy = l.y - offset.y * scale.y;
    return dx * dx + dy * dy <= r * r;
}

void Physics2D::Add(Collider2D* c) {
    // Leaves one entry per collider and moves a re-added one to the back, where the query looks
    // first.
    Remove(c);
    colliders_.push_back(Ref<Component>(c));
    c->listed_ = true;
}

void Physics2D::Remove(Collider2D* c) {
    // The list is walked only when `c` is in it; the gone ones go with it.
    if (!c->listed_) return;
    c->listed_ = false;
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [c](const Ref<Component>& r) { return !r || r.get() == c; }),
                     colliders_.end());
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) const {
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it) {
        auto* c = static_cast<Collider2D*>(it->get());
        if (c && c->isActiveAndEnabled() && c->OverlapPoint(world)) return c;
    }
    return nullptr;
}

}  // namespace st
