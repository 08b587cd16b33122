/*
 * Checks that coroutines resume in the right frame and phase while a Runtime is stepped by hand.
 * The Owner component supplies small sequences that append a word, mostly with the current frame
 * number, to its log. A test starts them, calls StepFrame a known number of times and compares the
 * log or the count of live coroutines. Starting a sequence already runs it up to its first wait,
 * so entries can appear before any step. The final test exercises the clock's integer ticks on
 * their own.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.h"

namespace st {
namespace {

struct Owner : MonoBehaviour {
    std::vector<std::string> log;
    int64_t FrameNow() { return runtime().frameCount(); }

    Coroutine Seconds(double s) {
        log.push_back("start@" + std::to_string(FrameNow()));
        co_await WaitForSeconds(s);
        log.push_back("done@" + std::to_string(FrameNow()));
    }
    Coroutine Inner() {
        log.push_back("inner");
        co_await NextFrame();
        log.push_back("inner-done@" + std::to_string(FrameNow()));
    }
    Coroutine Outer() {
        // Inner runs up to its own wait at once, and Outer continues in the same frame in which
        // Inner ends.
        co_await Inner();
        log.push_back("outer@" + std::to_string(FrameNow()));
        co_await WaitForEndOfFrame();
        log.push_back("eof@" + std::to_string(FrameNow()));
    }
    int counter = 0;
    // The condition captures this, so it may be evaluated only while the component is alive.
    Coroutine Until() {
        co_await WaitUntil([this] { return counter >= 3; });
        log.push_back("until@" + std::to_string(FrameNow()));
    }
    Coroutine Fixed() {
        co_await WaitForFixedUpdate();
        log.push_back("fixed@" + std::to_string(FrameNow()));
    }
    // Never ends by itself, so only a stop from outside can bring the coroutine count to zero.
    // counter goes up once at the start and once per resumption.
    Coroutine Forever() {
        for (;;) {
            ++counter;
            co_await NextFrame();
        }
    }
};

// A quarter second at 60 frames per second is exactly 15 frames: integer ticks do not drift.
TEST(SequenceTest, WaitForSecondsCountsExactFrames) {
    // The expected frame is seconds times 60, for example 0.3 * 60 = 18. A wait of zero still
    // gives up the current frame and resumes in frame 1.
    struct Case {
        double seconds;
        int64_t frame;
    } cases[] = {{0.25, 15}, {0.1, 6}, {1.0, 60}, {0.0, 1}, {0.3, 18}};
    for (const Case& c : cases) {
        Runtime rt;
        auto* o = rt.CreateObject("O")->AddComponent<Owner>();
        o->StartCoroutine(o->Seconds(c.seconds));
        for (int i = 0; i < 80; ++i) rt.StepFrame();
        ASSERT_EQ(o->log.size(), 2u);
        EXPECT_EQ(o->log[0], "start@0");  // runs at once up to its first wait
        EXPECT_EQ(o->log[1], "done@" + std::to_string(c.frame)) << c.seconds;
    }
}

TEST(SequenceTest, NestedSequencesAndPhases) {
    Runtime rt;
    auto* o = rt.CreateObject("O")->AddComponent<Owner>();
    o->StartCoroutine(o->Outer());
    EXPECT_EQ(o->log, (std::vector<std::string>{"inner"}));
    rt.StepFrame();
    // Everything fits in one step: Outer reaches its end-of-frame wait during frame 1, and that
    // phase of the same frame is still to come.
    EXPECT_EQ(o->log, (std::vector<std::string>{"inner", "inner-done@1", "outer@1", "eof@1"}));
}

TEST(SequenceTest, WaitUntilAndFixedStep) {
    Runtime rt;
    auto* o = rt.CreateObject("O")->AddComponent<Owner>();
    o->StartCoroutine(o->Until());
    o->StartCoroutine(o->Fixed());
    for (int i = 0; i < 5; ++i) {
        rt.StepFrame();
        // Raised after the step, so counter becomes 3 only once frame 3 is over, and the condition
        // is first seen to hold in frame 4.
        ++o->counter;
    }
    // A 1/60 s frame is shorter than the 0.02 s fixed step: the first fixed step comes in frame 2.
    EXPECT_EQ(o->log, (std::vector<std::string>{"fixed@2", "until@4"}));
}

TEST(SequenceTest, StopsWithOwnerDestroyedOrDeactivated) {
    Runtime rt;
    GameObject* go = rt.CreateObject("O");
    auto* o = go->AddComponent<Owner>();
    CoroutineId id = o->StartCoroutine(o->Forever());
    rt.StepFrame();
    EXPECT_TRUE(o->IsCoroutineRunning(id));
    // Deactivating ends the coroutine instead of pausing it, which is why the sequence is started
    // anew after the object is active again.
    go->SetActive(false);
    rt.StepFrame();
    EXPECT_EQ(rt.coroutines().Count(), 0u);

    go->SetActive(true);
    o->StartCoroutine(o->Forever());
    rt.StepFrame();
    // Copied now because o must not be read once its object has been destroyed.
    int before = o->counter;
    rt.Destroy(go);
    rt.StepFrame();  // the frame is destroyed, never resumed on a dead owner (ASan checks)
    rt.StepFrame();
    EXPECT_EQ(rt.coroutines().Count(), 0u);
    EXPECT_GE(before, 2);
}

TEST(SequenceTest, StopCoroutineById) {
    Runtime rt;
    auto* o = rt.CreateObject("O")->AddComponent<Owner>();
    CoroutineId id = o->StartCoroutine(o->Seconds(0.5));
    o->StopCoroutine(id);
    // The wait would be over after 30 frames, so 60 leave ample room for a "done" entry to turn up
    // if the stop had no effect.
    for (int i = 0; i < 60; ++i) rt.StepFrame();
    EXPECT_EQ(o->log, (std::vector<std::string>{"start@0"}));
}

TEST(SimulatedClockTest, RationalStepsStayExact) {
    SimulatedClock clock(1, 60);
    Ticks total = 0;
    for (int i = 0; i < 60; ++i) total += clock.NextDelta();
    EXPECT_EQ(total, kTicksPerSecond);
    // The step changes in mid-run: 60 steps of 1/60 s and 30 steps of 1/30 s are one second each,
    // and the sum must come to exactly two seconds of ticks.
    clock.SetStep(1, 30);
    for (int i = 0; i < 30; ++i) total += clock.NextDelta();
    EXPECT_EQ(total, 2 * kTicksPerSecond);
    EXPECT_EQ(clock.Now(), 2 * kTicksPerSecond);
}

}  // namespace
}  // namespace st
