#include "game/progress/Life.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UI.h"
#include "game/core/DateText.h"
#include "tests/support/EconomyWorld.h"

namespace st {
namespace {

using test::EconomyWorld;
using namespace std::chrono_literals;

// Five lives, one back every 1800 s.
class LifeTest : public testing::Test {
  protected:
    LifeTest() { Tune(); }
    void Tune() {
        Configure& c = world.configure();
        c.maxLife = 5;
        c.lifeRecoveryHour = 0;
        c.lifeRecoveryMinute = 30;
        c.lifeRecoverySecond = 0;
    }
    // The map's life display, as the map builds it.
    Life& OpenMap() {
        GameObject* bar = world.runtime().CreateObject("LifeBar");
        lifeText = world.runtime().CreateObject("LifeText", bar)->AddComponent<Text>();
        timerText = world.runtime().CreateObject("TimerText", bar)->AddComponent<Text>();
        Life* life = bar->AddComponent<Life>();
        life->lifeText = lifeText;
        life->timerText = timerText;
        world.Frame();
        return *life;
    }
    // The state a previous run left in the preferences.
    void Stored(int lives, float timer, WallClock::TimePoint exit) {
        world.prefs().SetInt(Configure::stringLife, lives);
        world.prefs().SetFloat(Configure::stringTimer, timer);
        world.prefs().SetString(Configure::exit_date_time, DateText::RoundTrip(exit));
        world.configure().timer = 0;  // a fresh start of the app
        world.configure().lifeLoaded = false;
    }
    EconomyWorld world;
    Ref<Text> lifeText, timerText;
};

TEST_F(LifeTest, FirstRunIsFullWithNoCountdown) {
    ASSERT_FALSE(world.prefs().HasKey(Configure::stringLife));
    Life& life = OpenMap();
    EXPECT_EQ(world.configure().life, 5);
    EXPECT_EQ(world.prefs().GetInt(Configure::stringLife, -1), 5);
    EXPECT_FALSE(life.runTimer);
    EXPECT_EQ(timerText->text, "5/5");
    EXPECT_EQ(lifeText->text, "5");
}

// Time away from the map is credited exactly: the first life when the running
// countdown ends, then one every 1800 s, the rest carried into the countdown.
TEST_F(LifeTest, TimeAwayIsCreditedExactly) {
    struct Case {
        const char* what;
        int lives;
        float timerLeft;
        double away;
        int expectLives;
        double expectTimer;  // 0 when full
    } cases[] = {
        {"the first life and a second one: full", 3, 100, 3500, 5, 0},
        {"one life, full", 4, 100, 1000, 5, 0},
        {"one life, the rest into the next countdown", 3, 100, 1000, 4, 900},
        {"two lives of three", 2, 300, 2110, 4, 1790},
        {"not long enough", 3, 100, 50, 3, 50},
        {"longer than all the missing lives", 1, 1800, 99999, 5, 0},
        {"the clock set back: the countdown grows", 3, 100, -600, 3, 700},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto exit = world.clock().now();
        Stored(k.lives, k.timerLeft, exit);
        world.clock().Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(k.away)));
        Life& life = OpenMap();
        EXPECT_EQ(world.configure().life, k.expectLives);
        EXPECT_NEAR(world.configure().timer, k.expectTimer, 0.1);
        world.runtime().Destroy(life.gameObject());
        world.Frame();
    }
}

TEST_F(LifeTest, SummerTimeChangeWhileAwayCountsRealSeconds) {
    // A life takes an hour; the clocks go back an hour two hours after the game was left.
    world.configure().lifeRecoveryHour = 1;
    world.configure().lifeRecoveryMinute = 0;
    const auto change = world.clock().now() + 2h;
    WallClock::SetUtcOffsetFunction(
        [change](WallClock::TimePoint t) { return int64_t(t < change ? 3600 : 0); });
    struct Case {
        const char* what;
        bool oldTextForm;
    } cases[] = {{"round-trip time stamp", false}, {"time stamp in the older local text form", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto exit = world.clock().now();
        Stored(1, 1500, exit);
        if (k.oldTextForm) {
            // 2026-03-01 13:00:00 local (+01:00) is 12:00:00 UTC.
            ASSERT_EQ(exit, test::StartTime());
            world.prefs().SetString(Configure::exit_date_time, "3/1/2026 1:00:00 PM");
        }
        // 9100 real seconds; the wall clock shows only 5500 more.
        world.clock().Advance(9100s);
        Life& life = OpenMap();
        EXPECT_EQ(world.configure().life, 4);
        EXPECT_NEAR(world.configure().timer, 3200, 0.1);
        world.runtime().Destroy(life.gameObject());
        world.Frame();
        world.clock().Set(exit);
    }
}

TEST_F(LifeTest, SpendingALifeStartsTheCountdownAndTimeInPlayIsCredited) {
    Life& life = OpenMap();
    life.ReduceLife(1);
    EXPECT_EQ(world.prefs().GetInt(Configure::stringLife, -1), 4);  // kept at once
    world.Frame();
    EXPECT_TRUE(life.runTimer);
    EXPECT_NEAR(world.configure().timer, 1800, 0.1);
    EXPECT_EQ(timerText->text, "29:59");
    // Off to play for 10 minutes: the map goes, then comes back.
    world.runtime().Destroy(life.gameObject());
    world.Frame();
    world.clock().Advance(600s);
    OpenMap();
    EXPECT_EQ(world.configure().life, 4);
    EXPECT_NEAR(world.configure().timer, 1200, 0.2);
}

// Off the map nobody runs the countdown, so whatever stores the lives there (a
// pause, a quit) first credits the time since the map went.
TEST_F(LifeTest, TimeOffTheMapIsCreditedWhateverStoresTheLivesMeanwhile) {
    enum class Then { BackToTheMap, PauseThenMap, QuitThenRestart };
    const struct {
        const char* what;
        bool frameBeforeLeaving;  // Play pressed: the map may or may not run another frame
        Then then;
        float timer;  // of the 4 lives' countdown when the map is back, 900 s after leaving it
    } cases[] = {
        {"back to the map", true, Then::BackToTheMap, 900},
        {"left in the frame the life was spent", false, Then::BackToTheMap, 900},
        {"paused in play", true, Then::PauseThenMap, 900},
        {"quit in play, started again", false, Then::QuitThenRestart, 900},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        world.Restart();
        Tune();
        Stored(5, 0, WallClock::Now());
        Life& life = OpenMap();
        life.ReduceLife(1);
        if (k.frameBeforeLeaving) world.Frame();
        world.runtime().Destroy(life.gameObject());
        world.Frame();
        world.clock().Advance(600s);
        if (k.then == Then::PauseThenMap) {
            world.platform().app->NotifyPause(true);
            world.clock().Advance(300s);
            world.platform().app->NotifyPause(false);
        } else if (k.then == Then::QuitThenRestart) {
            world.Restart();
            Tune();
            world.clock().Advance(300s);
        } else {
            world.clock().Advance(300s);
        }
        OpenMap();
        EXPECT_EQ(world.configure().life, 4);
        EXPECT_NEAR(world.configure().timer, k.timer, 1.5);
    }
}

// Quit or paused on the splash, before any map read the lives: what the last run
// left is kept (with the time since then credited), not overwritten by nothing.
TEST_F(LifeTest, LeavingBeforeTheMapWasShownKeepsTheStoredLives) {
    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "paused" : "quit");
        world.Restart();
        Tune();
        world.prefs().SetInt(Configure::stringLife, 3);
        world.prefs().SetFloat(Configure::stringTimer, 500);
        world.prefs().SetString(Configure::exit_date_time, DateText::RoundTrip(WallClock::Now() - 100s));
        world.configure().lifeLoaded = false;  // as in a fresh run that has shown no map yet
        if (pause)
            world.platform().app->NotifyPause(true);
        else
            world.Restart();
        EXPECT_EQ(world.prefs().GetInt(Configure::stringLife, -1), 3);
        EXPECT_NEAR(world.prefs().GetFloat(Configure::stringTimer, -1), 400, 1);
    }
}

TEST_F(LifeTest, ALifeWonBackInPlayIsKeptWhenTheMapComesBack) {
    Life& life = OpenMap();
    life.ReduceLife(1);  // play pressed: the scene changes before the map's next frame
    world.runtime().Destroy(life.gameObject());
    world.Frame();
    world.configure().life += 1;  // the level is won
    OpenMap();
    EXPECT_EQ(world.configure().life, 5);
    EXPECT_EQ(timerText->text, "5/5");
}

TEST_F(LifeTest, RestartCreditsTheTimeTheGameWasClosed) {
    Life& life = OpenMap();
    life.ReduceLife(1);
    life.ReduceLife(1);
    world.RunSeconds(1);
    world.Restart();  // the quit stores the lives
    Tune();
    world.clock().Advance(1900s);
    OpenMap();
    EXPECT_EQ(world.configure().life, 4);
    EXPECT_NEAR(world.configure().timer, 1800 - (1900 - 1799), 1.5);
}

TEST_F(LifeTest, PausingSchedulesTheLivesFullReminder) {
    struct Case {
        const char* what;
        int lives;
        float timer;
        double delay;
    } cases[] = {
        {"two missing", 3, 300, 2100},
        {"one missing, cut to whole seconds", 4, 250.7f, 250},
        {"full: a day's reminder", 5, 0, 82800},
    };
    HeadlessNotifications& notes = *world.platform().notifications;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        world.configure().life = k.lives;  // as the map left them
        world.configure().timer = k.timer;
        world.configure().lifeLoaded = true;  // by the map
        world.platform().app->NotifyPause(true);
        ASSERT_EQ(notes.Scheduled().size(), 1u);
        const LocalNotification n = notes.Scheduled().front();
        EXPECT_EQ(n.fireAt - UnixSeconds(WallClock::Now()), int64_t(k.delay));
        EXPECT_EQ(n.text, "You got full lifes");
        EXPECT_EQ(n.title, "Sugar Tide");
        EXPECT_EQ(world.prefs().GetInt(Configure::stringLife, -1), k.lives);
        // Back in the game: the reminder goes.
        world.platform().app->NotifyPause(false);
        EXPECT_TRUE(notes.Scheduled().empty());
    }
}

TEST_F(LifeTest, QuittingSchedulesTheReminderOnce) {
    // The window's quit arrives paused (as a phone's does); a quit straight after
    // a pause must not schedule (and log) the reminder a second time.
    struct Case {
        const char* what;
        std::vector<int> events;  // 1 pause, 0 resume, -1 quit
        size_t scheduled;
    } cases[] = {
        {"quit", {-1}, 1},
        {"pause, then quit", {1, -1}, 1},
        {"pause, resume, then quit", {1, 0, -1}, 2},
    };
    HeadlessNotifications& notes = *world.platform().notifications;
    AppInfo& app = *world.platform().app;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        world.configure().OnApplicationPause(false);  // a running game
        notes.history.clear();
        for (int e : k.events) e < 0 ? app.NotifyQuit() : app.NotifyPause(e == 1);
        EXPECT_EQ(notes.history.size(), k.scheduled);
        ASSERT_EQ(notes.Scheduled().size(), 1u);
        EXPECT_EQ(notes.Scheduled().front().text, "You got full lifes");
    }
}

TEST_F(LifeTest, ResumingCreditsThePause) {
    Life& life = OpenMap();
    life.ReduceLife(1);
    world.Frame();
    world.platform().app->NotifyPause(true);
    world.clock().Advance(1900s);
    world.platform().app->NotifyPause(false);
    world.Frame();
    EXPECT_EQ(world.configure().life, 5);
}

TEST(LifeConfigTest, ARecoveryTimeUnderASecondIsRefused) {
    EconomyWorld world;
    Configure& c = world.configure();
    const double before = c.LifeRecoverySeconds();
    ASSERT_GE(before, 1);
    EXPECT_FALSE(c.LoadConfigText(
        R"({"lifeRecoveryHour": 0, "lifeRecoveryMinute": 0, "lifeRecoverySecond": 0})", "configure.json"));
    EXPECT_EQ(c.LifeRecoverySeconds(), before);
    EXPECT_TRUE(c.LoadConfigText(R"({"lifeRecoveryMinute": 0, "lifeRecoverySecond": 1})", "configure.json"));
    EXPECT_EQ(c.LifeRecoverySeconds(), 1);
}

TEST(LifeTimerTextTest, ShowsHoursOnlyWhenALifeTakesAnHour) {
    EXPECT_EQ(Life::TimerText(1799.5, false), "29:59");
    EXPECT_EQ(Life::TimerText(3725, true), "01:02:05");
    EXPECT_EQ(Life::TimerText(-3, false), "00:00");
}

}  // namespace
}  // namespace st
