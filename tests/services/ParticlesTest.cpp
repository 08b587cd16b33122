/*
 * Tests particle emitters and the pool that hands out effect prefabs, inside a real Runtime that
 * loads its prefabs from the fixture folder. Emitter tests either step whole frames or call
 * Simulate with time steps of their own, where Simulate(0) brings a burst to life without ageing
 * it. Pool tests follow an instance from Spawn through the frames in which its emitters finish,
 * after which it is put away, reused or destroyed. Many frame counts and sizes rest on the
 * "Effects/spark" fixture, which bursts 12 particles living 0.2 to 0.3 s, with a frame lasting
 * 1/60 s.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Particles.h"

namespace st {
namespace {

RuntimeOptions FixtureOptions(uint64_t seed = 7) {
    RuntimeOptions o;
    o.seed = seed;
    o.resourceRoots = {test::FixtureRoot()};
    return o;
}

// Each instance owns a whole Runtime, so random state and pooled objects never pass from one test,
// or one run within a test, to another. The service components are registered in the constructor,
// before a test can instantiate a prefab that uses them.
struct EffectRuntime {
    explicit EffectRuntime(uint64_t seed = 7) : rt(FixtureOptions(seed)) {
        RegisterServiceComponents(rt.resources().components());
    }
    Runtime rt;
    ParticlePool& pool() { return ParticlePool::Get(rt); }
};

std::vector<Vec3> PositionsAfter(uint64_t seed, int frames) {
    EffectRuntime e(seed);
    GameObject* fx = e.pool().Spawn("Effects/spark", {1, 2, 0});
    e.rt.StepFrames(frames);
    std::vector<Vec3> out;
    for (const Particle& p : fx->GetComponent<ParticleEmitter>()->particles()) out.push_back(p.position);
    return out;
}

TEST(ParticleEmitterTest, SameSeedGivesTheSameParticles) {
    auto a = PositionsAfter(42, 6);
    // Checked first, since two empty lists would also compare equal below.
    ASSERT_EQ(a.size(), 12u);
    EXPECT_EQ(a, PositionsAfter(42, 6));
    // Guards against an emitter that ignores the seed, which would pass the line above.
    EXPECT_NE(a, PositionsAfter(43, 6));
}

TEST(ParticleEmitterTest, GameRandomIsUntouched) {
    // Both runtimes have the default seed and step the same number of frames, so the spawned
    // effect is the only difference. Its draws must show up in visualRandom alone: if one came
    // from random(), adding a visual effect would change the outcome of the game for a given seed.
    EffectRuntime with, without;
    with.pool().Spawn("Effects/spark", {});
    with.rt.StepFrames(5);
    without.rt.StepFrames(5);
    EXPECT_EQ(with.rt.random().GetState(), without.rt.random().GetState());
    EXPECT_NE(with.rt.visualRandom().GetState(), without.rt.visualRandom().GetState());
}

TEST(ParticleEmitterTest, BurstIsBornWhereTheEmitterIsAtItsFirstUpdate) {
    EffectRuntime e;
    GameObject* o = e.rt.CreateObject("Fx");
    auto* em = o->AddComponent<ParticleEmitter>();  // plays on awake
    em->burstCount = 5;
    em->startSpeed = {0, 0};
    // Equal ends take the randomness out of the range, so all five particles die at the same known
    // age.
    em->lifetime = {0.5f, 0.5f};
    EXPECT_TRUE(em->isPlaying());
    EXPECT_TRUE(em->particles().empty());
    o->SetPosition({3, 4, -12});  // placed after Play, as the pool does
    e.rt.StepFrame();
    ASSERT_EQ(em->particles().size(), 5u);
    for (const Particle& p : em->particles()) EXPECT_EQ(p.position, Vec3(3, 4, -12));
    EXPECT_FALSE(em->isEmitting());  // burst only
    // The particles were born in the frame before, so 0.49 s stays just short of their 0.5 s life
    // and the next 0.02 s goes past it. With nothing left to emit and nothing alive, the emitter
    // then stops playing by itself.
    e.rt.StepSeconds(0.49);
    EXPECT_EQ(em->particles().size(), 5u);
    e.rt.StepSeconds(0.02);
    EXPECT_TRUE(em->particles().empty());
    EXPECT_FALSE(em->isPlaying());
}

TEST(ParticleEmitterTest, MotionFollowsSpeedDirectionAndGravity) {
    EffectRuntime e;
    auto* em = e.rt.CreateObject("Fx")->AddComponent<ParticleEmitter>();
    em->burstCount = 1;
    em->startSpeed = {2, 2};
    em->direction = 0;  // +x
    em->spread = 0;
    em->gravity = {0, -10};
    em->lifetime = {5, 5};
    // The burst is born in a step of zero length, so the ten steps that follow make up its whole
    // motion: 1 s in all, well within the 5 s lifetime.
    em->Simulate(0);  // birth
    for (int i = 0; i < 10; ++i) em->Simulate(0.1f);
    const Particle& p = em->particles().at(0);
    // Gravity has no x part, so x is speed 2 over ten steps of 0.1 s, which is 2.0.
    EXPECT_NEAR(p.position.x, 2.0f, 1e-4);
    EXPECT_NEAR(p.velocity.y, -10.0f, 1e-4);
    // Semi-implicit Euler, ten steps of 0.1 s: the velocity after step k is -k, so y = -(1+2+...+10) * 0.1.
    EXPECT_NEAR(p.position.y, -5.5f, 1e-4);
}

TEST(ParticleEmitterTest, RateEmissionLoopsStopAndClear) {
    EffectRuntime e;
    auto* em = e.rt.CreateObject("Fx")->AddComponent<ParticleEmitter>();
    em->burstCount = 0;
    em->rate = 50;
    em->duration = 0.4f;
    // Longer than all the time simulated here, so no particle dies of age and the counts below are
    // births only.
    em->lifetime = {10, 10};
    em->maxParticles = 1000;
    em->Play();
    em->Simulate(0);
    // 41 steps of 0.01 s reach 0.41 s, just past the 0.4 s duration. At 50 a second that gives 50
    // * 0.4 = 20 particles; the tolerance of 1 allows for rounding in the summed time.
    for (int i = 0; i < 41; ++i) em->Simulate(0.01f);
    EXPECT_FALSE(em->isEmitting());
    EXPECT_NEAR(double(em->particles().size()), 20.0, 1.0);

    em->loop = true;
    em->burstCount = 3;
    // Restart drops the particles of the first run as well as starting over: the count after the
    // zero step is the new burst of 3, not 3 on top of the old 20.
    em->Restart();
    em->Simulate(0);
    EXPECT_EQ(em->particles().size(), 3u);
    for (int i = 0; i < 41; ++i) em->Simulate(0.01f);
    EXPECT_TRUE(em->isEmitting());
    EXPECT_NEAR(double(em->particles().size()), 3 + 20 + 3, 1.0);  // burst, rate, the next cycle's burst

    // One second at 50 a second, plus the bursts of the looping cycles, would give far more than
    // 10, so the count stands exactly at the cap. Clear removes the live particles but does not
    // end emission, otherwise nothing would refill the emitter.
    em->maxParticles = 10;
    em->Clear();
    for (int i = 0; i < 100; ++i) em->Simulate(0.01f);
    EXPECT_EQ(em->particles().size(), 10u);
    // Stop ends emission only. isPlaying stays true while particles live, and the pool tests below
    // depend on that: an effect is finished only when it neither emits nor has particles left.
    em->Stop();
    em->Simulate(0.01f);
    EXPECT_FALSE(em->isEmitting());
    EXPECT_TRUE(em->isPlaying());  // the live ones run out
    em->Clear();
    EXPECT_FALSE(em->isPlaying());
}

TEST(ParticleEmitterTest, DrawItemsInterpolateOverLife) {
    EffectRuntime e;
    GameObject* parent = e.rt.CreateObject("Board");
    parent->SetLocalScale({2, 2, 1});
    GameObject* o = e.rt.CreateObject("Fx", parent);
    auto* em = o->AddComponent<ParticleEmitter>();
    em->burstCount = 1;
    em->startSpeed = {0, 0};
    em->lifetime = {1, 1};
    em->startSize = 1;
    em->endSize = 0;
    em->startColor = {1, 0, 0, 1};
    em->endColor = {0, 0, 1, 0};
    em->sprite = "Sprites/Particles/star";
    em->sortingOrder = 3;
    em->Simulate(0);
    // Half of the 1 s life: size 1 to 0 gives 0.5, and red with alpha 1 to blue with alpha 0 gives
    // (0.5, 0, 0.5, 0.5).
    em->Simulate(0.5f);
    std::vector<ParticleDrawItem> items;
    CollectParticleDrawItems(e.rt, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].size, 1.0f);  // half of 1, twice as big with the parent's scale
    EXPECT_EQ(items[0].color, Color(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(items[0].sprite, "Sprites/Particles/star");
    // The test never sets the layer, so this is the emitter's default.
    EXPECT_EQ(items[0].sortingLayer, "Effect");
    EXPECT_EQ(items[0].sortingOrder, 3);
    EXPECT_EQ(items[0].object, o);

    // World-space particles stay behind when the emitter moves; local ones go along.
    o->SetPosition({5, 0, 0});
    items.clear();
    em->AppendDrawItems(items);
    EXPECT_EQ(items.at(0).position, Vec3(0, 0, 0));
    em->worldSpace = false;
    // Gives a new particle born under the local setting, with the emitter at (5, 0, 0). It does
    // not move by itself, so the (6, 1, 0) expected below comes wholly from moving the object
    // afterwards.
    em->Restart();
    em->Simulate(0);
    o->SetPosition({6, 1, 0});
    items.clear();
    em->AppendDrawItems(items);
    EXPECT_EQ(items.at(0).position, Vec3(6, 1, 0));

    // The emitter still holds a live particle; being inactive is enough to keep it from being
    // drawn.
    o->SetActive(false);
    items.clear();
    CollectParticleDrawItems(e.rt, items);
    EXPECT_TRUE(items.empty());
}

TEST(ParticleEmitterTest, PrefabEntryReadsEveryField) {
    EffectRuntime e;
    GameObject* fx = e.rt.Instantiate("Effects/spark");
    ASSERT_NE(fx, nullptr);
    auto* em = fx->GetComponent<ParticleEmitter>();
    ASSERT_NE(em, nullptr);
    // Other tests count on these fixture values, above all the 12 particles and the lifetime of at
    // most 0.3 s. Whoever edits the prefab has to go through their frame counts and sizes too.
    EXPECT_EQ(em->burstCount, 12);
    EXPECT_EQ(em->rate, 0);
    EXPECT_EQ(em->duration, 0);
    EXPECT_FALSE(em->loop);
    EXPECT_EQ(em->maxParticles, 50);
    EXPECT_EQ(em->lifetime, (FloatRange{0.2f, 0.3f}));
    EXPECT_EQ(em->startSpeed, (FloatRange{2, 4}));
    EXPECT_EQ(em->direction, 90);
    EXPECT_EQ(em->spread, 120);
    EXPECT_FLOAT_EQ(em->radius, 0.1f);
    EXPECT_EQ(em->gravity, Vec2(0, -6));
    EXPECT_FLOAT_EQ(em->startSize, 0.3f);
    EXPECT_FLOAT_EQ(em->endSize, 0.1f);
    EXPECT_EQ(em->startColor, Color::Rgb(255, 128, 64, 255));
    EXPECT_EQ(em->endColor, Color(1, 0.5f, 0.25f, 0));
    EXPECT_EQ(em->rotationSpeed, (FloatRange{-90, 90}));
    EXPECT_TRUE(em->randomStartRotation);
    EXPECT_EQ(em->sprite, "Sprites/Particles/star");
    EXPECT_EQ(em->sortingLayer, "Effect");
    EXPECT_EQ(em->sortingOrder, 5);
    EXPECT_TRUE(em->playOnAwake);
    EXPECT_TRUE(em->worldSpace);
    EXPECT_TRUE(em->isPlaying());
}

TEST(ParticleEmitterTest, BadPrefabFieldsAreReportedAndDefaultsKept) {
    EffectRuntime e;
    LogCapture log;
    GameObject* fx = e.rt.Instantiate("Effects/broken_fields");
    ASSERT_NE(fx, nullptr);
    auto* em = fx->GetComponent<ParticleEmitter>();
    // A freshly built emitter supplies the expected values, so the test stays right when a default
    // changes.
    ParticleEmitter defaults;
    EXPECT_EQ(em->burstCount, defaults.burstCount);
    EXPECT_EQ(em->lifetime, defaults.lifetime);
    EXPECT_EQ(em->startColor, defaults.startColor);
    EXPECT_EQ(em->sprite, "");
    for (const char* field : {"\"burstCount\"", "\"lifetime\"", "\"startColor\"", "\"sprite\"", "\"volume\"",
                              "\"loop\"", "\"Sounds/none\""})
        EXPECT_TRUE(log.Contains(field)) << field;
    // One error for each of the seven names above and no more, so a bad field neither hides the
    // others nor is reported twice.
    EXPECT_EQ(log.Errors().size(), 7u);
}

// ---------------------------------------------------------------- pool

TEST(ParticlePoolTest, FinishedInstancesAreReusedRunningOnesAreNot) {
    EffectRuntime e;
    GameObject* first = e.pool().Spawn("Effects/spark", {1, 1, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "spark(Clone)");
    e.rt.StepFrame();
    GameObject* second = e.pool().Spawn("Effects/spark", {2, 2, 0});  // first still running
    EXPECT_NE(second, first);
    EXPECT_EQ(e.pool().InstanceCount("Effects/spark"), 2u);

    e.rt.StepFrames(30);                // half a second: longer than any lifetime
    EXPECT_FALSE(first->activeSelf());  // put away when its emitters finished
    EXPECT_FALSE(second->activeSelf());

    first->SetLocalScale({9, 9, 9});  // a caller's change does not carry over
    GameObject* again = e.pool().Spawn("Effects/spark", {3, -1, 0});
    EXPECT_EQ(again, first);
    EXPECT_EQ(e.pool().InstanceCount("Effects/spark"), 2u);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->position(), Vec3(3, -1, 0));
    // Spark's own scale: Spawn puts it back over the 9 set above.
    EXPECT_EQ(again->localScale(), Vec3(2, 2, 1));
    auto* em = again->GetComponent<ParticleEmitter>();
    EXPECT_TRUE(em->isPlaying());
    e.rt.StepFrame();
    ASSERT_EQ(em->particles().size(), 12u);
    // Spark scatters births within a radius and gives them speed, so the match is loose. It is
    // still far tighter than the 2.8 or so to the old place at (1, 1), where a burst born too
    // early would be.
    EXPECT_NEAR(Vec3::Distance(em->particles()[0].position, {3, -1, 0}), 0, 0.35);
}

TEST(ParticlePoolTest, FinishedButNotYetSweptInstanceIsReused) {
    EffectRuntime e;
    GameObject* fx = e.pool().Spawn("Effects/spark", {});
    auto* em = fx->GetComponent<ParticleEmitter>();
    // Stop and Clear finish the effect at once, and no frame runs afterwards, so the object has
    // not been put away yet. Spawn has to see for itself that the instance is done rather than
    // look only among those already put away.
    em->Stop();
    em->Clear();
    EXPECT_EQ(e.pool().Spawn("Effects/spark", {}), fx);
}

TEST(ParticlePoolTest, InstanceFinishesWhenAllItsEmittersHave) {
    EffectRuntime e;
    GameObject* fx = e.pool().Spawn("Effects/trail", {});
    // Root and child end at different times, so the pool must ask the emitters of the children
    // too. Judging by the root alone would cut off the smoke here. The 58 frames in all come to
    // about 0.97 s, past the child's end at 0.7 s.
    e.rt.StepFrames(18);  // 0.3 s: the root burst is gone, the child still emits
    EXPECT_TRUE(fx->GetComponent<ParticleEmitter>()->particles().empty());
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(fx->Find("Smoke")->GetComponent<ParticleEmitter>()->isEmitting());
    e.rt.StepFrames(40);  // its emission ends at 0.5 s, its last particles 0.2 s later
    EXPECT_FALSE(fx->activeSelf());
}

TEST(ParticlePoolTest, SpawnsUnderAParentAndForgetsDestroyedInstances) {
    EffectRuntime e;
    GameObject* board = e.rt.CreateObject("Board");
    board->SetPosition({10, 0, 0});
    GameObject* fx = e.pool().Spawn("Effects/spark", {11, 1, 0}, board);
    EXPECT_EQ(fx->parent(), board);
    // Spawn takes a world position even when a parent is given: under a board at x = 10, world
    // (11, 1, 0) becomes local (1, 1, 0).
    EXPECT_EQ(fx->position(), Vec3(11, 1, 0));
    EXPECT_EQ(fx->localPosition(), Vec3(1, 1, 0));

    // The effect goes down with its parent, behind the pool's back. The pool must drop it from its
    // list, or a later Spawn could hand out an object that no longer exists.
    e.rt.Destroy(board);
    e.rt.StepFrame();
    EXPECT_EQ(e.pool().InstanceCount("Effects/spark"), 0u);
    GameObject* fresh = e.pool().Spawn("Effects/spark", {0, 0, 0});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->parent(), nullptr);
    EXPECT_EQ(e.pool().InstanceCount("Effects/spark"), 1u);
}

TEST(ParticlePoolTest, AfterABurstOnlyAFewIdleInstancesStay) {
    EffectRuntime e;
    const size_t burst = ParticlePool::kIdleKept + 10;
    // No frame runs between the spawns, so no instance has finished and each call has to make a
    // new one.
    for (size_t k = 0; k < burst; ++k) e.pool().Spawn("Effects/spark", {});
    EXPECT_EQ(e.pool().InstanceCount("Effects/spark"), burst);
    const size_t objects = e.rt.ObjectCount();
    e.rt.StepFrames(30);  // every one finished, put away, the extra ones destroyed
    EXPECT_EQ(e.pool().InstanceCount("Effects/spark"), ParticlePool::kIdleKept);
    // The object count shows that the extra instances were really destroyed, not merely dropped
    // from the pool's list.
    EXPECT_LT(e.rt.ObjectCount(), objects);
    // The next burst as big takes the idle ones first, then makes the rest anew.
    for (size_t k = 0; k < burst; ++k) ASSERT_NE(e.pool().Spawn("Effects/spark", {}), nullptr);
    EXPECT_EQ(e.pool().InstanceCount("Effects/spark"), burst);
}

TEST(ParticlePoolTest, EffectsPutAwayByTheirCallerCountAmongTheIdleOnes) {
    EffectRuntime e;
    std::vector<GameObject*> burst;
    for (size_t k = 0; k < ParticlePool::kIdleKept + 5; ++k)
        burst.push_back(e.pool().Spawn("Effects/spark", {}));
    e.rt.StepFrame();  // still running: none is put away yet
    EXPECT_EQ(e.pool().InstanceCount("Effects/spark"), burst.size());
    // The particles are still alive here, so the instances become idle by being inactive, not by
    // finishing. If these did not count towards kIdleKept, effects hidden by their callers would
    // pile up.
    for (GameObject* fx : burst) fx->SetActive(false);
    e.rt.StepFrames(2);
    EXPECT_EQ(e.pool().InstanceCount("Effects/spark"), ParticlePool::kIdleKept);
}

TEST(ParticlePoolTest, MissingEffectLogsOnce) {
    EffectRuntime e;
    LogCapture log;
    EXPECT_EQ(e.pool().Spawn("Effects/none", {}), nullptr);
    EXPECT_EQ(e.pool().Spawn("Effects/none", {}), nullptr);
    // The whole list is compared, so the second failed Spawn must return null without adding
    // another error.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Effect prefab \"Effects/none\" not found"});
}

}  // namespace
}  // namespace st
