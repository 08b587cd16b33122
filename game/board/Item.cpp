/*
 * Works out what a piece is and what it may become: whether it can move, what the level asked for
 * at its cell, its colour after a recolour, and the breaker a swap has earned. The answers come
 * from the piece's node and the loaded level. A recolour changes the piece at once, while the swap
 * rule just fills `next`, which OnCompleteDestroy later turns into a new piece.
 */
#include "game/board/Item.h"

#include <algorithm>
#include <string>

#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/board/Cage.h"
#include "game/board/Node.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"

namespace st {

bool Item::Movable() const {
    const Cage* c = node ? node->cage.get() : nullptr;
    return ItemTypes::Movable(type, c ? c->type : CAGE_TYPE::NONE);
}

ITEM_TYPE Item::OriginCookieType() const {
    const LevelLoader* level = LevelLoader::instance;
    const Node* n = node.get();
    if (!level || !n) return ITEM_TYPE::NONE;
    // Row by row index: with 9 columns, row 2 and column 3 give 2 * 9 + 3 = 21. A cell past the
    // end of the data reads as NONE.
    const size_t order = size_t(n->i) * size_t(level->column) + size_t(n->j);
    return order < level->itemLayerData.size() ? level->itemLayerData[order] : ITEM_TYPE::NONE;
}

void Item::GenerateColor(int except) {
    const LevelLoader* level = LevelLoader::instance;
    if (!level || level->usingColors.empty()) return;
    const std::vector<int>& colors = level->usingColors;

    std::vector<int> excluded{except};
    if (Node* n = node.get()) {
        for (Node* side : {n->TopNeighbor(), n->LeftNeighbor(), n->RightNeighbor()})
            if (side && side->item) excluded.push_back(side->item->color);
    }
    std::vector<int> candidates;
    for (int c : colors)
        if (std::find(excluded.begin(), excluded.end(), c) == excluded.end()) candidates.push_back(c);

    Random& random = runtime().random();
    // Drawn even when candidates exist, so such a recolour takes two random draws; removing this
    // one would shift later random results.
    int chosen = colors[size_t(random.Range(0, int(colors.size())))];
    if (!candidates.empty()) {
        chosen = candidates[size_t(random.Range(0, int(candidates.size())))];
    } else if (chosen == except) {
        // Every colour is taken around the piece. Leaving `except` matters most (it
        // is the colour of the run being broken), so take the level colour after it
        // in the level's order; a level of one colour keeps it.
        auto at = std::find(colors.begin(), colors.end(), chosen);
        // The modulo wraps past the last colour: with colours 2, 4, 5 and `chosen` 5, (2 + 1) % 3
        // = 0 gives colour 2.
        chosen = colors[size_t((at - colors.begin() + 1) % std::ptrdiff_t(colors.size()))];
    }

    color = chosen;
    type = ItemTypes::CookieOfColor(chosen);
    SetPictureFromPrefab(*gameObject(), Configure::ItemResource(type));
}

void Item::SetNextFromSwap(Item& other) {
    auto runSize = [](Item& piece) -> size_t {
        Node* n = piece.node.get();
        if (!n) return 0;
        auto run = n->FindMatches(FIND_DIRECTION::NONE, 3);
        return run ? run->size() : 0;
    };
    const size_t here = runSize(*this);
    const size_t there = runSize(other);
    // Only the swap's axis matters: a vertical swap makes a column breaker.
    const Vec3 direction = gameObject()->position() - other.gameObject()->position();
    // At most one piece is marked. Runs of 4 are tested before longer ones, so here = 5 with there
    // = 4 gives `other` a line breaker and no rainbow.
    if (here == 4)
        next = GetColRowBreaker(type, direction);
    else if (there == 4)
        other.next = GetColRowBreaker(other.type, direction);
    else if (here >= 5)
        next = ITEM_TYPE::COOKIE_RAINBOW;
    else if (there >= 5)
        other.next = ITEM_TYPE::COOKIE_RAINBOW;
}

}  // namespace st
