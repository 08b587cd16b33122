#pragma once
// The checks a level file must pass before it ships (sugartide-levelcheck runs
// them over a folder): everything the loader refuses, and the design faults it
// would load without complaint but that spoil the level:
// - the embedded tile set differs from the shared one (levels must agree on ids,
//   since the first level loaded names every id for the whole run);
// - a cell holds a picture its layer does not use, or a piece, waffle or cage
//   on a cell that can hold no piece;
// - no move budget, star thresholds not rising, no target to play for;
// - a target that can not be met: a malformed slot, a cookie colour the level
//   does not enable, more waffle layers, cages, chocolate layers or rock candy
//   than the board holds, gingerbread or collectibles that can neither be found
//   on the board nor come onto it, collectibles with no exit, or a cell a
//   collectible can come to rest on (a column's foot, above a hole) without a tray;
// - a marker outside the board or on a cell that can hold no piece;
// - placed pieces of a colour the level does not enable, or already standing in
//   a run of three (only random cookies are recoloured at the start);
// - a property the game does not read (a misspelt key);
// - fewer than three colours, or one colour with most of the weight: the board
//   would keep refilling into runs and never settle.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/LevelFile.h"

namespace st::LevelCheck {

// Every fault of one level file, the loader's first.
std::vector<LevelFault> CheckText(std::string_view text);

// The faults of a parsed level that stop it from being played as written: no
// moves, star scores not rising, negative weights or limits, a target of an
// amount below 1. The loader refuses a level that has any.
std::vector<LevelFault> CheckPlayable(const LevelParse& parsed);

struct FileFault {
    std::string file;
    LevelFault fault;
};

// Every "<n>.json" in `dir` (and any other file there, which is a fault), plus
// gaps in the numbering from 1 to the highest level below the test level.
std::vector<FileFault> CheckFolder(const std::filesystem::path& dir, int* filesChecked = nullptr);

}  // namespace st::LevelCheck
