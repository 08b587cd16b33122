#pragma once
// A small scene for the rendering tests: fixture resources, the generated fonts,
// a camera and (optionally) a canvas.
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/RenderComponents.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"

namespace st::test {

constexpr Ticks kFrame = kTicksPerSecond / 60;

inline RuntimeOptions FixtureOptions(int width = 360, int height = 640) {
    RuntimeOptions o;
    o.resourceRoots = {std::string(SUGARTIDE_TEST_DIR) + "/fixtures/Resources",
                       std::string(SUGARTIDE_GENERATED_DIR) + "/Resources"};
    o.screenWidth = width;
    o.screenHeight = height;
    return o;
}

// A runtime with the render factories and a camera of half height 5 at (0, 0, -10):
// 64 screen pixels per scene unit on a 360 × 640 screen.
inline std::unique_ptr<Runtime> MakeRuntime(int width = 360, int height = 640) {
    auto rt = std::make_unique<Runtime>(FixtureOptions(width, height));
    RegisterRenderComponents(rt->resources().components());
    GameObject* cam = rt->CreateObject("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 5;
    c->backgroundColor = Color::Rgb(20, 30, 40);
    return rt;
}

inline Canvas* MakeCanvas(Runtime& rt, const std::string& name = "Canvas", int order = 0) {
    GameObject* go = rt.CreateObject(name);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = order;
    canvas->UpdateLayout();
    return canvas;
}

// An element under `parent` with the given rectangle.
inline RectTransform* MakeRect(Runtime& rt, const std::string& name, GameObject* parent, Vec2 anchorMin,
                               Vec2 anchorMax, Vec2 pivot, Vec2 anchored, Vec2 sizeDelta) {
    GameObject* go = rt.CreateObject(name, parent);
    auto* r = RectTransform::Of(go);
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->sizeDelta = sizeDelta;
    r->SetAnchoredPosition(anchored);
    return r;
}

inline SpriteRenderer* MakeSprite(Runtime& rt, const std::string& name, const std::string& sprite,
                                  Vec3 position, GameObject* parent = nullptr) {
    GameObject* go = rt.CreateObject(name, parent);
    go->SetLocalPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = LoadSprite(rt, sprite);
    return r;
}

}  // namespace st::test
