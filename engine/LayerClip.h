#pragma once
// Keeps what some sorting layers draw inside a region: a set of rectangles in the
// local space of the clip's object (y up), so the region moves with it. Anything on
// those layers, anywhere in the scene, shows only where it overlaps a rectangle; a
// picture wholly outside is not drawn. One clip per layer: with two active clips on
// a layer, the later one in hierarchy order holds. Rotation of the clip's object is
// not followed (each rectangle becomes its screen bounding box).
//
// The board uses it so pieces waiting above the grid and effects that run past it
// stay out of sight.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sprite.h"

namespace st {

class LayerClip : public Component {
  public:
    std::vector<SortingLayer> layers;
    std::vector<Rect> rects;  // local units: x, y of the lower left corner, width, height
};

}  // namespace st
