/*
 * Fills in the win popup, pays its rewards and plays its animations. Awake looks up the parts by
 * name and binds the buttons; Start then reads the board, level, configuration and saved data,
 * sets the texts, pays coins and a life, and reports the result. Two coroutines begun in Start
 * carry on over later frames, one counting the score up and one showing the stars. They share
 * Board::mapBtnClicked with the rest: Start sets it, ShowStars clears it after the stars, and
 * leaving for the map sets it again.
 */
#include "game/ui/play/UIWinPopup.h"

#include <algorithm>
#include <string>

#include "engine/Particles.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BackgroundMusic.h"
#include "game/board/Board.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/online/FacebookLogin.h"
#include "game/online/OnlineServices.h"
#include "game/online/SocialController.h"
#include "game/online/TestGPGMenu.h"
#include "game/online/UserUpdatedData.h"
#include "game/progress/GameData.h"
#include "game/services/GameAnalytics.h"
#include "game/ui/play/PlayUi.h"
#include "game/ui/play/PopupParts.h"
#include "game/ui/play/UISprites.h"

namespace st {

void UIWinPopup::Awake() {
    GameObject& popup = *gameObject();
    levelText = PopupPart<Text>(popup, "LevelText", "a Text");
    scoreText = PopupPart<Text>(popup, "ScoreText", "a Text");
    bestscoreText = PopupPart<Text>(popup, "BestScoreText", "a Text");
    bonusText = PopupPart<Text>(popup, "BonusText", "a Text");
    cake = PopupPart<Image>(popup, "Cake", "an Image");
    star1 = PopupPart<Image>(popup, "Star1", "an Image");
    star2 = PopupPart<Image>(popup, "Star2", "an Image");
    star3 = PopupPart<Image>(popup, "Star3", "an Image");
    buttonText = PopupPart<Text>(popup, "ButtonText", "a Text");
    shareButton = Ref<GameObject>(popup.FindInChildren("ShareButton"));
    leaderBoardButton = Ref<GameObject>(popup.FindInChildren("LeaderBoardButton"));
    newBanner = Ref<GameObject>(popup.FindInChildren("NewBanner"));
    removeAds = Ref<GameObject>(popup.FindInChildren("RemoveAds"));

    // The handler keeps a Ref and tests it at click time, rather than holding a bare pointer to
    // the popup.
    Ref<UIWinPopup> self(this);
    BindLabelButton(buttonText.get(), [self] {
        if (UIWinPopup* p = self.get()) p->ContinueClick();
    });
    BindButton(popup, "ShareButton", this, &UIWinPopup::ShareOnFacebook);
    BindButton(popup, "LeaderBoardButton", this, &UIWinPopup::OpenGoogleLeaderBoard);
    BindButton(popup, "RemoveAds", this, &UIWinPopup::OpenShop);
}

void UIWinPopup::OnEnable() {
    Instance = this;
}

void UIWinPopup::OnDestroy() {
    // The slot is cleared only while it still names this popup, so a late destroy can't wipe the
    // entry of a newer one.
    if (Instance == this) Instance = nullptr;
}

// Reaching a threshold exactly counts. With thresholds 100, 200 and 300, a score of 200 fails the
// first two tests and passes the third, giving 2. The tests run from low to high, so the
// thresholds must ascend. Without a loaded level the answer is 0.
int UIWinPopup::GetPreviousStars(int currentLevelScore) {
    const LevelLoader* level = LevelLoader::instance;
    if (!level || currentLevelScore < level->score1Star) return 0;
    if (currentLevelScore < level->score2Star) return 1;
    if (currentLevelScore < level->score3Star) return 2;
    return 3;
}

// The bonus goes by how many stars were gained, not by which star was reached: from 1 to 3 pays
// bonus2Star, from 0 to 3 pays bonus3Star.
int UIWinPopup::StarBonus(int previous, int now) {
    const Configure* config = Configure::instance;
    if (!config || now <= previous) return 0;
    switch (now - previous) {
        case 1:
            return config->bonus1Star;
        case 2:
            return config->bonus2Star;
        default:
            return config->bonus3Star;
    }
}

void UIWinPopup::Start() {
    Board* board = Board::Instance;
    const LevelLoader* level = LevelLoader::instance;
    Configure* config = Configure::instance;
    GameData* data = GameData::instance;
    const int levelNumber = level ? level->level : 0;
    const int score = board ? board->score : 0;
    const int stars = board ? board->star : 0;

    // The music steps back for the stars and the praise.
    if (BackgroundMusic* music = BackgroundMusic::Instance) music->FadeOut();

    // 1. Everything appears in turn.
    ShowPart(newBanner, false);
    ShowPart(removeAds, false);
    ShowPart(shareButton, false);
    SetPartText(levelText, "Level " + std::to_string(levelNumber));
    for (Image* star : {star1.get(), star2.get(), star3.get()})
        if (star) star->gameObject()->SetActive(false);
    if (Text* label = buttonText.get())
        if (GameObject* button = label->gameObject()->parent()) button->SetActive(false);
    if (board) board->mapBtnClicked = true;  // the back key waits for the stars
    StartCoroutine(ShowStars());

    // 2. Coins for the stars gained over the old best.
    const int previous = GetPreviousStars(board ? board->previousScore : 0);
    // The comparison uses the board's previousScore, because the saved best may already hold this
    // win and would then show no gain.
    bonusPaid_ = StarBonus(previous, stars);
    SetPartText(bonusText, std::to_string(bonusPaid_));
    if (bonusPaid_ > 0) AddCoins(bonusPaid_);

    // 3. Score, best and the finished cake.
    const int best = data ? data->GetLevelScore(levelNumber) : score;
    SetPartText(scoreText, "0");
    StartCoroutine(CountUpScore(score));
    SetPartText(bestscoreText, std::string(" ").append(std::to_string(best)));
    if (Image* picture = cake.get()) {
        // Stage 4 is the picture for three stars, used here whatever this win earned. When no
        // sprite is found the prefab's picture stays.
        if (auto sprite = CakeSprite(runtime(), level ? level->cake : 0, 4)) picture->sprite = sprite;
    }

    // 4. The last level has nowhere to continue to.
    if (config && levelNumber == config->maxLevel) SetPartText(buttonText, "Close");

    // 5. The life spent on the level comes back.
    if (config) config->life = std::min(config->life + 1, config->maxLife);

    // 6. Sharing needs the network and a logged-in player.
    const SocialService* social = runtime().GetService<SocialService>();
    ShowPart(shareButton, NetworkReachable(runtime()) && social && social->IsLoggedIn());

    // 7. A new best (or an equal one) raises the total at once.
    if (score >= best) {
        ShowPart(newBanner, true);
        // Only the difference is added, so the level isn't counted twice: a total of 5000, a best
        // of 1200 and a currentLevelScore of 1000 give 5200. This must come before the leaderboard
        // step, which reads the total back.
        if (data) data->SaveTotalScores(data->GetTotalScores() + best - Board::currentLevelScore);
    }

    // 8. The games service: the level's achievement, and the total on its leaderboard.
    if (TestGPGMenu* games = TestGPGMenu::Instance) {
        games->UnlockAchivementOnWin();
        if (data) games->SubmitHighScore(data->GetTotalScores());
    }

    // 9. The result goes up (offered again even if an earlier one was sent), then the counters.
    if (SocialController* online = SocialController::Instance;
        online && data && data->KeepsResultsOf(levelNumber))
        online->SendUserLevelData(levelNumber, score, stars);
    if (UserUpdatedData* sync = UserUpdatedData::Instance) sync->SetBoosterdatatoServer();

    GameAnalytics::LevelEnd(levelNumber, best);
}

// Works from elapsed time rather than a frame count, so it lasts equally long at any frame rate.
Coroutine UIWinPopup::CountUpScore(int score) {
    // Up from nothing, quick at first, landing on the score before the first star.
    const double start = TicksToSeconds(runtime().time().now);
    for (;;) {
        const double t = (TicksToSeconds(runtime().time().now) - start) / kScoreCountSeconds;
        // Leaving here matters for a late frame: past t = 1 the curve below turns back down, and
        // at t = 2 it would give 0.
        if (t >= 1) break;
        // Halfway through, t = 0.5 gives 1 - 0.25 = 0.75, so a score of 1000 already shows 750.
        const double eased = 1 - (1 - t) * (1 - t);
        SetPartText(scoreText, std::to_string(int(score * eased)));
        co_await NextFrame();
    }
    SetPartText(scoreText, std::to_string(score));
}

// With three stars they appear at 1.0, 1.5 and 2.0 seconds, the back key works again at 3.0 and
// the button shows at 4.0. With none, those last two come at 2.0 and 3.0. The clamp keeps k within
// the three images that RevealStar indexes.
Coroutine UIWinPopup::ShowStars() {
    const int stars = Board::Instance ? std::clamp(Board::Instance->star, 0, 3) : 0;
    co_await WaitForSeconds(1.0);
    for (int k = 1; k <= stars; ++k) {
        if (k > 1) co_await WaitForSeconds(0.5);
        RevealStar(k);
    }
    co_await WaitForSeconds(1.0);
    // The board is looked up afresh after the waits, since it may have gone in the meantime.
    if (Board* board = Board::Instance) board->mapBtnClicked = false;
    co_await WaitForSeconds(1.0);
    if (Text* label = buttonText.get())
        if (GameObject* button = label->gameObject()->parent()) button->SetActive(true);
}

// Expects k from 1 to 3; the index into the images isn't checked. A star without an image is
// skipped along with its sound and burst.
void UIWinPopup::RevealStar(int k) {
    Image* images[] = {star1.get(), star2.get(), star3.get()};
    Image* star = images[k - 1];
    if (!star) return;
    star->gameObject()->SetActive(true);
    if (AudioManager* audio = AudioManager::instance) {
        if (k == 1) audio->Star1Audio();
        if (k == 2) audio->Star2Audio();
        if (k == 3) audio->Star3Audio();
    }
    // The midpoint of two opposite corners is the star's centre, wherever its pivot lies.
    const auto corners = RectTransform::Of(star->gameObject())->GetWorldCorners();
    Vec3 at = (corners[0] + corners[2]) * 0.5f;
    at.z = gameObject()->position().z;
    ParticlePool::Get(runtime()).Spawn(Configure::StarExplode(), at);
    // A little pop as it lands.
    GameObject* object = star->gameObject();
    // The star starts oversized and shrinks. The ease overshoots its target, so the scale dips
    // slightly below 1 before it settles.
    object->SetLocalScale({1.6f, 1.6f, 1});
    TweenParams grow;
    grow.time = 0.3f;
    grow.ease = Ease::EaseOutBack;
    runtime().tweens().ScaleTo(object, {1, 1, 1}, std::move(grow));
}

// The map's auto popup has to be set before GoToMap, so that it is in place when the map reads it.
void UIWinPopup::ContinueClick() {
    ButtonClickSound();
    MapAutoPopup();
    GoToMap(runtime());
}

void UIWinPopup::MapAutoPopup() {
    const LevelLoader* level = LevelLoader::instance;
    // Winning level 12 stores 13.
    if (Configure* config = Configure::instance; config && level) config->autoPopup = level->level + 1;
    if (Board* board = Board::Instance) board->mapBtnClicked = true;
}

void UIWinPopup::ShareOnFacebook() {
    ButtonClickSound();
    // Checked again at the click, since the network may have dropped after Start showed the
    // button.
    if (!NetworkReachable(runtime())) {
        ShowNoNetwork(runtime());
        return;
    }
    const Board* board = Board::Instance;
    const LevelLoader* level = LevelLoader::instance;
    if (FacebookLogin* login = FacebookLogin::Instance)
        login->Share(std::to_string(board ? board->score : 0), level ? level->level : 0);
}

void UIWinPopup::OpenGoogleLeaderBoard() {
    ButtonClickSound();
    if (TestGPGMenu* games = TestGPGMenu::Instance) games->ShowLeaderBoard();
}

void UIWinPopup::OpenShop() {
    ButtonClickSound();
    OpenPopupFrom(*gameObject(), CoinShopPopup(runtime()));
    GameAnalytics::RemoveAdsClicked(LevelLoader::instance ? LevelLoader::instance->level : 0, "Win");
}

void UIWinPopup::ButtonClickAudio() {
    ButtonClickSound();
}

}  // namespace st
