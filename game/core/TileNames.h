#pragma once
// The picture names a level file uses for its cells, and the one tile set every
// level embeds (assets/tiled/ has the same set for the editor). A cell value v
// is tile id v - 1; 0 is an empty cell.
#include <span>
#include <string_view>

#include "game/core/Types.h"

namespace st::TileNames {

// Every picture of the shared tile set; the index is its tile id. The ids are
// fixed: existing levels depend on them, so new pictures go at the end.
std::span<const std::string_view> TileSet();
// The tile id of a picture name, or -1.
int IdOf(std::string_view name);

// A name the layer does not understand is NONE.
TILE_TYPE TileTypeOf(std::string_view name);
WAFFLE_TYPE WaffleTypeOf(std::string_view name);
CAGE_TYPE CageTypeOf(std::string_view name);
ITEM_TYPE ItemTypeOf(std::string_view name);

// The level-file name of a piece type ("blue_row_breaker"); empty for NONE.
std::string_view ItemName(ITEM_TYPE type);

// The picture base name of an image path: after the last '/', cut at the first '.'.
std::string_view BaseName(std::string_view imagePath);

}  // namespace st::TileNames
