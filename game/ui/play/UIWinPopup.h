#pragma once
// The win popup. When it opens (the level's result is already saved) it shows
// the level, the score and the best score, pays the coin bonus for the stars
// gained over the old best, gives back the life the level cost, brings the
// player data file's total score up to date at once, and reveals the stars one
// by one with their sounds and bursts. The back key is ignored until a second
// after the last star; then the continue button appears. Continue goes to the
// map, which opens the next level's start popup ("Close" on the last level).
//
// Parts in the prefab: "LevelText", "ScoreText", "BestScoreText", "BonusText"
// (texts), "Cake", "Star1" .. "Star3" (images), "ButtonText" (the continue
// button's label), "ShareButton", "LeaderBoardButton", "NewBanner", "RemoveAds".
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class Image;
class Text;
class PopupOpener;

class UIWinPopup : public MonoBehaviour {
  public:
    // The open win popup, if any.
    static inline InstanceSlot<UIWinPopup> Instance;

    Ref<Text> levelText;
    Ref<Text> scoreText;
    Ref<Text> bestscoreText;
    Ref<Text> bonusText;
    Ref<Image> cake;
    Ref<Image> star1, star2, star3;
    Ref<Text> buttonText;
    Ref<GameObject> shareButton;
    Ref<GameObject> leaderBoardButton;
    Ref<GameObject> newBanner;
    Ref<GameObject> removeAds;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The set-up: texts, bonus, life, total score, uploads; starts ShowStars.
    void Start() override;
    Coroutine ShowStars();
    // The score counts up from 0 over this long, before the first star shows.
    static constexpr double kScoreCountSeconds = 0.9;
    Coroutine CountUpScore(int score);
    // The stars the old best score reached (0..3) on the running level.
    static int GetPreviousStars(int currentLevelScore);
    // The bonus for going from `previous` to `now` stars; 0 when no star was gained.
    static int StarBonus(int previous, int now);

    void MapAutoPopup();
    void ShareOnFacebook();
    void OpenGoogleLeaderBoard();
    void OpenShop();
    void ButtonClickAudio();

    // What the set-up paid, for the tests' eyes.
    int bonusPaid() const { return bonusPaid_; }

  private:
    void ContinueClick();
    void RevealStar(int k);
    int bonusPaid_ = 0;
};

}  // namespace st
