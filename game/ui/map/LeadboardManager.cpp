/*
 * Builds the row of score cards and takes it down again. Showing the panel clears the old cards,
 * switches the notice and the login button, and, when online, asks the backend for the level's
 * scores. The answer comes back through a callback and becomes cards one by one, each followed by
 * a new layout of the row. The card list and the place counter are reset together, and a fill
 * number ties each answer to the request it belongs to.
 */
#include "game/ui/map/LeadboardManager.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "game/core/LevelLoader.h"
#include "game/online/BackendUserData.h"
#include "game/online/FacebookLogin.h"
#include "game/online/FacebookManager.h"
#include "game/online/OnlineServices.h"
#include "game/online/SocialController.h"
#include "game/progress/GameData.h"

namespace st {

namespace {

GameObject* Child(GameObject& panel, const char* name) {
    return panel.FindInChildren(name);
}

// The picture of `fbId`: the player's own or a friend's; none until it has arrived.
std::shared_ptr<const Sprite> PictureOf(const std::string& fbId, bool own) {
    // A null result is fine here: the card then shows its default picture.
    if (own) return FacebookLogin::Instance ? FacebookLogin::Instance->ProfilePicture() : nullptr;
    return FacebookManager::THIS ? FacebookManager::THIS->FriendPicture(fbId) : nullptr;
}

}  // namespace

void LeadboardManager::Awake() {
    Instance = this;
    GameObject& panel = *gameObject();
    container = Ref<GameObject>(Child(panel, "Container"));
    fb_Button = Ref<GameObject>(Child(panel, "FBLogin"));
    infoText = Ref<GameObject>(Child(panel, "InfoText"));
}

void LeadboardManager::OnDestroy() {
    // Another board may have taken the slot since, so only the board still in it empties it.
    if (Instance.get() == this) Instance = nullptr;
}

void LeadboardManager::Start() {
    // Set before the first fill, so that later calls of OnEnable refill the board.
    started_ = true;
    ShowBoard();
}

void LeadboardManager::OnEnable() {
    // The first showing waits for Start: the popup sets itself up first.
    if (started_) ShowBoard();
}

void LeadboardManager::OnDisable() {
    // Clearing also bumps `fill_`, so an answer that arrives while the panel is hidden adds no
    // cards.
    ClearBoard();
}

bool LeadboardManager::NetworkReachable() const {
    const AppInfo* app = runtime().GetService<AppInfo>();
    return app && app->IsNetworkReachable();
}

bool LeadboardManager::LoggedIn() const {
    const SocialService* social = runtime().GetService<SocialService>();
    return social && social->IsLoggedIn();
}

std::string LeadboardManager::PlayerId() const {
    const SocialService* social = runtime().GetService<SocialService>();
    return social ? social->UserId() : std::string();
}

void LeadboardManager::ShowBoard() {
    ClearBoard();
    const bool online = NetworkReachable();
    if (GameObject* notice = infoText.get()) notice->SetActive(!online);
    // Logging in needs the network, so offline the button stays hidden even for a logged-out
    // player.
    if (GameObject* login = fb_Button.get()) login->SetActive(online && !LoggedIn());
    if (online) FillBoard(LevelLoader::instance ? LevelLoader::instance->level : 0);
}

void LeadboardManager::FillBoard(int level) {
    // The callback keeps this number and compares it with `fill_` when the answer comes. If this
    // fill is number 2 and hiding the panel raises `fill_` to 3, the answer for 2 is dropped.
    const int fill = ++fill_;
    SocialController* social = SocialController::Instance;
    BackendUserData* backend = social ? social->Backend() : nullptr;
    const std::vector<std::string> friends = social ? social->FriendIds() : std::vector<std::string>();
    // With nobody to ask about or no backend there is no request, so the own card is added here
    // rather than in OnScores.
    if (friends.empty() || !backend) {
        if (LoggedIn()) AddOwnRow();
        return;
    }
    pValue = 0;
    // Exact ids, the player's first; the answer comes on a later frame.
    Ref<LeadboardManager> self(this);
    backend->GetLevelScores(level, friends, [self, fill, level](bool ok, std::vector<Score> rows) {
        LeadboardManager* board = self.get();
        if (board && board->fill_ == fill) board->OnScores(level, ok, rows);
    });
}

void LeadboardManager::OnScores(int, bool ok, const std::vector<Score>& rows) {
    // A failed answer adds no rows and so reaches the check for an empty board below.
    if (ok)
        for (const Score& row : rows) AddRow(row.playername, std::to_string(row.score), row.fbID);
    // Once, after the answer: the player's own card stands in for an empty board.
    if (playerIconsList.empty() && LoggedIn()) AddOwnRow();
}

LeadboardObject* LeadboardManager::AddRow(const std::string& name, const std::string& scoreText,
                                          const std::string& fbId) {
    GameObject* parent = container.get();
    if (!parent) return nullptr;
    GameObject* object = runtime().Instantiate(rowPrefab, parent);
    LeadboardObject* row = object ? object->GetComponent<LeadboardObject>() : nullptr;
    // An instance without the card component is destroyed, or it would stay under the container
    // where ClearBoard, which goes by the list, can't find it.
    if (!row) {
        if (object) runtime().Destroy(object);
        return nullptr;
    }
    object->SetLocalScale(Vec3::One());
    // PlayerId() is empty without a social service, so an empty id must not count as a match, or a
    // row without an id would pass for the player's.
    const bool own = !fbId.empty() && fbId == PlayerId();
    Score record;
    record.fbID = fbId;
    record.playername = name;
    record.score = std::atoi(scoreText.c_str());
    // `pValue` counts from zero, so the first card gets place 1. Hidden cards raise it too and use
    // up a place.
    record.position = pValue + 1;
    record.userImage = PictureOf(fbId, own);
    row->SetPlayerData(std::move(record));
    // Must follow SetPlayerData, which writes the parsed number into the same text. This puts back
    // the string exactly as given.
    if (Text* t = row->score.get()) t->text = scoreText;
    // Hidden before Layout runs, so the card leaves no gap in the row.
    if (!own && scoreText == "0") object->SetActive(false);
    playerIconsList.push_back(Ref<LeadboardObject>(row));
    ++pValue;
    Layout();
    return row;
}

void LeadboardManager::AddOwnRow() {
    const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
    const int best = GameData::instance ? GameData::instance->GetLevelScore(level) : 0;
    const std::string id = PlayerId();
    if (LeadboardObject* row = AddRow("You", std::to_string(best), id)) {
        // The record is copied, changed and set again, because only SetPlayerData refreshes what
        // the card shows.
        Score own = row->playerData();
        own.position = 1;
        own.userImage = PictureOf(id, true);
        row->SetPlayerData(std::move(own));
        // With an empty id and a best of 0, AddRow takes the card for another player's and hides
        // it; this shows it again.
        row->gameObject()->SetActive(true);
    }
}

void LeadboardManager::ClearBoard() {
    // Makes any answer still on its way out of date before the cards go.
    ++fill_;
    for (const Ref<LeadboardObject>& row : playerIconsList)
        if (LeadboardObject* r = row.get()) runtime().Destroy(r->gameObject());
    playerIconsList.clear();
    pValue = 0;
}

void LeadboardManager::Layout() {
    std::vector<GameObject*> shown;
    for (const Ref<LeadboardObject>& row : playerIconsList)
        if (LeadboardObject* r = row.get(); r && r->gameObject()->activeSelf())
            shown.push_back(r->gameObject());
    // Also guards the next line: `size() - 1` is unsigned and would wrap round to a huge number
    // for an empty row.
    if (shown.empty()) return;
    // Centres the row on the container. Three cards start at -0.5 * 156 * 2 = -156 and stand at
    // -156, 0 and 156; a single card stands at 0.
    const float first = -0.5f * kRowSpacing * float(shown.size() - 1);
    for (size_t k = 0; k < shown.size(); ++k)
        RectTransform::Of(shown[k])->SetAnchoredPosition({first + kRowSpacing * float(k), 0});
}

}  // namespace st
