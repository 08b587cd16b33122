/*
 * Steps a Runtime by hand to check pointer and back key input, camera conversion, point queries on
 * colliders and the seeded random generator. Input events are queued first and show up at the next
 * StepFrame, so each check reads the state of the frame just stepped. The generator needs no
 * runtime: two with one seed are compared draw by draw.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Runtime.h"

namespace st {
namespace {

TEST(InputTest, MouseIsTheFirstTouch) {
    Runtime rt;
    Input& in = rt.input();
    in.QueuePointer(0, TouchPhase::Began, {10, 20});
    rt.StepFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.QueuePointer(0, TouchPhase::Moved, {30, 20});
    rt.StepFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_EQ(in.mousePosition(), (Vec2{30, 20}));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // No event is queued for this frame, so the held touch goes from Moved to Stationary.
    rt.StepFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.QueuePointer(0, TouchPhase::Ended, {30, 25});
    rt.StepFrame();
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    // The touch is still there in the frame that reports its release; it takes one more to drop
    // out.
    rt.StepFrame();
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.touchCount(), 0);
    // A tap inside one frame is still a press and a release.
    in.QueuePointer(3, TouchPhase::Began, {1, 1});
    in.QueuePointer(3, TouchPhase::Ended, {1, 1});
    in.QueueBackKey();
    rt.StepFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_TRUE(in.GetBackKeyDown());
    rt.StepFrame();
    EXPECT_FALSE(in.GetBackKeyDown());
}

TEST(InputTest, CameraAndPointQuery) {
    Runtime rt({.seed = 1, .resourceRoots = {}, .screenWidth = 900, .screenHeight = 1600});
    GameObject* camObj = rt.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 8;
    ASSERT_EQ(rt.mainCamera(), cam);
    Vec3 centre = cam->ScreenToWorldPoint({450, 800});
    EXPECT_NEAR(centre.x, 0, 1e-5);
    EXPECT_NEAR(centre.y, 0, 1e-5);
    // Orthographic size is half the view height, so half the width is 8 * 900 / 1600 = 4.5. Screen
    // y grows downwards, world y upwards.
    Vec3 topLeft = cam->ScreenToWorldPoint({0, 0});
    EXPECT_NEAR(topLeft.x, -4.5f, 1e-5);
    EXPECT_NEAR(topLeft.y, 8.0f, 1e-5);
    Vec2 back = cam->WorldToScreenPoint({-4.5f, 8, 0});
    EXPECT_NEAR(back.x, 0, 1e-3);

    GameObject* a = rt.CreateObject("A");
    a->SetLocalPosition({1, 1, 0});
    auto* box = a->AddComponent<BoxCollider2D>();
    box->size = {0.96f, 0.96f};
    GameObject* b = rt.CreateObject("B");
    b->SetLocalPosition({-1, 0, 0});
    b->SetLocalScale({2, 2, 1});
    b->AddComponent<CircleCollider2D>()->radius = 0.25f;
    // The box reaches 0.48 from its centre at 1, to 1.48: 1.4 hits, 1.5 misses.
    EXPECT_EQ(rt.physics().OverlapPoint({1.4f, 1.4f})->gameObject(), a);
    EXPECT_EQ(rt.physics().OverlapPoint({1.5f, 1.0f}), nullptr);
    EXPECT_EQ(rt.physics().OverlapPoint({-1.45f, 0})->gameObject(), b);  // scaled radius 0.5
    b->SetActive(false);
    EXPECT_EQ(rt.physics().OverlapPoint({-1.45f, 0}), nullptr);
    rt.Destroy(a);
    // Destroy waits for the end of a frame, while SetActive(false) above counted at once.
    rt.StepFrame();
    EXPECT_EQ(rt.physics().OverlapPoint({1.4f, 1.4f}), nullptr);
}

TEST(RandomTest, RangesAndReplay) {
    Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        int v = a.Range(0, 6);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 6);
        EXPECT_EQ(v, b.Range(0, 6));
        float f = a.Range(-2.0f, 2.0f);
        // Drawn and dropped to keep b level with a, or the next integers would not match.
        b.Range(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
    auto state = a.GetState();
    int next = a.Range(0, 1000);
    a.SetState(state);
    EXPECT_EQ(a.Range(0, 1000), next);
}

}  // namespace
}  // namespace st
