/*
 * Runs the top bar: score, moves left, the progress bar with its three stars, and the cake that
 * changes with them. New scores are animated by coroutines that last `duration`, while ShowState
 * sets the whole bar at once. Both ways share `start`, `progress` and the greeting flags, and the
 * flags let a star's effect run only once. `moves` is the bar's own count, so callers must change
 * it along with the board's.
 */
#include "game/ui/play/UITop.h"

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Particles.h"
#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/ui/play/TextGradient.h"
#include "game/ui/play/UISprites.h"

namespace st {

namespace {

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.get()) t->text = value;
}

// Effects burst in front of the bar, not behind its panels.
void DrawAboveCanvas(GameObject* effect) {
    if (!effect) return;
    std::vector<ParticleEmitter*> emitters;
    effect->GetComponentsInChildren(emitters, true);
    for (size_t i = 0; i < emitters.size(); ++i) {
        emitters[i]->sortingLayer = "UI";
        // Separate orders from 10 upwards keep the emitters of one effect in a fixed stacking.
        emitters[i]->sortingOrder = 10 + int(i);
    }
}

}  // namespace

void UITop::Start() {
    const LevelLoader* level = LevelLoader::instance;
    const Configure* config = Configure::instance;
    SetText(levelText, "Level " + std::to_string(level ? level->level : 0));
    SetText(scoreText, "0");
    moves = level ? level->moves : 0;
    // The extra moves chosen before the level are added to the bar's own count here.
    if (config && config->beginFiveMoves) moves += config->plusMoves;
    ShowMoves();
    star1 = level ? level->score1Star : 0;
    star2 = level ? level->score2Star : 0;
    star3 = level ? level->score3Star : 0;
    if (Image* bar = progess.get()) bar->fillAmount = 0;
    cakeNumber_ = level ? level->cake : 0;
    SetCake(1);
}

// --- score ---

void UITop::UpdateScoreAmount(int score) {
    // Does not stop a count-up that is still running, so several can overlap.
    StartCoroutine(StartUpdateScore(score));
}

Coroutine UITop::StartUpdateScore(int target) {
    float t = 0;
    while (t < duration) {
        // `start` is read anew: an earlier count-up that ends meanwhile moves it.
        SetText(scoreText, std::to_string(int(Lerp(float(start), float(target), t / duration))));
        t += runtime().time().deltaTime();
        co_await NextFrame();
    }
    start = target;
    // The loop ends without having shown the exact target, so it is written here.
    SetText(scoreText, std::to_string(target));
}

// --- progress bar and stars ---

void UITop::ShowState(int score, int movesLeft) {
    // The next count-up begins from this score, not from an older one.
    start = score;
    SetText(scoreText, std::to_string(score));
    moves = movesLeft;
    ShowMoves();
    if (moves < 6)
        if (Text* text = movesText.get())
            if (auto* gradient = text->GetComponent<TextGradient>())
                gradient->SetColors(kLessMovesColor, kLessMovesColor);

    // With marks at 100, 200 and 400, a score of 250 has reached 2 stars. It is 50 of 200 into the
    // next band, so the bar stands a quarter of the way from progress2 to progress3.
    const int marks[] = {star1, star2, star3};
    const float fills[] = {0, progress1, progress2, progress3};
    int reached = 0;
    while (reached < 3 && score >= marks[reached]) ++reached;
    if (reached == 3) {
        progress = progress3;
    } else {
        const int from = reached == 0 ? 0 : marks[reached - 1];
        const int span = marks[reached] - from;
        progress = fills[reached] +
                   (span > 0 ? float(score - from) / float(span) : 1) * (fills[reached + 1] - fills[reached]);
    }
    if (Image* bar = progess.get()) bar->fillAmount = progress;
    // Stars already reached count as greeted, so the next score update does not play their effects
    // again.
    greeting1 = reached >= 1;
    greeting2 = reached >= 2;
    greeting3 = reached >= 3;
    // Stage 1 is the cake without stars, stage 4 the one with all three.
    SetCake(reached + 1);
    const Ref<Image> stars[] = {progressStar1, progressStar2, progressStar3};
    for (int k = 0; k < reached; ++k)
        if (Image* mark = stars[k].get())
            if (auto gold = PrefabPicture(runtime(), Configure::ProgressGoldStar())) mark->sprite = gold;
}

void UITop::UpdateProgressBar(int score) {
    // The band the score is in decides; only that band's star is greeted.
    if (score < star1) {
        progress = star1 > 0 ? float(score) / float(star1) * progress1 : progress1;
    } else if (score < star2) {
        // The divisor cannot be 0: this branch needs star1 <= score < star2. With marks at 100 and
        // 200, a score of 150 lands halfway between progress1 and progress2.
        progress = progress1 + float(score - star1) / float(star2 - star1) * (progress2 - progress1);
        if (!greeting1) GreetStar(1);
    } else if (score < star3) {
        progress = progress2 + float(score - star2) / float(star3 - star2) * (progress3 - progress2);
        if (!greeting2) GreetStar(2);
    } else {
        progress = progress3;
        if (!greeting3) GreetStar(3);
    }
    StartCoroutine(StartUpdateProgress(progress));
}

Coroutine UITop::StartUpdateProgress(float target) {
    Image* bar = progess.get();
    // Starts from where the bar stands now, so a fill that follows an unfinished one does not jump
    // back.
    const float from = bar ? bar->fillAmount : 0;
    float t = 0;
    while (t < duration) {
        // The Ref is read anew in each frame because the image may be gone after a wait.
        if (Image* b = progess.get()) b->fillAmount = Lerp(from, target, t / duration);
        t += runtime().time().deltaTime();
        co_await NextFrame();
    }
    if (Image* b = progess.get()) b->fillAmount = target;
}

// Sets the flag, moves the cake one stage on, plays the effects and lets the star turn gold later.
void UITop::GreetStar(int star) {
    Ref<Image> mark;
    switch (star) {
        case 1:
            greeting1 = true;
            mark = progressStar1;
            break;
        case 2:
            greeting2 = true;
            mark = progressStar2;
            break;
        default:
            greeting3 = true;
            mark = progressStar3;
            break;
    }
    SetCake(star + 1);

    if (Image* picture = cake.get()) {
        GameObject* object = picture->gameObject();
        // The resting scale is taken once, before the first punch can change it, and later punches
        // go back to it.
        if (!cakeScaleKnown_) {
            cakeScale_ = object->localScale();
            cakeScaleKnown_ = true;
        }
        // A punch that starts during another would settle on the other's swollen scale.
        runtime().tweens().StopByName(object, "cakePunch");
        object->SetLocalScale(cakeScale_);
        TweenParams punch;
        punch.time = cakePunchTime;
        punch.name = "cakePunch";
        runtime().tweens().PunchScale(object, {0.5f, 0.5f, 0}, punch);
    }

    if (GameObject* effect = chestBoxEffect.get()) {
        std::vector<ParticleEmitter*> emitters;
        effect->GetComponentsInChildren(emitters);
        for (ParticleEmitter* e : emitters) e->Play();
        if (auto* sound = effect->GetComponent<AudioSource>(); sound && sound->enabled()) sound->Play();
    }

    StartCoroutine(Star2Gold(mark));
}

// Takes the Ref by value, because the caller's local is gone by the time the wait ends.
Coroutine UITop::Star2Gold(Ref<Image> progressStar) {
    // The bar needs the same time to fill, so the star turns gold as the bar arrives.
    co_await WaitForSeconds(duration);
    if (Image* mark = progressStar.get())
        if (auto gold = PrefabPicture(runtime(), Configure::ProgressGoldStar())) mark->sprite = gold;
}

void UITop::SetCake(int stage) {
    cakeStage_ = stage;
    // A picture that cannot be loaded leaves the previous cake in place.
    if (Image* picture = cake.get())
        if (auto sprite = CakeSprite(runtime(), cakeNumber_, stage)) picture->sprite = sprite;
}

// --- moves ---

void UITop::ShowMoves() {
    SetText(movesText, std::to_string(moves));
}

void UITop::RingEffect() {
    Text* text = movesText.get();
    if (!text) return;
    const auto corners = RectTransform::Of(text->gameObject())->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the middle of the label.
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    DrawAboveCanvas(ParticlePool::Get(runtime()).Spawn(Configure::RingExplosion(), centre));
}

// With `effect` the ring is shown and the low-moves warning left out; without it the warning can
// come. The count stops at 0.
void UITop::DecreaseMoves(bool effect) {
    if (effect) RingEffect();
    if (moves > 0) {
        --moves;
        ShowMoves();
    }
    // Tested after the count went down, so the step from 6 to 5 is the first to warn.
    if (!effect && moves < 6) {
        if (Text* text = movesText.get())
            if (auto* gradient = text->GetComponent<TextGradient>())
                gradient->SetColors(kLessMovesColor, kLessMovesColor);
        if (AudioManager::instance) AudioManager::instance->PlaySound(AudioManager::instance->lessMoves);
    }
}

// Adds `value` to the count rather than setting it: 2 left and a value of 5 give 7.
void UITop::Set5Moves(int value) {
    RingEffect();
    moves += value;
    ShowMoves();
}

}  // namespace st
