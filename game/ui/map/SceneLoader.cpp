/*
 * Covers the screen, swaps the scene beneath and uncovers it again, one change at a time. Load
 * raises loading_ and starts Run, which carries out the whole sequence and lowers the flag at its
 * end. The cover is built once in Awake as a child of the loader and is reused for each change.
 */
#include "game/ui/map/SceneLoader.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Singleton.h"
#include "engine/UI.h"
#include "game/audio/BackgroundMusic.h"
#include "game/core/Configure.h"
#include "game/services/AdService.h"

namespace st {

namespace {

// Above every other canvas.
constexpr int kCoverOrder = 1000;

}  // namespace

SceneLoader& SceneLoader::Ensure(Runtime& rt) {
    if (instance) return *instance;
    GameObject* o = rt.CreateObject("SceneLoader");
    return *o->AddComponent<SceneLoader>();
}

void SceneLoader::Awake() {
    // A second loader fails the claim and leaves before it builds a cover of its own.
    if (!ClaimInstance(instance, this)) return;
    BuildCover();
}

void SceneLoader::OnDestroy() {
    ReleaseInstance(instance, this);
}

void SceneLoader::BuildCover() {
    Runtime& rt = runtime();
    GameObject* cover = rt.CreateObject("LoadingCover", gameObject());
    auto* canvas = cover->AddComponent<Canvas>();
    canvas->sortingOrder = kCoverOrder;
    GameObject* shade = rt.CreateObject("Shade", cover);
    RectTransform* r = RectTransform::Of(shade);
    // Anchors in opposite corners with no added size stretch the shade over the whole canvas.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    shade->AddComponent<Image>()->color = Color::Black();
    cover->AddComponent<CanvasGroup>()->alpha = 0;
    cover->SetActive(false);
    cover_ = Ref<GameObject>(cover);
}

bool SceneLoader::Load(const std::string& scene, float duration, Color color) {
    if (loading_) return false;
    loading_ = true;
    StartCoroutine(Run(scene, std::max(0.0f, duration), color));
    return true;
}

Coroutine SceneLoader::Fade(float from, float to, float seconds) {
    GameObject* cover = cover_.get();
    auto* group = cover ? cover->GetComponent<CanvasGroup>() : nullptr;
    if (!group) co_return;
    for (float t = 0; t < seconds; t += runtime().time().deltaTime()) {
        // In a 0.3-second fade from 0 to 1, alpha is about 0.33 after 0.1 seconds. The loop stops
        // short of the end value, so it is set exactly afterwards; zero seconds skips straight to
        // it.
        group->alpha = Lerp(from, to, seconds > 0 ? t / seconds : 1);
        co_await NextFrame();
    }
    group->alpha = to;
}

// The scene name is taken by value because the coroutine outlives the caller's string.
Coroutine SceneLoader::Run(std::string scene, float duration, Color color) {
    Runtime& rt = runtime();
    GameObject* cover = cover_.get();
    if (cover) {
        if (GameObject* shade = cover->FindInChildren("Shade"))
            if (auto* image = shade->GetComponent<Image>()) image->color = {color.r, color.g, color.b, 1};
        cover->SetActive(true);
    }
    // Music a result popup has already faded stays silent.
    if (BackgroundMusic* music = BackgroundMusic::Instance)
        if (const AudioSource* source = music->m_audioSource.get(); source && source->volume > 0)
            music->FadeOut();
    co_await Fade(0, 1, duration / 2);

    // After a level: an interstitial when one is due, and the wait while it is up.
    if (Configure* c = Configure::instance) {
        if (c->adType == AD_TYPE::WIN)
            c->ShowAdAt_Win();
        else if (c->adType == AD_TYPE::FAIL)
            c->ShowAdAt_Fail();
        // Cleared once handled, so the next scene change does not ask for the same ad again.
        c->adType = AD_TYPE::NONE;
    }
    while (Ads(rt).adShowned()) co_await NextFrame();

    rt.LoadScene(scene);
    co_await NextFrame();  // the new scene is built at the end of that frame
    co_await NextFrame();
    co_await Fade(1, 0, duration / 2);
    if (GameObject* c = cover_.get()) c->SetActive(false);
    loading_ = false;
}

}  // namespace st
