#pragma once
// What the player data store needs from the backend controller: a way to hand
// over one changed counter. The controller decides whether it goes anywhere
// (it ignores the call while the player is not logged in).
#include <string>

namespace st {

class UserDataBackend {
  public:
    virtual ~UserDataBackend() = default;
    // `value` is the counter's new value as decimal text.
    virtual void SendUserBoostDataInGame(const std::string& key, const std::string& value) = 0;
};

}  // namespace st
