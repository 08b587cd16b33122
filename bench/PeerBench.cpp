// sugartide-peer-bench: the same two jobs on our board and on the match3 package
// (in Node.js, bench/peer/peer_bench.js), in one run, side by side.
//
//   1. find every run on random 9 x 9 boards of six colours (the very same boards
//      on both sides: both fill them from one small seeded generator);
//   2. random valid swaps, each played until the board is stable again, chosen
//      two ways on both sides (drawn from the list of every valid swap, or pairs
//      drawn until one is valid). Ours is the real game, headless, dragged by the
//      simulated touch, on the 60 Hz grid with quiet frames jumped.
//
//   sugartide-peer-bench [--boards N] [--moves N] [--seed N]
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "bench/BenchLevels.h"
#include "game/board/Board.h"
#include "game/board/BoardMoves.h"
#include "game/board/FastForward.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/ItemTypes.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using namespace st;

// Headless play on the 60 Hz grid, jumping over frames in which only the looks
// change: every turn plays exactly as on a 60 Hz screen.
constexpr int kFrameStepFps = kReferenceFps;
constexpr int kSize = 9;
constexpr int kColours = 6;
// The play job's level number: not a shipped level, written to a folder of our own.
constexpr int kPlayLevel = 980;
// Simulated seconds a turn (or a reshuffle) may take before the run gives up.
constexpr double kTurnLimit = 120;

struct Options {
    int boards = 100000;
    int moves = 10000;
    uint32_t seed = 2024;
};

// mulberry32, the same generator as peer_bench.js.
struct Mulberry32 {
    uint32_t s;
    uint32_t operator()() {
        s += 0x6d2b79f5u;
        uint32_t t = s;
        t = (t ^ (t >> 15)) * (t | 1u);
        t ^= t + (t ^ (t >> 7)) * (t | 61u);
        return t ^ (t >> 14);
    }
};

double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct Timer {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpu = CpuSeconds();
    double WallSeconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    }
    double CpuSecondsSince() const { return CpuSeconds() - cpu; }
};

struct FindResult {
    double seconds = 0;
    int boards = 0, boardsWithRun = 0;
    long runs = 0;
};

// Job 1: the pieces of one board recoloured in place, then the whole-board run search.
FindResult FindRuns(int count, uint32_t seed) {
    bench::BenchWorld world;
    Board* board = world.NewBoard();
    std::vector<Item*> pieces;  // row by row, as the peer fills its board
    for (int i = 0; i < kSize; ++i)
        for (int j = 0; j < kSize; ++j) pieces.push_back(board->GetNode(i, j)->item.get());

    Mulberry32 next{seed};
    FindResult result;
    result.boards = count;
    std::vector<StraightRun> runs;
    // The plain cookie of each colour, as the peer's orbs are plain numbers.
    std::array<ITEM_TYPE, kColours + 1> cookies{};
    for (int c = 1; c <= kColours; ++c) cookies[size_t(c)] = ItemTypes::CookieOfColor(c);
    Timer timer;
    for (int k = 0; k < count; ++k) {
        for (Item* piece : pieces) {
            piece->color = int(next() % kColours) + 1;
            piece->type = cookies[size_t(piece->color)];
        }
        board->FindRuns(FIND_DIRECTION::NONE, 3, runs);
        result.runs += long(runs.size());
        if (!runs.empty()) ++result.boardsWithRun;
    }
    result.seconds = timer.WallSeconds();
    return result;
}

struct PlayResult {
    std::string error;  // empty when every move was played
    double seconds = 0, cpuSeconds = 0;
    int moves = 0, reshuffles = 0;
    int64_t frames = 0;  // run; the clock passes over more
    double simulatedSeconds = 0;
    // Drift: the CPU of the first and the last kDriftMoves moves, and the scene's
    // objects after each (a run of at least twice as many moves).
    double firstCpuSeconds = 0, lastCpuSeconds = 0;
    size_t firstObjects = 0, lastObjects = 0;
};

constexpr int kDriftMoves = 1000;

// The play job's level, where the play scene looks for levels.
struct LevelFolder {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sugartide-peer-bench-" + std::to_string(getpid()));
    LevelFolder() {
        std::filesystem::create_directories(root / "Levels");
        std::ofstream(root / "Levels" / (std::to_string(kPlayLevel) + ".json")) << bench::NineByNineLevel();
    }
    ~LevelFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

// How a random valid swap is chosen, both the same uniform choice: from the list
// of every valid swap, or the cheap way, neighbour pairs drawn at random until one
// is valid (the full list decides when many draws find nothing). The peer is
// driven both ways too.
enum class Driver { Listing, Drawing };

std::optional<SwapMove> DrawSwap(Board& board, Driver driver, Mulberry32& next) {
    if (driver == Driver::Drawing) {
        SwapChecker checker(board);
        const int rows = checker.rows(), columns = checker.columns();
        const uint32_t across = uint32_t(rows * (columns - 1)),
                       pairs = across + uint32_t((rows - 1) * columns);
        for (uint32_t tries = 0; pairs > 0 && tries < 4 * pairs; ++tries) {
            uint32_t k = next() % pairs;
            SwapMove move;
            if (k < across) {
                move = {int(k) / (columns - 1), int(k) % (columns - 1), 0, 1};
            } else {
                k -= across;
                move = {int(k) / columns, int(k) % columns, 1, 0};
            }
            if (checker.Valid(move)) return move;
        }
    }
    const std::vector<SwapMove> moves = ValidSwaps(board);
    if (moves.empty()) return std::nullopt;
    return moves[next() % moves.size()];
}

// Job 2: the real game on the 9 x 9 level, random valid swaps dragged in until
// the board has settled after each.
PlayResult PlaySwaps(int count, uint32_t seed, Driver driver) {
    PlayResult result;
    LevelFolder folder;
    Game game({.seed = seed, .dataDir = {}, .screenWidth = 540, .screenHeight = 960, .level = kPlayLevel});
    Runtime& rt = game.runtime();
    rt.resources().AddRoot(folder.root);
    const auto levelFile = rt.resources().Resolve("Levels/" + std::to_string(kPlayLevel), {".json"});
    if (!levelFile || levelFile->parent_path().parent_path() != folder.root) {
        result.error = "level " + std::to_string(kPlayLevel) + " is taken by a shipped level";
        return result;
    }
    rt.SetFrameStep(1, kFrameStepFps);
    HeadlessHost host(rt);
    host.SetJumpQuietFrames(true);
    host.SetLooksSkipped(true);
    rt.LoadScene("Play");
    rt.StepFrame();
    Board* board = Board::Instance;
    auto waiting = [&] { return board->state == GAME_STATE::WAITING_USER_SWAP; };
    if (!board || !host.RunUntil(waiting, kTurnLimit)) {
        result.error = "the play scene never waited for a swap";
        return result;
    }
    // Turns only: the level must neither end nor run out of moves.
    board->moveLeft = 1 << 30;
    for (int k = 0; k < 4; ++k) board->TargetLeft(k) = 1 << 30;

    Mulberry32 next{seed};
    const int64_t startFrame = rt.time().frameCount;
    const Ticks startTime = rt.time().now;
    Timer timer;
    while (result.moves < count) {
        // Ready for the player; a board with no swap left reshuffles by itself.
        std::optional<SwapMove> drawn;
        bool reshuffling = false;
        const Ticks giveUp = rt.time().now + SecondsToTicks(kTurnLimit);
        for (;;) {
            if (!host.RunUntil([&] { return waiting() && board->Settled(); }, kTurnLimit)) break;
            drawn = DrawSwap(*board, driver, next);
            if (drawn || rt.time().now >= giveUp) break;
            if (!reshuffling) ++result.reshuffles;
            reshuffling = true;
            rt.StepFrame();
        }
        if (!drawn) {
            result.error =
                "the board was not ready for a swap after " + std::to_string(result.moves) + " moves";
            break;
        }
        const SwapMove move = *drawn;
        const Vec3 a = board->NodeLocalPosition(move.i, move.j);
        const Vec3 b = board->NodeLocalPosition(move.i + move.di, move.j + move.dj);
        const int before = board->moveLeft;
        host.DragWorld(a, a + (b - a) * 0.5f, 2);
        // The move counts when the swap animation ends, a few frames on at any step.
        host.RunUntil([&] { return board->moveLeft != before; }, 1.0);
        if (board->moveLeft != before - 1) {
            result.error = "a valid swap was not taken after " + std::to_string(result.moves) + " moves";
            break;
        }
        ++result.moves;
        if (count >= 2 * kDriftMoves) {
            if (result.moves == kDriftMoves) {
                result.firstCpuSeconds = timer.CpuSecondsSince();
                result.firstObjects = rt.ObjectCount();
            } else if (result.moves == count - kDriftMoves) {
                result.lastCpuSeconds = -timer.CpuSecondsSince();
            } else if (result.moves == count) {
                result.lastCpuSeconds += timer.CpuSecondsSince();
                result.lastObjects = rt.ObjectCount();
            }
        }
    }
    if (result.error.empty() && !host.RunUntil([&] { return board->Settled(); }, kTurnLimit))
        result.error = "the last turn did not settle";
    result.seconds = timer.WallSeconds();
    result.cpuSeconds = timer.CpuSecondsSince();
    result.frames = rt.time().frameCount - startFrame;
    result.simulatedSeconds = TicksToSeconds(rt.time().now - startTime);
    return result;
}

bool HaveCommand(const char* name) {
    return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs the peer; none (and why) when it cannot run.
std::optional<nlohmann::json> RunPeer(const Options& options, std::string& why) {
    const std::filesystem::path dir = SUGARTIDE_PEER_DIR;
    if (!HaveCommand("node")) {
        why = "node is not installed";
        return std::nullopt;
    }
    const std::string cd = "cd '" + dir.string() + "' && ";
    if (!std::filesystem::exists(dir / "node_modules" / "match3" / "package.json")) {
        if (!HaveCommand("npm")) {
            why = "its packages are not installed and npm is missing";
            return std::nullopt;
        }
        std::printf("bench/peer has no node_modules: running npm ci there\n");
        std::fflush(stdout);
        if (std::system((cd + "npm ci --no-audit --no-fund >&2").c_str()) != 0) {
            why = "npm ci failed in " + dir.string();
            return std::nullopt;
        }
    }
    const std::string command = cd + "node --no-warnings peer_bench.js --boards " +
                                std::to_string(options.boards) + " --moves " + std::to_string(options.moves) +
                                " --seed " + std::to_string(options.seed);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        why = "node could not be started";
        return std::nullopt;
    }
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    if (status != 0) {
        why = "peer_bench.js failed (exit status " + std::to_string(status) + ")";
        return std::nullopt;
    }
    auto parsed = nlohmann::json::parse(out, nullptr, false);
    if (parsed.is_discarded() || !parsed.contains("find") || !parsed.contains("play")) {
        why = "peer_bench.js printed no result";
        return std::nullopt;
    }
    return parsed;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int k = 1; k < argc; ++k) {
        const std::string key = argv[k];
        char* end = nullptr;
        const long value = k + 1 < argc ? std::strtol(argv[k + 1], &end, 10) : -1;
        if (!end || *end || value < 1 || value > 100000000) {
            std::fprintf(stderr, "sugartide-peer-bench: %s needs a whole number from 1 up\n", key.c_str());
            return false;
        }
        if (key == "--boards")
            options.boards = int(value);
        else if (key == "--moves")
            options.moves = int(value);
        else if (key == "--seed")
            options.seed = uint32_t(value);
        else {
            std::fprintf(stderr, "sugartide-peer-bench: unknown option %s (--boards, --moves, --seed)\n",
                         key.c_str());
            return false;
        }
        ++k;
    }
    return true;
}

std::string Seconds(double s) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f s", s);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;

    std::printf("ours: finding runs on %d boards...\n", options.boards);
    std::fflush(stdout);
    const FindResult find = FindRuns(options.boards, options.seed);
    std::printf("ours: playing %d swaps on the %d Hz grid, quiet frames jumped...\n", options.moves,
                kFrameStepFps);
    std::fflush(stdout);
    const PlayResult play = PlaySwaps(options.moves, options.seed + 1, Driver::Drawing);
    if (!play.error.empty()) std::printf("ours: play stopped: %s\n", play.error.c_str());
    std::printf("ours: the same, listing every valid swap to draw one...\n");
    std::fflush(stdout);
    const PlayResult listed = PlaySwaps(options.moves, options.seed + 1, Driver::Listing);
    if (!listed.error.empty()) std::printf("ours: play stopped: %s\n", listed.error.c_str());

    std::printf("peer: running bench/peer/peer_bench.js...\n");
    std::fflush(stdout);
    std::string why;
    const std::optional<nlohmann::json> peer = RunPeer(options, why);

    const std::string findJob = "find every run, " + std::to_string(options.boards) + " random 9x9 boards";
    const std::string playJob = std::to_string(options.moves) + " random valid swaps to a stable board";
    const std::string listedJob = "  both listing every valid swap to draw one";
    const std::string drawnJob = "  both drawing pairs until one is valid";
    std::printf("\n%-48s %12s %12s %8s\n", "job", "ours", "peer", "ratio");
    auto row = [](const std::string& job, double ours, std::optional<double> theirs) {
        if (theirs)
            std::printf("%-48s %12s %12s %7.1fx\n", job.c_str(), Seconds(ours).c_str(),
                        Seconds(*theirs).c_str(), *theirs / ours);
        else
            std::printf("%-48s %12s %12s %8s\n", job.c_str(), Seconds(ours).c_str(), "-", "-");
    };
    std::optional<double> peerFind, peerPlay, peerDrawn;
    if (peer) {
        peerFind = (*peer)["find"].value("ms", 0.0) / 1000.0;
        peerPlay = (*peer)["play"].value("ms", 0.0) / 1000.0;
        if (peer->contains("playDrawn")) peerDrawn = (*peer)["playDrawn"].value("ms", 0.0) / 1000.0;
    }
    row(findJob, find.seconds, peerFind);
    std::printf("%s\n", playJob.c_str());
    row(listedJob, listed.seconds, listed.error.empty() ? peerPlay : std::nullopt);
    row(drawnJob, play.seconds, play.error.empty() ? peerDrawn : std::nullopt);
    std::printf(
        "ratio: peer time / our time. Ours tries swaps with the board's own run search and plays\n"
        "the real game (specials, obstacles, timed animation at 60 Hz, quiet frames jumped); the\n"
        "peer clears plain runs of one colour and refills at once, no specials, no animation.\n\n");

    std::printf("find: %.2f us a board here; %d of %d boards have a run", 1e6 * find.seconds / find.boards,
                find.boardsWithRun, find.boards);
    if (peer) {
        const int theirs = (*peer)["find"].value("boardsWithRun", -1);
        std::printf(
            theirs == find.boardsWithRun ? " (the peer agrees)" : " (the peer finds %d: boards differ!)",
            theirs);
    }
    std::printf("\n");
    for (const auto& [name, p] : {std::pair{"drawing", &play}, std::pair{"listing", &listed}}) {
        if (p->moves == 0) continue;
        std::printf(
            "play (%s): %.3f ms a move here, %.1f frames run for %.2f simulated s (%.1f frames at %d Hz) "
            "a move, %d reshuffles\n",
            name, 1e3 * p->seconds / p->moves, double(p->frames) / p->moves, p->simulatedSeconds / p->moves,
            p->simulatedSeconds * kFrameStepFps / p->moves, kFrameStepFps, p->reshuffles);
    }
    if (play.moves > 0) {
        std::printf(
            "throughput (drawing): %.0f simulated player moves per second per core (exact to %d Hz)\n",
            play.moves / play.cpuSeconds, kFrameStepFps);
        if (play.firstCpuSeconds > 0 && play.lastCpuSeconds > 0)
            std::printf(
                "drift (drawing): %.3f ms CPU a move over the first %d moves, %.3f ms over the last %d "
                "(%+.1f %%); "
                "%zu objects after the first, %zu at the end\n",
                1e3 * play.firstCpuSeconds / kDriftMoves, kDriftMoves,
                1e3 * play.lastCpuSeconds / kDriftMoves, kDriftMoves,
                100 * (play.lastCpuSeconds / play.firstCpuSeconds - 1), play.firstObjects, play.lastObjects);
    }
    if (peer) {
        for (const char* driver : {"play", "playDrawn"}) {
            if (!peer->contains(driver)) continue;
            const auto& p = (*peer)[driver];
            std::printf(
                "peer (%s): %s on node %s; %.3f ms a move, %d passes, %d shuffles, %d refill failures, "
                "%d endless cascades\n",
                std::string(driver) == "play" ? "listing" : "drawing", peer->value("peer", "?").c_str(),
                peer->value("node", "?").c_str(), p.value("ms", 0.0) / std::max(1, p.value("moves", 1)),
                p.value("passes", 0), p.value("shuffles", 0), p.value("failures", 0), p.value("endless", 0));
        }
    } else {
        std::printf("the peer could not run: %s\n", why.c_str());
    }
    return play.error.empty() && listed.error.empty() ? 0 : 1;
}
