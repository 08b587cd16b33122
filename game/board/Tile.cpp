#include "game/board/Tile.h"

#include "engine/Runtime.h"
#include "game/board/Node.h"
#include "game/core/Configure.h"

namespace st {

// A border piece's name is its side, then how each end of the band meets the
// neighbours: a playable diagonal neighbour makes a bevel (the edge turns outwards
// round it), a playable neighbour along the side carries the band straight on,
// and otherwise the band turns round an outer corner. The top side, for instance,
// looks at top-left then left for its first end and top-right then right for its
// second: "top_" + "left_bevel_" / "top_" / "left_corner_" + "right_bevel" /
// "top" / "right_corner".

bool Tile::TileNode(const Node* check) {
    if (!check) return false;
    const Tile* t = check->tile.get();
    return t && (t->type == TILE_TYPE::LIGHT_TILE || t->type == TILE_TYPE::DARD_TILE);
}

bool Tile::GetsBorders() const {
    return node && (type == TILE_TYPE::LIGHT_TILE || type == TILE_TYPE::DARD_TILE);
}

std::string Tile::BorderTopName() const {
    if (!GetsBorders() || TileNode(node->TopNeighbor())) return {};
    std::string name = "top_";
    name += TileNode(node->TopLeftNeighbor()) ? "left_bevel_"
            : TileNode(node->LeftNeighbor())  ? "top_"
                                              : "left_corner_";
    name += TileNode(node->TopRightNeighbor()) ? "right_bevel"
            : TileNode(node->RightNeighbor())  ? "top"
                                               : "right_corner";
    return name;
}

std::string Tile::BorderBottomName() const {
    if (!GetsBorders() || TileNode(node->BottomNeighbor())) return {};
    std::string name = "bottom_";
    name += TileNode(node->BottomLeftNeighbor()) ? "left_bevel_"
            : TileNode(node->LeftNeighbor())     ? "bottom_"
                                                 : "left_corner_";
    name += TileNode(node->BottomRightNeighbor()) ? "right_bevel"
            : TileNode(node->RightNeighbor())     ? "bottom"
                                                  : "right_corner";
    return name;
}

std::string Tile::BorderLeftName() const {
    if (!GetsBorders() || TileNode(node->LeftNeighbor())) return {};
    std::string name = "left_";
    name += TileNode(node->TopLeftNeighbor()) ? "top_bevel_"
            : TileNode(node->TopNeighbor())   ? "left_"
                                              : "top_corner_";
    name += TileNode(node->BottomLeftNeighbor()) ? "bottom_bevel"
            : TileNode(node->BottomNeighbor())   ? "left"
                                                 : "bottom_corner";
    return name;
}

std::string Tile::BorderRightName() const {
    if (!GetsBorders() || TileNode(node->RightNeighbor())) return {};
    std::string name = "right_";
    name += TileNode(node->TopRightNeighbor()) ? "top_bevel_"
            : TileNode(node->TopNeighbor())    ? "right_"
                                               : "top_corner_";
    name += TileNode(node->BottomRightNeighbor()) ? "bottom_bevel"
            : TileNode(node->BottomNeighbor())    ? "right"
                                                  : "bottom_corner";
    return name;
}

void Tile::PlaceBorder(const std::string& folder, const std::string& name, Vec3 offset) {
    if (name.empty()) return;
    // A missing piece is left out (the resource lookup has said which).
    GameObject* piece = runtime().Instantiate(folder + name, gameObject());
    if (!piece) return;
    piece->name = name;
    piece->SetPosition(gameObject()->position() + offset);
}

void Tile::SetBorder() {
    SetBorderTop();
    SetBorderBottom();
    SetBorderLeft();
    SetBorderRight();
}

void Tile::SetBorderTop() {
    PlaceBorder(Configure::TileBorderTop(), BorderTopName(), {0, borderPosition, 0});
}
void Tile::SetBorderBottom() {
    PlaceBorder(Configure::TileBorderBottom(), BorderBottomName(), {0, -borderPosition, 0});
}
void Tile::SetBorderLeft() {
    PlaceBorder(Configure::TileBorderLeft(), BorderLeftName(), {-borderPosition, 0, 0});
}
void Tile::SetBorderRight() {
    PlaceBorder(Configure::TileBorderRight(), BorderRightName(), {borderPosition, 0, 0});
}

}  // namespace st
