#pragma once
// What the economy asks of the screen it is shown on: refresh the coin label,
// open the coin shop. The map (and the play scene) set these while they are up;
// unset, nothing happens. Per thread, like the runtime.
#include <functional>

namespace st::MapHooks {

inline thread_local std::function<void()> refreshCoins;
inline thread_local std::function<void()> openShop;

inline void RefreshCoins() {
    if (refreshCoins) refreshCoins();
}
// False when no screen can open the shop.
inline bool OpenShop() {
    if (!openShop) return false;
    openShop();
    return true;
}

}  // namespace st::MapHooks
