#pragma once
// The play scene's top bar: level, score counting up, moves left (red when few),
// the score bar with three star marks and the cake that grows a stage per star.
// Passive: the board tells it when the score or the moves change.
#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace st {

class Image;
class Text;

class UITop : public MonoBehaviour {
  public:
    // Its count-ups and star greetings only draw.
    bool ChangesOnlyLooks() const override { return true; }
    Ref<Text> levelText;
    Ref<Text> scoreText;
    // Carries a TextGradient: the moves turn red through it.
    Ref<Text> movesText;
    Ref<Image> progess;
    Ref<Image> cake;
    Ref<Image> progressStar1;
    Ref<Image> progressStar2;
    Ref<Image> progressStar3;
    float progress = 0;
    float progress1 = 0.3f;
    float progress2 = 0.6f;
    float progress3 = 1.0f;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    bool greeting1 = false;
    bool greeting2 = false;
    bool greeting3 = false;
    float duration = 0.5f;
    int start = 0;
    int moves = 0;
    // Particle emitters (and an optional AudioSource) played when a star is reached.
    Ref<GameObject> chestBoxEffect;

    // The few-moves warning colour, and the cake punch's length in seconds.
    static constexpr Color kLessMovesColor{1.0f, 0.16f, 0.16f, 1};
    float cakePunchTime = 2.0f;

    // Set-up from the level (LevelLoader) and the begin booster (Configure).
    void Start() override;

    void UpdateScoreAmount(int score);
    void UpdateProgressBar(int score);
    void DecreaseMoves(bool effect);
    void Set5Moves(int value);
    // Shows a score and moves at once, without count-up, greetings or sounds: for a
    // board put back from a snapshot. Stars up to the score are gold.
    void ShowState(int score, int movesLeft);

    Coroutine StartUpdateScore(int target);
    Coroutine StartUpdateProgress(float target);
    Coroutine Star2Gold(Ref<Image> progressStar);

    // The cake's picture for a stage: 1 at the start, k + 1 once star k is reached.
    void SetCake(int stage);
    // The cake picture shown now (1..4).
    int cakeStage() const { return cakeStage_; }

  private:
    void GreetStar(int star);
    void ShowMoves();
    void RingEffect();
    int cakeNumber_ = 0;
    int cakeStage_ = 0;
    Vec3 cakeScale_{1, 1, 1};
    bool cakeScaleKnown_ = false;
};

}  // namespace st
