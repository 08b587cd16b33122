// The fast-forward frame step plays turns exactly as the 60 Hz step does: the
// same swaps on the same seed leave the same board after every turn.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PlayedGame.h"
#include "game/board/FastForward.h"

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
constexpr int kSeeds = kSanitized ? 8 : 50;
constexpr int kTurns = 6;

// What a turn decided. Besides the looks (the visual generator), the praise
// flag goes: it is a 2 s timer, and the driver's drag lasts a number of frames,
// so the time from one turn to the next depends on the step.
json TurnOutcome(json snapshot) {
    snapshot = GameOutcome(std::move(snapshot));
    snapshot.erase("showingInspiringPopup");
    return snapshot;
}

std::vector<json> PlayTurns(int level, uint64_t seed, int fps) {
    PlayedGame game(level, seed, fps);
    EXPECT_TRUE(game.ready());
    std::vector<json> turns;
    for (int t = 0; t < kTurns && game.Turn(uint32_t(t) * 7u + 3u); ++t)
        turns.push_back(TurnOutcome(game.Save()));
    return turns;
}

TEST(FastForward, TurnsPlayTheSameAtTheFastStepAsAt60Hz) {
    static_assert(kFastForwardFps % 10 == 0, "the step must divide the 0.1 s waits");
    // Cookies only; chocolate; gingerbread; and the test level, whose breakers
    // stand on the board from the start (long chains at once), with chocolate,
    // marshmallows, rock candy, cages, waffles and collectibles.
    for (int level : {5, 7, 9, 999}) {
        for (uint64_t seed = 1; seed <= uint64_t(kSeeds); ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            const std::vector<json> slow = PlayTurns(level, seed, 60);
            const std::vector<json> fast = PlayTurns(level, seed, kFastForwardFps);
            ASSERT_EQ(fast.size(), slow.size());
            ASSERT_GT(slow.size(), 0u);
            for (size_t t = 0; t < slow.size(); ++t)
                ASSERT_TRUE(fast[t] == slow[t])
                    << "after turn " << t << ": " << FirstDifference(slow[t], fast[t]);
        }
    }
}

}  // namespace
}  // namespace st::test
