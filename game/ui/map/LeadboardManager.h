#pragma once
// The level popup's friends' leaderboard: the best five results the player and
// the social friends sent to the backend for the level, best first, one card
// each. Each time the panel is shown it fills itself; hidden, its cards go.
// Offline it shows only its notice; while not logged in, its login button.
//
// The player's own card is added at most once, after the friends' answer: with
// friends whose answer is still on its way the board is empty until it comes,
// and the own card ("You", place 1, the local best) only stands in for an
// answer with no results, a failed one, or a player without friends.
//
// One per level popup, reached through `Instance` while it is open.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/ui/map/LeadboardObject.h"

namespace st {

class LeadboardManager : public MonoBehaviour {
  public:
    static inline InstanceSlot<LeadboardManager> Instance;
    // Room a card takes along the row, canvas units.
    static constexpr float kRowSpacing = 156;

    std::string rowPrefab = "Popups/LeadboardRow";  // the row template
    Ref<GameObject> fb_Button, container, infoText;
    std::vector<Ref<LeadboardObject>> playerIconsList;  // the cards, hidden ones too
    int pValue = 0;                                     // cards added so far: the next place

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The panel is shown: the notice offline, else the login button while
    // logged out and the board of the current level.
    void ShowBoard();
    void FillBoard(int level);
    // A card under `container`, placed pValue + 1; another player's card with
    // the score "0" is hidden.
    LeadboardObject* AddRow(const std::string& name, const std::string& scoreText, const std::string& fbId);
    // "You", place 1, the local best of the current level.
    void AddOwnRow();
    // Every card goes.
    void ClearBoard();

  private:
    bool NetworkReachable() const;
    bool LoggedIn() const;
    std::string PlayerId() const;
    void Layout();
    void OnScores(int level, bool ok, const std::vector<Score>& rows);

    bool started_ = false;
    // Bumped by every fill and clear: an answer for an older one is dropped.
    int fill_ = 0;
};

}  // namespace st
