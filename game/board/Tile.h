#pragma once
// The background cell of a node, and the border pieces that frame the playable
// area around it.
#include <string>

#include "engine/Object.h"
#include "game/core/Types.h"

namespace st {

class Node;

class Tile final : public Component {
  public:
    TILE_TYPE type = TILE_TYPE::NONE;
    Ref<Node> node;
    // Distance from the cell's centre at which the border pieces sit.
    float borderPosition = 0.55f;

    // Border pieces on every side that faces no playable cell (playable tiles only).
    void SetBorder();
    void SetBorderTop();
    void SetBorderBottom();
    void SetBorderLeft();
    void SetBorderRight();

    // `check` exists and its tile is a light or dark (playable) one.
    static bool TileNode(const Node* check);
    bool NoTile() const { return type == TILE_TYPE::NONE || type == TILE_TYPE::PASS_THROUGH; }

    // The border piece names each side would get ("top_top_top"); empty when that
    // side faces a playable cell or this tile gets no borders.
    std::string BorderTopName() const;
    std::string BorderBottomName() const;
    std::string BorderLeftName() const;
    std::string BorderRightName() const;

  private:
    bool GetsBorders() const;
    void PlaceBorder(const std::string& folder, const std::string& name, Vec3 offset);
};

}  // namespace st
