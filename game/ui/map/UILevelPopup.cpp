/*
 * Fills the popup shown before a level and carries out its clicks. Awake finds the parts by name
 * and binds the handlers; Start then clears the booster choices, draws the level's data and
 * records which boosters are unlocked, and the clicks rely on that record. Stock, unlock levels,
 * choices and lives are held by the GameData and Configure singletons, so the popup reads them
 * afresh through small static helpers and keeps only what it shows. Methods number the boosters 1
 * to 3, arrays 0 to 2.
 */
#include "game/ui/map/UILevelPopup.h"
#include "game/ui/play/Help.h"

#include <string>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "game/audio/AudioManager.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/online/OnlineServices.h"
#include "game/online/SocialController.h"
#include "game/progress/GameData.h"
#include "game/services/GameAnalytics.h"
#include "game/ui/common/Popup.h"
#include "game/ui/map/MapOpeners.h"
#include "game/ui/map/MapScene.h"
#include "game/ui/map/SceneTransition.h"
#include "game/ui/play/PopupParts.h"

namespace st {

namespace {

int CurrentLevel() {
    return LevelLoader::instance ? LevelLoader::instance->level : 0;
}

// Appends to the button's handlers, so those already there stay. When no button is found, nothing
// is bound.
void BindClick(GameObject& popup, const char* part, std::function<void()> onClick) {
    if (Button* b = PopupPart<Button>(popup, part, "a Button")) b->onClick.push_back(std::move(onClick));
}

}  // namespace

// Numbers other than 1 and 2 fall through to the bomb breaker, so callers must keep to 1..3.
// Without game data the stock reads 0, which a click treats as a reason to offer a purchase.
int UILevelPopup::Stock(int booster) {
    const GameData* d = GameData::instance;
    if (!d) return 0;
    return booster == 1   ? d->GetBeginFiveMoves()
           : booster == 2 ? d->GetBeginRainbow()
                          : d->GetBeginBombBreaker();
}

// Takes the same numbering as Stock. Without a configuration it gives 0, which passes Start's
// comparison with the opened level, but BeginBoosterClick still refuses in that case.
int UILevelPopup::UnlockLevel(int booster) {
    const Configure* c = Configure::instance;
    if (!c) return 0;
    return booster == 1   ? c->beginFiveMovesLevel
           : booster == 2 ? c->beginRainbowLevel
                          : c->beginBombBreakerLevel;
}

// Returns a reference into the configuration, so an assignment to the result changes the choice
// itself. The singleton is dereferenced without a test: callers check Configure::instance first,
// as Start and BeginBoosterClick do.
bool& UILevelPopup::Selected(int booster) {
    Configure& c = *Configure::instance;
    return booster == 1 ? c.beginFiveMoves : booster == 2 ? c.beginRainbow : c.beginBombBreaker;
}

void UILevelPopup::Awake() {
    instance = this;
    GameObject& popup = *gameObject();
    levelText = PopupPart<Text>(popup, "LevelText", "a Text");
    targetText = PopupPart<Text>(popup, "TargetText", "a Text");
    star1 = Ref<GameObject>(popup.FindInChildren("Star1"));
    star2 = Ref<GameObject>(popup.FindInChildren("Star2"));
    star3 = Ref<GameObject>(popup.FindInChildren("Star3"));
    cake = PopupPart<Image>(popup, "Cake", "an Image");
    // Part names count from 1 and the arrays from 0: index 0 holds BoosterImage1, Booster1, Tick1
    // and so on.
    for (int i = 0; i < 3; ++i) {
        const std::string k = std::to_string(i + 1);
        Boosterimg[i] = PopupPart<Image>(popup, ("BoosterImage" + k).c_str(), "an Image");
        booster[i] = PopupPart<Button>(popup, ("Booster" + k).c_str(), "a Button");
        tick[i] = Ref<GameObject>(popup.FindInChildren("Tick" + k));
        add[i] = Ref<GameObject>(popup.FindInChildren("Add" + k));
        locked[i] = Ref<GameObject>(popup.FindInChildren("Locked" + k));
        number[i] = PopupPart<Text>(popup, ("Number" + k).c_str(), "a Text");
        lockedText[i] = PopupPart<Text>(popup, ("LockedText" + k).c_str(), "a Text");
    }
    FBLeaderboard = Ref<GameObject>(popup.FindInChildren("FBLeaderboard"));
    removeAds = Ref<GameObject>(popup.FindInChildren("RemoveAds"));
    // This component is added in code instead of being looked up among the parts. Its target scene
    // is set here, and PlayButtonClick starts it.
    transition = Ref<SceneTransition>(popup.AddComponent<SceneTransition>());
    transition->scene = "Play";

    // The handlers capture this Ref and test it at each click, instead of relying on a raw pointer
    // to the popup.
    Ref<UILevelPopup> self(this);
    for (int i = 0; i < 3; ++i)
        if (Button* b = booster[i].get())
            b->onClick.push_back([self, i] {
                if (self) self->BeginBoosterClick(i + 1);
            });
    BindClick(popup, "PlayButton", [self] {
        if (self) self->PlayButtonClick();
    });
    BindClick(popup, "CloseButton", [self] {
        if (self) self->Close();
    });
    BindClick(popup, "ShopButton", [self] {
        if (self) self->OpenShop();
    });
    BindClick(popup, "FriendsLoginButton", [self] {
        if (self) self->FBLoginOnLevelPopup();
    });
}

void UILevelPopup::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The lesson points into this popup: it goes with it.
    EndMapHelp();
}

// Acts only when the help object is marked as on the map and has a help in place. Both a booster
// pick and the popup's destruction call this, so it has to do nothing when no lesson is running.
void UILevelPopup::EndMapHelp() {
    if (Help* help = Help::instance; help && help->onMap && help->help) help->SelfDisactive();
}

void UILevelPopup::Close() {
    ButtonClickAudio();
    if (auto* popup = GetComponent<Popup>()) popup->Close();
}

void UILevelPopup::ShowStock(int i) {
    if (Text* t = number[i - 1].get()) t->text = std::to_string(Stock(i));
}

void UILevelPopup::Start() {
    instance = this;
    if (GameObject* r = removeAds.get()) r->SetActive(false);
    const int level = CurrentLevel();
    if (Text* t = levelText.get()) t->text = "Level " + std::to_string(level);
    // The choices live in the configuration and outlast the popup. Without this reset, a booster
    // ticked in an earlier popup would still be chosen here while its tick is hidden.
    if (Configure::instance)
        for (int i = 1; i <= 3; ++i) Selected(i) = false;

    const int stars = GameData::instance ? GameData::instance->GetLevelStar(level) : 0;
    GameObject* starObjects[] = {star1.get(), star2.get(), star3.get()};
    // With 2 stars, k = 0 and k = 1 show and k = 2 is hidden. Missing game data counts as 0 stars
    // and hides all three.
    for (int k = 0; k < 3; ++k)
        if (starObjects[k]) starObjects[k]->SetActive(k < stars);

    const LevelLoader* loader = LevelLoader::instance;
    const int cakeNumber = loader ? loader->cake : 0;
    // Cake 3 gives "cake_3_4". A number below 1, or no loader, falls back to the first cake.
    const std::string cakeName = cakeNumber >= 1 ? "cake_" + std::to_string(cakeNumber) + "_4" : "cake_1_4";
    if (Image* c = cake.get()) c->SetSprite("Sprites/" + Configure::Cake(cakeName));
    if (Text* t = targetText.get()) t->text = loader ? loader->targetText : "";

    const int opened = GameData::instance ? GameData::instance->openedLevel : 1;
    for (int i = 1; i <= 3; ++i) {
        const int k = i - 1;
        ShowStock(i);
        // Reaching the unlock level is enough: with an unlock level of 10, an opened level of 9
        // leaves the booster locked and 10 frees it. BeginBoosterClick reads this stored result
        // and does not compare again.
        avaialbe[k] = UnlockLevel(i) <= opened;
        if (GameObject* l = locked[k].get()) l->SetActive(!avaialbe[k]);
        if (GameObject* t = tick[k].get()) t->SetActive(false);
        if (avaialbe[k]) {
            // The add mark shows only at a stock of 0, the case in which a click opens the
            // purchase popup.
            if (GameObject* a = add[k].get()) a->SetActive(Stock(i) < 1);
        } else {
            if (GameObject* a = add[k].get()) a->SetActive(false);
            // The stock's badge would peek out from under the lock.
            if (Text* n = number[k].get())
                if (GameObject* badge = n->gameObject()->parent(); badge && badge != gameObject())
                    badge->SetActive(false);
            if (Image* img = Boosterimg[k].get()) img->color = {1, 1, 1, 0.5f};
            if (Text* t = lockedText[k].get()) t->text = "Unlock\nLevel " + std::to_string(UnlockLevel(i));
        }
    }
    if (GameObject* panel = FBLeaderboard.get())
        if (Configure::instance && !Configure::instance->FBLeaderboard) panel->SetActive(false);
}

// Toggles one begin booster, or offers to buy it when the stock is empty. A number out of range, a
// locked booster or a missing configuration is refused before the sound plays. The empty-stock
// branch leaves the choice unchanged, so a call made after a purchase finds stock and switches the
// flag from false to true.
void UILevelPopup::BeginBoosterClick(int i) {
    if (i < 1 || i > 3 || !avaialbe[i - 1] || !Configure::instance) return;
    ButtonClickAudio();
    // Picking a begin booster is what the map's lesson asked for: it ends.
    EndMapHelp();
    if (Stock(i) < 1) {
        MapOpeners::OpenBeginBoosterPurchase(runtime(), i);
        return;
    }
    const int k = i - 1;
    // Bound by reference, so the flip is written to the configuration. The first click makes it
    // true, shows the tick and hides the number; the second click reverses both.
    bool& flag = Selected(i);
    flag = !flag;
    if (GameObject* t = tick[k].get()) t->SetActive(flag);
    if (GameObject* a = add[k].get()) a->SetActive(false);  // just bought
    // The badge is the number's parent. If the number sat directly in the popup, that parent would
    // be the popup itself, and the comparison with gameObject() keeps it from being hidden.
    if (Text* n = number[k].get()) {
        n->gameObject()->SetActive(!flag);
        // The tick takes the place of the whole stock badge.
        if (GameObject* badge = n->gameObject()->parent(); badge && badge != gameObject())
            badge->SetActive(!flag);
    }
    ShowStock(i);
}

// The life is taken before the transition starts, and the return keeps the lives popup from
// opening as well. A missing configuration is treated like having no lives.
void UILevelPopup::PlayButtonClick() {
    ButtonClickAudio();
    const Configure* c = Configure::instance;
    if (c && c->life >= 1) {
        MapOpeners::TakeOneLife(runtime());
        if (SceneTransition* t = transition.get()) t->PerformTransition();
        return;
    }
    if (MapScene* map = MapScene::Instance) map->LifeButtonClick();
}

void UILevelPopup::OpenShop() {
    ButtonClickAudio();
    MapOpeners::OpenShop(runtime());
    GameAnalytics::RemoveAdsClicked(LevelLoader::instance ? LevelLoader::instance->level : 0, "Level");
}

// The network is checked before the login, so an offline player gets a message and no attempt is
// made. A missing AppInfo service counts as offline.
void UILevelPopup::FBLoginOnLevelPopup() {
    ButtonClickAudio();
    const AppInfo* app = runtime().GetService<AppInfo>();
    if (!app || !app->IsNetworkReachable()) {
        if (Dialogs* d = runtime().GetService<Dialogs>()) d->ShowMessage("Network", "No Internet Access");
        return;
    }
    if (SocialController* online = SocialController::Instance) online->LoginToFacebook();
}

void UILevelPopup::ButtonClickAudio() {
    if (AudioManager* audio = AudioManager::instance) audio->ButtonClickAudio();
}

}  // namespace st
