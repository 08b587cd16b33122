// The play scene's top bar and target panel, built by the real scene: set-up
// from the level, score count-up, bar bands and star greetings, moves, the
// target slots, the flight destinations and the layout on phone screens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Particles.h"
#include "engine/RenderComponents.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/Configure.h"
#include "game/core/CoreComponents.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelLoader.h"
#include "game/progress/GameData.h"
#include "game/scenes/PlayScene.h"
#include "game/ui/play/FollowElement.h"
#include "game/ui/play/PlayBoardView.h"
#include "game/ui/play/TextGradient.h"
#include "game/ui/play/UITarget.h"
#include "game/ui/play/UITop.h"
#include "platform/draw/Screenshot.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/support/TempDir.h"

namespace st::test {
namespace {

// Builds the real play scene for one level on a headless runtime, then checks what the top bar,
// target panel and flight destinations show. PlayWorld sets up the runtime, the level and the
// scene; the tests either call the bar and panel methods directly or drag a cookie and let the
// board drive them, then step frames and compare labels, sprites and positions. Time moves only
// when a test steps frames, so waits are exact frame counts. The board, level and settings are
// reached through static instances, so the tests keep one world alive at a time.
constexpr const char* kGreyStar = "Sprites/TopBar/star_grey";
constexpr const char* kGoldStar = "Sprites/TopBar/star_gold";

// The play scene of one shipped level on a headless runtime.
class PlayWorld {
  public:
    // The order matters: components are registered first, then the level and settings objects are
    // created and filled in, and only then is the scene loaded. The scene takes its level and
    // begin booster from those objects, so changing them after LoadScene would be too late for the
    // set-up values tested here.
    explicit PlayWorld(int level, int width = 720, int height = 1280, bool beginFiveMoves = false) {
        RuntimeOptions options;
        options.seed = 77;
        options.screenWidth = width;
        options.screenHeight = height;
        options.resourceRoots = {std::string(SUGARTIDE_ASSETS_DIR) + "/Resources",
                                 std::string(SUGARTIDE_GENERATED_DIR) + "/Resources"};
        rt_ = std::make_unique<Runtime>(options);
        RegisterRenderComponents(rt_->resources().components());
        RegisterCoreComponents(rt_->resources().components());
        RegisterParticleComponents(rt_->resources().components());
        host_ = std::make_unique<HeadlessHost>(*rt_);
        audio_ = &InstallHeadlessAudio(*rt_);
        rt_->CreateObject("LevelLoader")->AddComponent<LevelLoader>();
        // AddComponent on the line above is what makes the static instance usable, so the level is
        // written straight after it.
        LevelLoader::instance->level = level;
        rt_->CreateObject("Configure")->AddComponent<Configure>();
        Configure::instance->beginFiveMoves = beginFiveMoves;
        if (beginFiveMoves) {
            // The begin booster is paid from the stock: one in the player's store.
            dataDir_ = std::make_unique<TempDir>("topbar");
            GameObject* data = rt_->CreateObject("GameData");
            // The object stays inactive while the component is added, so the temporary folder is
            // set before the store becomes active. The frame stepped afterwards lets the store
            // load before the play scene needs it.
            data->SetActive(false);
            data->AddComponent<GameData>()->SetDataDirectory(dataDir_->path());
            data->SetActive(true);
            rt_->StepFrame();
        }
        rt_->RegisterScene("Play", BuildPlayScene);
        rt_->LoadScene("Play");
        // The scene starts on the first frame; the canvas is laid out at its end.
        rt_->StepFrames(2);
    }

    Runtime& rt() { return *rt_; }
    HeadlessHost& host() { return *host_; }
    // Declared ahead of the runtime so that it is destroyed after it: members go in reverse order,
    // and the folder must outlast the data store that uses it. It stays null unless the begin
    // booster is asked for.
    std::unique_ptr<TempDir> dataDir_;
    // Valid only once the scene has built its board, which the constructor's two frames take care
    // of. The view, bar and panel accessors below all go through this one.
    Board& board() { return *Board::Instance; }
    PlayBoardView& view() { return *PlayBoardView::Of(board()); }
    UITop& top() { return *view().top; }
    UITarget& panel() { return *view().panel; }
    int Played(const std::string& clip) const { return int(audio_->CountOf(clip)); }
    // Converts seconds to frames at 60 per second. Adding 0.5 rounds to the nearest frame, so 0.7
    // s gives 42 frames even if the product lands just under 42.
    void Seconds(double s) { rt_->StepFrames(int(s * 60 + 0.5)); }

    // Screen rectangle (pixels, y down) of an interface element.
    Rect ScreenRect(GameObject* element) {
        const auto corners = RectTransform::Of(element)->GetWorldCorners();
        const Camera& camera = *rt_->mainCamera();
        const Vec2 a = camera.WorldToScreenPoint(corners[0]);  // bottom left
        const Vec2 b = camera.WorldToScreenPoint(corners[2]);  // top right
        // World y grows upwards and screen y downwards, so the top right corner has the smaller
        // screen y. Taking the minimum and the absolute difference gives a top left origin and a
        // positive size.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }

    // Writes a picture when TOPBAR_SCREENSHOTS names a folder.
    void Picture(const std::string& name) {
        // Without the variable this does nothing, so ordinary runs write no pictures. When it is
        // set, a failed save fails the calling test and prints the error.
        const char* dir = std::getenv("TOPBAR_SCREENSHOTS");
        if (!dir) return;
        std::string error;
        EXPECT_TRUE(SaveScreenshot(*rt_, std::string(dir) + "/" + name + ".png", &error)) << error;
    }

  private:
    // The host is built on a reference to this runtime and is declared after it, so it is
    // destroyed first.
    std::unique_ptr<Runtime> rt_;
    std::unique_ptr<HeadlessHost> host_;
    // Not owned here: it points at the object InstallHeadlessAudio returned by reference, and
    // serves only to count played clips.
    HeadlessAudio* audio_ = nullptr;
};

std::string SpritePath(const Image* image) {
    // A missing image or sprite becomes a readable word, so a comparison fails with a clear
    // message instead of crashing on a null pointer.
    return image && image->sprite ? image->sprite->path : "(none)";
}
bool Shown(const Graphic* g) {
    // Asks about the whole hierarchy, so an element that is itself active but sits under a hidden
    // parent counts as not shown.
    return g && g->gameObject()->activeInHierarchy();
}

// --- set-up ---

TEST(TopBar, SetsUpFromTheLevel) {
    // Levels 5 and 12 differ in moves, cake and star scores. The second row repeats level 5 with
    // the begin booster, which must raise 20 moves to 25 and change nothing else.
    struct Case {
        int level;
        bool beginFiveMoves;
        std::string levelText, moves, cake;
        int star1, star2, star3;
    } cases[] = {
        {5, false, "Level 5", "20", "Sprites/Cakes/cake_5_1", 1000, 4000, 8000},
        {5, true, "Level 5", "25", "Sprites/Cakes/cake_5_1", 1000, 4000, 8000},
        {12, false, "Level 12", "23", "Sprites/Cakes/cake_2_1", 2700, 10600, 14550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.beginFiveMoves ? " with five moves more" : ""));
        PlayWorld w(c.level, 720, 1280, c.beginFiveMoves);
        UITop& top = w.top();
        EXPECT_EQ(top.levelText->text, c.levelText);
        EXPECT_EQ(top.scoreText->text, "0");
        EXPECT_EQ(top.movesText->text, c.moves);
        // The label and the counter behind it are separate values, so both are compared with the
        // same expected number.
        EXPECT_EQ(std::to_string(top.moves), c.moves);
        EXPECT_EQ(top.star1, c.star1);
        EXPECT_EQ(top.star2, c.star2);
        EXPECT_EQ(top.star3, c.star3);
        EXPECT_EQ(top.progess->fillAmount, 0);
        EXPECT_EQ(SpritePath(top.cake.get()), c.cake);
        for (const Image* star : {top.progressStar1.get(), top.progressStar2.get(), top.progressStar3.get()})
            EXPECT_EQ(SpritePath(star), kGreyStar);
    }
}

// --- the bar and the stars (level 5: stars at 1000, 4000, 8000) ---

TEST(TopBar, BarBandsGreetOnlyTheReachedStar) {
    // The first star sits at 0.3 of the bar, the second at 0.6 and the third at 1, with the fill
    // linear in between. A score of 2500 is halfway from 1000 to 4000, so it gives 0.3 + 0.3 * 0.5
    // = 0.45; 5000 is a quarter of the way from 4000 to 8000, so it gives 0.6 + 0.1 = 0.7.
    struct Case {
        std::vector<int> scores;  // one UpdateProgressBar each, a second apart
        float fill;
        bool greeted[3];
        int cakeStage;
    } cases[] = {
        {{0}, 0.0f, {false, false, false}, 1},
        {{500}, 0.15f, {false, false, false}, 1},
        {{1000}, 0.3f, {true, false, false}, 2},  // exactly the first star
        {{2500}, 0.45f, {true, false, false}, 2},
        {{4000}, 0.6f, {false, true, false}, 3},  // jumps over the first band
        {{8500}, 1.0f, {false, false, true}, 4},  // from nothing to past the third
        {{1000, 5000}, 0.6f + 0.4f * 1000 / 4000, {true, true, false}, 3},
        {{8000, 1000}, 0.3f, {true, false, true}, 2},  // a lower band later still greets its own star
    };
    for (const Case& c : cases) {
        std::string what = "scores";
        for (int s : c.scores) {
            what += ' ';
            what += std::to_string(s);
        }
        SCOPED_TRACE(what);
        PlayWorld w(5);
        UITop& top = w.top();
        for (int score : c.scores) {
            top.UpdateProgressBar(score);
            // A full second lets the bar finish moving and the star turn gold before the next
            // score or the checks.
            w.Seconds(1);
        }
        // The first value is the bar's own target and the second is what the image draws; they
        // agree only once the movement has ended.
        EXPECT_FLOAT_EQ(top.progress, c.fill);
        EXPECT_FLOAT_EQ(top.progess->fillAmount, c.fill);
        const bool flags[3] = {top.greeting1, top.greeting2, top.greeting3};
        const Image* marks[3] = {top.progressStar1.get(), top.progressStar2.get(), top.progressStar3.get()};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(flags[k], c.greeted[k]) << "star " << k + 1;
            EXPECT_EQ(SpritePath(marks[k]), c.greeted[k] ? kGoldStar : kGreyStar) << "star " << k + 1;
        }
        // The cake follows the latest score, not the best one: after 8000 and then 1000 it is back
        // at stage 2, while the third star stays gold.
        EXPECT_EQ(top.cakeStage(), c.cakeStage);
        EXPECT_EQ(SpritePath(top.cake.get()), "Sprites/Cakes/cake_5_" + std::to_string(c.cakeStage));
    }
}

// Follows one greeting over time: the punch, burst and sound come within three frames, while the
// gold star comes later.
TEST(TopBar, GreetingPunchesTheCakeAndTurnsTheStarGoldAfterTheBarTime) {
    PlayWorld w(5);
    UITop& top = w.top();
    GameObject* cake = top.cake->gameObject();
    // Sounds are compared with a count taken beforehand, so clips played during set-up do not
    // matter.
    const int soundsBefore = w.Played("Sounds/star1");
    top.UpdateProgressBar(1000);
    w.rt().StepFrames(3);
    EXPECT_TRUE(w.rt().tweens().HasTweens(cake));
    EXPECT_NE(cake->localScale().x, 1.0f);
    // The star effect bursts at the cake, with its sound.
    bool bursting = false;
    std::vector<ParticleEmitter*> emitters;
    top.chestBoxEffect->GetComponentsInChildren(emitters);
    // The effect may hold several emitters, and one of them with live particles is enough.
    for (const ParticleEmitter* e : emitters) bursting = bursting || !e->particles().empty();
    EXPECT_TRUE(bursting);
    EXPECT_EQ(w.Played("Sounds/star1"), soundsBefore + 1);

    // With the three frames above this makes 21 frames, or 0.35 s, and the star must still be
    // grey. The next 18 frames bring it to 0.65 s, by when it must be gold.
    w.Seconds(0.3);  // still within the bar time
    EXPECT_EQ(SpritePath(top.progressStar1.get()), kGreyStar);
    w.Seconds(0.3);
    EXPECT_EQ(SpritePath(top.progressStar1.get()), kGoldStar);
    // A second punch (the next star) starts from the cake's own scale, and both settle there.
    top.UpdateProgressBar(900);
    w.Seconds(0.2);
    top.UpdateProgressBar(1500);
    w.Seconds(2.5);
    // Compared exactly: a punch that ended slightly off would leave the cake a little larger or
    // smaller each time.
    EXPECT_EQ(cake->localScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(w.rt().tweens().HasTweens(cake));
}

// --- score count-up ---

TEST(TopBar, ScoreCountsUpToTheExactScore) {
    PlayWorld w(5);
    UITop& top = w.top();
    top.UpdateScoreAmount(1234);
    std::vector<int> shown;
    for (int frame = 0; frame < 40; ++frame) {
        // The label is read before the frame is stepped, so shown[0] is the text right after the
        // call and shown[5] is the text five frames later.
        shown.push_back(std::stoi(top.scoreText->text));
        w.rt().StepFrame();
    }
    EXPECT_EQ(top.scoreText->text, "1234");
    // This is where the next count-up begins, so it has to end on the exact score and not on a
    // rounded step.
    EXPECT_EQ(top.start, 1234);
    for (size_t k = 1; k < shown.size(); ++k) EXPECT_LE(shown[k - 1], shown[k]) << "frame " << k;
    EXPECT_LT(shown[5], 1234);  // it counts, it does not jump

    // Overlapping count-ups: each reads `start` anew, the last one settles the number.
    top.UpdateScoreAmount(1300);
    // Five frames leave the first count-up unfinished, so the next call overlaps with it.
    w.rt().StepFrames(5);
    top.UpdateScoreAmount(1450);
    for (int frame = 0; frame < 40; ++frame) {
        const int now = std::stoi(top.scoreText->text);
        // Two count-ups now write the same label. The shown number may come from either, but must
        // stay between the old score and the newest one.
        EXPECT_GE(now, 1234);
        EXPECT_LE(now, 1450);
        w.rt().StepFrame();
    }
    EXPECT_EQ(top.scoreText->text, "1450");
    EXPECT_EQ(top.start, 1450);
}

// --- moves ---

TEST(TopBar, MovesTurnRedAndWarnOnlyOnPlayerMovesBelowSix) {
    const Color red = UITop::kLessMovesColor;
    // The flag passed to DecreaseMoves separates a player's swap from a pre-win step. Both take
    // one move and stop at 0, but only the swap warns, and only when 5 or fewer moves remain: 7
    // becomes 6 and stays quiet, 6 becomes 5 and warns.
    struct Case {
        int moves;
        bool effect;
        std::string shown;
        bool warned;
    } cases[] = {
        {6, false, "5", true},  // a player swap from 6 to 5
        {6, true, "5", false},  // the pre-win step: ring, no warning
        {7, false, "6", false}, {1, false, "0", true},
        {0, false, "0", true},  // nothing left to take, still red
        {0, true, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.moves) + (c.effect ? " pre-win" : " swap"));
        PlayWorld w(5);
        UITop& top = w.top();
        auto* gradient = top.movesText->GetComponent<TextGradient>();
        ASSERT_NE(gradient, nullptr);
        const Color first = gradient->firstColor, second = gradient->secondColor;
        const int warnings = w.Played("Sounds/lessMoves");
        // The baseline lets the check below ask for exactly one new ring on a pre-win step, even
        // with 0 moves left, and none on a swap.
        const size_t rings = ParticlePool::Get(w.rt()).InstanceCount(Configure::RingExplosion());
        // The counter and label are set by hand to reach each case without playing the level down
        // from its 20 moves.
        top.moves = c.moves;
        top.movesText->text = std::to_string(c.moves);
        top.DecreaseMoves(c.effect);
        w.rt().StepFrame();
        EXPECT_EQ(top.movesText->text, c.shown);
        EXPECT_EQ(gradient->firstColor, c.warned ? red : first);
        EXPECT_EQ(gradient->secondColor, c.warned ? red : second);
        // Besides the gradient, the text's plain colour is checked: it equals the gradient's first
        // colour whether or not the warning was given.
        EXPECT_EQ(top.movesText->color, c.warned ? red : first);
        EXPECT_EQ(w.Played("Sounds/lessMoves"), warnings + (c.warned ? 1 : 0));
        EXPECT_EQ(ParticlePool::Get(w.rt()).InstanceCount(Configure::RingExplosion()),
                  rings + (c.effect ? 1 : 0));
    }
}

TEST(TopBar, ExtraMovesRingAtTheMovesAndKeepTheRed) {
    PlayWorld w(5);
    UITop& top = w.top();
    top.moves = 3;
    top.DecreaseMoves(false);
    top.Set5Moves(5);
    // The swap takes 3 down to 2, and the five extra moves make 7.
    EXPECT_EQ(top.moves, 7);
    EXPECT_EQ(top.movesText->text, "7");
    // The red is kept although 7 is above the warning limit.
    EXPECT_EQ(top.movesText->GetComponent<TextGradient>()->firstColor, UITop::kLessMovesColor);
    w.rt().StepFrame();
    // The swap above makes no ring, so the single one counted here comes from the extra moves.
    ASSERT_EQ(ParticlePool::Get(w.rt()).InstanceCount(Configure::RingExplosion()), 1u);
    GameObject* ring = nullptr;
    for (GameObject* root : w.rt().RootObjects())
        if (root->name.rfind("Moves Ring", 0) == 0) ring = root;
    ASSERT_NE(ring, nullptr);
    // Corners 0 and 2 are diagonally opposite, so their average is the centre of the label,
    // whatever its pivot.
    const auto corners = RectTransform::Of(top.movesText->gameObject())->GetWorldCorners();
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    EXPECT_NEAR(ring->position().x, centre.x, 1e-4);
    EXPECT_NEAR(ring->position().y, centre.y, 1e-4);
}

// --- the target panel ---

TEST(TargetPanel, ShowsTheLevelsTargetsWithTheirIcons) {
    // The defaults let a hidden slot be written as {false}. Its other fields are not compared,
    // because the loop moves on after checking that it is hidden.
    struct Slot {
        bool shown = false;
        std::string icon = {}, amount = {};
        float scale = 0;
    };
    // Two targets use the shifted icon position, while three or four use the ordinary one. The
    // scale is 1 except for the waffle and cage icons, which are drawn at 0.75.
    struct Case {
        int level;
        int count;
        bool shifted;
        Slot slots[4];
    } cases[] = {
        {5,
         2,
         true,
         {{true, "Sprites/Cookies/rainbow", "1", 1},
          {true, "Sprites/Cookies/red", "15", 1},
          {false},
          {false}}},
        {12,
         3,
         false,
         {{true, "Sprites/Items/collectible_12", "2", 1},
          {true, "Sprites/Items/collectible_3", "2", 1},
          {true, "Sprites/Cookies/yellow", "16", 1},
          {false}}},  // slot 4 is a SCORE slot
        {15,
         4,
         false,
         {{true, "Sprites/Items/collectible_20", "2", 1},
          {true, "Sprites/Items/waffle_1", "15", 0.75f},
          {true, "Sprites/Items/rock_candy_generic", "4", 1},
          {true, "Sprites/Items/cage_1", "4", 0.75f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PlayWorld w(c.level);
        UITarget& panel = w.panel();
        EXPECT_EQ(UITarget::Instance, &panel);
        EXPECT_EQ(panel.targetCount, c.count);
        const Image* icons[] = {panel.target1.get(), panel.target2.get(), panel.target3.get(),
                                panel.target4.get()};
        const Text* amounts[] = {panel.target1Amount.get(), panel.target2Amount.get(),
                                 panel.target3Amount.get(), panel.target4Amount.get()};
        const Image* ticks[] = {panel.target1Tick.get(), panel.target2Tick.get(), panel.target3Tick.get(),
                                panel.target4Tick.get()};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k + 1));
            const Slot& s = c.slots[k];
            ASSERT_NE(icons[k], nullptr);
            // The icon's parent is the slot itself, which is switched on or off as a whole.
            EXPECT_EQ(icons[k]->gameObject()->parent()->activeSelf(), s.shown);
            if (!s.shown) continue;
            EXPECT_EQ(SpritePath(icons[k]), s.icon);
            EXPECT_EQ(amounts[k]->text, s.amount);
            EXPECT_TRUE(Shown(amounts[k]));
            // At the start a used slot shows its amount and hides its tick; the two change places
            // when the amount reaches 0.
            EXPECT_FALSE(Shown(ticks[k]));
            EXPECT_FLOAT_EQ(icons[k]->gameObject()->localScale().x, s.scale);
            const Vec2 at = RectTransform::Of(icons[k]->gameObject())->anchoredPosition();
            EXPECT_EQ(at, c.shifted ? Vec2(-15, -14) : Vec2(0, 10));
        }
    }
}

TEST(TargetPanel, AmountsCountDownToATickThatStays) {
    PlayWorld w(5);  // slot 1: one rainbow, slot 2: fifteen red cookies
    UITarget& panel = w.panel();
    // Slots are numbered from 1, and each call takes one piece off: 15 becomes 14.
    panel.UpdateTargetAmount(2);
    EXPECT_EQ(panel.target2Amount->text, "14");
    EXPECT_TRUE(Shown(panel.target2Amount.get()));

    panel.UpdateTargetAmount(1);
    EXPECT_FALSE(Shown(panel.target1Amount.get()));
    EXPECT_TRUE(Shown(panel.target1Tick.get()));
    // Two flights of the last piece: the second one finds the slot at 0.
    panel.UpdateTargetAmount(1);
    EXPECT_FALSE(Shown(panel.target1Amount.get()));
    EXPECT_TRUE(Shown(panel.target1Tick.get()));

    // Slots outside 1..4 are nobody's.
    for (int slot : {0, 5, -1}) panel.UpdateTargetAmount(slot);
    EXPECT_EQ(panel.target2Amount->text, "14");
    // Level 5 leaves slots 3 and 4 unused, so their amounts read 0 and must not drop below it.
    EXPECT_EQ(panel.target3Amount->text, "0");
    EXPECT_EQ(panel.target4Amount->text, "0");
}

TEST(TargetPanel, EveryTargetTypeHasAnIconResource) {
    // A bare runtime with only the asset folder is enough, since just the resource paths are being
    // checked.
    Runtime rt;
    rt.resources().AddRoot(std::string(SUGARTIDE_ASSETS_DIR) + "/Resources");
    // Walks the enumeration by number, so it relies on the values being consecutive with COOKIE
    // first and ROCK_CANDY last. A type added outside that range is not covered until the bounds
    // are moved.
    for (int t = int(TARGET_TYPE::COOKIE); t <= int(TARGET_TYPE::ROCK_CANDY); ++t) {
        const auto type = TARGET_TYPE(t);
        const std::string path = ResourceCatalogue::TargetIcon(type, 1);
        EXPECT_FALSE(path.empty()) << "type " << t;
        EXPECT_NE(rt.resources().LoadPrefab(path), nullptr) << path;
    }
    EXPECT_EQ(ResourceCatalogue::TargetIcon(TARGET_TYPE::NONE, 1), "");
    EXPECT_EQ(ResourceCatalogue::TargetIcon(TARGET_TYPE::SCORE, 1), "");
    // Cookie 6 and collectible 20 are the last that resolve, as the checks below show; 7 and 21
    // lie one past the end.
    EXPECT_EQ(ResourceCatalogue::TargetIcon(TARGET_TYPE::COOKIE, 7), "");
    EXPECT_EQ(ResourceCatalogue::TargetIcon(TARGET_TYPE::COLLECTIBLE, 21), "");
    EXPECT_EQ(ResourceCatalogue::TargetIcon(TARGET_TYPE::COLLECTIBLE, 20), Configure::Collectible20());
    EXPECT_EQ(ResourceCatalogue::TargetIcon(TARGET_TYPE::COOKIE, 6), Configure::Cookie6());
}

// --- wiring with the board ---

TEST(PlayCanvas, FlightsAimAtSceneObjectsOnTheIcons) {
    // Level 15 fills all four target slots, so every destination has a visible icon to compare
    // with.
    PlayWorld w(15);
    ASSERT_TRUE(w.view().top);
    ASSERT_TRUE(w.view().panel);
    const Image* icons[] = {w.panel().target1.get(), w.panel().target2.get(), w.panel().target3.get(),
                            w.panel().target4.get()};
    for (int k = 0; k < 4; ++k) {
        GameObject* d = w.view().targetIcons[size_t(k)].get();
        ASSERT_NE(d, nullptr) << k;
        EXPECT_EQ(d->parent(), nullptr);  // plain scene motion, no canvas above
        const auto corners = RectTransform::Of(icons[k]->gameObject())->GetWorldCorners();
        const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
        EXPECT_NEAR(d->position().x, centre.x, 1e-4) << k;
        EXPECT_NEAR(d->position().y, centre.y, 1e-4) << k;
        // On screen, above the board.
        const Vec2 screen = w.host().WorldToScreen(d->position());
        EXPECT_GT(screen.x, 0);
        EXPECT_LT(screen.x, 720);
        EXPECT_GT(screen.y, 0);
    }
}

// Finds a swap of two plain cookies that makes a run; false when there is none.
bool FindSwap(Board& board, int rows, int columns, Vec3& from, Vec3& to) {
    // Tries each node with its neighbour in the next column and in the next row, which covers
    // every adjacent pair once. The first swap that makes a run is taken, whatever its colour, and
    // the output positions are written only then.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j)
            for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                // At the last row or column the neighbour lies off the board, so both nodes and
                // both items are checked for null before use. Pairs of equal colour are skipped
                // because swapping them changes nothing.
                Node* a = board.GetNode(i, j);
                Node* b = board.GetNode(i + di, j + dj);
                Item* x = a ? a->item.get() : nullptr;
                Item* y = b ? b->item.get() : nullptr;
                if (!x || !y || !ItemTypes::IsCookie(x->type) || !ItemTypes::IsCookie(y->type) ||
                    x->color == y->color)
                    continue;
                // Only the type and colour change hands, not the items themselves, so the board
                // can be asked for matches without any movement. Both must be swapped back before
                // leaving, or the trial would stay on the board.
                std::swap(x->type, y->type);
                std::swap(x->color, y->color);
                const bool run = !board.GetMatches(FIND_DIRECTION::NONE, 3).empty();
                std::swap(x->type, y->type);
                std::swap(x->color, y->color);
                if (run) {
                    from = board.NodeLocalPosition(i, j);
                    to = board.NodeLocalPosition(i + di, j + dj);
                    return true;
                }
            }
    return false;
}

TEST(PlayCanvas, APlayerSwapReachesTheBar) {
    PlayWorld w(5);
    Board& board = w.board();
    // The board is the player's once the target popup has gone.
    ASSERT_TRUE(w.host().RunUntil([&] { return board.state == GAME_STATE::WAITING_USER_SWAP; }, 10));
    UITop& top = w.top();
    Vec3 from, to;
    ASSERT_TRUE(FindSwap(board, LevelLoader::instance->row, LevelLoader::instance->column, from, to));
    // The drag ends halfway to the neighbouring node, which is enough for the board to take it as
    // a swap.
    w.host().DragWorld(from, from + (to - from) * 0.5f, 4);
    // Being settled is not enough, since the board is also settled before the swap starts. Fewer
    // than the level's 20 moves shows that the swap was counted.
    ASSERT_TRUE(w.host().RunUntil([&] { return board.Settled() && board.moveLeft < 20; }, 30));
    // Gives the score label and the bar time to catch up with the board, whose own score is
    // already final.
    w.Seconds(1);
    EXPECT_EQ(top.moves, 19);
    EXPECT_EQ(top.movesText->text, "19");
    EXPECT_GT(board.score, 0);
    EXPECT_EQ(top.scoreText->text, std::to_string(board.score));
    EXPECT_GT(top.progess->fillAmount, 0);
}

TEST(PlayCanvas, CountedPiecesTakeThePanelDownToWhatTheBoardHasLeft) {
    PlayWorld w(1);  // one slot: twelve red cookies
    Board& board = w.board();
    ASSERT_TRUE(w.host().RunUntil([&] { return board.state == GAME_STATE::WAITING_USER_SWAP; }, 10));
    const int start = board.target1Left;
    // Stops after eight swaps or once the target is met. FindSwap does not look for red, so a
    // single turn may collect nothing; only the total is required to have fallen.
    for (int turn = 0; turn < 8 && board.target1Left > 0; ++turn) {
        Vec3 from, to;
        ASSERT_TRUE(FindSwap(board, LevelLoader::instance->row, LevelLoader::instance->column, from, to));
        // Read before the drag, so that the wait below can tell this turn's swap from the previous
        // one.
        const int moves = board.moveLeft;
        w.host().DragWorld(from, from + (to - from) * 0.5f, 4);
        ASSERT_TRUE(w.host().RunUntil([&] { return board.Settled() && board.moveLeft < moves; }, 30));
        SCOPED_TRACE("turn " + std::to_string(turn));
        // Every flight has landed once the board has settled.
        if (board.target1Left > 0)
            EXPECT_EQ(w.panel().target1Amount->text, std::to_string(board.target1Left));
        else
            EXPECT_TRUE(Shown(w.panel().target1Tick.get()));
    }
    EXPECT_LT(board.target1Left, start) << "no red cookie was collected";
}

// --- layout on phone screens ---

TEST(PlayCanvas, BarAndPanelFitAboveTheBoard) {
    // The shapes run from 3:4 tablets to a narrow 1080x2400 phone, covering screens limited by
    // height as well as by width.
    struct Screen {
        int width, height;
    } screens[] = {{540, 720}, {720, 1280}, {1080, 2400}, {768, 1024}, {720, 1600}};
    for (const Screen& s : screens)
        for (int level : {5, 12, 999}) {
            const std::string what =
                std::to_string(s.width) + "x" + std::to_string(s.height) + " level " + std::to_string(level);
            SCOPED_TRACE(what);
            PlayWorld w(level, s.width, s.height);
            const Rect bar = w.ScreenRect(w.top().gameObject());
            const Rect panel = w.ScreenRect(w.panel().gameObject());
            // The board is centred on the world origin, so its top edge is half its rows up, plus
            // a margin of 0.16. With 9 rows that is 4.5 node sizes plus 0.16.
            const float boardTop = float(LevelLoader::instance->row) * Board::NodeSize() * 0.5f + 0.16f;
            const float boardTopOnScreen = w.host().WorldToScreen({0, boardTop, 0}).y;
            for (const Rect& r : {bar, panel}) {
                EXPECT_GE(r.x, 0);
                EXPECT_GE(r.y, 0);
                EXPECT_LE(r.x + r.w, float(s.width));
                // Screen y grows downwards, so the lower edge of the bar and panel must have a
                // smaller y than the top of the board.
                EXPECT_LT(r.y + r.h, boardTopOnScreen);
            }
            EXPECT_LE(bar.y + bar.h, panel.y);  // the panel hangs under the bar
            // Still a bar: on a 4:3 screen with a tall board it shrinks to a little under half the width.
            EXPECT_GT(bar.w, 0.4f * float(s.width));
            // Keeps the set of pictures small: level 5 on every screen, and the other levels only
            // on the screens 720 wide.
            if (level == 5 || s.width == 720)
                w.Picture(std::to_string(s.width) + "x" + std::to_string(s.height) + "_level" +
                          std::to_string(level));
        }
}

// A look at a level in play: stars gold, the cake grown, few moves, a met target.
TEST(PlayCanvas, PictureOfALevelNearItsEnd) {
    PlayWorld w(5, 720, 1280);
    UITop& top = w.top();
    // One score in each band above a star, given in rising order, so all three stars are greeted
    // and the cake reaches stage 4.
    for (int score : {1100, 4200, 8500}) {
        top.UpdateProgressBar(score);
        top.UpdateScoreAmount(score);
        if (score == 8500) {
            top.DecreaseMoves(true);  // a pre-win step's ring, mid-burst with the star effect
            // Eight frames in, the ring and the star effect are still bursting, so the picture
            // catches them together.
            w.rt().StepFrames(8);
            w.Picture("level5_burst");
        }
        w.Seconds(0.7);
    }
    // Going from 6 to 5 moves turns the number red, and the single rainbow of slot 1 then becomes
    // a tick.
    top.moves = 6;
    top.DecreaseMoves(false);
    w.panel().UpdateTargetAmount(1);
    w.Seconds(2.5);
    // These checks run even when no pictures are written, so the test still verifies the final
    // state.
    EXPECT_EQ(top.scoreText->text, "8500");
    EXPECT_EQ(SpritePath(top.cake.get()), "Sprites/Cakes/cake_5_4");
    w.Picture("level5_end");
}

}  // namespace
}  // namespace st::test
