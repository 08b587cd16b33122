/*
 * Answers questions about a level's four target slots and its three score marks from the values
 * passed in. A slot and what it still needs share one index across both arrays, and nothing here
 * changes either, so the caller has to lower the amount itself.
 */
#include "game/board/BoardRules.h"

namespace st {

bool TargetColorMatters(TARGET_TYPE type) {
    return type == TARGET_TYPE::COOKIE || type == TARGET_TYPE::COLLECTIBLE;
}

int CountingSlot(const TargetSlots& slots, const TargetAmounts& left, TARGET_TYPE type, int color) {
    if (type == TARGET_TYPE::NONE || type == TARGET_TYPE::SCORE) return -1;
    for (int k = 0; k < 4; ++k) {
        // A filled slot is passed over: with two slots of one type and left at {0, 5}, the piece
        // goes to index 1.
        if (slots[k].type != type || left[k] <= 0) continue;
        if (TargetColorMatters(type) && slots[k].color != color) continue;
        return k;
    }
    return -1;
}

bool HasTargetType(const TargetSlots& slots, TARGET_TYPE type) {
    for (const LevelTarget& slot : slots)
        if (slot.type == type) return true;
    return false;
}

int LeftOfType(const TargetSlots& slots, const TargetAmounts& left, TARGET_TYPE type) {
    int sum = 0;
    for (int k = 0; k < 4; ++k)
        if (slots[k].type == type) sum += left[k];
    return sum;
}

bool AllTargetsMet(const TargetAmounts& left) {
    for (int amount : left)
        if (amount > 0) return false;
    return true;
}

int StarsForScore(int score, int score1Star, int score2Star, int score3Star) {
    if (score >= score3Star) return 3;
    if (score >= score2Star) return 2;
    if (score >= score1Star) return 1;
    return 0;
}

}  // namespace st
