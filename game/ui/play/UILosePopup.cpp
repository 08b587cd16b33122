/*
 * Fills in the lose popup and wires its buttons to the ways out of a lost level. Awake finds the
 * parts and binds the buttons, OnEnable makes the popup reachable as Instance, and Start reads the
 * level, board and prices into the texts. Skipping and paid moves go through PayCoins first and
 * open the coin shop when it refuses. Paid moves and the rewarded video meet in Continue, which
 * hands the board back to the player. Exit, replay and skip lead to the map instead, the last two
 * after storing a level number in Configure::autoPopup.
 */
#include "game/ui/play/UILosePopup.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Platform.h"
#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BackgroundMusic.h"
#include "game/board/Board.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/core/ResourceCatalogue.h"
#include "game/services/AdService.h"
#include "game/services/GameAnalytics.h"
#include "game/ui/common/Popup.h"
#include "game/ui/play/PlayBoardView.h"
#include "game/ui/play/PlayUi.h"
#include "game/ui/play/PopupParts.h"
#include "game/ui/play/UITop.h"

namespace st {

void UILosePopup::Awake() {
    GameObject& popup = *gameObject();
    levelText = PopupPart<Text>(popup, "LevelText", "a Text");
    scoreText = PopupPart<Text>(popup, "ScoreText", "a Text");
    keepCost = PopupPart<Text>(popup, "KeepCost", "a Text");
    coinText = PopupPart<Text>(popup, "CoinText", "a Text");
    skipCost = PopupPart<Text>(popup, "SkipCost", "a Text");
    // Kept as an object, not just as a button, because Start shows or hides the whole of it.
    AdButton = Ref<GameObject>(popup.FindInChildren("AdButton"));
    RemoveAdButton = Ref<GameObject>(popup.FindInChildren("RemoveAdButton"));
    BindButton(popup, "ExitButton", this, &UILosePopup::ExitButtonClick);
    BindButton(popup, "ReplayButton", this, &UILosePopup::ReplayButtonClick);
    BindButton(popup, "SkipButton", this, &UILosePopup::SkipButtonClick);
    BindButton(popup, "KeepButton", this, &UILosePopup::KeepButtonClick);
    BindButton(popup, "AdButton", this, &UILosePopup::WatchVideoForContinueButtonClick);
    BindButton(popup, "ShopButton", this, &UILosePopup::OpenShop);
    // The popup's own guard decides about double presses of the video button.
    if (GameObject* ad = AdButton.get())
        if (auto* button = ad->GetComponent<Button>()) button->clickGuardSeconds = 0;
}

void UILosePopup::OnEnable() {
    Instance = this;
}

void UILosePopup::OnDestroy() {
    // A newer popup may have taken the slot already, so an older one clears it only while the slot
    // still points to itself.
    if (Instance == this) Instance = nullptr;
}

// Leaves the popup as the prefab has it when the board, the level or the heading text is missing,
// or when no countable target has anything left.
void UILosePopup::ShowTargetsLeft() {
    const Board* board = Board::Instance;
    const LevelLoader* level = LevelLoader::instance;
    GameObject* heading = gameObject()->FindInChildren("Heading");
    Text* label = heading ? heading->GetComponent<Text>() : nullptr;
    if (!board || !level || !label) return;
    const auto targets = level->Targets();
    const TargetAmounts left = board->TargetsLeft();
    std::vector<std::pair<LevelTarget, int>> unmet;
    // Both lists are read with the same slot number, so their order must stay the same.
    for (size_t k = 0; k < targets.size(); ++k) {
        const int type = int(targets[k].type);
        // The range test counts on the countable types lying together in the enum, from COOKIE to
        // ROCK_CANDY.
        if (type >= int(TARGET_TYPE::COOKIE) && type <= int(TARGET_TYPE::ROCK_CANDY) && left[k] > 0)
            unmet.emplace_back(targets[k], left[k]);
    }
    if (unmet.empty()) return;

    // The heading, smaller and higher, over a row of what is left: icon and amount.
    label->text = "Still to go";
    label->fontSize = 46;
    RectTransform* headingRect = RectTransform::Of(heading);
    // Read before the heading moves: both offsets below start from the old place, so the heading
    // goes up 46, the row down 20, and 66 units lie between them.
    const Vec2 at = headingRect->anchoredPosition();
    headingRect->sizeDelta.y = 56;
    headingRect->SetAnchoredPosition({at.x, at.y + 46});
    GameObject* row = runtime().CreateObject("TargetsLeft", heading->parent());
    RectTransform* rowRect = RectTransform::Of(row);
    rowRect->sizeDelta = {800, 80};
    rowRect->SetAnchoredPosition({at.x, at.y - 20});
    constexpr float kSlot = 190;
    // Centres the row on x = 0: three slots stand at -190, 0 and 190, a single one at 0. The early
    // return for an empty list keeps the unsigned size() - 1 from wrapping round.
    const float first = -0.5f * kSlot * float(unmet.size() - 1);
    for (size_t k = 0; k < unmet.size(); ++k) {
        const auto& [target, amount] = unmet[k];
        GameObject* slot = runtime().CreateObject("TargetLeft" + std::to_string(k + 1), row);
        RectTransform::Of(slot)->sizeDelta = {kSlot, 80};
        RectTransform::Of(slot)->SetAnchoredPosition({first + kSlot * float(k), 0});
        GameObject* icon = runtime().CreateObject("Icon", slot);
        RectTransform::Of(icon)->sizeDelta = {64, 64};
        RectTransform::Of(icon)->SetAnchoredPosition({-36, 0});
        auto* image = icon->AddComponent<Image>();
        image->sprite = PrefabPicture(runtime(), ResourceCatalogue::TargetIcon(target.type, target.color));
        image->preserveAspect = true;
        image->raycastTarget = false;
        GameObject* number = runtime().CreateObject("Amount", slot);
        // The amount starts clear of the icon's right edge.
        RectTransform::Of(number)->sizeDelta = {90, 64};
        // With centred pivots the icon ends at -36 + 32 = -4 and the amount begins at 50 - 45 = 5.
        RectTransform::Of(number)->SetAnchoredPosition({50, 0});
        auto* text = number->AddComponent<Text>();
        text->text = std::to_string(amount);
        text->fontSize = 56;
        text->alignment = TextAnchor::MiddleLeft;
        text->color = Color::Rgb(255, 138, 30);
        text->outlineColor = Color::Rgb(122, 15, 56);
        text->outlineWidth = 5;
    }
}

// A missing level, board or configuration shows as 0 in the texts instead of stopping the set-up.
void UILosePopup::Start() {
    const Configure* config = Configure::instance;
    const LevelLoader* level = LevelLoader::instance;
    if (BackgroundMusic* music = BackgroundMusic::Instance) music->FadeOut();
    ShowPart(RemoveAdButton, false);
    SetPartText(levelText, "Level " + std::to_string(level ? level->level : 0));
    SetPartText(scoreText, std::to_string(Board::Instance ? Board::Instance->score : 0));
    // Given up from the pause menu, the moves are not what ran out. When they ran
    // out, the banner before this said so: here, what was left to do.
    if (Board::Instance && Board::Instance->moveLeft > 0) {
        if (GameObject* heading = gameObject()->FindInChildren("Heading"))
            if (auto* t = heading->GetComponent<Text>()) t->text = "Level failed!";
    } else {
        ShowTargetsLeft();
    }
    UpdateCoinAmountLabel();
    SetPartText(keepCost, std::to_string(config ? config->keepPlayingCost : 0));
    SetPartText(skipCost, std::to_string(config ? config->skipLevelCost : 0));

    const AdService* ads = runtime().GetService<AdService>();
    // Asked once, as the popup starts: a video that becomes ready later does not bring the button
    // up.
    const bool video = NetworkReachable(runtime()) && ads && ads->isRewardedVideoAvailable();
    ShowPart(AdButton, video);
    if (GameObject* ad = AdButton.get(); ad && video) {
        // A wobble that draws the eye, after a moment.
        TweenParams wobble;
        wobble.time = 1.0f;
        wobble.delay = 2.0f;
        wobble.ease = Ease::EaseOutBack;
        wobble.loop = LoopType::PingPong;
        runtime().tweens().ShakeRotation(ad, {0, 0, 5}, std::move(wobble));
    }
    // Reported before the player chooses, so a try that goes on with extra moves has already been
    // counted as failed.
    GameAnalytics::LevelEndFail(level ? level->level : 0);
}

void UILosePopup::UpdateCoinAmountLabel() {
    // Reads the balance anew, so after a payment it has to run behind PayCoins to show the reduced
    // sum.
    SetPartText(coinText, std::to_string(PlayerCoins()));
}

void UILosePopup::ExitButtonClick() {
    ButtonClickSound();
    if (Board* board = Board::Instance) board->mapBtnClicked = true;
    GoToMap(runtime());
}

void UILosePopup::ReplayButtonClick() {
    ButtonClickSound();
    if (Board* board = Board::Instance) board->mapBtnClicked = true;
    // Differs from the exit button only here: the current level number is left in the
    // configuration before the scene changes.
    if (Configure* config = Configure::instance; config && LevelLoader::instance)
        config->autoPopup = LevelLoader::instance->level;
    GoToMap(runtime());
}

void UILosePopup::SkipButtonClick() {
    ButtonClickSound();
    // Read once, so the sum taken and the sum reported at the end are the same.
    const int price = Configure::instance ? Configure::instance->skipLevelCost : 0;
    // The coins are checked before the back key is given up: short of coins the
    // player stays on this popup and can still leave it with the back key.
    if (!PayCoins(price)) {
        OpenPopupFrom(*gameObject(), CoinShopPopup(runtime()));
        return;
    }
    Board* board = Board::Instance;
    if (board) board->mapBtnClicked = true;
    CoinPaySound();
    UpdateCoinAmountLabel();
    // The result is saved only after the payment went through, and before the change to the map
    // begins.
    if (board) board->SaveLevelInfo();
    // Skipping level 12 stores 13, where a replay would store 12.
    if (Configure* config = Configure::instance; config && LevelLoader::instance)
        config->autoPopup = LevelLoader::instance->level + 1;
    GoToMap(runtime());
    GameAnalytics::SpendVirtualCurrency("Skip_Level", 1, "Coins", float(price));
}

void UILosePopup::KeepButtonClick() {
    ButtonClickSound();
    const int price = Configure::instance ? Configure::instance->keepPlayingCost : 0;
    // The payment comes before the moves: when it fails, the board, the labels and the popup stay
    // as they are.
    if (!PayCoins(price)) {
        OpenPopupFrom(*gameObject(), CoinShopPopup(runtime()));
        return;
    }
    CoinPaySound();
    UpdateCoinAmountLabel();
    Continue();
    const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
    GameAnalytics::ExtraMovesTrack(level);
    GameAnalytics::SpendVirtualCurrency("Extra_Moves", 1, "Coins", float(price));
}

void UILosePopup::WatchVideoForContinueButtonClick() {
    if (!Guard(*this, clicking)) return;
    // The callback gets the popup passed in and drops the coin value, because the reward here is
    // moves, not coins.
    Ads(runtime()).ShowRewardBasedVideoFor(AD_REWARD::CONTINUE_GAME, this,
                                           [](UILosePopup& p, double) { p.ContinueAdReward(); });
}

void UILosePopup::ContinueAdReward() {
    StartCoroutine(DelayContinueAdReward());
}

// Gives the same moves as the paid way after a tenth of a second, but reports no spent currency
// since no coins were taken.
Coroutine UILosePopup::DelayContinueAdReward() {
    co_await WaitForSeconds(0.1);
    Continue();
    GameAnalytics::ExtraMovesTrack(LevelLoader::instance ? LevelLoader::instance->level : 0);
}

void UILosePopup::Continue() {
    Board* board = Board::Instance;
    if (!board) return;
    // The board and the top bar each keep their own count of moves, so both must be raised by the
    // same amount. From 0 left, both go to 5.
    board->moveLeft += kContinueMoves;
    if (PlayBoardView* view = PlayBoardView::Of(*board))
        if (::st::UITop* top = view->top.get()) top->Set5Moves(kContinueMoves);
    // The pause button, for one, refuses to work in any other state.
    board->state = GAME_STATE::WAITING_USER_SWAP;
    // Back to the board, back to the music.
    if (BackgroundMusic* music = BackgroundMusic::Instance) music->FadeIn();
    board->checkHintCall = 0;
    board->Hint();
    // Closed last, when the board is ready to be played again.
    if (auto* popup = gameObject()->GetComponent<Popup>()) popup->Close();
}

void UILosePopup::OpenShop() {
    ButtonClickSound();
    OpenPopupFrom(*gameObject(), CoinShopPopup(runtime()));
    GameAnalytics::RemoveAdsClicked(LevelLoader::instance ? LevelLoader::instance->level : 0, "Fail");
}

}  // namespace st
