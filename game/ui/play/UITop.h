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
    Ref<Text> levelText;
    Ref<Text> scoreText;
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
    Ref<GameObject> chestBoxEffect;

    void Start() override;

    void UpdateScoreAmount(int score);
    void UpdateProgressBar(int score);
    void DecreaseMoves(bool effect);
    void Set5Moves(int value);

    Coroutine StartUpdateScore(int target);
    Coroutine StartUpdateProgress(float target);
    Coroutine Star2Gold(Ref<Image> progressStar);
};

}  // namespace st
