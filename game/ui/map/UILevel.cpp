#include "game/ui/map/UILevel.h"

#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/progress/GameData.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/map/MapCamera.h"
#include "game/ui/map/MapLayout.h"
#include "game/ui/map/MapScene.h"
#include "game/ui/map/UILevelPopup.h"

namespace st {

namespace {

// The pin stands beside the current level, not over it: straight above, it would
// hide the next level wherever the path climbs steeply.
constexpr float kMarkerSide = 1.1f;
constexpr float kMarkerHigh = 0.5f;
constexpr float kMarkerLow = -0.3f;
constexpr float kMarkerBob = 0.2f;

// The pin's place beside a level: towards the middle where the path swings out
// (the side buttons are at the edges), else away from the next level; and low
// when the next level is on that side anyway, so the pin stays under it.
Vec3 MarkerOffset(int level) {
    const Vec3 at = MapLayout::LevelPosition(level);
    const float dx = MapLayout::LevelPosition(level + 1).x - at.x;
    const float side = std::abs(at.x) > 1.0f ? (at.x > 0 ? -1.0f : 1.0f) : (dx > 0 ? -1.0f : 1.0f);
    const bool nextThatSide = dx * side > 0.3f;
    return {side * kMarkerSide, nextThatSide ? kMarkerLow : kMarkerHigh, 0};
}

}  // namespace

void UILevel::SetBackground(const std::shared_ptr<const Sprite>& sprite) {
    if (GameObject* b = background.get())
        if (auto* r = b->GetComponent<SpriteRenderer>(); r && sprite) r->sprite = sprite;
}

void UILevel::ShowStars(int stars) {
    // No stars yet: the stars stay as the scene has them.
    if (stars <= 0) return;
    GameObject* images[] = {star1.get(), star2.get(), star3.get()};
    for (int k = 0; k < 3; ++k)
        if (GameObject* s = images[k])
            if (auto* r = s->GetComponent<SpriteRenderer>())
                r->sprite = k < stars ? starGoldSprite : starGreySprite;
}

void UILevel::Start() {
    Runtime& rt = runtime();
    level = gameObject()->GetSiblingIndex();
    if (TextMesh* t = levelNum.get()) {
        t->text = std::to_string(level);
        t->fontSize = level >= 1000 ? kLongNumberSize : kNumberSize;
    }
    const GameData* data = GameData::instance;
    const int opened = data ? data->GetOpendedLevel() : 1;
    const int stars = data ? data->GetLevelStar(level) : 0;
    if (level < opened) {
        status = MAP_LEVEL_STATUS::OPENED;
        SetBackground(openedBackgroundSprite);
        ShowStars(stars);
    } else if (level > opened) {
        status = MAP_LEVEL_STATUS::LOCKED;
        SetBackground(lockedBackgroundSprite);
        for (GameObject* s : {star1.get(), star2.get(), star3.get()})
            if (s) s->SetActive(false);
    } else {
        status = MAP_LEVEL_STATUS::CURRENT;
        SetBackground(currentBackgroundSprite);
        const int maxLevel = Configure::instance ? Configure::instance->maxLevel : 0;
        if (level == maxLevel && stars >= 1) {
            // The last level, already won: it reads as done, and stays playable.
            ShowStars(stars);
            SetBackground(openedBackgroundSprite);
        }
    }
    if (status != MAP_LEVEL_STATUS::CURRENT) return;

    const Vec3 at = gameObject()->position();
    if (GameObject* person = rt.Find("Person")) {
        const Vec3 offset = MarkerOffset(level);
        person->SetPosition({at.x + offset.x, at.y + offset.y, person->position().z});
        TweenParams bob;
        bob.time = 1.0f;
        bob.loop = LoopType::PingPong;
        bob.name = "PersonBob";
        rt.tweens().StopByName(person, bob.name);
        rt.tweens().MoveTo(person, person->position() + Vec3{0, kMarkerBob, 0}, bob);
    }
    // The map runs upwards: the camera comes to the current level's height.
    if (Camera* cam = rt.mainCamera()) {
        GameObject* o = cam->gameObject();
        const Vec3 p = o->position();
        o->SetPosition({p.x, at.y, p.z});
        if (MapCamera* mc = MapCamera::Instance) mc->cameraOnTarget = at.y;
    }
}

void UILevel::LevelClick() {
    Runtime& rt = runtime();
    AudioManager* audio = AudioManager::instance;
    if (audio) audio->ButtonClickAudio();
    if (status == MAP_LEVEL_STATUS::LOCKED || UILevelPopup::instance) return;
    if (audio && !audio->fun_vocal.empty()) audio->PlayFunVocal(audio->fun_vocal);
    if (GameObject* b = button.get()) {
        TweenParams punch;
        punch.time = 0.3f;
        punch.name = "LevelPress";
        rt.tweens().StopByName(b, punch.name);
        b->SetLocalScale(Vec3::One());
        rt.tweens().PunchScale(b, {0.15f, 0.15f, 0}, punch);
    }
    // A level that does not load (its error is logged) opens no popup: the
    // popup would show the previous level's targets.
    LevelLoader* loader = LevelLoader::instance;
    if (!loader) return;
    loader->level = level;
    if (!loader->LoadLevel(false)) return;
    if (PopupOpener* opener = levelPopup.get()) opener->OpenPopup();
    if (MapScene* map = MapScene::Instance) map->ShowHelpSoon(0.5f);
}

}  // namespace st
