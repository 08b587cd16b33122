#pragma once
// One level file: a Tiled map saved as JSON (orthogonal, an embedded
// image-collection tile set, the tile layers "tile_layer", "waffle_layer",
// "item_layer" and "cage_layer", and the level's settings as map properties).
//
// The whole file is read and checked before anything is kept, so a broken file
// never leaves a half-loaded level behind. Besides the plain format this accepts
// what the Tiled editor itself writes: tiles as an array of {"id","image"} or as
// an object keyed by id, properties as an array of {"name","type","value"} or as
// a flat object, and integers given as numbers or as decimal text.
//
// Faults (each found one is listed with its place):
// - not JSON, or not an object at the top;
// - a required key missing, or of the wrong kind;
// - a value that is not a decimal 32-bit integer where one is read;
// - nested deeper than the JSON reader allows, or past the size limits below;
// - width or height below 1 or above the limit; a layer's data whose length is not width x height;
// - one of the four layers missing or given twice;
// - a weights list shorter than its flags; more than six colour flags;
// - a tile set given only by an external reference (embed it), or a first
//   tile id other than 1;
// - a cell value that is negative, carries the editor's flip or rotation flags,
//   or names a tile id that has no picture;
// - no cookie colour enabled with a positive weight.
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Types.h"

namespace st {

// Tile id (decimal text) -> picture base name.
using TileNameMap = std::map<std::string, std::string>;

// One of a level's four target slots as the file sets it.
struct LevelTarget {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int amount = 0;
    int color = 0;
};

// Everything a level file sets. The loader's fields of the same names.
struct LevelData {
    int column = 0;
    int row = 0;
    int moves = 0;

    std::vector<TILE_TYPE> tileLayerData;
    std::vector<WAFFLE_TYPE> waffleLayerData;
    std::vector<ITEM_TYPE> itemLayerData;
    std::vector<CAGE_TYPE> cageLayerData;

    std::vector<ITEM_TYPE> usingCookies;
    std::vector<int> usingColors;
    std::vector<int> cookieWeight;
    std::vector<ITEM_TYPE> usingGingerbreads;
    std::vector<int> gingerbreadWeight;
    std::vector<int> gingerbreadMarkers;
    int maxGingerbread = 0;

    TARGET_TYPE target1Type = TARGET_TYPE::NONE;
    TARGET_TYPE target2Type = TARGET_TYPE::NONE;
    TARGET_TYPE target3Type = TARGET_TYPE::NONE;
    TARGET_TYPE target4Type = TARGET_TYPE::NONE;
    int target1Amount = 0;
    int target2Amount = 0;
    int target3Amount = 0;
    int target4Amount = 0;
    int target1Color = 0;
    int target2Color = 0;
    int target3Color = 0;
    int target4Color = 0;
    // The four slots in order: slot 1 at index 0.
    std::array<LevelTarget, 4> Targets() const {
        return {LevelTarget{target1Type, target1Amount, target1Color},
                LevelTarget{target2Type, target2Amount, target2Color},
                LevelTarget{target3Type, target3Amount, target3Color},
                LevelTarget{target4Type, target4Amount, target4Color}};
    }
    // Sets slot `slot` (0..3); any other index changes nothing.
    void SetTarget(size_t slot, const LevelTarget& target);

    int score1Star = 0;
    int score2Star = 0;
    int score3Star = 0;
    std::string targetText;

    std::vector<int> collectibleCollectColumnMarkers;
    std::vector<int> collectibleCollectNodeMarkers;
    std::vector<int> collectibleGenerateMarkers;
    int collectibleMaxOnBoard = 0;
    int marshmallowMoreThanTarget = 0;
    int cake = 0;

    bool operator==(const LevelData&) const = default;
};

struct LevelFault {
    std::string
        place;  // "properties.moves", "item_layer cell 17 (row 1, column 8)"; empty for the whole file
    std::string reason;  // "\"ten\" is not a decimal integer"
};

// Raw per-cell tile ids as written in the file, kept for checks that look at
// names the layers do not understand (-1 for an empty cell).
struct LevelCells {
    std::vector<int> tile, waffle, item, cage;
};

struct LevelParse {
    LevelData data;
    // The run's tile names with this file's new ids added (existing ids are never renamed).
    TileNameMap names;
    LevelCells cells;
    std::vector<LevelFault> faults;
    // Properties whose text was read, by key; for the level check.
    std::map<std::string, std::string> properties;

    bool ok() const { return faults.empty(); }
};

namespace LevelFile {

// Limits no level of ours comes near, so a hostile file costs little to refuse:
// the board's width and height, a setting's text and the file itself.
constexpr int kMaxSide = 20;
constexpr size_t kMaxPropertyChars = 1000;
constexpr size_t kMaxFileBytes = 1u << 20;

// Parses a level file. `knownNames` are the tile names of the run so far.
LevelParse Parse(std::string_view text, const TileNameMap& knownNames = {});

// One cell value into a layer's type, through the tile names: 0 (and an id
// without a name) is NONE.
TILE_TYPE DataToTileType(int key, const TileNameMap& names);
WAFFLE_TYPE DataToWaffleType(int key, const TileNameMap& names);
ITEM_TYPE DataToItemType(int key, const TileNameMap& names);
CAGE_TYPE DataToCageType(int key, const TileNameMap& names);
// `data` itself when it is 1..13, else NONE.
TARGET_TYPE DataToTargetType(int data);

// Strict decimal 32-bit integer: an optional sign and digits, nothing else.
bool ParseDecimal(std::string_view text, int& out);

}  // namespace LevelFile
}  // namespace st
