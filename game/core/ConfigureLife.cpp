// The lives state that lives on Configure: kept in the preferences across
// restarts, and the reminder scheduled when the game goes away.
#include <algorithm>
#include <cmath>

#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/core/Configure.h"
#include "game/core/DateText.h"

namespace st {

namespace {
constexpr double kFullLivesReminderSeconds = 82'800;  // 23 hours
const Color kReminderColor{0, 0.6f, 1, 1};
}  // namespace

double Configure::LifeRecoverySeconds() const {
    return double(lifeRecoveryHour) * 3600 + double(lifeRecoveryMinute) * 60 + double(lifeRecoverySecond);
}

double Configure::LivesFullDelay(int life, int maxLife, double timer, double recoverySeconds) {
    const int missing = maxLife - life;
    if (missing < 1) return kFullLivesReminderSeconds;
    return std::trunc(timer + recoverySeconds * (missing - 1));
}

void Configure::RunLivesClock(int& life, float& timer, int maxLife, double R, double d) {
    if (R < 1) return;
    if (life >= maxLife) {
        timer = 0;
        return;
    }
    double T = timer;
    if (d < 1 && T <= 0) T = R;  // a new countdown starts
    if (T > d) {
        timer = float(T - d);
        return;
    }
    // The running countdown ended after T seconds; every further R seconds is
    // another life, and the rest is already taken off the next countdown.
    const double over = d - T;
    const double more = std::floor(over / R);
    life = more >= double(maxLife) ? maxLife : std::min(maxLife, life + 1 + int(more));
    timer = life >= maxLife ? 0.0f : float(R - (over - more * R));
}

void Configure::StoreLifeInfo() {
    Preferences& prefs = Prefs();
    // Nothing read the lives yet (a pause or quit on the splash): start from what
    // the last run left, not from the configured starting lives.
    if (!lifeLoaded) {
        if (prefs.HasKey(stringLife)) LoadLifeInfo();
        lifeLoaded = true;
    }
    const auto now = WallClock::Now();
    if (!lifeCounting)
        if (const auto since = DateText::Parse(exitDateTime))
            RunLivesClock(life, timer, maxLife, LifeRecoverySeconds(), DateText::SecondsBetween(*since, now));
    exitDateTime = DateText::RoundTrip(now);
    prefs.SetFloat(stringTimer, timer);
    prefs.SetInt(stringLife, life);
    prefs.SetString(exit_date_time, exitDateTime);
    prefs.SaveIfDirty();
}

void Configure::SaveLifeInfo() {
    StoreLifeInfo();
    LocalNotifications* notifications = runtime().GetService<LocalNotifications>();
    if (!notifications) return;
    const double delay = LivesFullDelay(life, maxLife, timer, LifeRecoverySeconds());
    notifications->CancelAll();
    const AppInfo* app = runtime().GetService<AppInfo>();
    notifications->Schedule(delay, app ? app->productName : std::string("Sugar Tide"), kLivesFullText,
                            "message", kReminderColor);
}

void Configure::LoadLifeInfo() {
    Preferences& prefs = Prefs();
    exitDateTime = prefs.GetString(exit_date_time, DateText::kZeroDate);
    timer = prefs.GetFloat(stringTimer, 0.0f);
    life = prefs.GetInt(stringLife, maxLife);
}

void Configure::OnApplicationPause(bool paused) {
    savedOnPause_ = paused;
    if (paused) {
        SaveLifeInfo();
        return;
    }
    // Back in the game: the reminder is no longer needed (the map's life counter
    // credits the time away by itself).
    if (LocalNotifications* notifications = runtime().GetService<LocalNotifications>())
        notifications->CancelAll();
}

void Configure::OnApplicationQuit() {
    if (savedOnPause_) return;
    SaveLifeInfo();
}

}  // namespace st
