// Sugar Tide: picks the window or the headless host and runs the game.
#include <SDL.h>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "game/board/Board.h"
#include "game/board/BoardSnapshot.h"
#include "game/core/LevelLoader.h"
#include "game/core/WallClock.h"
#include "game/services/ServiceSettings.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlPlatform.h"

using namespace st;

namespace {

// A snapshot file, read before anything starts: its document and the level it
// needs. The rest of it is checked against the board when it is put back.
struct SnapshotFile {
    // Kept for the log messages; the file is not read again.
    std::string path;
    nlohmann::json document;
    // From 1 to INT_MAX once ReadSnapshotFile has returned it.
    int level = 0;
};

// Logs one line and returns none on any failure, so the caller only has to stop.
std::optional<SnapshotFile> ReadSnapshotFile(const std::string& path) {
    auto fail = [&](const std::string& why) -> std::optional<SnapshotFile> {
        LogError("Can not use the snapshot " + path + ": " + why);
        return std::nullopt;
    };
    std::string why;
    const std::optional<std::string> text = ReadFile(path, &why);
    if (!text) return fail("the file can not be read: " + why);
    nlohmann::json document = Json::Parse(*text, &why);
    if (document.is_discarded()) return fail(why);
    const auto level = document.is_object() ? document.find("level") : document.end();
    // A document that is no object is refused before the iterator is used. The level must be
    // written as an integer: 5.0 is a float and fails. The range is tested as int64_t before the
    // cast to int, so a number too large for int is refused instead of cut down; one past the
    // int64_t range turns negative and fails the lower bound.
    if (!document.is_object() || level == document.end() || !level->is_number_integer() ||
        level->get<int64_t>() < 1 || level->get<int64_t>() > INT_MAX)
        return fail("it names no level");
    // Copied out first, because the iterator points into the document that the next line moves
    // away.
    const int number = int(level->get<int64_t>());
    return SnapshotFile{path, std::move(document), number};
}

// Looks for the level under the resource roots: level 12 is "Levels/12" with one of these endings,
// or none.
bool HasLevel(Runtime& rt, const SnapshotFile& snapshot) {
    if (rt.resources().Resolve("Levels/" + std::to_string(snapshot.level), {".json", ".txt", ""}))
        return true;
    LogError("Can not use the snapshot " + snapshot.path + ": this game has no level " +
             std::to_string(snapshot.level));
    return false;
}

// Only a board in the player's hands takes a snapshot.
bool BoardIsPlayable() {
    // Read afresh at each call, since there is no board until the play scene has made one. Waiting
    // for a swap is not enough by itself; the board must also be settled.
    const Board* board = Board::Instance;
    return board && board->state == GAME_STATE::WAITING_USER_SWAP && board->Settled();
}

// Call it once BoardIsPlayable holds; both hosts wait for that. The board's own checks on the
// document happen here, and their reason goes to the log.
bool PutBack(const SnapshotFile& snapshot) {
    std::string error;
    if (Board* board = Board::Instance; board && LoadBoardSnapshot(*board, snapshot.document, &error)) {
        LogLine("Snapshot " + snapshot.path + " put back on level " + std::to_string(snapshot.level));
        return true;
    }
    // Without a board the load never ran and error is still empty, so the reason is filled in
    // here.
    if (!Board::Instance) error = "the play scene has no board";
    LogError("Can not use the snapshot " + snapshot.path + ": " + error);
    return false;
}

// Writes a moving board too and says so in the log. False means the reason is already logged: at
// the end of a run it becomes exit code 1, while F5 ignores it and the game goes on.
bool WriteSnapshot(const std::filesystem::path& path) {
    Board* board = Board::Instance;
    if (!board) {
        LogError("No board to write a snapshot of: snapshots are taken in the play scene");
        return false;
    }
    const nlohmann::json document = SaveBoardSnapshot(*board);
    std::string error;
    if (!WriteFileAtomic(path, document.dump(1) + "\n", &error)) {
        LogError("Can not write the snapshot " + path.string() + ": " + error);
        return false;
    }
    LogLine(
        "Snapshot written to " + path.string() +
        (document.value("settled", false) ? "" : " (the board was moving: it can be read, not put back)"));
    return true;
}

// "snapshot-<level>-<n>.json" in `dir`, with the first n not taken yet.
std::filesystem::path NextSnapshotPath(const std::filesystem::path& dir) {
    const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
    std::error_code ec;
    for (int n = 1;; ++n) {
        auto path = dir / ("snapshot-" + std::to_string(level) + "-" + std::to_string(n) + ".json");
        // With snapshot-7-1 and snapshot-7-2 there, level 7 gets snapshot-7-3; a gap left by a
        // deleted file is filled first. When the folder can't be looked into, exists gives false,
        // so the search ends and the write reports the trouble.
        if (!std::filesystem::exists(path, ec)) return path;
    }
}

// A scene asked for by name comes first, then Play when a level was given, then Splash. A run with
// a snapshot takes the first branch, because main sets its scene to Play.
std::string StartScene(const CommandLine& cl, Runtime& rt) {
    if (!cl.scene.empty()) return cl.scene;
    if (cl.level && rt.HasScene("Play")) return "Play";
    return "Splash";
}

// The scene the run starts in, checked with the snapshot's level before anything
// starts: none (and one error line) when either is missing.
std::optional<std::string> CheckedStartScene(const CommandLine& cl, Runtime& rt,
                                             const SnapshotFile* snapshot) {
    std::string scene = StartScene(cl, rt);
    if (!rt.HasScene(scene)) {
        LogError("Unknown scene: " + scene);
        return std::nullopt;
    }
    if (snapshot && !HasLevel(rt, *snapshot)) return std::nullopt;
    return scene;
}

// Headless runs never touch the player's own data unless asked to: they keep
// it in a folder of their own, removed when the run ends.
class HeadlessDataDir {
  public:
    // Falls back to the current directory when the system names no temporary one. mkdtemp replaces
    // the X's in the string itself, so pattern holds the real name afterwards. If it fails, path_
    // stays empty, which Game takes as "keep nothing on disk".
    HeadlessDataDir() {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        if (ec) base = ".";
        std::string pattern = (base / "sugartide-headless-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
        else
            LogError("Can not make a data folder in " + base.string() + ": " + std::strerror(errno));
    }
    ~HeadlessDataDir() {
        // The error code keeps remove_all from throwing out of the destructor; a folder that can't
        // be removed is left behind.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still used it.
    HeadlessDataDir(const HeadlessDataDir&) = delete;
    HeadlessDataDir& operator=(const HeadlessDataDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Returns 0 when the run is done, 2 when it can't start as asked (scene, level or snapshot), and 1
// when a result can't be written.
int RunHeadless(const CommandLine& cl, const SnapshotFile* snapshot) {
    GameSetupOptions options;
    options.seed = cl.seed.value_or(1);
    // Declared before the game, so it goes after everything the game saves at the end.
    std::optional<HeadlessDataDir> ownDataDir;
    // Made only without --data-dir, so a folder the user named is never removed.
    if (cl.dataDir.empty()) ownDataDir.emplace();
    options.dataDir = ownDataDir ? ownDataDir->path() : std::filesystem::path(cl.dataDir);
    // A width of 0 means no --size was given; the parser sets both sides together.
    if (cl.width) options.screenWidth = cl.width, options.screenHeight = cl.height;
    options.level = cl.level.value_or(0);
    // Loaded here rather than left to Game, because the platform options below need the network
    // setting from the same values. It also means options.services is set when it is dereferenced
    // there.
    options.services = ServiceSettings::Load(options.dataDir);
    Game game(options);
    Runtime& rt = game.runtime();
    InstallHeadlessAudio(rt);
    HeadlessPlatformOptions platformOptions;
    platformOptions.dataDirectory = options.dataDir;
    platformOptions.version = SUGARTIDE_VERSION;
    platformOptions.clock = [] { return WallClock::Now(); };
    platformOptions.networkReachable = options.services->network;
    InstallHeadlessPlatform(rt, platformOptions);
    const std::optional<std::string> scene = CheckedStartScene(cl, rt, snapshot);
    if (!scene) return 2;
    // The scene must be loaded before the level check below, which compares the level that was
    // loaded with the one asked for.
    rt.LoadScene(*scene);
    HeadlessHost host(rt);
    host.SetFrameRate(cl.stepFps);
    // A level that can not be played is an error of the run, not an empty board.
    if (const LevelLoader* level = LevelLoader::instance;
        *scene == "Play" && level && level->loadedLevel != level->level) {
        LogError("Stopping: level " + std::to_string(level->level) + " can not be played");
        return 2;
    }
    if (snapshot) {
        // The level opens with its target popup; the frames count from the put-back.
        if (!host.RunUntil(BoardIsPlayable, 60)) {
            LogError("Can not use the snapshot " + snapshot->path +
                     ": the level's board never became playable");
            return 2;
        }
        if (!PutBack(*snapshot)) return 2;
    }
    // Without --frames this is 120 frames, or 2 simulated seconds at the default 60 per second;
    // --step-fps 30 makes them 4.
    host.RunFrames(cl.frames.value_or(120));
    // The snapshot comes before the screenshot, so a failed snapshot means no screenshot is
    // written either.
    if (!cl.saveSnapshot.empty() && !WriteSnapshot(cl.saveSnapshot)) return 1;
    if (!cl.screenshot.empty()) {
        std::string error;
        if (!host.Screenshot(cl.screenshot, &error)) {
            LogError("Can not write the screenshot: " + error);
            return 1;
        }
        LogLine("Screenshot written to " + cl.screenshot);
    }
    return 0;
}

// The window is opened first, because a failure hands the run to RunHeadless before any game
// exists. host is declared before game and so outlives it, along with the native window the
// platform was given.
int RunWindow(const CommandLine& cl, const SnapshotFile* snapshot) {
    SdlHostOptions hostOptions;
    if (cl.width) {
        hostOptions.width = cl.width, hostOptions.height = cl.height;
        hostOptions.fitDisplay = false;
    }
    hostOptions.frames = cl.frames;
    hostOptions.screenshot = cl.screenshot;
    hostOptions.showFps = cl.showFps;
    SdlHost host;
    if (!host.Open(hostOptions)) {
        LogLine("No display available: running headless instead");
        // A copy, as cl is const. The screenshot gets a default name so that the run leaves
        // something to look at; without --frames it stops after 120 frames instead of going on.
        CommandLine headless = cl;
        headless.headless = true;
        if (headless.screenshot.empty()) headless.screenshot = "sugartide-screenshot.png";
        return RunHeadless(headless, snapshot);
    }
    GameSetupOptions options;
    // Without --seed each run gets a seed from the counter, unlike a headless run, which uses 1
    // and so repeats itself.
    options.seed = cl.seed.value_or(SDL_GetPerformanceCounter());
    // The per-user folder SDL gives, unless --data-dir says otherwise.
    std::optional<std::filesystem::path> asked;
    if (!cl.dataDir.empty()) asked = std::filesystem::path(cl.dataDir);
    std::filesystem::path dataDir = SdlAppInfo(asked).dataDirectory;
    options.dataDir = dataDir;
    options.level = cl.level.value_or(0);
    options.services = ServiceSettings::Load(options.dataDir);
    Game game(options);
    Runtime& rt = game.runtime();
    InstallSdlAudio(rt);
    SdlPlatformOptions platformOptions;
    platformOptions.dataDirectory = dataDir;
    platformOptions.version = SUGARTIDE_VERSION;
    platformOptions.window = static_cast<SDL_Window*>(host.nativeWindow());
    platformOptions.networkReachable = options.services->network;
    InstallSdlPlatform(rt, platformOptions);
    if (AppInfo* app = rt.GetService<AppInfo>()) {
        // Saves on the way into a pause only; coming back has nothing to save.
        app->AddPauseHook([&game](bool paused) {
            if (paused) game.SaveAll();
        });
        app->AddQuitHook([&game] { game.SaveAll(); });
    }
    // Minimising the window pauses the game as a phone's home button does: the
    // lives are saved and their reminder scheduled, and put away on return.
    bool paused = false;
    // Remembers the state for onQuit, which must not announce a second pause when the window is
    // closed while minimised.
    host.onPause = [&rt, &paused](bool p) {
        paused = p;
        if (AppInfo* app = rt.GetService<AppInfo>()) app->NotifyPause(p);
    };
    // The game hears of a pause before the quit, so work done on pausing also happens when the
    // window is closed directly.
    host.onQuit = [&rt, &paused] {
        if (AppInfo* app = rt.GetService<AppInfo>()) {
            if (!paused) app->NotifyPause(true);
            app->NotifyQuit();
        }
    };
    host.FitScreen(rt);
    const std::optional<std::string> scene = CheckedStartScene(cl, rt, snapshot);
    if (!scene) return 2;
    // The snapshot goes on the board once it is the player's; F5 writes one for a
    // bug report.
    bool pending = snapshot != nullptr, refused = false;
    // Added before the scene loads and called while host.Run is going. It captures this function's
    // locals by reference, so they must stay alive as long as frames run. snapshot may be null,
    // but then pending starts false and it is not dereferenced.
    rt.AddFrameHook([&](Runtime& runtime) {
        if (pending && BoardIsPlayable()) {
            // Cleared before the attempt, so a refused snapshot is not tried again on the frames
            // before the quit takes effect.
            pending = false;
            if (!PutBack(*snapshot)) {
                refused = true;
                if (AppInfo* app = runtime.GetService<AppInfo>()) app->Quit();
            }
        }
        // Works with or without --snapshot. With no board it only logs an error.
        if (runtime.input().GetKeyDown(SDLK_F5)) WriteSnapshot(NextSnapshotPath(dataDir));
    });
    rt.LoadScene(*scene);
    const int result = host.Run(rt);
    // Tested before the save, so a run whose snapshot was refused writes no board and returns 2
    // whatever the host returned.
    if (refused) return 2;
    if (!cl.saveSnapshot.empty() && !WriteSnapshot(cl.saveSnapshot)) return 1;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = ParseCommandLine(args, &error);
    if (!cl) {
        // An empty error means help was asked for: the usage goes to stdout with exit code 0. A
        // bad argument puts its message and the usage on stderr and returns 2.
        if (!error.empty()) std::fprintf(stderr, "sugartide: %s\n", error.c_str());
        std::fputs(Usage().c_str(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    std::optional<SnapshotFile> snapshot;
    if (!cl->snapshot.empty()) {
        snapshot = ReadSnapshotFile(cl->snapshot);
        if (!snapshot) return 2;
        // --level beside --snapshot is accepted when both name the same level.
        if (cl->level && *cl->level != snapshot->level) {
            LogError("Can not use the snapshot " + cl->snapshot + ": it is of level " +
                     std::to_string(snapshot->level) + ", not of level " + std::to_string(*cl->level));
            return 2;
        }
        // From here a snapshot run looks like "--scene Play --level N". The parser has already
        // refused any other scene, so nothing the user chose is overwritten.
        cl->level = snapshot->level;
        cl->scene = "Play";
    }
    // Points into the local optional, which lives until the run has returned; null means no
    // snapshot.
    const SnapshotFile* start = snapshot ? &*snapshot : nullptr;
    return cl->headless ? RunHeadless(*cl, start) : RunWindow(*cl, start);
}
