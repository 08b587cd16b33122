/*
 * Runs the tutorial from tables keyed by level and by the number of steps already shown. Help
 * picks the row, creates the step object as its own child and counts it; swaps, booster presses
 * and the step's buttons then hide it, move on or end the tutorial. The HelpPopup on a step finds
 * its Help by walking up the parents, and lays out the hole, hand, bubble and mask around its
 * focus in each LateUpdate. Both classes read the level from LevelLoader and share Help's step
 * counter, which also selects the swap to point at.
 */
#include "game/ui/play/Help.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/progress/GameData.h"

namespace st {

namespace {

// The pair of level and step is the lookup key; the numbers in the name need not match it: the row
// for level 150 creates "Level 6 Step 1". The resource is a function, called only when the step is
// about to be created.
struct Step {
    int level, step;
    std::string (*resource)();
    const char* name;
};

// The play scene's steps: shown by Show on `level` when `step` steps have been shown.
const std::array<Step, 27> kSteps{{
    {1, 0, &Configure::Level1Step1, "Level 1 Step 1"},
    {1, 2, &Configure::Level1Step3, "Level 1 Step 3"},
    {2, 0, &Configure::Level2Step1, "Level 2 Step 1"},
    {2, 1, &Configure::Level2Step2, "Level 2 Step 2"},
    {2, 2, &Configure::Level2Step3, "Level 2 Step 3"},
    {3, 0, &Configure::Level3Step1, "Level 3 Step 1"},
    {3, 1, &Configure::Level3Step2, "Level 3 Step 2"},
    {3, 2, &Configure::Level3Step3, "Level 3 Step 3"},
    {3, 3, &Configure::Level3Step4, "Level 3 Step 4"},
    {3, 4, &Configure::Level3Step5, "Level 3 Step 5"},
    {4, 0, &Configure::Level4Step1, "Level 4 Step 1"},
    {4, 1, &Configure::Level4Step2, "Level 4 Step 2"},
    {4, 2, &Configure::Level4Step3, "Level 4 Step 3"},
    {5, 0, &Configure::Level5Step1, "Level 5 Step 1"},
    {5, 1, &Configure::Level5Step2, "Level 5 Step 2"},
    {150, 0, &Configure::Level6Step1, "Level 6 Step 1"},
    {7, 0, &Configure::Level7Step1, "Level 7 Step 1"},
    {100, 0, &Configure::Level9Step1, "Level 9 Step 1"},
    {12, 0, &Configure::Level12Step1, "Level 12 Step 1"},
    {200, 0, &Configure::Level13Step1, "Level 13 Step 1"},
    {15, 0, &Configure::Level15Step1, "Level 15 Step 1"},
    {300, 0, &Configure::Level16Step1, "Level 16 Step 1"},
    {18, 0, &Configure::Level18Step1, "Level 18 Step 1"},
    {25, 0, &Configure::Level25Step1, "Level 25 Step 1"},
    {400, 0, &Configure::Level31Step1, "Level 31 Step 1"},
    {350, 0, &Configure::Level61Step1, "Level 61 Step 1"},
    {450, 0, &Configure::Level76Step1, "Level 76 Step 1"},
}};

// The second step of a booster lesson. The first is an ordinary row in the step table; this one is
// created by BoosterPressed, not by Show.
struct BoosterLesson {
    int level;
    BOOSTER_TYPE booster;
    std::string (*second)();
    const char* name;
};

const std::array<BoosterLesson, 5> kBoosterLessons{{
    {7, BOOSTER_TYPE::SINGLE_BREAKER, &Configure::Level7Step2, "Level 7 Step 2"},
    {12, BOOSTER_TYPE::ROW_BREAKER, &Configure::Level12Step2, "Level 12 Step 2"},
    {15, BOOSTER_TYPE::COLUMN_BREAKER, &Configure::Level15Step2, "Level 15 Step 2"},
    {18, BOOSTER_TYPE::RAINBOW_BREAKER, &Configure::Level18Step2, "Level 18 Step 2"},
    {25, BOOSTER_TYPE::OVEN_BREAKER, &Configure::Level25Step2, "Level 25 Step 2"},
}};

// A lesson on the map for a begin booster. The stock getter is a member pointer, so ShowOnMap can
// test each row's own booster with the same line.
struct MapLesson {
    int level;
    std::string (*resource)();
    const char* name;
    int (GameData::*stock)() const;
};

const std::array<MapLesson, 3> kMapLessons{{
    {10, &Configure::Level10BeginStep1, "Level 10 Begin Step 1", &GameData::GetBeginFiveMoves},
    {20, &Configure::Level20BeginStep1, "Level 20 Begin Step 1", &GameData::GetBeginRainbow},
    {23, &Configure::Level23BeginStep1, "Level 23 Begin Step 1", &GameData::GetBeginBombBreaker},
}};

bool OneOf(int level, std::initializer_list<int> levels) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// The level was passed before: its tutorial is not shown again.
bool Passed(int level) {
    // The highest opened level itself does not count as passed: with level 7 opened, 6 is passed
    // and 7 is not. Without player data nothing is passed.
    const GameData* data = GameData::instance;
    return data && level < data->GetOpendedLevel();
}

void SetSwallowed(bool swallowed) {
    if (Configure* c = Configure::instance) c->touchIsSwallowed = swallowed;
}

}  // namespace

// ---------------------------------------------------------------- Help

int Help::Level() {
    const LevelLoader* loader = LevelLoader::instance;
    return loader ? loader->level : 0;
}

bool Help::IsTutorialLevel(int level) {
    // Has to name each level used in the step table: Start switches Help off on other levels, so a
    // row added there alone would not be reached. The map lessons' levels 10, 20 and 23 are absent
    // because Start returns before this test on the map.
    return OneOf(level, {1, 2, 3, 4, 5, 150, 7, 100, 12, 200, 15, 300, 18, 25, 400, 350, 450});
}

BOOSTER_TYPE Help::TaughtBooster(int level) {
    for (const BoosterLesson& lesson : kBoosterLessons)
        if (lesson.level == level) return lesson.booster;
    return BOOSTER_TYPE::NONE;
}

int Help::BoosterStock(BOOSTER_TYPE type) {
    const GameData* data = GameData::instance;
    // Without player data the stock counts as zero, which makes Show end a booster lesson instead
    // of starting it.
    if (!data) return 0;
    switch (type) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return data->GetSingleBreaker();
        case BOOSTER_TYPE::ROW_BREAKER:
            return data->GetRowBreaker();
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return data->GetColumnBreaker();
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return data->GetRainbowBreaker();
        case BOOSTER_TYPE::OVEN_BREAKER:
            return data->GetOvenBreaker();
        default:
            return 0;
    }
}

void Help::Awake() {
    ClaimInstance(instance, this, false);
}

void Help::OnDestroy() {
    ReleaseInstance(instance, this);
}

void Help::Start() {
    // Over the whole interface it belongs to.
    RectTransform* rect = RectTransform::Of(gameObject());
    // Anchors on the parent's opposite corners with a zero size delta make this rectangle follow
    // the parent's size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
    // On the map nothing is decided here; ShowOnMap sets the help flag when a lesson applies.
    if (onMap) return;
    // Only the player's progress tells a first play; bots and benchmarks, which
    // keep none, play without the tutorial.
    if (IsTutorialLevel(Level()) && GameData::instance)
        help = true;
    else
        SelfDisactive();
}

GameObject* Help::CreateStep(const std::string& resource, const std::string& name) {
    // The step must be created under this object, because its HelpPopup finds its Help through its
    // parents. On failure `current` stays as it was and null is returned, and the callers then
    // leave the step counter alone.
    GameObject* object = runtime().Instantiate(resource, gameObject());
    if (!object) {
        LogError("Help: no step object " + resource);
        return nullptr;
    }
    object->name = name;
    object->SetLocalScale({1, 1, 1});
    // The previous step is not destroyed when it is replaced here; Hide or NextButtonUp is what
    // takes it off the screen.
    current = Ref<GameObject>(object);
    return object;
}

// Shows the row that matches the level and the counter, then advances the counter, so the next
// call finds the next row. On level 2, calls at counter 0, 1 and 2 give steps 1, 2 and 3. Without
// a matching row nothing changes.
void Help::Show() {
    const int level = Level();
    if (Passed(level)) {
        SelfDisactive();
        return;
    }
    // A booster lesson needs at least one of its booster to press; with none in stock the tutorial
    // ends.
    if (const BOOSTER_TYPE taught = TaughtBooster(level);
        taught != BOOSTER_TYPE::NONE && BoosterStock(taught) < 1) {
        SelfDisactive();
        return;
    }
    for (const Step& row : kSteps) {
        if (row.level != level || row.step != step) continue;
        // The counter moves only when the object was made, so after a failure the next call tries
        // the same row again.
        if (CreateStep(row.resource(), row.name)) step = row.step + 1;
        return;
    }
}

void Help::ShowOnMap() {
    const int level = Level();
    const GameData* data = GameData::instance;
    // A counter other than zero means a lesson was already shown, so repeated calls do not stack a
    // second copy.
    if (Passed(level) || !data || step != 0) return;
    for (const MapLesson& lesson : kMapLessons) {
        if (lesson.level != level || (data->*lesson.stock)() < 1) continue;
        // SelfDisactive may have switched this object off, and a step created under an inactive
        // parent would not be seen.
        gameObject()->SetActive(true);
        help = true;
        if (GameObject* object = CreateStep(lesson.resource(), lesson.name)) {
            step = 1;
            RectTransform::Of(object)->SetAnchoredPosition({0, 0});
        }
        return;
    }
}

// Takes the current step off the screen and ends the tutorial where no further step follows.
// Levels 1 to 5 only lose the step object here and keep their counter, so Show can continue from
// it.
void Help::Hide() {
    const int level = Level();
    // Levels 300, 350, 400 and 450 are not in this list because they end below, and switching off
    // this object hides its child steps too.
    if (OneOf(level, {1, 2, 3, 4, 5, 150, 7, 100, 12, 200, 15, 18, 25}))
        if (GameObject* shown = current.get()) shown->SetActive(false);
    // Level 200's two tips end with the swap that closes them, as the other
    // one-tip levels do; nothing else would ever take them off the screen.
    const bool ends = OneOf(level, {150, 100, 200, 300, 400, 350, 450}) ||
                      (TaughtBooster(level) != BOOSTER_TYPE::NONE && step == 2);
    if (ends) {
        step = 0;
        SelfDisactive();
    }
}

// On levels 2 and 3 an undone swap ends the tutorial altogether instead of bringing the step back.
void Help::HideOnSwapBack() {
    if (OneOf(Level(), {2, 3})) {
        step = 0;
        SelfDisactive();
    }
}

void Help::SelfDisactive() {
    // Remembered before the flag is cleared: only a tutorial that was really running asks the
    // board for a hint at the end. Start switching Help off on an ordinary level, or a second
    // call, does not.
    const bool wasRunning = help;
    help = false;
    // Clears the flag in case the tutorial ends between a press and its release; otherwise touches
    // would stay marked as swallowed.
    SetSwallowed(false);
    gameObject()->SetActive(false);
    if (Board* board = Board::Instance; board && wasRunning && !onMap) board->Hint();
}

// On level 7 the first step leaves the counter at 1; pressing the hammer hides that step, creates
// "Level 7 Step 2" and sets the counter to 2. The next Hide then finds 2 and ends the tutorial.
void Help::BoosterPressed(BOOSTER_TYPE type) {
    const int level = Level();
    if (!help || TaughtBooster(level) != type) return;
    Hide();
    // A press during the second step has just ended the tutorial inside Hide, which reset the
    // counter to 0, so no new step may be created.
    if (step != 1) return;
    for (const BoosterLesson& lesson : kBoosterLessons)
        if (lesson.level == level && CreateStep(lesson.second(), lesson.name)) step = 2;
}

// ---------------------------------------------------------------- HelpPopup

namespace {

// The nearest Help above the step, or null when there is none. The search begins at the parent,
// not at the step itself.
Help* OwnerOf(const GameObject* step) {
    for (GameObject* o = step ? step->parent() : nullptr; o; o = o->parent())
        if (Help* h = o->GetComponent<Help>()) return h;
    return nullptr;
}

// Connects a named child button to a pair of methods. A missing child or one without a Button is
// skipped, so a step may leave out Next or Skip. The handlers hold a Ref and test it on each call,
// so they do nothing once the popup is gone.
void Bind(GameObject* root, const char* name, void (HelpPopup::*down)(), void (HelpPopup::*up)(),
          HelpPopup* self) {
    GameObject* o = root->FindInChildren(name);
    Button* button = o ? o->GetComponent<Button>() : nullptr;
    if (!button) return;
    Ref<HelpPopup> popup(self);
    button->onDown.push_back([popup, down] {
        if (HelpPopup* p = popup.get()) (p->*down)();
    });
    button->onUp.push_back([popup, up] {
        if (HelpPopup* p = popup.get()) (p->*up)();
    });
}

}  // namespace

void HelpPopup::Start() {
    GameObject* root = gameObject();
    RectTransform* rect = RectTransform::Of(root);
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
    Bind(root, "Next", &HelpPopup::NextButtonDown, &HelpPopup::NextButtonUp, this);
    Bind(root, "Skip", &HelpPopup::SkipButtonDown, &HelpPopup::SkipButtonUp, this);
    // The mask panes are buttons as well: a press on the dimmed area marks the touch as swallowed
    // until it is released.
    if (GameObject* maskRoot = root->FindInChildren("Mask"))
        for (size_t k = 0; k < maskRoot->childCount(); ++k)
            if (Button* b = maskRoot->GetChild(k)->GetComponent<Button>()) {
                Ref<HelpPopup> popup(this);
                b->onDown.push_back([popup] {
                    if (HelpPopup* p = popup.get()) p->MaskDown();
                });
                b->onUp.push_back([popup] {
                    if (HelpPopup* p = popup.get()) p->MaskUp();
                });
            }
    if (!arrow) arrow = Ref<GameObject>(root->FindInChildren("Arrow"));
    // Must come before the arrow's tween: the arrow sits under the hand, which is placed here, and
    // the tween's target is computed from the arrow's current position.
    Layout();

    const int level = Help::Level();
    const Help* owner = OwnerOf(root);
    if (GameObject* a = arrow.get(); a && OneOf(level, {1, 2, 3, 4, 5, 150, 7, 10, 12, 15, 18, 20, 23, 25})) {
        // The arrow keeps pointing: down one unit, then again from the top.
        TweenParams bob;
        bob.time = 1.5f;
        bob.loop = LoopType::Loop;
        bob.name = "HelpArrow";
        runtime().tweens().MoveTo(a, a->position() + Vec3{0, -1, 0}, bob);
        // On the oven lesson's second step the second pointer moves along.
        if (level == 25 && owner && owner->step == 2)
            if (GameObject* parent = a->parent()) {
                // The second pointer is the sibling right after the arrow; the bound check covers
                // an arrow that is the last child.
                const int next = a->GetSiblingIndex() + 1;
                if (next < int(parent->childCount()))
                    if (GameObject* after = parent->GetChild(size_t(next)))
                        runtime().tweens().MoveTo(after, after->position() + Vec3{0, -1, 0}, bob);
            }
    }
}

void HelpPopup::LateUpdate() {
    Layout();
}

// Gives the focus as a centre and size in world units. The outputs are meaningful only when it
// returns true; false means no focus is set or its target cannot be found now, and Layout then
// shows no hole or hand.
bool HelpPopup::FocusRect(Vec3* centre, Vec2* size) const {
    const int level = Help::Level();
    if (focus == "swap" || focus == "board") {
        Board* board = Board::Instance;
        const LevelLoader* loader = LevelLoader::instance;
        // The column count divides the node indices below, so a value under 1 must not get
        // through.
        if (!board || !loader || loader->column < 1) return false;
        const float cell = Board::NodeSize();
        if (focus == "board") {
            *centre = board->gameObject()->position();
            *size = {cell, cell};
            return true;
        }
        const Help* owner = OwnerOf(gameObject());
        int from = 0, to = 0;
        // The swap taught while this step shows: the gate's row for this step.
        if (!owner || !Board::TaughtSwapNodes(level, owner->step, &from, &to)) return false;
        // Node indices run row by row, so division gives the row and the remainder the column:
        // with 9 columns, node 31 is row 3, column 4. The size below spans both cells, since the
        // distance between centres gets one cell added: two neighbours side by side give two cells
        // by one.
        const Vec3 a = board->gameObject()->TransformPoint(
            board->NodeLocalPosition(from / loader->column, from % loader->column));
        const Vec3 b = board->gameObject()->TransformPoint(
            board->NodeLocalPosition(to / loader->column, to % loader->column));
        *centre = (a + b) * 0.5f;
        *size = {std::abs(a.x - b.x) + cell, std::abs(a.y - b.y) + cell};
        return true;
    }
    const char* path = nullptr;
    if (focus == "booster") {
        switch (Help::TaughtBooster(level)) {
            case BOOSTER_TYPE::SINGLE_BREAKER:
                path = "CanvasUp/Booster/SingleBooster";
                break;
            case BOOSTER_TYPE::ROW_BREAKER:
                path = "CanvasUp/Booster/RowBooster";
                break;
            case BOOSTER_TYPE::COLUMN_BREAKER:
                path = "CanvasUp/Booster/ColumnBooster";
                break;
            case BOOSTER_TYPE::RAINBOW_BREAKER:
                path = "CanvasUp/Booster/RainbowBooster";
                break;
            case BOOSTER_TYPE::OVEN_BREAKER:
                path = "CanvasUp/Booster/OvenBooster";
                break;
            default:
                return false;
        }
    } else if (focus == "begin") {
        static const std::array<const char*, 3> kBegin = {"Booster1", "Booster2", "Booster3"};
        // Level 10 points at the first begin booster, 20 at the second and any other level, in
        // practice 23, at the third.
        const int k = level == 10 ? 0 : level == 20 ? 1 : 2;
        GameObject* popup = runtime().Find("Canvas/LevelPopup(Clone)");
        GameObject* button = popup ? popup->FindInChildren(kBegin[size_t(k)]) : nullptr;
        if (!button) return false;
        const auto corners = RectTransform::Of(button)->GetWorldCorners();
        *centre = (corners[0] + corners[2]) * 0.5f;
        *size = {corners[2].x - corners[0].x, corners[2].y - corners[0].y};
        return true;
    } else {
        return false;
    }
    GameObject* button = runtime().Find(path);
    if (!button) return false;
    const auto corners = RectTransform::Of(button)->GetWorldCorners();
    *centre = (corners[0] + corners[2]) * 0.5f;
    *size = {corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    return true;
}

// Runs in each LateUpdate, so the hole follows a target that moves or appears late. World sizes
// are divided by the scale to get canvas units; the lower limit on the scale avoids dividing by
// zero. A target 1.2 wide at scale 0.01 gives a half width of 0.6 / 0.01 + 12 = 72.
void HelpPopup::Layout() {
    GameObject* root = gameObject();
    const Rect whole = RectTransform::Of(root)->rect();
    const float scale = std::max(1e-6f, root->lossyScale().x);
    Vec3 centre{};
    Vec2 size{};
    const bool focused = FocusRect(&centre, &size);
    // The hole in canvas units, in this object's space.
    Vec2 at{0, 0}, half{0, 0};
    if (focused) {
        const Vec3 local = root->InverseTransformPoint(centre);
        at = {local.x, local.y};
        half = {size.x * 0.5f / scale + 12, size.y * 0.5f / scale + 12};
    }
    if (GameObject* hole = root->FindInChildren("Hole")) {
        hole->SetActive(focused);
        RectTransform* r = RectTransform::Of(hole);
        // The ring reaches 12 units past the opening on each side: a half width of 72 makes it 168
        // wide.
        r->sizeDelta = {half.x * 2 + 24, half.y * 2 + 24};
        r->SetAnchoredPosition(at);
    }
    if (GameObject* hand = root->FindInChildren("Hand")) {
        hand->SetActive(focused);
        RectTransform* r = RectTransform::Of(hand);
        // Beside the hole, pointing in from the lower right. Where the screen ends
        // under the hole (the booster bar) it comes from above, and where it ends
        // beside it (the last booster) from the left, turned so the finger still
        // points at the hole.
        const Vec2 reach{half.x * 0.4f + 60, half.y * 0.4f + 60};
        const Vec2 extent = r->sizeDelta * 0.5f;
        // Tests whether the whole hand would still fit on the screen. With the bottom at -960, a
        // hole at -900 with half height 72 gives a reach of 88.8; a hand of half height 50 would
        // end at -1038.8, so it comes from above.
        const bool fromBelow = at.y - reach.y - extent.y >= whole.y;
        const bool fromRight = at.x + reach.x + extent.x <= whole.x + whole.w;
        const Vec2 to{fromRight ? at.x + reach.x : at.x - reach.x,
                      fromBelow ? at.y - reach.y : at.y + reach.y};
        if (r->anchoredPosition() != to) r->SetAnchoredPosition(to);
        // The picture's finger points up and to the left.
        hand->SetLocalRotation(fromRight ? (fromBelow ? 0.0f : 90.0f) : (fromBelow ? -90.0f : 180.0f));
    }
    // Without a focus the bubble keeps the place it has in the prefab.
    if (GameObject* bubble = root->FindInChildren("Bubble"); bubble && focused) {
        // Above a hole in the lower half, below one in the upper half: above a hole
        // near the board's top it would hide the targets the player is told to collect.
        RectTransform* r = RectTransform::Of(bubble);
        // Half the bubble's height plus a gap of 40. A bubble 200 high gives 140, so above a hole
        // at -300 with half height 72 its centre lands at -88 and its lower edge 40 above the
        // hole.
        const float room = r->sizeDelta.y * 0.5f + 40;
        const bool low = at.y < whole.y + whole.h * 0.5f;
        // Twice the room covers the bubble and a gap on both sides; if that would pass the top of
        // the screen, the bubble goes below even for a hole in the lower half.
        const bool above = low && at.y + half.y + room * 2 < whole.y + whole.h;
        // The booster bar lies under the board: right above it the bubble would hide
        // the bottom rows, so it goes over the top bar instead, the board left clear;
        // so does the step after it, which asks for a tap anywhere on the board.
        const bool overTopBar = focus == "booster" || focus == "board";
        const float y = overTopBar ? whole.y + whole.h - r->sizeDelta.y * 0.5f - 10
                        : above    ? at.y + half.y + room
                                   : at.y - half.y - room - 120;
        r->SetAnchoredPosition({0, y});
        // Its tail points at the hole from either side; over the top bar, far from
        // the hole, it has none (a tail there would point at the target panel): the
        // hand and the ring show the way.
        const BubbleTail tail = overTopBar ? BubbleTail::None : above ? BubbleTail::Down : BubbleTail::Up;
        // The sprite is replaced only when the tail changes, not on every layout. The stored value
        // starts as the prefab's own tail, so a first layout with the tail down loads nothing.
        if (Image* image = bubble->GetComponent<Image>(); image && tail != bubbleTail_) {
            SpriteSettings settings;
            settings.border = tail == BubbleTail::Down ? SpriteBorder{60, 60, 60, 80}
                              : tail == BubbleTail::Up ? SpriteBorder{60, 60, 80, 60}
                                                       : SpriteBorder{60, 60, 60, 60};
            image->SetSprite(tail == BubbleTail::Down ? "Sprites/UI/Play/bubble"
                             : tail == BubbleTail::Up ? "Sprites/UI/Play/bubble_up"
                                                      : "Sprites/UI/Play/bubble_plain",
                             settings);
            bubbleTail_ = tail;
        }
    }
    GameObject* maskRoot = root->FindInChildren("Mask");
    if (!maskRoot) return;
    maskRoot->SetActive(mask);
    // Four panes around the hole (one whole pane when there is no hole).
    const float left = whole.x, right = whole.x + whole.w, bottom = whole.y, top = whole.y + whole.h;
    // The upper and lower panes span the full width and the side panes only the hole's height, so
    // none overlap. With no hole the upper and lower ones meet at y 0 and the side ones have no
    // height. Clamping at zero prevents negative sizes when the hole passes the screen's edge.
    const std::array<Rect, 4> panes = {
        Rect{left, at.y + half.y, right - left, std::max(0.0f, top - (at.y + half.y))},
        Rect{left, bottom, right - left, std::max(0.0f, (at.y - half.y) - bottom)},
        Rect{left, at.y - half.y, std::max(0.0f, (at.x - half.x) - left), half.y * 2},
        Rect{at.x + half.x, at.y - half.y, std::max(0.0f, right - (at.x + half.x)), half.y * 2},
    };
    for (size_t k = 0; k < panes.size() && k < maskRoot->childCount(); ++k) {
        RectTransform* r = RectTransform::Of(maskRoot->GetChild(k));
        r->anchorMin = r->anchorMax = {0.5f, 0.5f};
        r->pivot = {0.5f, 0.5f};
        r->sizeDelta = {panes[k].w, panes[k].h};
        // Panes are stored by their lower left corner but placed by their centre: one starting at
        // -540 and 468 wide goes to -306.
        r->SetAnchoredPosition({panes[k].x + panes[k].w * 0.5f, panes[k].y + panes[k].h * 0.5f});
    }
}

void HelpPopup::NextButtonDown() {
    SetSwallowed(true);
}

void HelpPopup::SkipButtonDown() {
    SetSwallowed(true);
}

void HelpPopup::MaskDown() {
    SetSwallowed(true);
}

void HelpPopup::MaskUp() {
    SetSwallowed(false);
}

// Only levels 1 and 200 advance by this button, and only from their first step. On level 1 it
// fills the gap in the step table: Show leaves the counter at 1, Next creates step 2 and sets 2,
// and the next Show finds the row for step 3.
void HelpPopup::NextButtonUp() {
    SetSwallowed(false);
    Help* owner = OwnerOf(gameObject());
    if (!owner || owner->step != 1) return;
    const int level = Help::Level();
    std::string resource;
    const char* name = nullptr;
    if (level == 1) {
        resource = Configure::Level1Step2();
        name = "Level 1 Step 2";
    } else if (level == 200) {
        resource = Configure::Level13Step2();
        name = "Level 13 Step 2";
    } else {
        return;
    }
    // If the new step cannot be made, this one stays on the screen and the counter is unchanged.
    if (!owner->CreateStep(resource, name)) return;
    owner->step = 2;
    // This step has to hide itself: `current` already refers to the new one, so Hide would no
    // longer reach it.
    gameObject()->SetActive(false);
}

// Ends the tutorial from whichever step is showing, with the counter back at zero.
void HelpPopup::SkipButtonUp() {
    SetSwallowed(false);
    if (Help* owner = OwnerOf(gameObject())) {
        owner->step = 0;
        owner->SelfDisactive();
    }
}

// ---------------------------------------------------------------- prefab entries

void RegisterHelpComponents(ComponentRegistry& registry) {
    registry.Register("HelpPopup", [](GameObject& target, const nlohmann::json& entry) -> Component* {
        auto* popup = target.AddComponent<HelpPopup>();
        // A missing entry or one of the wrong type keeps the default: no focus, and the mask on.
        if (auto it = entry.find("focus"); it != entry.end() && it->is_string())
            popup->focus = it->get<std::string>();
        if (auto it = entry.find("mask"); it != entry.end() && it->is_boolean())
            popup->mask = it->get<bool>();
        return popup;
    });
}

}  // namespace st
