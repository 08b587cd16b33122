// The shipped effect prefabs: every path the game asks for builds cleanly, draws
// with sprites that exist, and is over when the game expects it to be.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/RenderComponents.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "game/core/ResourceCatalogue.h"

namespace st {
namespace {

using RC = ResourceCatalogue;

std::unique_ptr<Runtime> ShippedRuntime() {
    RuntimeOptions o;
    o.resourceRoots = {std::string(SUGARTIDE_ASSETS_DIR) + "/Resources",
                       std::string(SUGARTIDE_GENERATED_DIR) + "/Resources"};
    o.screenWidth = 720;
    o.screenHeight = 1280;
    auto rt = std::make_unique<Runtime>(o);
    RegisterRenderComponents(rt->resources().components());
    RegisterServiceComponents(rt->resources().components());
    GameObject* cam = rt->CreateObject("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 8;
    return rt;
}

// The pooled effects, and whether one keeps going until it is removed.
struct PooledEffect {
    std::string path;
    bool loops = false;
};

std::vector<PooledEffect> PooledEffects() {
    std::vector<PooledEffect> out;
    for (int c = 1; c <= 6; ++c)
        for (const std::string& p : {RC::CookieExplosion(c), RC::BreakerExplosion(c), RC::ColRowBreaker(c)})
            out.push_back({p});
    for (const std::string& p : {RC::RainbowExplosion(), RC::RingExplosion(), RC::MarshmallowExplosion(),
                                 RC::ChocolateExplosion(), RC::StarExplode(), RC::FireWorkExplode()})
        out.push_back({p});
    out.push_back({RC::BoosterActive(), true});
    return out;
}

std::vector<std::string> Beams() {
    std::vector<std::string> out;
    for (int c = 1; c <= 6; ++c) {
        out.push_back(RC::ColumnBreakerAnimation(c));
        out.push_back(RC::BigColumnBreakerAnimation(c));
    }
    return out;
}

size_t LiveParticles(const GameObject& o) {
    std::vector<ParticleEmitter*> emitters;
    o.GetComponentsInChildren(emitters);
    size_t n = 0;
    for (const ParticleEmitter* e : emitters) n += e->particles().size();
    return n;
}

TEST(EffectResourcesTest, PooledEffectsSpawnDrawAndFinish) {
    auto rt = ShippedRuntime();
    ParticlePool& pool = ParticlePool::Get(*rt);
    for (const PooledEffect& fx : PooledEffects()) {
        SCOPED_TRACE(fx.path);
        LogCapture capture;
        GameObject* o = pool.Spawn(fx.path, {0.5f, -1, -12});
        ASSERT_NE(o, nullptr);
        std::vector<ParticleEmitter*> emitters;
        o->GetComponentsInChildren(emitters);
        ASSERT_FALSE(emitters.empty());
        for (const ParticleEmitter* e : emitters) {
            EXPECT_EQ(e->sortingLayer, "Effect") << e->gameObject()->name;
            EXPECT_FALSE(e->sprite.empty()) << e->gameObject()->name;
        }

        rt->StepFrames(6);  // 0.1 s in: the burst is out and being drawn
        EXPECT_GT(LiveParticles(*o), 0u);
        DrawList frame = BuildDrawList(*rt);
        size_t effectDraws = 0;
        for (const DrawCommand& cmd : frame.commands)
            if (cmd.layer == SortingLayer::Effect) ++effectDraws;
        EXPECT_GT(effectDraws, 0u);

        // One-shot effects are over within about a second and go back to the pool.
        rt->StepFrames(90);
        EXPECT_EQ(o->activeSelf(), fx.loops);
        EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
        if (fx.loops) o->SetActive(false);
    }
}

TEST(EffectResourcesTest, BeamsSpanTheBoardAndFadeWithinASecond) {
    auto rt = ShippedRuntime();
    for (const std::string& path : Beams()) {
        SCOPED_TRACE(path);
        LogCapture capture;
        GameObject* beam = rt->Instantiate(path, Vec3{0, 0, -12});
        ASSERT_NE(beam, nullptr);
        beam->SetLocalRotation(90);  // as a row beam
        std::vector<SpriteRenderer*> renderers;
        beam->GetComponentsInChildren(renderers);
        ASSERT_FALSE(renderers.empty());

        rt->StepFrames(18);  // 0.3 s: fully out
        float longest = 0;
        for (const SpriteRenderer* r : renderers) {
            ASSERT_NE(r->sprite, nullptr);
            EXPECT_EQ(r->sortingLayer, SortingLayer::Effect);
            longest = std::max(longest, r->size.y * r->gameObject()->lossyScale().y);
        }
        // Nine rows of 0.96 and the frame round them.
        EXPECT_GE(longest, 9 * 0.96f + 0.4f);
        EXPECT_FALSE(BuildDrawList(*rt).commands.empty());

        rt->StepFrames(42);  // 1 s: the board removes it now; nothing may still show
        for (const SpriteRenderer* r : renderers) EXPECT_LE(r->color.a, 0.01f) << r->gameObject()->name;
        EXPECT_EQ(LiveParticles(*beam), 0u);
        EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
        rt->Destroy(beam);
        rt->StepFrame();
    }
}

}  // namespace
}  // namespace st
