/*
 * Tests the platform services for dialogs, notifications, app information and the player's data
 * folder, in their headless and SDL forms. Where a Runtime is used, the platform is installed into
 * it first, and dialog answers arrive only when a frame is stepped. Notification tests move a fake
 * clock by hand, or build a second object on the same folder to stand for a restart of the game.
 * Each test that touches the disk works in its own temporary folder, and the one that changes an
 * environment variable puts it back before checking results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "TestSupport.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/NotificationsFile.h"
#include "engine/Runtime.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

namespace st {
namespace {

using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

// The function from fn() holds a pointer to this object and reads now at each call, so moving now
// forward is seen at once by the service using it. The clock must therefore outlive that service
// and stay where it is, which is why tests declare it first.
struct FakeClock {
    TimePoint now = TimePoint(1'700'000'000s);
    LocalNotifications::Clock fn() {
        return [this] { return now; };
    }
};

TEST(HeadlessDialogsTest, AnswersArriveFromTheFrameLoop) {
    Runtime rt;
    LogCapture log;
    HeadlessPlatform platform = InstallHeadlessPlatform(rt);
    ASSERT_EQ(rt.GetService<Dialogs>(), platform.dialogs);
    // Queued answers are used up before the standing answer applies, so the first dialog gets true
    // and the second false.
    platform.dialogs->queuedAnswers = {true};
    platform.dialogs->answer = false;

    std::vector<bool> answers;
    Dialogs* dialogs = rt.GetService<Dialogs>();
    for (int i = 0; i < 2; ++i)
        dialogs->ShowDialog("Google Play Games", "Are you sure!..Want to logout from google play games?",
                            "Log Out", "Cancel", [&](bool yes) { answers.push_back(yes); });
    EXPECT_TRUE(answers.empty());  // never from inside the call
    rt.StepFrame();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));

    dialogs->ShowMessage("Network", "No Internet Access");
    // The two questions and the message share one list. A message has a single button and no
    // callback, so its answer stays empty.
    ASSERT_EQ(platform.dialogs->shown.size(), 3u);
    const ShownDialog& message = platform.dialogs->shown.back();
    EXPECT_EQ(message.title, "Network");
    EXPECT_EQ(message.buttons, std::vector<std::string>{"OK"});
    EXPECT_FALSE(message.answer.has_value());
    EXPECT_TRUE(log.Contains("Message \"Network\": No Internet Access"));
    // True stands for the first button and false for the second, and the log names the button by
    // its label.
    EXPECT_TRUE(log.Contains("-> Log Out"));
    EXPECT_TRUE(log.Contains("-> Cancel"));
}

TEST(HeadlessDialogsTest, AnAnswerMayOpenTheNextDialog) {
    Runtime rt;
    LogCapture log;
    HeadlessPlatform platform = InstallHeadlessPlatform(rt);
    platform.dialogs->answer = true;
    int answered = 0;
    // The callback refers to itself by reference, so it has to stay in scope until the last frame
    // has run. It opens two more dialogs, which makes three answers with the first.
    std::function<void(bool)> again = [&](bool) {
        if (++answered < 3) platform.dialogs->ShowDialog("Again", "?", "Yes", "No", again);
    };
    platform.dialogs->ShowDialog("First", "?", "Yes", "No", again);
    // A dialog opened while answers are being delivered waits for the next frame. Delivering it in
    // the same pass would make answered jump ahead of frame, and with a callback that kept asking
    // the pass would never end.
    for (int frame = 1; frame <= 3; ++frame) {
        rt.StepFrame();
        EXPECT_EQ(answered, frame);  // one per frame, none delivered twice
    }
    rt.StepFrame();
    EXPECT_EQ(answered, 3);
}

TEST(NotificationsTest, ScheduleListAndCancel) {
    FakeClock clock;
    HeadlessNotifications n(clock.fn());
    struct Case {
        double delay;
        int64_t expectedOffset;
    };
    // Sub-second delays round up; nonsense delays mean "now".
    const Case cases[] = {{3600, 3600}, {60, 60}, {0.2, 1}, {-5, 0}, {NAN, 0}, {1e30, 315360000}};
    for (const Case& c : cases)
        n.Schedule(c.delay, "Lives", "Your lives are full", "icon_small", Color::Rgb(255, 0, 128));
    // The history keeps all six, including the two that fire at once and so are missing from
    // Scheduled().
    ASSERT_EQ(n.history.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(n.history[i].fireAt - UnixSeconds(clock.now), cases[i].expectedOffset) << i;

    auto pending = n.Scheduled();  // the "now" ones have fired already
    ASSERT_EQ(pending.size(), 4u);
    EXPECT_EQ(pending[0].fireAt - UnixSeconds(clock.now), 1);
    EXPECT_EQ(pending[1].fireAt - UnixSeconds(clock.now), 60);
    EXPECT_EQ(pending[0].smallIcon, "icon_small");
    EXPECT_EQ(pending[0].color, Color::Rgb(255, 0, 128));

    // Of the offsets 1, 60, 3600 and 315360000, the first two have now passed, which leaves two.
    clock.now += 61s;
    EXPECT_EQ(n.Scheduled().size(), 2u);
    n.CancelAll();
    EXPECT_TRUE(n.Scheduled().empty());
    EXPECT_EQ(n.cancelCount, 1);
    int id = n.Schedule(10, "Spin", "Free spin ready", "icon_small", Color::White());
    // The list is in order of firing time, and its last entry was also the last one scheduled, so
    // it holds the highest id given out so far. CancelAll must not start the count again.
    EXPECT_GT(id, pending.back().id);  // ids are never reused
}

TEST(NotificationsTest, DesktopKeepsThemInTheDataFolder) {
    test::TempDir dir;
    FakeClock clock;
    {
        LogCapture log;
        SdlNotifications n(dir.path(), clock.fn());
        n.Schedule(600, "Lives", "Your lives are full", "icon_small", Color(0.5f, 0.25f, 1, 1));
        n.Schedule(30, "Reward", "Daily reward", "icon_gift", Color::White());
        EXPECT_TRUE(log.Contains("Notification in 600 s: Lives - Your lives are full"));
    }
    // The first object is gone, so the next one knows only what was written to the folder. After
    // 60 s the entry due at 30 s has passed and the one due at 600 s is still waiting.
    clock.now += 60s;  // the reward has fired while the game was closed
    {
        LogCapture log;
        SdlNotifications n(dir.path(), clock.fn());
        auto list = n.Scheduled();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].title, "Lives");
        EXPECT_EQ(list[0].color, Color(0.5f, 0.25f, 1, 1));
        // The two earlier notifications took ids 1 and 2. Number 2 has already fired and is no
        // longer listed, yet it is not given out again.
        EXPECT_EQ(n.Schedule(5, "x", "y", "z", Color::White()), 3);
        n.CancelAll();
    }
    // A third object on the same folder shows that the cancelling was saved too, not just done in
    // memory.
    SdlNotifications empty(dir.path(), clock.fn());
    EXPECT_TRUE(empty.Scheduled().empty());
}

TEST(NotificationsTest, BrokenFileIsMovedAsideNotLost) {
    // Makes a file with one entry that has all its texts but no id or fireAt, so each case
    // supplies those and breaks a single member.
    auto one = [](const std::string& members) {
        return R"({"notifications":[{"title":"t","text":"x","smallIcon":"i",)" + members + "}]}";
    };
    std::string many = R"({"notifications":[)";
    // The <= makes one entry more than the limit, 101 against 100.
    for (size_t i = 0; i <= NotificationsFile::kMaxNotifications; ++i)
        many += std::string(i ? "," : "") + R"({"id":1,"fireAt":1,"title":"t","text":"x","smallIcon":"i"})";
    const std::pair<std::string, const char*> cases[] = {
        {"{not json", "not JSON"},
        {R"({"notifications":[{"id":"one"}]})", "id is not 1 to"},
        {"[]", "not a list of notifications"},
        {"{\"notifications\":" + std::string(100, '[') + std::string(100, ']') + "}", "nested deeper"},
        {many + "]}", "101 notifications, more than the 100"},
        // The next id counts on from the highest: this one would overflow.
        {one(R"("id":2147483647,"fireAt":1)"), "id is not 1 to"},
        {one(R"("id":1,"fireAt":-5)"), "fireAt is not a time"},
        {one(R"("id":1,"fireAt":1,"color":[1e300,0,0,1])"), "color is not four numbers 0 to 1"},
        {R"({"notifications":[{"id":1,"fireAt":1,"text":"x","smallIcon":"i","title":")" +
             std::string(NotificationsFile::kMaxTextChars + 1, 't') + "\"}]}",
         "up to 1000 characters"},
    };
    // For each broken file the service must start with an empty list, log a single error giving
    // the reason, and keep the original bytes under another name. It must then be able to save
    // again under the usual name.
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        test::TempDir dir;
        std::filesystem::path file = dir.path() / SdlNotifications::kFileName;
        test::WriteBytes(file, bytes);
        LogCapture log;
        SdlNotifications n(dir.path());
        EXPECT_TRUE(n.Scheduled().empty());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(reason), std::string::npos) << log.Errors()[0];
        // The message stays short even when the rejected text alone is over 1000 characters long.
        EXPECT_LT(log.Errors()[0].size(), 300u);
        EXPECT_EQ(ReadFile(dir.path() / (std::string(SdlNotifications::kFileName) + ".broken-1")), bytes);
        n.Schedule(10, "a", "b", "c", Color::White());
        EXPECT_TRUE(std::filesystem::exists(file));
    }
}

// An empty component, needed only as an owner for hooks.
struct Listener : MonoBehaviour {};

TEST(AppInfoTest, HooksQuitAndNetwork) {
    Runtime rt;
    HeadlessPlatformOptions options;
    options.version = "1.2.3";
    HeadlessPlatform platform = InstallHeadlessPlatform(rt, options);
    AppInfo* app = rt.GetService<AppInfo>();
    EXPECT_EQ(app->productName, "Sugar Tide");
    EXPECT_EQ(app->identifier, "com.sugartide.game");
    EXPECT_EQ(app->version, "1.2.3");
    EXPECT_FALSE(app->IsNetworkReachable());
    app->SetNetworkReachable(true);
    EXPECT_TRUE(app->IsNetworkReachable());

    std::vector<std::string> calls;
    // Hooks given an owner last as long as that component; the one without an owner lasts until it
    // is removed by its id.
    auto* owner = rt.CreateObject("Lives")->AddComponent<Listener>();
    app->AddPauseHook([&](bool paused) { calls.push_back(paused ? "owned pause" : "owned resume"); }, owner);
    auto id = app->AddPauseHook([&](bool) { calls.push_back("free pause"); });
    app->AddQuitHook([&] { calls.push_back("owned quit"); }, owner);
    app->NotifyPause(true);
    app->NotifyPause(false);
    app->RemoveHook(id);
    // Step a frame after Destroy so that the owner is really gone. By then the free hook has been
    // removed as well, so the second NotifyPause(true) and NotifyQuit reach nobody, and "owned
    // quit" never appears in the list.
    rt.Destroy(owner->gameObject());
    rt.StepFrame();
    app->NotifyPause(true);
    app->NotifyQuit();
    EXPECT_EQ(calls, (std::vector<std::string>{"owned pause", "free pause", "owned resume", "free pause"}));

    // NotifyQuit has already run, so telling the hooks is separate from asking to quit: only Quit
    // raises this flag.
    EXPECT_FALSE(app->quitRequested());
    app->Quit();
    EXPECT_TRUE(app->quitRequested());
    EXPECT_TRUE(app->OpenURL("market://details?id=com.sugartide.game"));
    // The headless app records the address instead of opening it.
    EXPECT_EQ(platform.app->openedUrls, std::vector<std::string>{"market://details?id=com.sugartide.game"});
}

TEST(SdlPlatformTest, DataFolderFromTheCommandLineIsCreated) {
    test::TempDir dir;
    Runtime rt;
    SdlPlatformOptions options;
    // A subfolder that does not exist yet, so finding it afterwards shows that installing the
    // platform made it.
    options.dataDirectory = dir.path() / "save";
    SdlPlatform platform = InstallSdlPlatform(rt, options);
    EXPECT_EQ(rt.GetService<AppInfo>()->dataDirectory, dir.path() / "save");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "save"));
    EXPECT_EQ(platform.notifications->file(), dir.path() / "save" / SdlNotifications::kFileName);
}

// Takes over the folder an older build kept the player's files in.
struct DataFolderCase {
    const char* name;
    bool earlierHasFiles;
    enum { MISSING, EMPTY, HAS_FILES, BLOCKED } folder;  // BLOCKED: its parent is a file
    // Whether UseDataFolder is expected to return the earlier folder instead of the new one. That
    // is so only when the move fails: the player then goes on with the old files rather than
    // starting from nothing.
    bool usesEarlier;
    bool moved;
    // Part of the expected log text; an empty string means the log is not checked.
    const char* logged;
};

TEST(SdlPlatformTest, PlayerDataOfOlderBuildsIsTakenOver) {
    const DataFolderCase cases[] = {
        {"nothing earlier", false, DataFolderCase::EMPTY, false, false, ""},
        {"into the empty new folder", true, DataFolderCase::EMPTY, false, true, "Player data moved from"},
        {"where no folder is yet", true, DataFolderCase::MISSING, false, true, "Player data moved from"},
        {"both have files", true, DataFolderCase::HAS_FILES, false, false, "is left there"},
        {"the move fails", true, DataFolderCase::BLOCKED, true, false, "using it where it is"},
    };
    for (const DataFolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto earlier = dir.path() / "SugarTide" / "SugarTide";
        auto folder = dir.path() / "sugartide";
        std::filesystem::create_directories(earlier);
        if (c.earlierHasFiles) {
            test::WriteBytes(earlier / "cookie.dat", "progress");
            test::WriteBytes(earlier / "prefs.json", "{\"sound_on\":0}");
        }
        if (c.folder == DataFolderCase::EMPTY) std::filesystem::create_directories(folder);
        if (c.folder == DataFolderCase::HAS_FILES) test::WriteBytes(folder / "cookie.dat", "newer");
        // No folder can be made below a regular file, so the move fails whatever rights the user
        // running the test has.
        if (c.folder == DataFolderCase::BLOCKED) {
            test::WriteBytes(dir.path() / "blocked", "");
            folder = dir.path() / "blocked" / "sugartide";
        }
        LogCapture log;
        const auto used = UseDataFolder(earlier, folder);

        EXPECT_EQ(used, c.usesEarlier ? earlier : folder);
        if (c.moved) {
            EXPECT_EQ(ReadFile(folder / "cookie.dat"), "progress");
            EXPECT_EQ(ReadFile(folder / "prefs.json"), "{\"sound_on\":0}");
            // The outer folder goes too, since the move left nothing in it.
            EXPECT_FALSE(std::filesystem::exists(dir.path() / "SugarTide"));
        } else if (c.earlierHasFiles) {
            EXPECT_EQ(ReadFile(earlier / "cookie.dat"), "progress");  // never lost, never overwritten
        }
        if (c.folder == DataFolderCase::HAS_FILES) {
            EXPECT_EQ(ReadFile(folder / "cookie.dat"), "newer");
        }
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST(SdlPlatformTest, PlayerDataLivesInTheXdgDataFolder) {
    test::TempDir dir;
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied, because the text getenv points to may change once setenv is called.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    test::WriteBytes(dir.path() / "SugarTide" / "SugarTide" / "cookie.dat", "progress");
    // A neighbour in the same outer folder. The outer folder is removed only when empty, as in the
    // test above, so this file has to keep it in place.
    test::WriteBytes(dir.path() / "SugarTide" / "Other" / "keep", "");
    // The constructor reads the variable, picks the folder and moves the old files, all at once.
    // The variable can therefore be restored right after it, before any check can fail.
    const SdlAppInfo app;
    if (before)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    EXPECT_EQ(app.dataDirectory, dir.path() / "sugartide");
    EXPECT_EQ(ReadFile(dir.path() / "sugartide" / "cookie.dat"), "progress");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "SugarTide" / "Other" / "keep"));  // not ours: kept
}

TEST(SdlPlatformTest, DialogWithoutADisplayIsLoggedAndCancelled) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "a real dialog would wait for a click";
    test::TempDir dir;
    Runtime rt;
    SdlPlatformOptions options;
    // A temporary folder keeps the test away from the real player data.
    options.dataDirectory = dir.path();
    SdlPlatform platform = InstallSdlPlatform(rt, options);
    LogCapture log;
    // Optional, so that a callback that never ran can be told from one that answered false; an
    // empty value would fail the comparison below.
    std::optional<bool> answer;
    platform.dialogs->ShowDialog("Facebook Logout", "Are you sure!..Want to logout from Facebook?", "Log Out",
                                 "Cancel", [&](bool yes) { answer = yes; });
    platform.dialogs->ShowMessage("Network", "No Internet Access");
    // With no display the dialog counts as cancelled. The answer is checked only after this step,
    // which gives the frame loop its chance to deliver it.
    rt.StepFrame();
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(log.Contains("Dialog \"Facebook Logout\""));
    EXPECT_TRUE(log.Contains("Message \"Network\": No Internet Access"));
}

}  // namespace
}  // namespace st
