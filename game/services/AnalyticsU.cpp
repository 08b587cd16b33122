/*
 * Passes the name of the screen in front on to GameAnalytics; a report made while no `instance`
 * exists is dropped.
 */
#include "game/services/AnalyticsU.h"

#include "game/services/GameAnalytics.h"

namespace st {

void AnalyticsU::Awake() {
    ClaimInstance(instance, this);
}

void AnalyticsU::OnDestroy() {
    ReleaseInstance(instance, this);
}

void AnalyticsU::ChangeScreen(const std::string& newScreenName) {
    GameAnalytics::TrackData(newScreenName);
}

void ReportScreen(const std::string& screen) {
    if (AnalyticsU* tracking = AnalyticsU::instance) tracking->ChangeScreen(screen);
}

}  // namespace st
