#pragma once
// 2D colliders and the point query used to pick the piece under a finger.
#include <vector>

#include "engine/Object.h"

namespace st {

class Collider2D : public Component {
  public:
    Vec2 offset;
    virtual bool OverlapPoint(Vec2 world) const = 0;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics2D;
    bool listed_ = false;  // in its runtime's list, so a removal has one to look for
};

class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};
    bool OverlapPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;
    bool OverlapPoint(Vec2 world) const override;
};

class Physics2D {
  public:
    // The collider that contains the point, among active ones; the one enabled
    // last wins when several overlap (it is usually the one drawn on top).
    Collider2D* OverlapPoint(Vec2 world) const;
    void Add(Collider2D* c);
    void Remove(Collider2D* c);

  private:
    std::vector<Ref<Component>> colliders_;
};

}  // namespace st
