/*
 * Compares a board's bookkeeping with itself and returns a text for each mismatch, so an empty
 * list means every check held. Board-wide counters come first, then each node is checked together
 * with its piece. A failed check does not stop the later ones, so one bad move can give several
 * faults.
 */
#include "game/board/BoardInvariants.h"

#include <cmath>

#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/LevelLoader.h"

namespace st {

namespace {

std::string Cell(const Node& node) {
    std::string cell = "(";
    cell += std::to_string(node.i);
    cell += ',';
    cell += std::to_string(node.j);
    cell += ')';
    return cell;
}

}  // namespace

std::vector<std::string> CheckBoardInvariants(Board& board) {
    std::vector<std::string> faults;
    auto fault = [&](std::string text) { faults.push_back(std::move(text)); };

    // Compared with zero, not tested for being positive, so a count lowered once too often shows
    // up too.
    if (board.destroyingItems != 0) fault("destroyingItems is " + std::to_string(board.destroyingItems));
    if (board.droppingItems != 0) fault("droppingItems is " + std::to_string(board.droppingItems));
    if (board.flyingItems != 0) fault("flyingItems is " + std::to_string(board.flyingItems));
    if (board.matching != 0) fault("matching is " + std::to_string(board.matching));

    for (const auto& ref : board.nodes) {
        Node* node = ref.get();
        if (!node) continue;
        Item* item = node->item.get();
        if (!item) {
            // A storable node that the refill can reach must be filled.
            if (node->CanStoreItem() && (node->CanGenerateNewItem() || node->GetSourceNode()))
                fault("cell " + Cell(*node) + " is empty but can be filled");
            // The checks below dereference the piece, so an empty cell must end here, reported or
            // not.
            continue;
        }
        // Node and piece each hold a link to the other; a move that updates just one is caught
        // here.
        if (item->node.get() != node) fault("piece at " + Cell(*node) + " does not point back to its node");
        if (!node->CanStoreItem()) fault("piece stands on " + Cell(*node) + ", which can not hold one");
        if (item->destroying) fault("piece at " + Cell(*node) + " is left destroying");
        if (item->dropping) fault("piece at " + Cell(*node) + " is left dropping");
        if (item->changing) fault("piece at " + Cell(*node) + " is left changing");
        if (item->gameObject()->parent() != node->gameObject())
            fault("piece at " + Cell(*node) + " is not a child of its node");
        const Vec3 at = item->gameObject()->position();
        // The board's own position is added because a reshuffle slides the whole board.
        const Vec3 rest = board.NodeLocalPosition(node->i, node->j) + board.gameObject()->position();
        // An x off by 0.005 passes, 0.02 is reported; z is not compared.
        if (std::fabs(at.x - rest.x) > 0.01f || std::fabs(at.y - rest.y) > 0.01f)
            fault("piece at " + Cell(*node) + " rests off its cell");
    }
    return faults;
}

}  // namespace st
