#pragma once
// The object-to-scene mapping of a transform as a 2D affine map (plus z), composed
// down the hierarchy once per walk instead of climbing to the root for every object.
#include <cmath>

#include "engine/Math.h"
#include "engine/Object.h"

namespace st {

struct Affine2D {
    // x' = a*x + c*y + tx, y' = b*x + d*y + ty, z' = zs*z + tz
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0, zs = 1;

    static Affine2D Local(Vec3 position, float degrees, Vec3 scale) {
        Affine2D m;
        float cs = 1, sn = 0;
        if (degrees != 0) {
            float r = degrees * kPi / 180.0f;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        m.a = cs * scale.x;
        m.b = sn * scale.x;
        m.c = -sn * scale.y;
        m.d = cs * scale.y;
        m.tx = position.x;
        m.ty = position.y;
        m.tz = position.z;
        m.zs = scale.z;
        return m;
    }
    static Affine2D Of(const GameObject& o) {
        return Local(o.localPosition(), o.localRotation(), o.localScale());
    }

    Affine2D operator*(const Affine2D& o) const {
        Affine2D m;
        m.a = a * o.a + c * o.b;
        m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d;
        m.d = b * o.c + d * o.d;
        m.tx = a * o.tx + c * o.ty + tx;
        m.ty = b * o.tx + d * o.ty + ty;
        m.tz = zs * o.tz + tz;
        m.zs = zs * o.zs;
        return m;
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Determinant() const { return a * d - b * c; }
    // The local point of a scene point; false when the map squashes space flat.
    bool Inverse(Vec2 p, Vec2& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        float x = p.x - tx, y = p.y - ty;
        out = {(d * x - c * y) / det, (-b * x + a * y) / det};
        return true;
    }
};

// The scene mapping of an object, climbing to the root.
inline Affine2D WorldAffine(const GameObject& o) {
    Affine2D m = Affine2D::Of(o);
    for (const GameObject* p = o.parent(); p; p = p->parent()) m = Affine2D::Of(*p) * m;
    return m;
}

}  // namespace st
