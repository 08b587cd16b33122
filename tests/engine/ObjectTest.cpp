#include <gtest/gtest.h>

#include <memory>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Singleton.h"

namespace st {
namespace {

// Records every lifecycle call with the object's name.
struct Recorder : MonoBehaviour {
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) {
        if (log) log->push_back(gameObject()->name + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

TEST(ObjectTest, LifecycleOrderOverFrames) {
    std::vector<std::string> log;  // outlives the runtime, which reports OnDestroy at teardown
    Runtime rt;
    GameObject* o = rt.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;  // set after Awake/OnEnable, as a field would be
    log.clear();
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"A:Start", "A:Update", "A:LateUpdate", "A:Update", "A:LateUpdate"}));
    log.clear();
    o->SetActive(false);
    rt.StepFrame();
    o->SetActive(true);
    rt.Destroy(o);
    EXPECT_TRUE(o->IsPendingDestroy());
    rt.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"A:OnDisable", "A:OnEnable", "A:Update", "A:LateUpdate",
                                             "A:OnDisable", "A:OnDestroy"}));
}

// Only Start, no per-frame calls: the frame loop stops visiting it.
struct StartOnly : MonoBehaviour {
    int starts = 0;
    void Start() override { ++starts; }
};

// Adds a recorder to another object during its Update, and destroys one.
struct Spawner : MonoBehaviour {
    std::vector<std::string>* log = nullptr;
    GameObject* victim = nullptr;
    void Update() override {
        if (!log) return;
        GameObject* late = runtime().CreateObject("Late");
        late->AddComponent<Recorder>()->log = log;
        if (victim) runtime().Destroy(victim);
        log = nullptr;
    }
};

TEST(ObjectTest, FramePhasesVisitOnlyTheBehavioursThatTakePart) {
    std::vector<std::string> log;
    Runtime rt;
    auto* idle = rt.CreateObject("Idle")->AddComponent<StartOnly>();
    GameObject* victim = rt.CreateObject("Victim");
    victim->AddComponent<Recorder>()->log = &log;
    auto* spawner = rt.CreateObject("Spawner")->AddComponent<Spawner>();
    rt.StepSeconds(0.05);  // Start, then fixed steps from the next frame on
    rt.StepSeconds(0.05);
    // Every behaviour is visited once in a phase; those whose call there is the
    // empty one leave it: the idle one all three phases, the spawner two.
    EXPECT_EQ(idle->starts, 1);
    EXPECT_EQ(rt.PhaseListSize(0), 0u);
    spawner->log = &log;
    spawner->victim = victim;
    log.clear();
    rt.StepFrame();
    // The victim still runs in the frame it is destroyed in; the recorder added
    // during the update pass starts on the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"Victim:Update", "Victim:LateUpdate", "Victim:OnDisable",
                                             "Victim:OnDestroy"}));
    log.clear();
    rt.StepFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"Late:Start", "Late:Update", "Late:LateUpdate"}));
    EXPECT_EQ(idle->starts, 1);
    // Update: the spawner and the late recorder; LateUpdate: the late recorder.
    EXPECT_EQ(rt.PhaseListSize(1), 2u);
    EXPECT_EQ(rt.PhaseListSize(2), 1u);
}

// Works only while `busy`; otherwise pauses its frame calls. While busy, the next
// frame matters.
struct Sleeper : MonoBehaviour {
    bool busy = false;
    int updates = 0;
    void Update() override {
        if (!busy) {
            PauseFrameCalls(true);
            return;
        }
        ++updates;
    }
    bool NextFrameMatters() const override { return true; }
};

// Wakes its sleeper from its own Update, earlier in the pass.
struct Waker : MonoBehaviour {
    Sleeper* sleeper = nullptr;
    void Update() override {
        if (!sleeper) return;
        sleeper->busy = true;
        sleeper->PauseFrameCalls(false);
        sleeper = nullptr;
    }
    bool NextFrameMatters() const override { return false; }
};

TEST(ObjectTest, PausedBehavioursAndLearntEmptyPhasesCostTheFrameNothing) {
    Runtime rt;
    rt.CreateObject("First")->AddComponent<StartOnly>();
    rt.StepSeconds(0.05);
    rt.StepSeconds(0.05);
    // The type's empty fixed and late calls are known: a later one joins only the
    // update pass, to start there, and leaves it after its first empty call.
    auto* second = rt.CreateObject("Second")->AddComponent<StartOnly>();
    EXPECT_EQ(rt.PhaseListSize(0), 0u);
    EXPECT_EQ(rt.PhaseListSize(1), 1u);
    EXPECT_EQ(rt.PhaseListSize(2), 0u);
    rt.StepFrame();
    EXPECT_EQ(second->starts, 1);
    EXPECT_EQ(rt.PhaseListSize(1), 0u);

    auto* waker = rt.CreateObject("Waker")->AddComponent<Waker>();
    auto* sleeper = rt.CreateObject("Sleeper")->AddComponent<Sleeper>();
    rt.StepFrame();  // both start; the sleeper pauses
    const Ticks now = rt.time().now;
    EXPECT_GT(rt.NextChangeTime(), now + 1) << "a paused behaviour holds no frame";
    rt.StepFrames(3);
    EXPECT_EQ(sleeper->updates, 0);
    // Woken earlier in the same pass, it runs in that frame, and holds the next.
    waker->sleeper = sleeper;
    rt.StepFrame();
    EXPECT_EQ(sleeper->updates, 1);
    EXPECT_EQ(rt.NextChangeTime(), rt.time().now + 1);
    // Paused while inactive, it stays paused when active again.
    sleeper->busy = false;
    rt.StepFrame();
    sleeper->gameObject()->SetActive(false);
    sleeper->gameObject()->SetActive(true);
    sleeper->busy = true;
    rt.StepFrames(2);
    EXPECT_EQ(sleeper->updates, 1);
}

TEST(ObjectTest, InactiveObjectAwakesOnFirstActivation) {
    std::vector<std::string> log;  // outlives the runtime, which reports OnDestroy at teardown
    Runtime rt;
    GameObject* parent = rt.CreateObject("P");
    parent->SetActive(false);
    GameObject* child = rt.CreateObject("C", parent);
    // A component added under an inactive parent waits for activation.
    auto* r = child->AddComponent<Recorder>();
    r->log = &log;
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"C:Awake", "C:OnEnable"}));
}

TEST(ObjectTest, FindByNameAndPath) {
    Runtime rt;
    GameObject* canvas = rt.CreateObject("Canvas");
    GameObject* popup = rt.CreateObject("WinPopup(Clone)", canvas);
    GameObject* hidden = rt.CreateObject("Hidden", canvas);
    hidden->SetActive(false);
    EXPECT_EQ(rt.Find("Canvas/WinPopup(Clone)"), popup);
    EXPECT_EQ(rt.Find("/Canvas/WinPopup(Clone)"), popup);
    EXPECT_EQ(rt.Find("WinPopup(Clone)"), popup);
    EXPECT_EQ(rt.Find("Canvas/Missing"), nullptr);
    EXPECT_EQ(rt.Find("Hidden"), nullptr);      // inactive objects are not found by name
    EXPECT_EQ(canvas->Find("Hidden"), hidden);  // but a child path finds them
    EXPECT_EQ(popup->Path(), "Canvas/WinPopup(Clone)");
}

TEST(ObjectTest, TransformsComposeAndReparentKeepsWorldPosition) {
    Runtime rt;
    GameObject* board = rt.CreateObject("Board");
    board->SetLocalPosition({1, 2, 0});
    board->SetLocalScale({2, 2, 1});
    GameObject* piece = rt.CreateObject("Item", board);
    piece->SetLocalPosition({0.5f, -0.5f, 0});
    EXPECT_EQ(piece->position(), (Vec3{2, 1, 0}));
    board->SetLocalRotation(90);
    Vec3 p = piece->position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5);
    EXPECT_NEAR(p.y, 3.0f, 1e-5);

    GameObject* other = rt.CreateObject("Other");
    other->SetLocalPosition({-3, 0, 0});
    piece->SetParent(other);
    Vec3 q = piece->position();
    EXPECT_NEAR(q.x, 2.0f, 1e-5);
    EXPECT_NEAR(q.y, 3.0f, 1e-5);
    EXPECT_EQ(piece->parent(), other);
    EXPECT_EQ(board->childCount(), 0u);
    piece->SetParent(nullptr);
    EXPECT_EQ(piece->parent(), nullptr);
}

TEST(ObjectTest, SiblingOrder) {
    Runtime rt;
    GameObject* p = rt.CreateObject("P");
    GameObject* a = rt.CreateObject("a", p);
    GameObject* b = rt.CreateObject("b", p);
    GameObject* c = rt.CreateObject("c", p);
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(p->GetChild(2), a);
    c->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 2);
}

TEST(ObjectTest, RefsGoNoneAfterDeferredDestroy) {
    Runtime rt;
    GameObject* o = rt.CreateObject("Item");
    GameObject* child = rt.CreateObject("Child", o);
    auto* r = o->AddComponent<Recorder>();
    Ref<GameObject> ref(o);
    Ref<GameObject> childRef(child);
    Ref<Recorder> compRef(r);
    rt.Destroy(o);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    rt.StepFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(rt.Find("Item"), nullptr);
}

// Counts the frames its sequence has run.
struct Ticker : MonoBehaviour {
    int frames = 0;
    Coroutine Count() {
        for (;;) {
            ++frames;
            co_await NextFrame();
        }
    }
};

TEST(ObjectTest, ARecycledObjectLeavesPlayAsADestroyedOneAndIsKept) {
    std::vector<std::string> log;
    Runtime rt;
    GameObject* o = rt.CreateObject("Piece");
    GameObject* child = rt.CreateObject("Child", o);
    o->AddComponent<Recorder>()->log = &log;
    auto* ticker = o->AddComponent<Ticker>();
    ticker->StartCoroutine(ticker->Count());
    rt.tweens().MoveTo(o, {5, 0, 0}, {.time = 1.0f});
    Ref<GameObject> ref(o), childRef(child);
    Ref<Ticker> tickerRef(ticker);
    std::vector<GameObject*> kept;
    rt.StepFrame();
    log.clear();

    rt.Recycle(o, [&](GameObject& gone) { kept.push_back(&gone); });
    EXPECT_TRUE(o->IsPendingDestroy());
    EXPECT_TRUE(ref);  // still there until the end of the frame
    rt.StepFrame();
    EXPECT_FALSE(ref);  // every handle reads none, as after Destroy
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(tickerRef);
    ASSERT_EQ(kept, std::vector<GameObject*>{o});
    EXPECT_FALSE(o->IsPendingDestroy());
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"Piece:Update", "Piece:LateUpdate", "Piece:OnDisable"}));

    // Its sequence and tween ended with the old handles; it comes back live.
    const int frames = ticker->frames;
    const Vec3 at = o->position();
    o->SetActive(true);
    rt.StepFrames(3);
    EXPECT_EQ(ticker->frames, frames);
    EXPECT_EQ(o->position(), at);
    EXPECT_TRUE(Ref<GameObject>(o));
    EXPECT_EQ(log.back(), "Piece:LateUpdate");

    // Taken with its parent, it is not kept.
    GameObject* parent = rt.CreateObject("Node");
    GameObject* piece = rt.CreateObject("Piece", parent);
    rt.Recycle(piece, [&](GameObject& gone) { kept.push_back(&gone); });
    rt.Destroy(parent);
    rt.StepFrame();
    EXPECT_EQ(kept.size(), 1u);
}

TEST(ObjectTest, DestroyAfterDelay) {
    Runtime rt;
    Ref<GameObject> ref(rt.CreateObject("Beam"));
    rt.Destroy(ref.get(), 1.0f);
    int frames = 0;
    while (ref && frames < 200) {
        rt.StepFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 60);
}

TEST(ObjectTest, DestroyComponentOnly) {
    std::vector<std::string> log;  // outlives the runtime, which reports OnDestroy at teardown
    Runtime rt;
    GameObject* o = rt.CreateObject("O");
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    rt.Destroy(r);
    rt.StepFrame();
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"O:OnDisable", "O:OnDestroy"}));
}

struct Manager : MonoBehaviour {
    static inline InstanceSlot<Manager> instance;
    void Awake() override { ClaimInstance(instance, this); }
    void OnDestroy() override { ReleaseInstance(instance, this); }
};

TEST(ObjectTest, ScenesAndSurvivingManagers) {
    Runtime rt;
    int builds = 0;
    rt.RegisterScene("Map", [&](Runtime& r) {
        ++builds;
        r.CreateObject("MapThing");
        r.CreateObject("Managers")->AddComponent<Manager>();
    });
    rt.RegisterScene("Play", [&](Runtime& r) { r.CreateObject("Board"); });
    rt.LoadScene("Map");  // before the first frame: at once
    EXPECT_EQ(rt.activeSceneName(), "Map");
    Manager* first = Manager::instance;
    ASSERT_NE(first, nullptr);

    rt.StepFrame();
    rt.LoadScene("Play");
    EXPECT_EQ(rt.activeSceneName(), "Map");  // once frames run, loads at the end of the frame
    rt.StepFrame();
    EXPECT_EQ(rt.activeSceneName(), "Play");
    EXPECT_EQ(rt.Find("MapThing"), nullptr);
    EXPECT_NE(rt.Find("Board"), nullptr);
    EXPECT_EQ(Manager::instance, first);

    rt.LoadScene("Map");
    rt.StepFrame();
    rt.StepFrame();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Manager::instance, first);  // the duplicate removed itself
    int managers = 0;
    for (GameObject* o : rt.RootObjects())
        if (o->name == "Managers") ++managers;
    EXPECT_EQ(managers, 1);

    LogCapture capture;
    rt.LoadScene("Nowhere");
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(ObjectTest, EachRuntimeHasItsOwnManagers) {
    auto first = std::make_unique<Runtime>();
    first->CreateObject("Managers")->AddComponent<Manager>();
    Manager* ofFirst = Manager::instance;
    ASSERT_NE(ofFirst, nullptr);
    {
        // A second runtime on the same thread claims its own slot, not the first's.
        Runtime second;
        EXPECT_EQ(Manager::instance, nullptr);
        second.CreateObject("Managers")->AddComponent<Manager>();
        Manager* ofSecond = Manager::instance;
        ASSERT_NE(ofSecond, nullptr);
        EXPECT_NE(ofSecond, ofFirst);
        EXPECT_EQ(&ofSecond->runtime(), &second);
        // Stepping a runtime makes its managers the ones reached.
        first->StepFrame();
        EXPECT_EQ(Manager::instance, ofFirst);
        second.StepFrame();
        EXPECT_EQ(Manager::instance, ofSecond);
    }
    // The newest runtime alive is current again once the second has gone.
    EXPECT_EQ(Manager::instance, ofFirst);
    first.reset();
    EXPECT_EQ(Runtime::Current(), nullptr);
    EXPECT_EQ(Manager::instance, nullptr);
}

struct Tagged : Component {
    std::string label;
    bool awokeWithSibling = false;
    void Awake() override { awokeWithSibling = gameObject()->childCount() == 1; }
};

TEST(ObjectTest, InstantiateNamesCloneAndAwakesAfterTreeIsBuilt) {
    Runtime rt;
    rt.resources().components().Register("Tagged", [](GameObject& o, const nlohmann::json& j) {
        auto* t = o.AddComponent<Tagged>();
        t->label = j.value("label", "");
        return t;
    });
    Prefab prefab{"Prefabs/Test/thing",
                  nlohmann::json::parse(R"({"name":"thing","position":[1,2,0],"scale":[2,2,1],
                    "components":[{"type":"Tagged","label":"hello"},{"type":"Nope"}],
                    "children":[{"name":"Glow","active":false}]})")};
    LogCapture capture;
    GameObject* o = rt.Instantiate(prefab);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, "thing(Clone)");
    EXPECT_EQ(o->localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(o->GetComponent<Tagged>()->label, "hello");
    EXPECT_TRUE(o->GetComponent<Tagged>()->awokeWithSibling);
    ASSERT_NE(o->Find("Glow"), nullptr);
    EXPECT_FALSE(o->Find("Glow")->activeSelf());
    EXPECT_EQ(capture.Errors().size(), 1u);  // the unknown component, named
    EXPECT_TRUE(capture.Contains("Nope"));
    EXPECT_EQ(rt.Instantiate("Prefabs/Does/Not/Exist"), nullptr);
}

// Prefabs live in a folder a player can edit: members of the wrong kind (found
// by the prefab fuzzer) cost the component they belong to, never the game.
TEST(ObjectTest, APrefabWithMembersOfTheWrongKindStillBuilds) {
    Runtime rt;
    rt.resources().components().Register("Tagged", [](GameObject& o, const nlohmann::json& j) {
        auto* t = o.AddComponent<Tagged>();
        t->label = j.value("label", "");  // throws on a label that is no text
        return t;
    });
    Prefab prefab{"Prefabs/Test/odd", nlohmann::json::parse(R"({"name":5,
        "components":[{"type":7},{"type":"Tagged","label":3}],
        "children":[{"name":["Glow"]},{"name":"Ok"}]})")};
    LogCapture capture;
    GameObject* o = rt.Instantiate(prefab);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name, "odd(Clone)");
    ASSERT_EQ(capture.Errors().size(), 2u);
    EXPECT_TRUE(capture.Contains("Unknown component \"\" in prefab Prefabs/Test/odd"));
    EXPECT_TRUE(capture.Contains("Broken component \"Tagged\" in prefab Prefabs/Test/odd"));
    EXPECT_NE(o->Find("GameObject"), nullptr);
    EXPECT_NE(o->Find("Ok"), nullptr);
}

}  // namespace
}  // namespace st
