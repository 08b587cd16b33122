#include "game/progress/Life.h"

#include <cmath>
#include <cstdio>

#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/core/Configure.h"
#include "game/core/DateText.h"

namespace st {

void Life::Start() {
    Configure* c = Configure::instance;
    if (!c) return;
    Preferences& prefs = Prefs();
    if (!prefs.HasKey(Configure::stringLife)) {
        c->life = c->maxLife;
        prefs.SetInt(Configure::stringLife, c->life);
        prefs.SaveIfDirty();
    }
    // Only on the first visit of the run: later the state on Configure is the
    // newer one (a life given back by a win is not in the preferences yet).
    if (!c->lifeLoaded) {
        c->LoadLifeInfo();
        c->lifeLoaded = true;
    }
    if (c->life > c->maxLife) c->life = c->maxLife;
    oneLifeRecoveryTime = float(c->LifeRecoverySeconds());
    ShowLives();
    if (AppInfo* app = runtime().GetService<AppInfo>())
        app->AddPauseHook(
            [this](bool paused) {
                if (!paused) OnResume();
            },
            this);
}

void Life::OnResume() {
    // The time away is credited on the next frame from the stored time stamp.
    Configure* c = Configure::instance;
    if (!c) return;
    c->LoadLifeInfo();
    c->lifeCounting = false;
    runTimer = false;
}

void Life::OnDestroy() {
    Configure* c = Configure::instance;
    if (!c) return;
    c->StoreLifeInfo();
    c->lifeCounting = false;
}

void Life::Update() {
    Configure* c = Configure::instance;
    if (!c) return;
    if (!runTimer && c->life < c->maxLife && CheckRecoveryTime()) runTimer = true;
    if (runTimer) CalculateTimer(runtime().time().deltaTime());
    if (c->life < c->maxLife) {
        if (Text* t = timerText.get()) t->text = TimerText(c->timer, c->lifeRecoveryHour >= 1);
        if (Text* t = lifeText.get()) t->text = std::to_string(c->life);
    } else {
        ShowLives();
        runTimer = false;
        c->timer = 0;
    }
    // From here on the lives on Configure are up to date to this frame.
    c->lifeCounting = true;
}

std::string Life::TimerText(double seconds, bool withHours) {
    if (seconds < 0) seconds = 0;
    const int h = int(std::floor(seconds / 3600));
    const int m = int(std::floor((seconds - 3600.0 * h) / 60));
    const int s = int(std::floor(seconds - 3600.0 * h - 60.0 * m));
    char buf[32];
    if (withHours)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
    return buf;
}

void Life::ShowLives() {
    const Configure* c = Configure::instance;
    if (!c) return;
    if (Text* t = lifeText.get()) t->text = std::to_string(c->life);
    if (c->life >= c->maxLife)
        if (Text* t = timerText.get()) t->text = std::to_string(c->life) + "/" + std::to_string(c->life);
}

void Life::AddLife(int count) {
    Configure* c = Configure::instance;
    if (!c) return;
    c->life = std::min(c->life + count, c->maxLife);
    if (Text* t = lifeText.get()) t->text = std::to_string(c->life);
}

void Life::ReduceLife(int /*count*/) {
    Configure* c = Configure::instance;
    if (!c) return;
    c->life = std::max(c->life - 1, 0);
    // Spent from full, the countdown starts now (not on the map's next frame,
    // which does not come when the level starts at once).
    if (c->timer <= 0) c->timer = oneLifeRecoveryTime;
    if (Text* t = lifeText.get()) t->text = std::to_string(c->life);
    // Kept at once, so a restart before the map's next frame still knows the life is gone.
    c->StoreLifeInfo();
}

bool Life::CheckRecoveryTime() {
    Configure* c = Configure::instance;
    if (!c) return false;
    const auto now = WallClock::Now();
    auto since = DateText::Parse(c->exitDateTime);
    if (!since) {
        // No time stamp (or one that can not be read): nothing is credited.
        c->exitDateTime = DateText::RoundTrip(now);
        since = now;
    }
    const double elapsed = DateText::SecondsBetween(*since, now);
    const double R = oneLifeRecoveryTime;
    if (elapsed > R * (c->maxLife - c->life)) {
        c->life = c->maxLife;
        if (Text* t = lifeText.get()) t->text = std::to_string(c->life);
        c->timer = 0;
        return false;
    }
    CalculateTimer(elapsed);
    return true;
}

void Life::CalculateTimer(double d) {
    Configure* c = Configure::instance;
    if (!c) return;
    Configure::RunLivesClock(c->life, c->timer, c->maxLife, oneLifeRecoveryTime, d);
    if (Text* t = lifeText.get()) t->text = std::to_string(c->life);
}

}  // namespace st
