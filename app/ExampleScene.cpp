// The runtime's own example scene, shown until the game's scenes take over and used
// to check the hosts: sprites with tweens, outlined text with a size tag, a filling
// progress bar and a button.
#include <cmath>

#include "app/GameSetup.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"

namespace st {

namespace {

// Each entry is both the object's name and the last part of its sprite path. The loop in
// BuildExampleScene counts to 6, so it must change with this list.
const char* kCookies[] = {"blue", "green", "orange", "purple", "red", "yellow"};

// Fills and empties the bar, and counts the taps on the button.
class ExampleDriver : public MonoBehaviour {
  public:
    // Set by BuildExampleScene after the component is added. Both are tested at each use, so an
    // empty one just skips its part.
    Ref<Image> bar;
    Ref<Text> caption;
    int taps = 0;
    void Update() override {
        // Maps the sine's -1 to 1 onto a fill of 0 to 1. One cycle takes 2 pi / 1.5, about 4.2 on
        // the runtime's clock.
        if (Image* b = bar.get()) b->fillAmount = 0.5f + 0.5f * std::sin(runtime().time().time() * 1.5f);
    }
    // Runs from the button's onClick. The row is looked up by name on each tap, so renaming
    // "Cookies" in BuildExampleScene would silently end the punch while the count went on.
    void Tapped() {
        ++taps;
        if (Text* t = caption.get()) t->text = "Tapped <size=56>" + std::to_string(taps) + "</size> times";
        TweenParams p;
        p.time = 0.4f;
        if (GameObject* row = runtime().Find("Cookies"))
            runtime().tweens().PunchScale(row, {0.3f, 0.3f, 0}, p);
    }
};

// size goes into sizeDelta as it stands, which is why objects anchored from edge to edge pass zero
// or negative numbers, such as -16 for the bar's fill, while those anchored at one point pass
// their full size.
GameObject* UiObject(Runtime& rt, const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 position, Vec2 size) {
    GameObject* o = rt.CreateObject(name, parent);
    RectTransform* r = RectTransform::Of(o);
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = size;
    r->SetAnchoredPosition(position);
    return o;
}

}  // namespace

// Parents are created before their children, and the driver comes last because it needs the bar's
// fill and the button's label.
void BuildExampleScene(Runtime& rt) {
    GameObject* camObj = rt.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 8;
    cam->backgroundColor = Color::Rgb(74, 52, 140);
    rt.SetMainCamera(cam);

    // A row of cookies that bob, and a spinning rainbow.
    GameObject* row = rt.CreateObject("Cookies");
    for (int k = 0; k < 6; ++k) {
        GameObject* c = rt.CreateObject(kCookies[k], row);
        // Subtracting 2.5 centres the six on x = 0: they stand from -2.75 to 2.75, 1.1 apart.
        c->SetLocalPosition({(float(k) - 2.5f) * 1.1f, 0.5f, 0});
        auto* r = c->AddComponent<SpriteRenderer>();
        r->sprite =
            LoadSprite(rt, std::string("Sprites/Cookies/") + kCookies[k], {.pixelsPerUnit = 133.333f});
        r->sortingLayer = SortingLayer::Item;
        TweenParams p;
        p.time = 0.6f;
        // Each cookie starts 0.1 after its left neighbour, from 0 to 0.5, so the row moves as a
        // wave.
        p.delay = 0.1f * float(k);
        p.ease = Ease::EaseInOutSine;
        p.loop = LoopType::PingPong;
        // The target is worked out from the current position, so the cookie must be in its place
        // before this call.
        rt.tweens().MoveTo(c, c->position() + Vec3{0, 0.4f, 0}, p);
    }
    GameObject* rainbow = rt.CreateObject("rainbow");
    rainbow->SetLocalPosition({0, -2.2f, 0});
    rainbow->SetLocalScale({1.6f, 1.6f, 1});
    auto* rr = rainbow->AddComponent<SpriteRenderer>();
    rr->sprite = LoadSprite(rt, "Sprites/Cookies/rainbow", {.pixelsPerUnit = 133.333f});
    rr->sortingLayer = SortingLayer::Item;
    TweenParams spin;
    spin.time = 4.0f;
    spin.loop = LoopType::Loop;
    // A full turn ends at the angle it began with, so the loop restarts without a jump.
    rt.tweens().RotateTo(rainbow, -360, spin);

    // The interface: a title, a progress bar that fills and empties, and a button.
    GameObject* canvasObj = rt.CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = 0.5f;

    GameObject* title = UiObject(rt, "Title", canvasObj, {0, 1}, {1, 1}, {0, -260}, {-80, 220});
    auto* t = title->AddComponent<Text>();
    t->text = "Sugar Tide\n<size=48>runtime example</size>";
    t->fontSize = 120;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::Rgb(255, 236, 160);
    t->outlineColor = Color::Rgb(120, 40, 90);
    t->outlineWidth = 6;

    GameObject* barBack = UiObject(rt, "BarBack", canvasObj, {0.5f, 0}, {0.5f, 0}, {0, 520}, {760, 70});
    barBack->AddComponent<Image>()->color = Color::Rgb(40, 24, 80, 200);
    GameObject* barFill = UiObject(rt, "BarFill", barBack, {0, 0}, {1, 1}, {0, 0}, {-16, -16});
    auto* fill = barFill->AddComponent<Image>();
    fill->color = Color::Rgb(255, 160, 60);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    // Also what the driver's formula gives at time 0; its Update overwrites this value.
    fill->fillAmount = 0.5f;

    GameObject* button = UiObject(rt, "Button", canvasObj, {0.5f, 0}, {0.5f, 0}, {0, 300}, {520, 140});
    button->AddComponent<Image>()->color = Color::Rgb(90, 200, 110);
    auto* b = button->AddComponent<Button>();
    GameObject* label = UiObject(rt, "Label", button, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* lt = label->AddComponent<Text>();
    lt->text = "Tap me";
    lt->fontSize = 64;
    lt->alignment = TextAnchor::MiddleCenter;
    lt->outlineColor = Color::Rgb(30, 90, 40);
    lt->outlineWidth = 4;

    auto* driver = canvasObj->AddComponent<ExampleDriver>();
    driver->bar = Ref<Image>(fill);
    // The caption is the button's own label, so the first tap replaces "Tap me" with the count.
    driver->caption = Ref<Text>(lt);
    Ref<ExampleDriver> d(driver);
    // The listener holds a Ref and tests it before the call, so a tap with no driver behind it
    // does nothing.
    b->onClick.push_back([d] {
        if (d) d->Tapped();
    });
}

}  // namespace st
