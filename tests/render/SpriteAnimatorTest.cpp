// Keyframed scale and fade: the beams grow and fade with it, markers pulse with it.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/Log.h"
#include "engine/SpriteAnimator.h"

namespace st {
namespace {

using test::MakeRuntime;

// A sprite object built from a prefab entry, as the game builds its effects.
GameObject* Build(Runtime& rt, const std::string& animator, Vec3 scale = {2, 2, 1}, float alpha = 0.8f) {
    nlohmann::json data = nlohmann::json::parse(R"({"name": "Animated", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/Test/bar"}]})");
    data["scale"] = {scale.x, scale.y, scale.z};
    data["components"][0]["color"] = {1, 1, 1, alpha};
    nlohmann::json entry = nlohmann::json::parse(animator);
    entry["type"] = "SpriteAnimator";
    data["components"].push_back(entry);
    return rt.Instantiate(Prefab{"Test/Animated", data});
}

float AlphaOf(GameObject* o) {
    return o->GetComponent<SpriteRenderer>()->color.a;
}

TEST(SpriteAnimatorTest, TracksInterpolateBetweenKeysAndHoldOutside) {
    SpriteAnimator a;
    a.scaleKeys = {{0.2f, {1, 0}}, {0.6f, {3, 2}}};
    a.alphaKeys = {{0, 1}, {0.5f, 0.5f}, {1, 0}};
    struct Case {
        float t;
        Vec2 scale;
        float alpha;
    };
    const Case cases[] = {
        {0.0f, {1, 0}, 1.0f},                          // before the first scale key: held
        {0.2f, {1, 0}, 0.8f},   {0.4f, {2, 1}, 0.6f},  // half way between keys
        {0.75f, {3, 2}, 0.25f},                        // after the last scale key: held
        {1.0f, {3, 2}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(a.ScaleAt(c.t).x, c.scale.x, 1e-5f);
        EXPECT_NEAR(a.ScaleAt(c.t).y, c.scale.y, 1e-5f);
        EXPECT_NEAR(a.AlphaAt(c.t), c.alpha, 1e-5f);
    }
    SpriteAnimator empty;
    EXPECT_EQ(empty.ScaleAt(0.3f), Vec2(1, 1));
    EXPECT_EQ(empty.AlphaAt(0.3f), 1.0f);
}

TEST(SpriteAnimatorTest, PlaysOnceOverItsDurationScalingTheBasePose) {
    auto rt = MakeRuntime();
    LogCapture capture;
    // Keys out of order in the file are sorted.
    GameObject* o =
        Build(*rt, R"({"duration": 1, "scale": [[0.5, 1, 1], [0, 1, 0.1]], "alpha": [[0, 1], [1, 0]]})");
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
    auto* a = o->GetComponent<SpriteAnimator>();
    ASSERT_NE(a, nullptr);

    // The first pose is there before any frame, so a new beam never flashes at full length.
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(o->localScale().x, 2.0f, 1e-5f);
    EXPECT_NEAR(o->localScale().y, 0.2f, 1e-5f);
    EXPECT_NEAR(AlphaOf(o), 0.8f, 1e-5f);

    rt->StepFrames(15);  // 0.25 s
    EXPECT_NEAR(o->localScale().y, 2.0f * 0.55f, 1e-3f);
    EXPECT_NEAR(AlphaOf(o), 0.8f * 0.75f, 1e-3f);
    EXPECT_EQ(o->localScale().z, 1.0f);

    rt->StepFrames(50);  // past the end: the last pose holds
    EXPECT_FALSE(a->isPlaying());
    EXPECT_NEAR(o->localScale().y, 2.0f, 1e-5f);
    EXPECT_NEAR(AlphaOf(o), 0.0f, 1e-5f);

    // Enabled again it starts over from the prefab's own pose, not the animated one.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(o->localScale().y, 0.2f, 1e-5f);
    EXPECT_NEAR(AlphaOf(o), 0.8f, 1e-5f);
}

TEST(SpriteAnimatorTest, LoopingWrapsAndKeepsGoing) {
    auto rt = MakeRuntime();
    GameObject* o = Build(*rt, R"({"duration": 1, "loop": true, "alpha": [[0, 0.5], [0.5, 1], [1, 0.5]]})",
                          {1, 1, 1}, 1.0f);
    auto* a = o->GetComponent<SpriteAnimator>();
    rt->StepFrames(75);  // 1.25 s: a quarter into the second cycle
    EXPECT_TRUE(a->isPlaying());
    EXPECT_NEAR(AlphaOf(o), 0.75f, 1e-3f);
    EXPECT_EQ(o->localScale(), Vec3(1, 1, 1));  // no scale track: scale left alone
}

TEST(SpriteAnimatorTest, BadFieldsAreReportedAndTheRestKept) {
    struct Case {
        const char* what;
        const char* entry;
        const char* message;
        size_t scaleKeys, alphaKeys;
        float duration;
    };
    const Case cases[] = {
        {"duration not a number", R"({"duration": "long", "alpha": [[0, 1]]})",
         "\"duration\" must be a number", 0, 1, 1.0f},
        {"loop not a flag", R"({"loop": 1, "duration": 2})", "\"loop\" must be true or false", 0, 0, 2.0f},
        {"track not a list", R"({"scale": "grow", "alpha": [[0, 1], [1, 0]]})", "\"scale\" must be a list", 0,
         2, 1.0f},
        {"short scale key skipped", R"({"scale": [[0, 1], [1, 2, 2]]})", "key 0 must be [t, x, y]", 1, 0,
         1.0f},
        {"text in an alpha key skipped", R"({"alpha": [[0, "full"], [1, 0]]})", "key 0 must be [t, value]", 0,
         1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rt = MakeRuntime();
        LogCapture capture;
        GameObject* o = Build(*rt, c.entry);
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_NE(capture.Errors()[0].find(c.message), std::string::npos) << capture.Errors()[0];
        auto* a = o->GetComponent<SpriteAnimator>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->scaleKeys.size(), c.scaleKeys);
        EXPECT_EQ(a->alphaKeys.size(), c.alphaKeys);
        EXPECT_EQ(a->duration, c.duration);
        rt->StepFrames(3);  // and it runs
    }
}

}  // namespace
}  // namespace st
