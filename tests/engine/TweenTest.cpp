/*
 * Checks tweens by stepping a Runtime frame by frame and reading the target object's transform or
 * the callbacks' records. A tween is described by a TweenParams, started through rt.tweens() and
 * first applied in the next StepFrame. Durations turn into frame counts at 60 frames per second,
 * and most loops run some frames longer to show that nothing happens after the end.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"

namespace st {
namespace {

TEST(TweenTest, MoveReachesTargetAndCallsBackInOrder) {
    Runtime rt;
    GameObject* o = rt.CreateObject("Item");
    std::vector<std::string> log;
    TweenParams p;
    p.time = 0.2f;
    p.onStart = [&] { log.push_back("start@" + std::to_string(rt.frameCount())); };
    p.onComplete = [&] { log.push_back("done@" + std::to_string(rt.frameCount())); };
    rt.tweens().MoveTo(o, {0.96f, 0, 0}, p);
    EXPECT_TRUE(log.empty());  // starts with the next frame
    rt.StepFrame();
    // 0.2 s are 12 frames, so the first one covers a twelfth of the way, 0.08.
    EXPECT_NEAR(o->position().x, 0.96f / 12, 1e-5);
    for (int i = 0; i < 20; ++i) rt.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "done@12"}));
    // Compared exactly, unlike the position on the way: the tween has to land on the target
    // itself, not on a rounded neighbour.
    EXPECT_EQ(o->position(), (Vec3{0.96f, 0, 0}));
    EXPECT_EQ(rt.tweens().Count(), 0u);
}

TEST(TweenTest, EasingEndpointsAndOvershoot) {
    for (Ease e : {Ease::Linear, Ease::EaseOutBack, Ease::EaseOutQuad, Ease::EaseInOutSine,
                   Ease::EaseOutElastic, Ease::EaseOutBounce}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5);
    }
    EXPECT_GT(Evaluate(Ease::EaseOutBack, 0.7f), 1.0f);  // the overshoot that makes popups pop
}

TEST(TweenTest, DelayLoopPingPongAndPath) {
    Runtime rt;
    GameObject* a = rt.CreateObject("a");
    TweenParams d;
    d.time = 0.1f;
    d.delay = 0.1f;
    rt.tweens().ScaleTo(a, {0, 0, 0}, d);
    // The delay of 0.1 s takes the first 6 frames and the scaling the next 6, so the scale is
    // untouched at frame 6 and zero at frame 12.
    for (int i = 0; i < 6; ++i) rt.StepFrame();
    EXPECT_EQ(a->localScale(), Vec3::One());  // still waiting
    for (int i = 0; i < 6; ++i) rt.StepFrame();
    EXPECT_EQ(a->localScale(), Vec3::Zero());

    GameObject* b = rt.CreateObject("b");
    TweenParams pp;
    pp.time = 0.5f;
    pp.loop = LoopType::PingPong;
    rt.tweens().MoveTo(b, {1, 0, 0}, pp);
    for (int i = 0; i < 30; ++i) rt.StepFrame();
    EXPECT_NEAR(b->position().x, 1.0f, 1e-4);  // at the far end after one 0.5 s leg
    for (int i = 0; i < 15; ++i) rt.StepFrame();
    EXPECT_NEAR(b->position().x, 0.5f, 1e-4);  // half way back
    // A ping-pong tween has no end of its own, so it is stopped before the next part.
    rt.tweens().StopAll(b);

    GameObject* c = rt.CreateObject("c");
    TweenParams lp;
    lp.time = 0.3f;
    rt.tweens().MoveAlong(c, {{0, 2, 0}, {0, 1, 0}, {1, 0, 0}}, lp);
    rt.StepFrame();
    EXPECT_GT(c->position().y, 1.0f);  // jumped to the first point, then travels
    for (int i = 0; i < 20; ++i) rt.StepFrame();
    EXPECT_EQ(c->position(), (Vec3{1, 0, 0}));
}

TEST(TweenTest, ShakeAndPunchReturnToStart) {
    Runtime rt;
    GameObject* o = rt.CreateObject("o");
    TweenParams p;
    p.time = 1.0f;
    // This curve passes 1 before it settles, yet the shake must still end at exactly the starting
    // rotation.
    p.ease = Ease::EaseOutBack;
    p.name = "HintAnimation";
    rt.tweens().ShakeRotation(o, {0, 0, 50}, p);
    TweenParams q;
    q.time = 0.5f;
    // Runs together with the shake on the same object; the two change different properties and
    // last 30 and 60 frames.
    rt.tweens().PunchScale(o, {0.5f, 0.5f, 0}, q);
    bool moved = false;
    for (int i = 0; i < 70; ++i) {
        rt.StepFrame();
        // Sampled in every frame, because the final rotation of 0 would look the same if the shake
        // had never happened.
        moved |= o->localRotation() != 0;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(o->localRotation(), 0.0f);
    EXPECT_EQ(o->localScale(), Vec3::One());
}

TEST(TweenTest, StopByNameAndDestroyedTargetStopsSilently) {
    Runtime rt;
    GameObject* o = rt.CreateObject("o");
    bool completed = false;
    TweenParams p;
    p.time = 1.0f;
    p.name = "HintAnimation";
    p.onComplete = [&] { completed = true; };
    rt.tweens().RotateTo(o, 90, p);
    rt.StepFrame();
    // Stopping is not completing: onComplete stays silent even though the 70 frames outlast the 60
    // the tween would have needed.
    rt.tweens().StopByName(o, "HintAnimation");
    for (int i = 0; i < 70; ++i) rt.StepFrame();
    EXPECT_FALSE(completed);

    GameObject* g = rt.CreateObject("g");
    // Reuses p, so completed also guards the second case, where the target is destroyed under a
    // running tween.
    rt.tweens().MoveTo(g, {5, 5, 0}, p);
    rt.StepFrame();
    rt.Destroy(g);
    for (int i = 0; i < 70; ++i) rt.StepFrame();
    EXPECT_FALSE(completed);
    EXPECT_EQ(rt.tweens().Count(), 0u);
}

TEST(TweenTest, ValueTween) {
    Runtime rt;
    std::vector<float> seen;
    TweenParams p;
    p.time = 0.05f;
    rt.tweens().Value(
        nullptr, 0, 100, [&](float v) { seen.push_back(v); }, p);
    for (int i = 0; i < 5; ++i) rt.StepFrame();
    // 0.05 s are 3 frames, so there are 3 calls, and the 2 extra frames add none. The last call
    // delivers the end value exactly.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), 100.0f);
}

}  // namespace
}  // namespace st
