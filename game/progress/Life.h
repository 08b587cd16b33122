#pragma once
// The lives countdown on the map's life display ("LifeBar"). The lives state
// itself is on Configure (life, timer, exitDateTime), so it survives scene
// changes; the preferences keep it across restarts. A per-scene component.
//
// Time away (another scene, the app paused or closed) is credited from the
// stored time stamp when the map comes back: the first life when the running
// countdown would have ended, then one per recovery time, and what is left
// over carries into the new countdown.
#include <string>

#include "engine/Object.h"

namespace st {

class Text;

class Life : public MonoBehaviour {
  public:
    // Seconds for one life (from the configuration when the component starts).
    float oneLifeRecoveryTime = 0;
    // The countdown is running.
    bool runTimer = false;
    Ref<Text> lifeText;   // "3"
    Ref<Text> timerText;  // "19:59", or "5/5" when full

    void Start() override;
    void Update() override;
    // The map is left: time from now on is credited when it comes back.
    void OnDestroy() override;

    // life += count, at most maxLife.
    void AddLife(int count);
    // Takes one life (whatever `count` is) and starts counting time from now.
    void ReduceLife(int count);
    // Credits the time since exitDateTime; false when that filled the lives.
    bool CheckRecoveryTime();
    // Runs the countdown `d` seconds on (negative: the clock went back).
    void CalculateTimer(double d);

    // "mm:ss" (or "hh:mm:ss" when a life takes an hour or more) of the countdown.
    static std::string TimerText(double seconds, bool withHours);

  private:
    void ShowLives();
    // Back from a pause: reload the stored state and credit the time away.
    void OnResume();
};

}  // namespace st
