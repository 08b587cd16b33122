#pragma once
// The backend client's start-up: with a backend configured (ServiceSettings:
// services.json or the environment) Install() makes the client, the player's
// backend data and the sync's merge (UserUpdatedData) and hangs them on the
// runtime as one service, polled once per frame. Without one nothing is
// installed and the game stays offline: every caller asks
// `runtime.GetService<ParseInit>()` and does nothing on none.
#include <memory>

#include "game/online/BackendClient.h"
#include "game/online/BackendUserData.h"
#include "game/online/UserUpdatedData.h"

namespace st {

class GameData;
class Preferences;
class Runtime;

class ParseInit {
  public:
    ParseInit(BackendSettings settings, GameData& data, Preferences& prefs, int timeoutMs = 10000);
    ~ParseInit();
    ParseInit(const ParseInit&) = delete;
    ParseInit& operator=(const ParseInit&) = delete;

    // Installs the backend on `runtime` for the current GameData and
    // preferences; none (and the service left as it was) when no backend is
    // configured, there is no player data store, or the address is refused (one
    // error line says why). The frame hook holds the service weakly, so a
    // replaced or removed service is simply no longer polled.
    static ParseInit* Install(Runtime& runtime, const BackendSettings& settings, int timeoutMs = 10000);

    BackendClient& client() { return *client_; }
    BackendUserData& userData() { return *userData_; }
    UserUpdatedData& updated() { return *updated_; }

  private:
    Runtime* runtime_ = nullptr;  // where `UserUpdatedData::Instance` was set
    std::unique_ptr<BackendClient> client_;
    std::unique_ptr<BackendUserData> userData_;
    std::unique_ptr<UserUpdatedData> updated_;
};

}  // namespace st
