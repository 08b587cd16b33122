/*
 * Builds the play screen's upper interface as a tree of canvas objects in 1080-wide units and
 * wires the pieces into the components that drive them. BuildPlayCanvas makes the canvas and a
 * scaled area, hangs the bar and the target panel in it and stores both in the view. While the
 * scene runs, TargetSlotRow keeps rearranging the target slots. The star effect and the flight
 * destinations are made outside the canvas, as scene objects that follow an interface element.
 */
#include "game/scenes/PlayCanvas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Particles.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/audio/SoundStatus.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/play/FollowElement.h"
#include "game/ui/play/Help.h"
#include "game/ui/play/PlayBoardView.h"
#include "game/ui/play/TargetImage.h"
#include "game/ui/play/TextGradient.h"
#include "game/ui/play/TopAreaFit.h"
#include "game/ui/play/UITarget.h"
#include "game/ui/play/UITop.h"

namespace st {

namespace {

// Layout in canvas units (1080 wide). The top area holds the bar and, under it,
// the target panel; TopAreaFit shrinks it where the screen is short.
constexpr float kAreaWidth = 1040;
constexpr float kAreaTop = 14;  // below the screen's top edge
constexpr float kBarHeight = 232;
constexpr float kPanelTop = 246;  // from the area's top
constexpr float kPanelHeight = 196;
constexpr float kAreaHeight = kPanelTop + kPanelHeight;
// PlayLayout::For sizes the camera's view from its own copies of these numbers, so both must
// change together or the panel and the board no longer meet as planned. 246 + 196 gives the 442 it
// expects.
static_assert(kAreaTop == PlayLayout::kTopMargin && kAreaHeight == PlayLayout::kTopArea);
constexpr float kSlotWidth = 180;
constexpr float kPanelPadding = 40;

const Color kCream = Color::Rgb(255, 236, 190);
const Color kMovesTop = Color::White();
const Color kMovesBottom = Color::Rgb(120, 200, 255);

const char* const kPanelSprite = "Sprites/TopBar/panel";
const char* const kTargetPanelSprite = "Sprites/TopBar/target_panel";
const char* const kMovesBadgeSprite = "Sprites/TopBar/moves_badge";
const char* const kBarFrameSprite = "Sprites/TopBar/bar_frame";
const char* const kBarFillSprite = "Sprites/TopBar/bar_fill";
const char* const kGreyStarSprite = "Sprites/TopBar/star_grey";
const char* const kTickSprite = "Sprites/TopBar/tick";

// Centres the shown slots of the target panel in one row, and makes the panel
// (this object's parent) as wide as the row.
class TargetSlotRow : public MonoBehaviour {
  public:
    float slotWidth = kSlotWidth;
    float padding = kPanelPadding;
    // Spreads the children that are active and not about to be destroyed evenly around the row's
    // centre, then resizes the panel. Three slots stand at -180, 0 and 180 in a panel 620 wide;
    // four stand at -270, -90, 90 and 270 in one 800 wide.
    void Arrange() {
        std::vector<GameObject*> shown;
        for (const auto& child : gameObject()->children())
            if (child->activeSelf() && !child->IsPendingDestroy()) shown.push_back(child.get());
        // The count becomes an int before the subtraction, since an unsigned 0 - 1 would wrap to a
        // huge number. With no slot shown the value goes unused.
        const float first = -0.5f * slotWidth * float(int(shown.size()) - 1);
        for (size_t k = 0; k < shown.size(); ++k) {
            RectTransform* rect = RectTransform::Of(shown[k]);
            const Vec2 at{first + slotWidth * float(k), 0};
            if (rect->anchoredPosition() != at) rect->SetAnchoredPosition(at);
        }
        if (GameObject* panel = gameObject()->parent()) {
            RectTransform* rect = RectTransform::Of(panel);
            // The panel's two anchors are the same point, so sizeDelta is its real width. An empty
            // row counts as one slot and gives 260 units.
            rect->sizeDelta.x = slotWidth * float(std::max<size_t>(shown.size(), 1)) + 2 * padding;
        }
    }
    void Start() override { Arrange(); }
    // Repeated late in the frame, so a slot hidden during it leaves no gap in the row.
    void LateUpdate() override { Arrange(); }
    bool ChangesOnlyLooks() const override { return true; }
};

// Where the two anchors are equal, size is the element's own width and height. Where they differ,
// size is added to the stretch between them, so 0 fills the parent and a negative value insets it.
GameObject* Element(Runtime& rt, const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject* o = rt.CreateObject(name, parent);
    RectTransform* r = RectTransform::Of(o);
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->sizeDelta = size;
    r->SetAnchoredPosition(position);
    return o;
}

// Centred on a point of the parent.
GameObject* Element(Runtime& rt, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    return Element(rt, name, parent, anchor, anchor, {0.5f, 0.5f}, position, size);
}

// Taking const char* makes this the better match than the shared AddImage of SceneParts for the
// sprite constants. Unlike that one it passes sprite settings on and leaves preserveAspect alone,
// for parts that must stretch. The path may be empty, which leaves the image without a sprite, but
// not null.
Image* AddImage(Runtime& rt, GameObject* o, const char* sprite, const SpriteSettings& settings = {}) {
    auto* image = o->AddComponent<Image>();
    if (*sprite) image->sprite = LoadSprite(rt, sprite, settings);
    image->raycastTarget = false;
    return image;
}

// Slicing keeps the corners at the border's size while the middle stretches, so the target panel
// can change its width without distorting its edge.
Image* AddPanel(Runtime& rt, GameObject* o, const char* sprite, float border) {
    Image* image = AddImage(rt, o, sprite, {.border = {border, border, border, border}});
    image->type = ImageType::Sliced;
    return image;
}

// A burst of gold stars with a sound, at the cake, played when a star is reached.
GameObject* MakeChestBoxEffect(Runtime& rt, GameObject* cake) {
    // Has no parent, because the particles live in the scene and not on the canvas; FollowElement
    // ties it to the cake instead.
    GameObject* effect = rt.CreateObject("ChestBoxEffect");
    effect->AddComponent<FollowElement>()->element = Ref<GameObject>(cake);
    struct Burst {
        const char* name;
        const char* sprite;
        int count;
        FloatRange life, speed;
        float startSize, endSize;
        Color from, to;
    };
    const Burst bursts[] = {
        {"Glow",
         "Sprites/Effects/glow",
         1,
         {0.45f, 0.45f},
         {0, 0},
         2.6f,
         1.2f,
         Color::Rgb(255, 243, 160, 230),
         Color::Rgb(255, 210, 28, 0)},
        {"Stars",
         "Sprites/Effects/star",
         14,
         {0.6f, 0.9f},
         {2.5f, 4.5f},
         0.55f,
         0.2f,
         Color::Rgb(255, 224, 102),
         Color::Rgb(255, 160, 0, 40)},
        {"Sparkles",
         "Sprites/Effects/spark",
         10,
         {0.3f, 0.6f},
         {1.0f, 2.5f},
         0.45f,
         0.0f,
         Color::White(),
         Color::Rgb(255, 243, 160, 0)},
    };
    // Goes up by one per burst: the glow gets 20, the stars 21 and the sparkles 22, so later
    // bursts draw over earlier ones.
    int order = 20;
    for (const Burst& b : bursts) {
        GameObject* part = rt.CreateObject(b.name, effect);
        auto* emitter = part->AddComponent<ParticleEmitter>();
        emitter->playOnAwake = false;
        emitter->burstCount = b.count;
        emitter->lifetime = b.life;
        emitter->startSpeed = b.speed;
        emitter->startSize = b.startSize;
        emitter->endSize = b.endSize;
        emitter->startColor = b.from;
        emitter->endColor = b.to;
        emitter->sprite = b.sprite;
        emitter->sortingLayer = "UI";
        emitter->sortingOrder = order++;
        emitter->radius = 0.2f;
        emitter->gravity = {0, -3};
        emitter->rotationSpeed = {-200, 200};
        emitter->randomStartRotation = true;
    }
    auto* sound = effect->AddComponent<AudioSource>();
    sound->clip = LoadAudioClip(rt, "Sounds/star1");
    effect->AddComponent<SoundStatus>();
    return effect;
}

UITop* BuildTopBar(Runtime& rt, GameObject* area) {
    GameObject* bar = Element(rt, "UITop", area, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kBarHeight});
    AddPanel(rt, bar, kPanelSprite, 48);
    auto* top = bar->AddComponent<UITop>();

    // Moves, in a badge on the left.
    GameObject* badge = Element(rt, "Moves", bar, {0, 0.5f}, {118, 0}, {196, 196});
    AddImage(rt, badge, kMovesBadgeSprite);
    GameObject* label = Element(rt, "MovesLabel", badge, {0.5f, 1}, {0, -38}, {180, 40});
    AddText(label, "Moves", 30, kCream, 3);
    GameObject* moves = Element(rt, "MovesText", badge, {0.5f, 0.5f}, {0, -20}, {184, 100});
    top->movesText = Ref<Text>(AddText(moves, "0", 84, kMovesTop, 5));
    moves->AddComponent<TextGradient>()->SetColors(kMovesTop, kMovesBottom);

    // Level, score and the score bar in the middle.
    GameObject* middle = Element(rt, "Middle", bar, {0.5f, 0.5f}, {6, 0}, {600, 216});
    GameObject* level =
        Element(rt, "LevelText", middle, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -10}, {600, 54});
    top->levelText = Ref<Text>(AddText(level, "Level", 42, kCream, 3));
    GameObject* score =
        Element(rt, "ScoreText", middle, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -62}, {600, 76});
    top->scoreText = Ref<Text>(AddText(score, "0", 66, Color::White(), 5));

    GameObject* frame =
        Element(rt, "ProgressBar", middle, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {560, 46});
    AddPanel(rt, frame, kBarFrameSprite, 22);
    // Stretched over the frame and inset by 7 units on each side, 546 by 32 inside 560 by 46, so
    // the frame's edge stays visible around it.
    GameObject* fill = Element(rt, "Fill", frame, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-14, -14});
    Image* fillImage = AddImage(rt, fill, kBarFillSprite);
    fillImage->type = ImageType::Filled;
    fillImage->fillMethod = FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    top->progess = Ref<Image>(fillImage);
    // Star marks sit where the fill stands when each star is reached.
    const float marks[] = {top->progress1, top->progress2, top->progress3};
    Ref<Image>* stars[] = {&top->progressStar1, &top->progressStar2, &top->progressStar3};
    for (int k = 0; k < 3; ++k) {
        // The anchor's x is the star's threshold as a share of the fill's width, so 0.5 would
        // stand 273 units in. The marks are children of the fill and not of the frame, whose extra
        // width would put them off. The third is nudged 6 units left.
        GameObject* mark = Element(rt, "ProgressStar" + std::to_string(k + 1), fill, {marks[k], 0.5f},
                                   {k == 2 ? -6.0f : 0.0f, 2}, {70, 70});
        Image* image = AddImage(rt, mark, kGreyStarSprite);
        image->preserveAspect = true;
        *stars[k] = Ref<Image>(image);
    }

    // The cake on the right.
    GameObject* cake = Element(rt, "Cake", bar, {1, 0.5f}, {-114, 4}, {204, 204});
    Image* cakeImage = AddImage(rt, cake, "");
    cakeImage->preserveAspect = true;
    top->cake = Ref<Image>(cakeImage);
    top->chestBoxEffect = Ref<GameObject>(MakeChestBoxEffect(rt, cake));
    return top;
}

// Makes four slots whatever the level needs, each with an icon, an amount and a tick, and files
// them in UITarget's numbered fields. It also writes view.targetIcons 0 to 3, so that must already
// have room for four.
UITarget* BuildTargetPanel(Runtime& rt, GameObject* area, PlayBoardView& view) {
    GameObject* panel = Element(rt, "UITarget", area, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kPanelTop},
                                {4 * kSlotWidth + 2 * kPanelPadding, kPanelHeight});
    AddPanel(rt, panel, kTargetPanelSprite, 44);
    // First, so its set-up runs before the slots' TargetImage looks at targetCount.
    auto* targets = panel->AddComponent<UITarget>();

    // Fills the panel, so both keep the same centre when the width changes. It must stay a direct
    // child, as TargetSlotRow resizes its parent.
    GameObject* row = Element(rt, "Targets", panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    row->AddComponent<TargetGridSetUp>();
    row->AddComponent<TargetSlotRow>();
    Ref<Image>* icons[] = {&targets->target1, &targets->target2, &targets->target3, &targets->target4};
    Ref<Text>* amounts[] = {&targets->target1Amount, &targets->target2Amount, &targets->target3Amount,
                            &targets->target4Amount};
    Ref<Image>* ticks[] = {&targets->target1Tick, &targets->target2Tick, &targets->target3Tick,
                           &targets->target4Tick};
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        // Subtracting 1.5 centres the four slots at -270, -90, 90 and 270, the places Arrange
        // gives when all are shown.
        GameObject* slot = Element(rt, "Slot" + n, row, {0.5f, 0.5f}, {kSlotWidth * (float(k) - 1.5f), 0},
                                   {kSlotWidth, 180});
        GameObject* icon = Element(rt, "Icon", slot, {0.5f, 0.5f}, {0, 10}, {124, 124});
        Image* iconImage = AddImage(rt, icon, "");
        iconImage->preserveAspect = true;
        icon->AddComponent<TargetImage>()->targetText = Ref<Image>(iconImage);
        *icons[k] = Ref<Image>(iconImage);

        GameObject* amount = Element(rt, "Amount", slot, {0.5f, 0.5f}, {50, -54}, {120, 62});
        *amounts[k] = Ref<Text>(AddText(amount, "0", 50, Color::White(), 5));
        GameObject* tick = Element(rt, "Tick", slot, {0.5f, 0.5f}, {50, -48}, {72, 72});
        *ticks[k] = Ref<Image>(AddImage(rt, tick, kTickSprite));
        // The tick lies almost exactly over the amount, so it starts hidden.
        tick->SetActive(false);

        // Flights are scene motion: they aim at a scene object kept on the icon.
        GameObject* destination = rt.CreateObject("Target" + n);
        // Tracks the icon, so the destination keeps up when the row closes up or the area is
        // rescaled.
        destination->AddComponent<FollowElement>()->element = Ref<GameObject>(icon);
        view.targetIcons[size_t(k)] = Ref<GameObject>(destination);
    }
    return targets;
}

}  // namespace

// Fills the view's top, panel and targetIcons, so it has to run before the view is moved into the
// board. The layout must be the one the camera was framed with.
void BuildPlayCanvas(Runtime& runtime, const PlayLayout& layout, PlayBoardView& view) {
    GameObject* canvasObject = runtime.CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->referenceResolution = {1080, 1920};
    // Scales by width alone, so 1080 units span the area however tall the screen is.
    canvas->matchWidthOrHeight = 0;
    // Holds the canvas to the play area's own shape on wider screens, so it and the scene are
    // letterboxed alike.
    canvas->maxAspect = layout.aspect();

    GameObject* area = Element(runtime, "TopArea", canvasObject, {0.5f, 1}, {0.5f, 1}, {0.5f, 1},
                               {0, -kAreaTop}, {kAreaWidth, kAreaHeight});
    auto* fit = area->AddComponent<TopAreaFit>();
    // These are the figures PlayLayout::For works with, so the area shrinks in step with the space
    // the camera keeps above the board. At the least scale of 0.72 its 442 units take about 318.
    fit->designHeight = kAreaHeight;
    fit->top = kAreaTop;
    fit->minScale = PlayLayout::kTopAreaMinScale;
    fit->gap = PlayLayout::kGapAbove;
    fit->spareShare = PlayLayout::kSpareShare;
    fit->maxDrop = 1e9f;
    // The board stands at the scene's origin.
    fit->boardTop = layout.boardTop();

    view.top = Ref<UITop>(BuildTopBar(runtime, area));
    view.panel = Ref<UITarget>(BuildTargetPanel(runtime, area, view));

    // The tutorial, over the board and the bars (the popups open above it).
    runtime.CreateObject("Help", canvasObject)->AddComponent<Help>();
}

}  // namespace st
