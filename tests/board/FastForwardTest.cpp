// Fast-forward (the 60 Hz grid with quiet frames jumped over) plays turns exactly
// as running every 60 Hz frame does, and so does it with the looks skipped (as
// the bots run): the same swaps on the same seed leave the same board document
// after every turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "PlayedGame.h"
#include "game/board/FastForward.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/ItemTypes.h"

namespace st::test {
namespace {

using nlohmann::json;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Under the sanitizers a run costs many times as much: fewer seeds there.
constexpr int kFullSeeds = 40;
constexpr int kSeeds = kSanitized ? 6 : kFullSeeds;
constexpr int kTurns = 6;
// The fixture with every pair of specials side by side, chocolate and cages.
constexpr int kSpecialPairsLevel = 906;

std::string Kind(ITEM_TYPE t) {
    if (t == ITEM_TYPE::COOKIE_RAINBOW) return "rainbow";
    const std::string name(ItemTypes::EnumName(t));
    const std::pair<const char*, const char*> kinds[] = {
        {"COLUMN", "column"}, {"ROW", "row"}, {"BOMB", "bomb"}, {"X_BREAKER", "x_breaker"}};
    for (const auto& [key, kind] : kinds)
        if (name.find(key) != std::string::npos) return kind;
    return "cookie";
}

// "column+row", "cookie+rainbow": the kinds of a swap's two pieces, in name order;
// "" unless both are specials or one is a rainbow.
std::string PairKind(Board& board, const SwapMove& m) {
    Node* a = board.GetNode(m.i, m.j);
    Node* b = board.GetNode(m.i + m.di, m.j + m.dj);
    if (!a || !b || !a->item || !b->item) return "";
    const ITEM_TYPE x = a->item->type, y = b->item->type;
    const bool special = (ItemTypes::IsBreaker(x) && ItemTypes::IsBreaker(y)) ||
                         x == ITEM_TYPE::COOKIE_RAINBOW || y == ITEM_TYPE::COOKIE_RAINBOW;
    if (!special) return "";
    std::string p = Kind(x), q = Kind(y);
    if (q < p) std::swap(p, q);
    return p + "+" + q;
}

// The first swap the board offers of each kind of special pair.
std::vector<std::pair<std::string, SwapMove>> OneSwapPerPair(Board& board) {
    std::vector<std::pair<std::string, SwapMove>> out;
    for (const SwapMove& m : ValidSwaps(board)) {
        const std::string kind = PairKind(board, m);
        if (kind.empty()) continue;
        if (std::none_of(out.begin(), out.end(), [&](const auto& e) { return e.first == kind; }))
            out.emplace_back(kind, m);
    }
    return out;
}

// Plays kTurns turns: the first is the `first`-th kind of special pair when the
// board offers any (a special-heavy board), then swaps picked from the seed; the document
// (without the looks' generator) after each.
struct Turns {
    std::vector<json> documents;
    int64_t framesRun = 0;
};

Turns PlayTurns(int level, uint64_t seed, bool jump, bool skipLooks, size_t first) {
    PlayedGame game(level, seed, kReferenceFps, jump, skipLooks);
    EXPECT_TRUE(game.ready());
    Turns played;
    std::vector<json>& turns = played.documents;
    const int64_t startFrame = game.runtime().frameCount();
    if (!game.ready() || !game.WaitForMove()) return played;
    const auto specials = OneSwapPerPair(*game.board());
    if (!specials.empty()) {
        if (!game.Turn(specials[first % specials.size()].second)) return played;
        turns.push_back(GameOutcome(game.Save()));
    }
    for (int t = int(turns.size()); t < kTurns && game.Turn(uint32_t(t) * 7u + uint32_t(seed)); ++t)
        turns.push_back(GameOutcome(game.Save()));
    played.framesRun = game.runtime().frameCount() - startFrame;
    return played;
}

struct Case {
    int level;
    const char* what;
};

TEST(FastForward, TurnsPlayTheSameWithQuietFramesJumpedAsAt60Hz) {
    const Case cases[] = {
        {5, "cookies only"},
        {7, "chocolate"},
        {9, "gingerbread"},
        {999, "breakers standing from the start, chocolate, marshmallows, rock candy, cages, collectibles"},
        {kSpecialPairsLevel, "every special pair first, then chocolate and cages"},
    };
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= uint64_t(kSeeds); ++seed) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " (" + c.what + ") seed " +
                         std::to_string(seed));
            const Turns everyFrame = PlayTurns(c.level, seed, false, false, size_t(seed));
            const std::vector<json>& every = everyFrame.documents;
            ASSERT_GT(every.size(), 0u);
            for (const bool skipLooks : {false, true}) {
                SCOPED_TRACE(skipLooks ? "jumped over, looks skipped" : "jumped over");
                const Turns jumpedOver = PlayTurns(c.level, seed, true, skipLooks, size_t(seed));
                const std::vector<json>& jumped = jumpedOver.documents;
                // The same play in clearly fewer frames, or next to nothing was jumped over.
                EXPECT_LT(jumpedOver.framesRun * 5, everyFrame.framesRun * 4)
                    << "a behaviour in the play scene asks for every frame: one that only changes the looks "
                       "overrides ChangesOnlyLooks, one that acts on touches or keys only NextFrameMatters";
                ASSERT_EQ(jumped.size(), every.size());
                for (size_t t = 0; t < every.size(); ++t)
                    ASSERT_TRUE(jumped[t] == every[t])
                        << "after turn " << t << ": " << FirstDifference(every[t], jumped[t]);
            }
        }
    }
}

// The special-pairs board offers every kind of pair, no more than there are seeds,
// so the full run above starts with each.
TEST(FastForward, TheSpecialPairsBoardOffersEveryPair) {
    PlayedGame game(kSpecialPairsLevel, 1);
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.WaitForMove());
    Board& board = *game.board();
    std::vector<std::string> kinds;
    for (const auto& [kind, move] : OneSwapPerPair(board)) kinds.push_back(kind);
    EXPECT_LE(kinds.size(), size_t(kFullSeeds));
    for (const char* pair :
         {"column+column", "column+row", "row+row", "bomb+column", "column+x_breaker", "bomb+row",
          "row+x_breaker", "bomb+bomb", "bomb+x_breaker", "x_breaker+x_breaker", "column+rainbow",
          "rainbow+row", "bomb+rainbow", "rainbow+x_breaker", "rainbow+rainbow", "cookie+rainbow"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), pair), kinds.end()) << pair;
}

}  // namespace
}  // namespace st::test
