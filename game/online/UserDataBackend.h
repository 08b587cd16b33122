#pragma once
// What the player data store and the purchase completion need from the backend
// controller: a way to hand over one changed counter or the purchase
// bookkeeping. The controller decides whether it goes anywhere (it ignores the
// calls while the player is not logged in).
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace st {

class UserDataBackend {
  public:
    virtual ~UserDataBackend() = default;
    // `value` is the counter's new value as decimal text.
    virtual void SendUserBoostDataInGame(const std::string& key, const std::string& value) = 0;
    // An object field of the player's record, e.g. "AdditionalData" after a purchase.
    virtual void SendUserOtherData(const std::string& /*key*/, const nlohmann::json& /*value*/) {}
};

}  // namespace st
