#pragma once
// The screen tracking: the map and the popups report the screen now in front.
//
// One for the whole run: the first becomes `instance` and survives scene
// loads; a later duplicate destroys its own object at once.
#include <string>

#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class AnalyticsU : public MonoBehaviour {
  public:
    static inline InstanceSlot<AnalyticsU> instance;

    void Awake() override;
    void OnDestroy() override;

    void ChangeScreen(const std::string& newScreenName);
    void SendHit(const std::string&, const std::string&, const std::string&, long) {}
};

// Reports `screen` when the screen tracking exists.
void ReportScreen(const std::string& screen);

}  // namespace st
