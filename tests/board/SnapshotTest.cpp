// Board snapshots: a saved board put back on a fresh game of the same level is
// the same board, plays on exactly as the original, and a document that does
// not fit is refused with the board left as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlayedGame.h"
#include "engine/UI.h"
#include "game/board/BoardInvariants.h"
#include "game/board/BoardMoves.h"
#include "game/board/BoardSnapshot.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/ui/play/PlayBoardView.h"
#include "game/ui/play/UITarget.h"
#include "game/ui/play/UITop.h"

namespace st::test {
namespace {

using nlohmann::json;

// The move picked at turn `turn` of a run: varied, and the same on both boards.
uint32_t Pick(int turn) {
    return uint32_t(turn) * 7u + 3u;
}

// A document of `level` after `turns` turns of the game seeded `seed`.
json PlayAndSave(int level, uint64_t seed, int turns) {
    PlayedGame game(level, seed);
    EXPECT_TRUE(game.ready()) << "level " << level;
    for (int t = 0; t < turns; ++t) EXPECT_TRUE(game.Turn(Pick(t))) << "level " << level << " turn " << t;
    EXPECT_TRUE(game.WaitForMove());
    return game.Save();
}

struct RoundTripCase {
    int level;
    uint64_t seed;
    int turns;
};

TEST(BoardSnapshot, SavedBoardPutBackOnAFreshGameSavesTheSame) {
    for (const RoundTripCase& c :
         {RoundTripCase{1, 3, 3}, RoundTripCase{5, 4, 4}, RoundTripCase{999, 5, 3}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const json saved = PlayAndSave(c.level, c.seed, c.turns);
        ASSERT_TRUE(saved["settled"].get<bool>());

        PlayedGame fresh(c.level, c.seed);
        ASSERT_TRUE(fresh.ready());
        std::string error;
        ASSERT_TRUE(LoadBoardSnapshot(*fresh.board(), saved, &error)) << error;
        EXPECT_TRUE(fresh.Save() == saved) << FirstDifference(saved, fresh.Save());
        EXPECT_TRUE(CheckBoardInvariants(*fresh.board()).empty());

        // The replaced pieces and layers are gone once the frame ends; each node
        // holds just what the document says, where it belongs.
        fresh.runtime().StepFrame();
        EXPECT_TRUE(GameOutcome(fresh.Save()) == GameOutcome(saved)) << FirstDifference(saved, fresh.Save());
        Board& board = *fresh.board();
        for (const auto& node : board.nodes) {
            auto count = [&](const char* name) {
                int n = 0;
                for (const auto& child : node->gameObject()->children()) n += child->name == name;
                return n;
            };
            EXPECT_EQ(count("Item"), node->item ? 1 : 0);
            EXPECT_EQ(count("Waffle"), node->waffle ? 1 : 0);
            EXPECT_EQ(count("Cage"), node->cage ? 1 : 0);
            if (Item* piece = node->item.get()) {
                EXPECT_TRUE(piece->gameObject()->activeInHierarchy());
                EXPECT_EQ(piece->gameObject()->position(), board.NodeLocalPosition(node->i, node->j));
            }
        }

        // The top bar and the target panel show the loaded counts.
        const PlayBoardView* view = PlayBoardView::Of(board);
        ASSERT_TRUE(view && view->top && view->panel);
        EXPECT_EQ(view->top->movesText->text, std::to_string(board.moveLeft));
        EXPECT_EQ(view->top->scoreText->text, std::to_string(board.score));
        EXPECT_EQ(view->panel->target1Amount->text, std::to_string(std::max(board.target1Left, 0)));
    }
}

// Plays `turns` turns from where `game` stands (fewer if the level ends) and lets
// the end of the last one run out; the document after each turn and at the end.
std::vector<json> PlayOn(PlayedGame& game, int turns) {
    std::vector<json> documents;
    for (int t = 0; t < turns && game.Turn(Pick(100 + t)); ++t) documents.push_back(game.Save());
    game.host().RunFrames(20 * 60);
    documents.push_back(game.Save());
    return documents;
}

struct ContinueCase {
    int level;
    uint64_t seed;
    int warmUp, turns;
};

TEST(BoardSnapshot, RebuiltBoardPlaysOnExactlyAsTheOriginal) {
    // Level 1 is won within the turns (the moves left are fired at random), level
    // 9 brings gingerbread, the test level collectibles, cages and waffles.
    for (const ContinueCase& c :
         {ContinueCase{1, 11, 2, 6}, ContinueCase{9, 12, 3, 6}, ContinueCase{999, 13, 2, 6}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        json start;
        std::vector<json> original;
        {
            PlayedGame game(c.level, c.seed);
            ASSERT_TRUE(game.ready());
            for (int t = 0; t < c.warmUp; ++t) ASSERT_TRUE(game.Turn(Pick(t)));
            ASSERT_TRUE(game.WaitForMove());
            start = game.Save();
            original = PlayOn(game, c.turns);
        }
        ASSERT_GE(original.size(), 3u);

        PlayedGame rebuilt(c.level, c.seed + 1);
        ASSERT_TRUE(rebuilt.ready());
        std::string error;
        ASSERT_TRUE(LoadBoardSnapshot(*rebuilt.board(), start, &error)) << error;
        const std::vector<json> again = PlayOn(rebuilt, c.turns);
        ASSERT_EQ(again.size(), original.size());
        for (size_t t = 0; t < original.size(); ++t) {
            // The idle hint's timer runs on from each game's own start, and its
            // draws are the visual generator's: only that may differ.
            const json now = GameOutcome(again[t]), then = GameOutcome(original[t]);
            ASSERT_TRUE(now == then) << "after turn " << t << ": " << FirstDifference(then, now);
        }
    }
}

// A bot tries every move from one position on one scratch board: the board put
// back in place (pieces kept, moved back, reused) must play each move exactly as a
// board rebuilt from the document does, whether the position was read from the
// document or captured from the board.
TEST(BoardSnapshot, BoardRestoredInPlacePlaysEveryMoveAsARebuiltOne) {
    constexpr size_t kMostMoves = 14;
    struct RestoreCase {
        ContinueCase game;
        bool captured;
    };
    for (const auto& [c, captured] :
         {RestoreCase{{1, 21, 1, 0}, false}, RestoreCase{{9, 22, 2, 0}, false},
          RestoreCase{{999, 23, 2, 0}, false}, RestoreCase{{906, 24, 0, 0}, false},
          RestoreCase{{9, 25, 3, 0}, true}, RestoreCase{{999, 26, 2, 0}, true},
          RestoreCase{{906, 27, 1, 0}, true}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (captured ? ", captured" : ", read"));
        // Two games on one thread: each is made current before it is used.
        PlayedGame inPlace(c.level, c.seed), rebuilt(c.level, c.seed);
        auto on = [](PlayedGame& game) -> PlayedGame& {
            game.runtime().MakeCurrent();
            return game;
        };
        ASSERT_TRUE(inPlace.ready() && rebuilt.ready());
        for (int t = 0; t < c.warmUp; ++t) {
            ASSERT_TRUE(on(inPlace).Turn(Pick(t)));
            ASSERT_TRUE(on(rebuilt).Turn(Pick(t)));
        }
        ASSERT_TRUE(on(rebuilt).WaitForMove() && on(inPlace).WaitForMove());
        const json start = inPlace.Save();
        PreparedSnapshot prepared;
        std::string error;
        ASSERT_TRUE(captured ? prepared.Capture(*inPlace.board(), &error) : prepared.Read(start, &error))
            << error;
        std::vector<SwapMove> moves = ValidSwaps(*inPlace.board());
        if (moves.size() > kMostMoves) moves.resize(kMostMoves);
        ASSERT_GE(moves.size(), 3u);
        for (size_t m = 0; m < moves.size(); ++m) {
            SCOPED_TRACE("move " + std::to_string(m));
            ASSERT_TRUE(RestoreBoardSnapshot(*on(inPlace).board(), prepared, &error)) << error;
            ASSERT_TRUE(GameOutcome(inPlace.Save()) == GameOutcome(start))
                << FirstDifference(start, inPlace.Save());
            EXPECT_TRUE(CheckBoardInvariants(*inPlace.board()).empty());
            const bool a = inPlace.Turn(moves[m]);
            const json now = GameOutcome(inPlace.Save());
            const bool ended = inPlace.board()->state != GAME_STATE::WAITING_USER_SWAP;

            ASSERT_TRUE(LoadBoardSnapshot(*on(rebuilt).board(), start, &error)) << error;
            const bool b = rebuilt.Turn(moves[m]);
            ASSERT_EQ(a, b);
            const json then = GameOutcome(rebuilt.Save());
            ASSERT_TRUE(now == then) << FirstDifference(then, now);
            if (ended) break;
        }
    }
}

struct BadCase {
    const char* what;
    std::function<void(json&)> spoil;
    const char* reason;  // a part of the error text
};

// The pieces standing on the board, node by node.
std::vector<Item*> Pieces(Board& board) {
    std::vector<Item*> pieces;
    for (const auto& node : board.nodes) pieces.push_back(node->item.get());
    return pieces;
}

TEST(BoardSnapshot, DocumentsThatDoNotFitAreRefusedAndTheBoardKept) {
    PlayedGame game(5, 21);
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.Turn(Pick(0)));
    ASSERT_TRUE(game.WaitForMove());
    const json good = game.Save();
    Board& board = *game.board();

    const BadCase cases[] = {
        {"not JSON", [](json& d) { d = json::parse(R"({"version": 1, "level": )", nullptr, false); },
         "not a JSON object"},
        {"a list",
         [](json& d) {
             d = json::array({1, 2});
         },
         "not a JSON object"},
        {"newer version", [](json& d) { d["version"] = 2; }, "version: 2"},
        {"no moves", [](json& d) { d.erase("moveLeft"); }, "moveLeft: missing"},
        {"moves as text", [](json& d) { d["moveLeft"] = "12"; }, "moveLeft: not a whole number"},
        {"other level", [](json& d) { d["level"] = 6; }, "of level 6"},
        {"other size", [](json& d) { d["rows"] = 8; }, "8 x 9"},
        {"unknown piece", [](json& d) { d["items"][3]["type"] = "COOKIE_9"; },
         "items[3].type: unknown piece type"},
        {"placeholder piece", [](json& d) { d["items"][3]["type"] = "COOKIE_RAMDOM"; },
         "items[3].type: no piece"},
        {"piece not an object", [](json& d) { d["items"][4] = 7; }, "items[4]: neither"},
        {"colour out of range", [](json& d) { d["items"][5]["color"] = 21; }, "items[5].color"},
        {"unknown effect", [](json& d) { d["items"][6]["effect"] = "HUGE"; }, "unknown breaker effect"},
        {"unknown next", [](json& d) { d["items"][6]["next"] = "CAKE"; }, "items[6].next"},
        {"truncated pieces", [](json& d) { d["items"].erase(d["items"].size() - 1); }, "items: 80 entries"},
        {"truncated cages", [](json& d) { d["cages"] = json::array(); }, "cages: 0 entries"},
        {"unknown waffle", [](json& d) { d["waffles"][0] = "WAFFLE_4"; }, "waffles[0]: unknown waffle type"},
        {"other tiles",
         [](json& d) { d["tiles"][0] = d["tiles"][0] == "LIGHT_TILE" ? "DARD_TILE" : "LIGHT_TILE"; },
         "tiles[0]: the snapshot has"},
        {"piece on a hole", [](json& d) { d["tiles"][0] = "PASS_THROUGH"; }, "can hold none"},
        {"board moving", [](json& d) { d["settled"] = false; }, "still moving"},
        {"level over", [](json& d) { d["state"] = "OPENING_POPUP"; }, "not waiting for a swap"},
        {"unknown booster", [](json& d) { d["booster"] = "MAGIC_WAND"; }, "unknown booster"},
        {"short random state",
         [](json& d) {
             d["random"] = json::array({1, 2, 3});
         },
         "random: not a list of four"},
        {"negative random word", [](json& d) { d["random"][0] = -1; }, "random: entry 0"},
        {"dead random state",
         [](json& d) {
             d["visualRandom"] = json::array({0, 0, 0, 0});
         },
         "all zero"},
        {"too many skips", [](json& d) { d["skipGingerbreadCount"] = 3; }, "skipGingerbreadCount"},
    };
    const std::vector<Item*> before = Pieces(board);
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        json bad = good;
        c.spoil(bad);
        std::string error;
        EXPECT_FALSE(LoadBoardSnapshot(board, bad, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(Pieces(board) == before);
        EXPECT_TRUE(game.Save() == good) << FirstDifference(good, game.Save());
    }
}

TEST(BoardSnapshot, ABusyBoardTakesNoSnapshot) {
    PlayedGame game(999, 22);
    ASSERT_TRUE(game.ready());
    ASSERT_TRUE(game.WaitForMove());
    const json good = game.Save();
    ASSERT_TRUE(game.Turn(Pick(1)));
    ASSERT_TRUE(game.WaitForMove());
    // Mid-swap: the pieces are on their way.
    Board& board = *game.board();
    const std::vector<SwapMove> moves = ValidSwaps(board);
    ASSERT_FALSE(moves.empty());
    const Vec3 from = board.NodeLocalPosition(moves[0].i, moves[0].j);
    const Vec3 to = board.NodeLocalPosition(moves[0].i + moves[0].di, moves[0].j + moves[0].dj);
    game.host().DragWorld(from, from + (to - from) * 0.5f, 2);
    game.host().RunFrames(3);
    ASSERT_FALSE(board.Settled());
    const std::vector<Item*> before = Pieces(board);
    std::string error;
    EXPECT_FALSE(LoadBoardSnapshot(board, good, &error));
    EXPECT_NE(error.find("busy"), std::string::npos) << error;
    PreparedSnapshot busy;
    EXPECT_FALSE(busy.Capture(board, &error));
    EXPECT_NE(error.find("still moving"), std::string::npos) << error;
    EXPECT_TRUE(Pieces(board) == before);
    // Once settled it takes it.
    ASSERT_TRUE(game.host().RunUntil([&] { return board.Settled(); }, 60));
    EXPECT_TRUE(LoadBoardSnapshot(board, good, &error)) << error;
    EXPECT_TRUE(GameOutcome(game.Save()) == GameOutcome(good)) << FirstDifference(good, game.Save());
}

// A bot keeps what a swap did by the position it was played from: the same
// position, captured or read, is one key; any field of the board's own makes another.
TEST(BoardSnapshot, PositionsAreEqualExactlyWhenEveryFieldIs) {
    PlayedGame game(999, 23);
    ASSERT_TRUE(game.ready() && game.WaitForMove());
    const json doc = game.Save();
    std::string error;
    PreparedSnapshot captured, read, none;
    ASSERT_TRUE(captured.Capture(*game.board(), &error)) << error;
    ASSERT_TRUE(read.Read(doc, &error)) << error;
    EXPECT_TRUE(captured == read);
    EXPECT_EQ(captured.Hash(), read.Hash());
    EXPECT_FALSE(captured == none);

    struct Change {
        const char* what;
        std::function<void(json&)> change;
    };
    const Change changes[] = {
        {"score", [](json& d) { d["score"] = d["score"].get<int>() + 10; }},
        {"moves", [](json& d) { d["moveLeft"] = d["moveLeft"].get<int>() + 1; }},
        {"a target", [](json& d) { d["target2Left"] = d["target2Left"].get<int>() + 1; }},
        {"the generator", [](json& d) { d["random"][0] = d["random"][0].get<uint32_t>() ^ 1u; }},
        {"the looks' generator",
         [](json& d) { d["visualRandom"][3] = d["visualRandom"][3].get<uint32_t>() ^ 1u; }},
        {"a piece",
         [](json& d) {
             for (json& item : d["items"])
                 if (item.is_object() && item["type"] == "COOKIE_1") {
                     item["type"] = "COOKIE_2";
                     item["color"] = 2;
                     break;
                 }
         }},
        {"a cage",
         [](json& d) {
             for (size_t k = 0; k < d["cages"].size(); ++k)
                 if (d["items"][k].is_object()) {
                     d["cages"][k] = d["cages"][k] == "NONE" ? "CAGE_1" : "NONE";
                     break;
                 }
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        json changed = doc;
        c.change(changed);
        PreparedSnapshot other;
        ASSERT_TRUE(other.Read(changed, &error)) << error;
        EXPECT_FALSE(other == read);
        EXPECT_NE(other.Hash(), read.Hash());
    }
}

}  // namespace
}  // namespace st::test
