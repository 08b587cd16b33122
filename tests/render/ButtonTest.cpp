/*
 * Checks how touches turn into button clicks, by queuing pointer events at screen points and
 * stepping the runtime a frame at a time. A press, a slide and a release each get their own frame,
 * so they are handled in order like a real touch. Buttons made by a scene add to one shared
 * counter; where a test must tell two buttons apart, one gets a handler of its own or none. A
 * clicked button ignores further clicks for a second, so tests that click the same button again
 * wait in between.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"

namespace st {
namespace {

using test::kFrame;
using test::MakeRect;
using test::MakeRuntime;

// On a 360 × 640 screen the canvas is 1080 × 1920 units, three units to a pixel.
struct Scene {
    // The runtime must stay declared before the canvas: members are initialised in this order, and
    // the canvas is created in the runtime.
    std::unique_ptr<Runtime> rt = MakeRuntime();
    Canvas* canvas = test::MakeCanvas(*rt);
    int clicks = 0;

    // A button of 300 × 150 units (100 × 50 pixels) centred at a screen point.
    Button* AddButton(const std::string& name, Vec2 screenCenter, GameObject* parent = nullptr) {
        // Takes the offset from the screen centre (180, 320), times three units a pixel, and turns
        // y over because the screen counts downwards. The point (180, 150) becomes (0, 510), above
        // the middle.
        Vec2 anchored{(screenCenter.x - 180) * 3, (320 - screenCenter.y) * 3};
        auto* r = MakeRect(*rt, name, parent ? parent : canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                           {0.5f, 0.5f}, anchored, {300, 150});
        r->gameObject()->AddComponent<Image>();
        auto* b = r->gameObject()->AddComponent<Button>();
        // The handler keeps this scene's address, so a Scene must not be moved once it has
        // buttons.
        b->onClick.push_back([this] { ++clicks; });
        return b;
    }
    // A full-screen image over everything so far.
    GameObject* AddDimmer(GameObject* parent = nullptr) {
        // Anchors at opposite corners with no extra size make the rectangle fill its parent. Being
        // added last, it lies over its earlier siblings.
        auto* r = MakeRect(*rt, "PopupBackground", parent ? parent : canvas->gameObject(), {0, 0}, {1, 1},
                           {0.5f, 0.5f}, {}, {});
        r->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0};  // even see-through, it takes touches
        return r->gameObject();
    }
    void Press(Vec2 p) {
        // A queued event has no effect until the runtime steps.
        rt->input().QueuePointer(0, TouchPhase::Began, p);
        rt->Step(kFrame);
    }
    void Move(Vec2 p) {
        rt->input().QueuePointer(0, TouchPhase::Moved, p);
        rt->Step(kFrame);
    }
    void Release(Vec2 p) {
        rt->input().QueuePointer(0, TouchPhase::Ended, p);
        rt->Step(kFrame);
    }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
    void Wait(double seconds) {
        // Steps whole frames up to the deadline, so it may run slightly over the asked time but
        // not under it.
        Ticks until = rt->time().now + SecondsToTicks(seconds);
        while (rt->time().now < until) rt->Step(kFrame);
    }
};

struct GestureCase {
    const char* what;
    Vec2 press, move, release;
    int clicks;
};

TEST(ButtonTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    // The button reaches 50 pixels sideways and 25 up and down from its centre. `edge` is 49 and
    // 24 away, just inside; `out` is 80 below, well outside.
    const Vec2 in{180, 320}, edge{229, 344}, out{180, 400};
    const std::vector<GestureCase> cases = {
        {"tap inside", in, in, in, 1},
        {"tap near the edge", edge, edge, edge, 1},
        {"release outside", in, in, out, 0},
        {"press outside, release inside", out, out, in, 0},
        {"slide out and back in", in, out, in, 1},
        {"press on the other button, release here", {180, 150}, {180, 150}, in, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // A new scene for each case, so the guard started by one case's click can't swallow the
        // next.
        Scene s;
        s.AddButton("button", {180, 320});
        // Without a handler the other button can't add to the counter, which then speaks for the
        // first button alone.
        s.AddButton("other", {180, 150})->onClick.clear();
        s.Press(tc.press);
        s.Move(tc.move);
        s.Release(tc.release);
        EXPECT_EQ(s.clicks, tc.clicks);
    }
    Scene s;
    s.AddButton("button", {180, 320});
    s.Press({180, 320});
    // The touch ends over the button, where a normal release would have clicked.
    s.rt->input().QueuePointer(0, TouchPhase::Canceled, {180, 320});
    s.rt->Step(kFrame);
    EXPECT_EQ(s.clicks, 0);  // the system took the touch away
}

TEST(ButtonTest, ClickingGuardIgnoresPressesForOneSecond) {
    Scene s;
    Button* b = s.AddButton("button", {180, 320});
    s.Tap({180, 320});
    EXPECT_EQ(s.clicks, 1);
    EXPECT_TRUE(b->clicking);
    s.Wait(0.5);
    s.Tap({180, 320});
    EXPECT_EQ(s.clicks, 1);
    EXPECT_FALSE(b->Click());
    s.Wait(0.5);
    // The tap refused halfway did not start the second anew. Had it done so, the guard would still
    // be on at this point.
    EXPECT_FALSE(b->clicking);
    s.Tap({180, 320});
    EXPECT_EQ(s.clicks, 2);

    // The guard also runs out while the button is hidden.
    b->gameObject()->SetActive(false);
    // The guard must go by elapsed time, since a hidden button can't be relied on to count it
    // down.
    s.Wait(1.5);
    b->gameObject()->SetActive(true);
    EXPECT_TRUE(b->Click());
    EXPECT_EQ(s.clicks, 3);
}

TEST(ButtonTest, TopmostTouchTargetWins) {
    {
        SCOPED_TRACE("a dimming layer blocks the buttons below it");
        Scene s;
        s.AddButton("below", {180, 320});
        GameObject* dim = s.AddDimmer();
        s.Tap({180, 320});
        EXPECT_EQ(s.clicks, 0);
        // This corner is far from the button, so it is the invisible dimmer that counts as
        // interface here.
        EXPECT_TRUE(Ui(*s.rt).IsPointerOverUI({10, 10}));
        // A popup button on top of the dimmer works.
        Button* top = s.AddButton("top", {180, 320});
        int topClicks = 0;
        // Replaces the shared counter's handler, so a click on this button can't be mistaken for
        // one below.
        top->onClick = {[&] { ++topClicks; }};
        s.Wait(1.1);
        s.Tap({180, 320});
        EXPECT_EQ(topClicks, 1);
        EXPECT_EQ(s.clicks, 0);
        // Not taking touches, the dimmer lets them through.
        s.rt->Destroy(top->gameObject());
        dim->GetComponent<Image>()->raycastTarget = false;
        s.Wait(1.1);
        s.Tap({180, 320});
        EXPECT_EQ(s.clicks, 1);
    }
    {
        SCOPED_TRACE("a canvas group that does not block raycasts");
        Scene s;
        s.AddButton("below", {180, 320});
        GameObject* dim = s.AddDimmer();
        // The image still accepts touches itself; it is the group that lets them through.
        dim->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        s.Tap({180, 320});
        EXPECT_EQ(s.clicks, 1);
    }
    {
        SCOPED_TRACE("a popup still at scale zero catches nothing");
        Scene s;
        s.AddButton("below", {180, 320});
        auto* popup = MakeRect(*s.rt, "popup", s.canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        s.AddDimmer(popup->gameObject());
        // Scaled to nothing, the dimmer inside covers no area, so a popup just starting to open
        // doesn't block the game.
        popup->gameObject()->SetLocalScale({0, 0, 0});
        s.Tap({180, 320});
        EXPECT_EQ(s.clicks, 1);
    }
    {
        SCOPED_TRACE("the canvas drawn on top takes the touch");
        Scene s;
        s.AddButton("low", {180, 320});
        Canvas* up = test::MakeCanvas(*s.rt, "CanvasUp", 1);
        int upClicks = 0;
        s.AddButton("high", {180, 320}, up->gameObject())->onClick = {[&] { ++upClicks; }};
        s.Tap({180, 320});
        EXPECT_EQ(upClicks, 1);
        EXPECT_EQ(s.clicks, 0);
        // Now above the other canvas's 1. The tap needs no wait first, because the guard belongs
        // to each button and this one hasn't been clicked yet.
        s.canvas->sortingOrder = 2;
        s.Tap({180, 320});
        EXPECT_EQ(s.clicks, 1);
    }
    {
        SCOPED_TRACE("a label on the button hands the touch to it");
        Scene s;
        Button* b = s.AddButton("button", {180, 320});
        auto* label = MakeRect(*s.rt, "label", b->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        // The label covers the whole button and accepts touches, so it is hit first and the click
        // has to pass up to its parent.
        label->gameObject()->AddComponent<Text>()->raycastTarget = true;
        s.Tap({180, 320});
        EXPECT_EQ(s.clicks, 1);
    }
}

TEST(ButtonTest, NotInteractableButtonsIgnoreTaps) {
    Scene s;
    Button* b = s.AddButton("button", {180, 320});
    b->interactable = false;
    s.Tap({180, 320});
    EXPECT_EQ(s.clicks, 0);
    b->interactable = true;
    auto* group = s.canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    s.Tap({180, 320});
    EXPECT_EQ(s.clicks, 0);
    group->interactable = true;
    // No waits are needed between these taps, as a refused tap does not start the guard.
    s.Tap({180, 320});
    EXPECT_EQ(s.clicks, 1);
}

TEST(ButtonTest, HeldButtonLooksPressed) {
    Scene s;
    Button* b = s.AddButton("button", {180, 320});
    // Returns a copy of the single command, so the idle look can still be compared after later
    // lists are built.
    auto drawn = [&] {
        DrawList list = BuildDrawList(*s.rt);
        EXPECT_EQ(list.commands.size(), 1u);
        return list.commands.at(0);
    };
    DrawCommand idle = drawn();
    s.Press({180, 320});
    EXPECT_TRUE(b->isPressed());
    DrawCommand held = drawn();
    EXPECT_EQ(held.color, b->pressedColor);
    EXPECT_NEAR(held.dest.w, idle.dest.w * b->pressedScale, 1e-3);
    // The picture shrinks about its middle; shrinking from a corner would make the button jump
    // when pressed.
    EXPECT_NEAR(held.center.x, idle.center.x, 1e-3);
    // The object itself keeps its scale: only the picture shrinks.
    EXPECT_EQ(b->gameObject()->localScale(), Vec3::One());
    // 180 pixels below the centre is off the button, and the pressed look ends there, before the
    // finger lifts.
    s.Move({180, 500});
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(drawn().color, Color::White());
    s.Release({180, 500});
    EXPECT_EQ(s.clicks, 0);
}

TEST(ButtonTest, HandlersMayChangeTheListOrDestroyTheButton) {
    Scene s;
    Button* b = s.AddButton("button", {180, 320});
    b->onClick.push_back([&] {
        // This runs while the button is working through the very list being emptied, and then the
        // button goes too. The click has to finish without relying on either.
        b->onClick.clear();
        s.rt->Destroy(b->gameObject());
    });
    s.Tap({180, 320});
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.rt->Find("button"), nullptr);
    // Outlasts the guard, so the next tap shows that the button is gone and not merely resting.
    s.Wait(1.1);
    s.Tap({180, 320});
    EXPECT_EQ(s.clicks, 1);
}

}  // namespace
}  // namespace st
