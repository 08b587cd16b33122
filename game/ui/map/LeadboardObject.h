#pragma once
// One card of the level popup's friends' leaderboard: the player's picture,
// place, name and score. Setting its record fills the card.
#include <string>

#include "engine/Object.h"
#include "engine/UI.h"
#include "game/online/BackendUserData.h"
#include "game/online/FacebookLogin.h"

namespace st {

class LeadboardObject : public MonoBehaviour {
  public:
    // The picture of a player whose own has not arrived.
    static constexpr const char* kDefaultPicture = FacebookLogin::kDefaultPicture;
    // Names longer than this are cut, so they fit the card.
    static constexpr size_t kNameChars = 10;

    Ref<Image> icon;
    Ref<Text> place, playerName, score;

    void Awake() override;
    const Score& playerData() const { return playerData_; }
    // The record, and the card filled from it: picture, place, name and score.
    void SetPlayerData(Score data);

  private:
    Score playerData_;
};

}  // namespace st
