/*
 * Builds the strip under the puzzle board: a canvas holding the pause button and a row of booster
 * buttons, plus the world sprites that boosters show on the board. BuildBoosterBar creates the
 * objects through small helpers and hands Refs to the Booster component's slots and to the Board,
 * so both can reach what was built. Presses run from each Button to Booster::Press with that
 * button's type. BoosterBarFit then keeps the strip placed against the camera's view while the
 * scene runs.
 */
#include "game/scenes/PlayBoosterBar.h"

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/board/RocketMove.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/play/Booster.h"
#include "game/ui/play/FollowElement.h"
#include "game/ui/play/PlayBackKey.h"
#include "game/ui/play/UISettings.h"

namespace st {

namespace {

// Canvas units (1080 wide).
constexpr float kBarWidth = 1040;
constexpr float kBarHeight = 200;
constexpr float kButton = 164;
constexpr float kSpacing = 178;
constexpr float kPause = 128;
constexpr float kBottomMargin = 16;
// 200 + 16 = 216 has to match the room PlayLayout reserves under the board, so changing either
// constant here stops the build until kBottomBar follows.
static_assert(kBarHeight + kBottomMargin == PlayLayout::kBottomBar);
constexpr int kFlyOuts = 40;

const char* const kArt = "Sprites/UI/Play/";

std::string Art(const char* name) {
    return std::string(kArt) + name;
}

// Keeps the bar under the board, sharing the room to spare below it with the
// screen's bottom edge; never off the bottom of the screen.
class BoosterBarFit : public MonoBehaviour {
  public:
    float boardBottom = 0;  // world y of the board's lower edge, frame included
    // Converts the gap between the board and the view's bottom from world to canvas units, then
    // lowers the bar by kSpareShare of whatever exceeds the least height. With top at 316 and
    // least at 216, 100 units are spare and the bar drops by 100 times the share. Without a
    // camera, a parent canvas or a positive scale, the bar stays where it was.
    void Apply() {
        const Camera* camera = runtime().mainCamera();
        Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
        if (!camera || !canvas) return;
        const float unit = canvas->rootCanvas()->worldScale();
        if (unit <= 0) return;
        const float viewBottom = camera->gameObject()->position().y - camera->orthographicSize;
        // The bar's top edge, in canvas units above the screen's bottom.
        const float top = (boardBottom - PlayLayout::kGapBelow - viewBottom) / unit;
        // The bar's pivot is its top edge, so y = 216 leaves its lower edge 16 units above the
        // screen's bottom.
        const float least = kBarHeight + kBottomMargin;
        const float y = std::max(least, top - (top - least) * PlayLayout::kSpareShare);
        RectTransform* rect = RectTransform::Of(gameObject());
        const Vec2 at{0, y};
        if (rect->anchoredPosition() != at) rect->SetAnchoredPosition(at);
    }
    void Start() override { Apply(); }
    // Repeated after the updates, so a changed camera or canvas scale moves the bar in the same
    // frame.
    void LateUpdate() override { Apply(); }
    bool ChangesOnlyLooks() const override { return true; }
};

// Both anchors are the same point, which makes sizeDelta the element's real size instead of a
// difference from its parent's. The position runs from that anchor to the pivot.
GameObject* Element(Runtime& rt, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot,
                    Vec2 position, Vec2 size) {
    GameObject* o = rt.CreateObject(name, parent);
    RectTransform* r = RectTransform::Of(o);
    r->anchorMin = anchor;
    r->anchorMax = anchor;
    r->pivot = pivot;
    r->sizeDelta = size;
    r->SetAnchoredPosition(position);
    return o;
}

GameObject* Centred(Runtime& rt, const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
    return Element(rt, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

// Types without a case fall through to the oven art, so a new booster needs a case both here and
// in ButtonName.
const char* IconOf(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return "hammer";
        case BOOSTER_TYPE::ROW_BREAKER:
            return "row";
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return "column";
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return "rainbow";
        default:
            return "oven";
    }
}

const char* ButtonName(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return "SingleBooster";
        case BOOSTER_TYPE::ROW_BREAKER:
            return "RowBooster";
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return "ColumnBooster";
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return "RainbowBooster";
        default:
            return "OvenBooster";
    }
}

// A larger pixelsPerUnit gives a smaller sprite: a 260-pixel image at 260 is one world unit wide.
// The object starts inactive and stays unseen until something activates it.
GameObject* WorldSprite(Runtime& rt, const std::string& name, const std::string& sprite, float pixelsPerUnit,
                        GameObject* parent = nullptr) {
    GameObject* o = rt.CreateObject(name, parent);
    auto* renderer = o->AddComponent<SpriteRenderer>();
    renderer->sprite = LoadSprite(rt, sprite, {.pixelsPerUnit = pixelsPerUnit});
    renderer->sortingLayer = SortingLayer::Effect;
    renderer->sortingOrder = 50;
    o->SetActive(false);
    return o;
}

}  // namespace

// The board must already stand at its final position, because its height is read once here and not
// followed afterwards.
void BuildBoosterBar(Runtime& rt, Board& board, const PlayLayout& layout) {
    GameObject* canvasObject = rt.CreateObject("CanvasUp");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0;
    canvas->maxAspect = layout.aspect();
    canvas->sortingOrder = -1;  // under the popups
    canvasObject->AddComponent<PlayBackKey>();

    GameObject* bar = Element(rt, "Booster", canvasObject, {0.5f, 0}, {0.5f, 1},
                              {0, kBarHeight + kBottomMargin}, {kBarWidth, kBarHeight});
    auto* fit = bar->AddComponent<BoosterBarFit>();
    fit->boardBottom = board.gameObject()->position().y + layout.boardBottom();
    auto* booster = bar->AddComponent<Booster>();
    booster->board = Ref<Board>(&board);

    // The pause button at the left end, then the five boosters.
    const float firstX = -kBarWidth * 0.5f + kPause * 0.5f + 6;
    // The centre is -520 + 64 + 6 = -450, which leaves 6 units between the button and the bar's
    // left end.
    GameObject* pause = Centred(rt, "Settings", bar, {firstX, 0}, {kPause, kPause});
    AddImage(rt, pause, Art("round_pink"), true);
    pause->AddComponent<Button>();
    AddImage(rt, Centred(rt, "Icon", pause, {0, 4}, {72, 72}), Art("icon_pause"));
    pause->AddComponent<UISettings>()->board = Ref<Board>(&board);

    // -450 + 64 + 14 + 89 = -283 is the first booster's centre. The fifth lies at -283 + 4 * 178 =
    // 429 and ends at 511, inside the bar's half width of 520.
    const float boostersLeft = firstX + kPause * 0.5f + 14 + kSpacing * 0.5f;
    for (size_t k = 0; k < Booster::kBarOrder.size(); ++k) {
        const BOOSTER_TYPE type = Booster::kBarOrder[k];
        GameObject* button =
            Centred(rt, ButtonName(type), bar, {boostersLeft + kSpacing * float(k), 0}, {kButton, kButton});
        AddImage(rt, button, Art("slot_button"), true);
        auto* press = button->AddComponent<Button>();
        press->clickGuardSeconds = 0.2f;
        Ref<Booster> bar_(booster);
        // Captures a Ref, not the raw pointer, and tests it on each press, so a press with no
        // Booster left does nothing.
        press->onClick.push_back([bar_, type] {
            if (Booster* b = bar_.get()) b->Press(type);
        });
        Image* icon = AddImage(rt, Centred(rt, "Icon", button, {0, 4}, {112, 112}), Art(IconOf(type)));
        icon->color = Color(0.55f, 0.55f, 0.6f, 1);  // grey until unlocked
        // 18 units larger than the button, so the frame shows 9 units beyond each side. It starts
        // hidden, while the lock below starts visible.
        GameObject* active = Centred(rt, "Active", button, {0, 0}, {kButton + 18, kButton + 18});
        AddImage(rt, active, Art("selected"));
        active->SetActive(false);
        GameObject* lock = Centred(rt, "Lock", button, {0, -6}, {86, 86});
        AddImage(rt, lock, Art("lock"));
        GameObject* badge = Centred(rt, "Badge", button, {54, -54}, {64, 64});
        AddImage(rt, badge, Art("badge"));
        GameObject* amount = Centred(rt, "Amount", badge, {0, 2}, {64, 56});
        Text* amountText = AddText(amount, "0", 40, Color::White(), 4, Color::Rgb(122, 15, 56));

        // Slots share their index with kBarOrder, so slots needs at least as many entries.
        Booster::Slot& slot = booster->slots[k];
        slot.type = type;
        slot.button = Ref<GameObject>(button);
        slot.lock = Ref<GameObject>(lock);
        slot.active = Ref<GameObject>(active);
        slot.amount = Ref<Text>(amountText);
    }

    // The locked message over the bar.
    GameObject* cloud = Element(rt, "Cloud", bar, {0.5f, 1}, {0.5f, 0}, {0, 6}, {620, 150});
    // Hung by its lower edge 6 units above the bar's top and, as the bar's child, moves with it.
    auto* cloudImage = cloud->AddComponent<Image>();
    cloudImage->sprite = LoadSprite(rt, Art("bubble"), {.border = {60, 60, 60, 80}});
    // Slicing keeps the bubble's borders undistorted when it is stretched to 620 by 150.
    cloudImage->type = ImageType::Sliced;
    // Lets presses pass through the bubble to whatever lies behind it.
    cloudImage->raycastTarget = false;
    GameObject* cloudText = Element(rt, "Text", cloud, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 16}, {560, 90});
    booster->Cloud_text = Ref<Text>(AddText(cloudText, "", 42, Color::Rgb(122, 42, 106), 0, Color::Clear()));
    cloud->AddComponent<CloudFadeout>();
    booster->Cloud = Ref<GameObject>(cloud);

    // On the board: the hammer, the rocket, and the rainbow booster's fly-outs
    // that start from the rainbow button.
    board.hammerhit = Ref<GameObject>(WorldSprite(rt, "hammerhit", Art("hammer"), 90));
    GameObject* rocket = WorldSprite(rt, "RowFireWork", Art("rocket"), 110);
    rocket->AddComponent<RocketMove>()->axis = {1, 0, 0};
    board.RowFireWork = Ref<GameObject>(rocket);
    GameObject* flyOuts = rt.CreateObject("rbooster");
    flyOuts->SetActive(true);
    // Has to come after the button loop, which fills in each slot's type and button.
    for (const Booster::Slot& slot : booster->slots)
        if (slot.type == BOOSTER_TYPE::RAINBOW_BREAKER)
            flyOuts->AddComponent<FollowElement>()->element = slot.button;
    // All the fly-outs are created up front as hidden children of one active parent, so they move
    // along with it.
    for (int k = 0; k < kFlyOuts; ++k) WorldSprite(rt, "RainbowFlyOut", Art("rainbow"), 260, flyOuts);
    board.rbooster = Ref<GameObject>(flyOuts);
}

}  // namespace st
