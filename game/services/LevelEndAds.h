#pragma once
// Whether an interstitial follows the level just ended, and showing it: the
// no-ads purchase stops everything (before any counter moves); the remote
// switches must be on; then the win (or fail) counter counts this level and an
// ad shows once it reaches the remote pacing, past the remote start level and
// with the network up. Configure::ShowAdAt_Win / _Fail and the board's twin
// pair run this.
namespace st {

class Runtime;

// True when an interstitial was asked to show.
bool ShowLevelEndAd(Runtime& runtime, bool win);

}  // namespace st
