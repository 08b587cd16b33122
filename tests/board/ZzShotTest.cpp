/*
 * Plays six swaps on one seeded board in a headless host and takes pictures of the last. Each turn
 * searches for a swap that makes a run, drags the piece halfway toward its neighbour, steps 90
 * frames and waits for the board to settle, so the next search sees pieces at rest.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "app/GameSetup.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "platform/headless/HeadlessHost.h"
using namespace st;
namespace {
void Exchange(Node& a, Node& b) { Item* x = a.item.get(); Item* y = b.item.get(); a.item = y; b.item = x; x->node = &b; y->node = &a; }
bool MakesRun(Node& n) { auto r = n.FindMatches(FIND_DIRECTION::NONE, 3); return r && !r->empty(); }
std::pair<Node*, Node*> Find(Board& board, int skip) {
    for (const auto& ref : board.nodes) { Node* n = ref.get(); if (!n || !n->item || !n->item->Movable()) continue;
        for (Node* o : {n->RightNeighbor(), n->BottomNeighbor()}) { if (!o || !o->item || !o->item->Movable()) continue;
            // The trial swap is undone before its result is judged, so the search leaves the board
            // as it was. With skip 2, two hits are passed over and the third is returned.
            Exchange(*n, *o); bool r = MakesRun(*n) || MakesRun(*o); Exchange(*n, *o); if (r && skip-- <= 0) return {n, o}; } }
    return {nullptr, nullptr};
}
}
TEST(Zz, Shots) {
    int level = std::getenv("LEVEL") ? std::atoi(std::getenv("LEVEL")) : 1;
    Game game({.seed = 5, .screenWidth = 540, .screenHeight = 960, .level = level});
    Runtime& rt = game.runtime(); HeadlessHost host(rt);
    rt.LoadScene("Play"); rt.StepFrame();
    Board* b = Board::Instance; ASSERT_TRUE(b);
    for (int turn = 0; turn < 6; ++turn) {
        auto [n, o] = Find(*b, turn % 3); ASSERT_TRUE(n);
        Vec3 a = b->NodeLocalPosition(n->i, n->j), c = b->NodeLocalPosition(o->i, o->j);
        host.DragWorld(a, a + (c - a) * 0.5f, 2);
        for (int f = 0; f < 90; ++f) { rt.StepFrame(); if (turn == 5 && f % 6 == 0) host.Screenshot("/tmp/shots/l" + std::to_string(level) + "_f" + std::to_string(f) + ".png"); }
        ASSERT_TRUE(host.RunUntil([&] { return b->Settled(); }, 60));
    }
    printf("score %d moves %d\n", b->score, b->moveLeft);
}
