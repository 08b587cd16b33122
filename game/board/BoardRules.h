#pragma once
// The board's rule arithmetic, apart from any piece or object: which target slot
// a counted piece goes to, what the slots still need, and the stars a score
// earns. The board calls these; tests call them directly.
#include <array>

#include "game/core/LevelFile.h"
#include "game/core/Types.h"

namespace st {

// A level's four slots with what each still needs (slot 1 at index 0).
using TargetSlots = std::array<LevelTarget, 4>;
using TargetAmounts = std::array<int, 4>;

// Whether a slot of `type` only counts pieces of its own colour.
bool TargetColorMatters(TARGET_TYPE type);

// The slot (0..3) a counted piece of `type` and `color` goes to: the first slot
// of that type that still needs some, of the same colour where colour matters;
// -1 when none does. NONE and SCORE never count.
int CountingSlot(const TargetSlots& slots, const TargetAmounts& left, TARGET_TYPE type, int color);

// Whether any slot asks for `type`.
bool HasTargetType(const TargetSlots& slots, TARGET_TYPE type);

// What the slots of `type` still need, together.
int LeftOfType(const TargetSlots& slots, const TargetAmounts& left, TARGET_TYPE type);

// Every slot has got what it needed (empty slots need nothing).
bool AllTargetsMet(const TargetAmounts& left);

// The stars (0..3) a final score earns against the level's three marks.
int StarsForScore(int score, int score1Star, int score2Star, int score3Star);

}  // namespace st
