/*
 * Puts the map scene and the splash scene together in code, object by object. Both builders first
 * register the component types and create the missing managers, because later steps read
 * Configure. The map then gets its camera and controller, the ground, levels and drifting layers,
 * and last its canvases; the pieces of the world are handed to MapCamera with the heights between
 * which they matter. The small helpers return what they made, so the builders can keep Refs to it
 * on the scene component, and button handlers reach that component through a Ref they test at each
 * click.
 */
#include "game/scenes/MapSceneBuild.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Physics2D.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"
#include "game/audio/AudioComponents.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BackgroundMusic.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/online/FacebookLogin.h"
#include "game/progress/Life.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/common/PopupComponents.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/map/CameraParallaxing.h"
#include "game/ui/map/MapCamera.h"
#include "game/ui/map/MapDialogs.h"
#include "game/ui/map/MapLayout.h"
#include "game/ui/map/MapOpeners.h"
#include "game/ui/map/MapScene.h"
#include "game/ui/map/SceneLoader.h"
#include "game/ui/map/SceneTransition.h"
#include "game/ui/map/SplashScene.h"
#include "game/ui/map/UILevel.h"
#include "game/ui/map/UpdateCamera.h"
#include "game/ui/play/Help.h"

namespace st {

namespace {

using namespace MapLayout;

const Color kCream = Color::Rgb(255, 244, 214);

// This table and the next are read at SceneryOf(...) - 1, so entry 0 belongs to the picture
// "ground_1". Their order must follow the numbers of the ground pictures.
const char* const kEpisodeNames[kSceneries] = {"Candy Meadow", "Chocolate River", "Frosting Peaks",
                                               "Jelly Bay", "Cotton Clouds"};
// Two kinds of scenery per ground picture.
const char* const kDecor[kSceneries][2] = {{"lollipop_tree", "gumdrop_bush"},
                                           {"cocoa_tree", "cookie_rock"},
                                           {"iced_pine", "cone_peak"},
                                           {"licorice_palm", "shell"},
                                           {"cloud_castle", "star_lamp"}};

// Pictures of the map, at their pixels per scene unit.
constexpr float kGroundPpu = 60;
// Used for the level buttons and for the person: a picture 140 pixels wide is one scene unit wide.
// A larger value draws the same picture smaller.
constexpr float kButtonPpu = 140;
constexpr float kSmallPpu = 160;
constexpr float kDecorPpu = 100;

// How far in from the screen's side the map's round buttons stand, in canvas units.
constexpr float kSideX = 116;

// Deterministic scatter for the scenery, so every run shows the same map.
struct Scatter {
    // The seed at first, then the last number drawn. Each draw depends on all earlier ones, so one
    // more or one fewer call moves everything placed after it.
    uint32_t state;
    float Next() {
        // The product is meant to wrap at 32 bits, which is well defined for unsigned numbers.
        state = state * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, as many as a float holds exactly, so the result runs from 0 to
        // just below 1.
        return float(state >> 8) / float(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

// Each manager is made only when there is none, so coming back to the map keeps the running ones
// and their state.
void MakeCurrentManagers(Runtime& rt) {
    // Entered straight from the command line, the managers do not exist yet.
    if (!LevelLoader::instance) rt.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
    if (!Configure::instance) rt.CreateObject("Configure")->AddComponent<Configure>();
    if (!AudioManager::instance) rt.CreateObject("AudioManager")->AddComponent<AudioManager>();
    SceneLoader::Ensure(rt);
}

void AddMusic(Runtime& rt) {
    GameObject* musicObject = rt.CreateObject("BackgroundMusic");
    auto* music = musicObject->AddComponent<AudioSource>();
    music->clip = LoadAudioClip(rt, "Sounds/music_loop");
    music->loop = true;
    // The music's loudness is kept apart from the listener's volume.
    music->ignoreListenerVolume = true;
    // Starts silent, because BackgroundMusic is told to fade it in; at full volume the music would
    // be heard before the fade.
    music->volume = 0;
    musicObject->AddComponent<BackgroundMusic>()->fadeInOnStart = true;
    music->Play();
}

// Returns the renderer so that a caller can tint it or read its sprite. The sprite has to be
// tested before its size is used, as the splash backdrop does.
SpriteRenderer* AddSprite(Runtime& rt, GameObject* o, const std::string& path, float ppu, SortingLayer layer,
                          int order = 0) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = LoadSprite(rt, path, {.pixelsPerUnit = ppu});
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
}

// Text in the map's world, with sizes in scene units such as 0.42; the labels on a canvas go
// through AddText, with canvas units such as 52. The text box is left to the caller, which sets
// `size` where it matters.
TextMesh* AddLabel(GameObject* o, const std::string& text, float size, Color color, float outline,
                   SortingLayer layer, int order) {
    auto* t = o->AddComponent<TextMesh>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->outlineColor = kPlumInk;
    t->outlineWidth = outline;
    t->sortingLayer = layer;
    t->sortingOrder = order;
    return t;
}

// ---------------------------------------------------------------- interface helpers

GameObject* Element(Runtime& rt, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    // Both anchors on one point give the element a fixed size, and with the pivot in its middle
    // `position` is the way from that point of the parent to the element's centre. Anchor {0, 1}
    // and position {116, -270} put the centre 116 in from the left edge and 270 below the top.
    GameObject* o = rt.CreateObject(name, parent);
    RectTransform* r = RectTransform::Of(o);
    r->anchorMin = r->anchorMax = anchor;
    r->pivot = {0.5f, 0.5f};
    r->sizeDelta = size;
    r->SetAnchoredPosition(position);
    return o;
}

Button* AddButton(GameObject* o, std::function<void()> onClick) {
    auto* b = o->AddComponent<Button>();
    b->onClick.push_back(std::move(onClick));
    return b;
}

// A round button with an icon and a caption under it.
GameObject* RoundButton(Runtime& rt, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 at,
                        const std::string& iconSprite, const std::string& caption,
                        std::function<void()> onClick) {
    GameObject* o = Element(rt, name, parent, anchor, at, {132, 132});
    AddImage(rt, o, "Sprites/UI/Map/round_button", true);
    AddButton(o, std::move(onClick));
    // BuildMapCanvas finds this child again by the name "Icon" to hand the games button's picture
    // to the map.
    GameObject* icon = Element(rt, "Icon", o, {0.5f, 0.5f}, {0, 4}, {92, 92});
    AddImage(rt, icon, iconSprite);
    if (!caption.empty()) {
        // The button reaches 66 below its centre and the caption's box runs from 62 to 106 below
        // it, so the text stands right under the rim.
        GameObject* label = Element(rt, "Caption", o, {0.5f, 0.5f}, {0, -84}, {200, 44});
        AddText(label, caption, 32, Color::White(), 4);
    }
    return o;
}

// Sits in the button's upper right corner. It is returned so the map can keep a Ref to it, since
// the mark has to be switched apart from its button.
GameObject* Dot(Runtime& rt, GameObject* button) {
    GameObject* dot = Element(rt, "Dot", button, {0.5f, 0.5f}, {44, 44}, {40, 40});
    AddImage(rt, dot, "Sprites/UI/Map/dot");
    return dot;
}

// A counter on a plate: icon at the left, the number in the middle.
Text* Plate(Runtime& rt, GameObject* parent, const std::string& name, Vec2 at, const std::string& iconSprite,
            GameObject** out = nullptr) {
    // Gives back the number's Text. A caller that wants to add more to the plate, such as a button
    // or the timer, gets the plate itself through `out`.
    GameObject* o = Element(rt, name, parent, {0.5f, 1}, at, {300, 104});
    auto* image = o->AddComponent<Image>();
    // The borders keep the rounded ends in shape while only the middle stretches to the plate's
    // 300 units.
    image->sprite = LoadSprite(rt, "Sprites/UI/Map/hud_plate", {.border = {52, 52, 48, 48}});
    image->type = ImageType::Sliced;
    // The plate itself takes the touches, for the Button some callers put on it.
    image->raycastTarget = true;
    // The icon is 108 wide and centred 40 in from the left edge, so it hangs 14 out of the plate.
    // The number is moved 22 to the right to make room for it.
    GameObject* icon = Element(rt, "Icon", o, {0, 0.5f}, {40, 4}, {108, 108});
    AddImage(rt, icon, iconSprite);
    GameObject* label = Element(rt, "Label", o, {0.5f, 0.5f}, {22, 2}, {200, 80});
    if (out) *out = o;
    return AddText(label, "0", 52, Color::White(), 5);
}

// Keeps only the path of the popup: "LevelPopup" gives the object "LevelPopupOpener" and the
// prefab "Popups/LevelPopup".
Ref<PopupOpener> AddOpener(Runtime& rt, GameObject* parent, const std::string& popup) {
    GameObject* o = rt.CreateObject(popup + "Opener", parent);
    auto* opener = o->AddComponent<PopupOpener>();
    opener->popupPrefab = "Popups/" + popup;
    return Ref<PopupOpener>(opener);
}

GameObject* MakeCanvas(Runtime& rt) {
    GameObject* canvasObject = rt.CreateObject("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    // The columns of buttons and the tallest popup need the reference height, so a
    // tablet or a landscape window gets more width instead of less height.
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    return canvasObject;
}

// The backend's busy overlay: over every popup, dimming the screen and taking
// the touches while a social login syncs. Hidden until the controller shows it.
GameObject* BuildBusyOverlay(Runtime& rt) {
    // The holder with the canvas stays active and the overlay inside it is what gets switched, so
    // the overlay is what is returned.
    GameObject* holder = rt.CreateObject("Canvas Busy");
    auto* canvas = holder->AddComponent<Canvas>();
    canvas->screenMatchMode = ScreenMatchMode::Expand;
    // Above the tutorial's canvas, which has 10.
    canvas->sortingOrder = 20;
    GameObject* overlay = rt.CreateObject("LoadingParse", holder);
    RectTransform* r = RectTransform::Of(overlay);
    // Anchors in opposite corners and no extra size stretch the overlay over the whole canvas,
    // whatever the screen's shape.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    auto* dim = overlay->AddComponent<Image>();
    dim->color = Color::Rgb(30, 10, 40, 170);
    dim->raycastTarget = true;
    GameObject* label = Element(rt, "Label", overlay, {0.5f, 0.5f}, {0, 0}, {900, 120});
    AddText(label, "Connecting...", 72, Color::White(), 6);
    overlay->SetActive(false);
    return overlay;
}

// ---------------------------------------------------------------- the map's world

void BuildGround(Runtime& rt, MapCamera& camera, int maxLevel, const Rect& bounds) {
    GameObject* ground = rt.CreateObject("Ground");
    GameObject* decor = rt.CreateObject("Scenery");
    // Starts one episode below the first, so there is ground under level 1, and goes on until a
    // tile reaches the upper end of the bounds.
    for (int episode = -1; EpisodeBottom(episode) < bounds.y + bounds.h; ++episode) {
        const float bottom = EpisodeBottom(episode);
        const float top = bottom + kEpisodeHeight;
        // The ground below level 1 and above the last level goes on in their episodes' scenery.
        const int scenery = SceneryOf(std::clamp(episode, 0, EpisodeOf(maxLevel)));
        // Names count from 1: episode 0 is "Ground 1", and the extra tile below it is "Ground 0".
        GameObject* tile = rt.CreateObject("Ground " + std::to_string(episode + 1), ground);
        auto* r = tile->AddComponent<SpriteRenderer>();
        r->sprite = LoadSprite(rt, "Sprites/Map/ground_" + std::to_string(scenery),
                               {.pixelsPerUnit = kGroundPpu, .pivot = {0.5f, 0}});
        r->sortingLayer = SortingLayer::Background;
        // The picture's pivot is at the middle of its lower edge, so placing it at `bottom` fills
        // the episode upwards.
        tile->SetPosition({0, bottom, 0});
        camera.AddCulled(tile, bottom, top);

        // Scenery beside the path, never on it.
        GameObject* chunk = rt.CreateObject("Scenery " + std::to_string(episode + 1), decor);
        // Each episode has its own seed, so a change in one does not move the scenery of the
        // others. The 7 keeps episode -1 above zero: it gives 6.
        Scatter scatter{uint32_t(episode + 7) * 2654435761u};
        // Fourteen tries, not fourteen items: a place that falls too far out is dropped.
        for (int k = 0; k < 14; ++k) {
            const float y = scatter.Range(bottom + 0.5f, top - 0.5f);
            const float pathX = PathX(y / kLevelSpacing);
            float x = scatter.Range(-5.4f, 5.4f);
            // An item closer than 1.7 to the path is moved to 2.3 from it, on the side it was
            // already on. With the path at 3.5, an item drawn at 3 goes to 1.2, and one drawn at 4
            // goes to 5.8, which the next test drops.
            if (std::abs(x - pathX) < 1.7f)
                x = pathX + (x < pathX ? -1.7f : 1.7f) - (x < pathX ? 0.6f : -0.6f);
            if (std::abs(x) > 5.6f) continue;
            // The two kinds take turns by try, so a dropped try can leave two of the same kind in
            // a row.
            const char* kind = kDecor[scenery - 1][k % 2];
            GameObject* item = rt.CreateObject(kind, chunk);
            item->SetPosition({x, y, 0});
            const float s = scatter.Range(0.8f, 1.15f);
            // About half of the items are mirrored, for variety from two pictures.
            item->SetLocalScale({scatter.Next() < 0.5f ? -s : s, s, 1});
            // Lower ones stand in front of higher ones.
            AddSprite(rt, item, std::string("Sprites/Map/") + kind, kDecorPpu, SortingLayer::Default,
                      int(-y * 10));
        }
        // The range is wider than the episode because items near its edges stick out beyond it.
        camera.AddCulled(chunk, bottom - 1.5f, top + 1.5f);

        // A sign where one episode gives way to the next.
        if (episode >= 1 && episode * kLevelsPerEpisode < maxLevel) {
            // A gate needs a level above it. With 20 levels in an episode and 40 in all, episode 1
            // gets one (20 < 40) and episode 2 does not (40 < 40). The star placement in
            // BuildLevels uses the same rule and has to change with it.
            GameObject* gate = rt.CreateObject("Gate " + std::to_string(episode + 1), decor);
            gate->SetPosition({0, bottom, 0});
            AddSprite(rt, gate, "Sprites/Map/gate", kGroundPpu, SortingLayer::Tile);
            GameObject* label = rt.CreateObject("Name", gate);
            label->SetLocalPosition({0, 0.05f, 0});
            auto* t = AddLabel(label, kEpisodeNames[SceneryOf(episode) - 1], 0.42f, kCream, 0.05f,
                               SortingLayer::Tile, 1);
            t->size = {8, 1};
            camera.AddCulled(gate, bottom - 1.5f, bottom + 1.5f);
        }
    }
}

// Builds the path's buttons from the bottom up. The sprites are loaded once and shared by all
// levels, and each level gets the same popup opener, so that opener must exist before this is
// called.
GameObject* BuildLevels(Runtime& rt, MapCamera& camera, int maxLevel, const Ref<PopupOpener>& levelPopup) {
    GameObject* levels = rt.CreateObject("Levels");
    // Child n is level n: index 0 holds the sign at the foot of the path.
    GameObject* start = rt.CreateObject("Start", levels);
    // PathX takes a height counted in levels, so the same -1.6 gives both the sideways place and,
    // times the spacing, the height.
    start->SetPosition({PathX(-1.6f), -1.6f * kLevelSpacing, 0});
    AddSprite(rt, start, "Sprites/Map/start_sign", kDecorPpu, SortingLayer::Tile);
    camera.AddCulled(start, -4, 0);

    auto opened = LoadSprite(rt, "Sprites/Map/level_opened", {.pixelsPerUnit = kButtonPpu});
    auto current = LoadSprite(rt, "Sprites/Map/level_current", {.pixelsPerUnit = kButtonPpu});
    auto locked = LoadSprite(rt, "Sprites/Map/level_locked", {.pixelsPerUnit = kButtonPpu});
    auto gold = LoadSprite(rt, "Sprites/Map/star_gold", {.pixelsPerUnit = kSmallPpu});
    auto grey = LoadSprite(rt, "Sprites/Map/star_grey", {.pixelsPerUnit = kSmallPpu});
    for (int n = 1; n <= maxLevel; ++n) {
        GameObject* o = rt.CreateObject("Level " + std::to_string(n), levels);
        const Vec3 at = LevelPosition(n);
        o->SetPosition(at);
        auto* level = o->AddComponent<UILevel>();
        level->level = n;
        // Levels are objects of the world, not of the canvas, so they need a collider to be
        // touched. It sits on the level's root, which leaves the button and star children free to
        // change.
        o->AddComponent<CircleCollider2D>()->radius = 0.6f;

        GameObject* button = rt.CreateObject("Button", o);
        auto* background = button->AddComponent<SpriteRenderer>();
        // A picture to begin with. The level also receives the current and locked ones below, so
        // it can change it.
        background->sprite = opened;
        background->sortingLayer = SortingLayer::Item;
        GameObject* number = rt.CreateObject("Number", button);
        number->SetLocalPosition({0, 0.03f, 0});
        // Order 2 puts the number above the button, which has 0, and the stars get 3 to lie over
        // both.
        auto* label = AddLabel(number, std::to_string(n), UILevel::kNumberSize, Color::White(), 0.06f,
                               SortingLayer::Item, 2);
        label->size = {1.2f, 0.8f};

        std::array<Ref<GameObject>, 3> stars;
        // The last level of an episode wears its stars below: the episode's sign
        // hangs just above it.
        const float crown = n % kLevelsPerEpisode == 0 && n < maxLevel ? -1.0f : 1.0f;
        // `crown` flips the heights and leaves the sides alone: at 1 the middle star stands 0.62
        // above the button's centre and the outer two 0.5, at -1 they hang as far below.
        const Vec3 starAt[3] = {{-0.36f, 0.5f * crown, 0}, {0, 0.62f * crown, 0}, {0.36f, 0.5f * crown, 0}};
        for (int k = 0; k < 3; ++k) {
            GameObject* star = rt.CreateObject("Star" + std::to_string(k + 1), o);
            star->SetLocalPosition(starAt[k]);
            // The outer stars lean 15 degrees to follow the arc, and below the button the lean is
            // turned round with it.
            star->SetLocalRotation((k == 0 ? 15.0f : k == 2 ? -15.0f : 0.0f) * crown);
            auto* r = star->AddComponent<SpriteRenderer>();
            r->sprite = grey;
            r->sortingLayer = SortingLayer::Item;
            r->sortingOrder = 3;
            stars[size_t(k)] = Ref<GameObject>(star);
        }
        // One object serves as both the background and the button.
        level->background = Ref<GameObject>(button);
        level->button = Ref<GameObject>(button);
        level->levelNum = Ref<TextMesh>(label);
        level->star1 = stars[0];
        level->star2 = stars[1];
        level->star3 = stars[2];
        level->openedBackgroundSprite = opened;
        level->currentBackgroundSprite = current;
        level->lockedBackgroundSprite = locked;
        level->starGoldSprite = gold;
        level->starGreySprite = grey;
        level->levelPopup = levelPopup;
        // Culls the level's root, with everything on it. The 0.9 leaves room for the stars, whose
        // centres are up to 0.62 above or below.
        camera.AddCulled(o, at.y - 0.9f, at.y + 0.9f);
    }
    return levels;
}

// Clouds drifting slowly high above, and sweets close to the eye at the edges.
void BuildParallax(Runtime& rt, MapCamera& camera, CameraParallaxing& parallax, const Rect& bounds) {
    // One row of settings per layer. `edge` above 0 marks the near layer and decides its seed, its
    // places at the sides and its full opacity.
    struct LayerSpec {
        const char* name;
        float scale;
        const char* sprite;
        float ppu;
        SortingLayer layer;
        float edge;
    };
    // The far clouds drift over the road but under the level buttons, so no
    // number is ever hidden; the near sweets stand in front at the edges.
    const LayerSpec specs[2] = {{"Far Layer", 2, "Sprites/Map/cloud", 100, SortingLayer::Waffle, 0},
                                {"Near Layer", -3, "Sprites/Map/near_sweets", 80, SortingLayer::Effect, 1}};
    for (const LayerSpec& spec : specs) {
        GameObject* layer = rt.CreateObject(spec.name);
        // The two lists go together by index, so every layer must be pushed to both.
        parallax.backgrounds.push_back(Ref<GameObject>(layer));
        parallax.parallaxScales.push_back(spec.scale);
        // The layer stands at scale / smoothing of the camera's height: what
        // shows at camera height c is at layer height c (1 - scale / smoothing).
        const float share = 1 - spec.scale / parallax.smoothing;
        // With a smoothing of 10, the far layer's share would be 0.8 and the near one's 1.3: while
        // the camera climbs 100, it passes 80 of the clouds' heights and 130 of the sweets'. Each
        // layer is therefore filled to its own length, and a smoothing changed after this point
        // would no longer fit it.
        const float top = bounds.y + bounds.h;
        Scatter scatter{spec.edge > 0 ? 91u : 17u};
        const float chunk = 24;
        // Fills the layer in groups 24 high, starting 10 below the lowest height it shows and
        // going on past the highest, so the view's edges are not bare.
        for (float from = bounds.y * share - 10; from < top * share + 10; from += chunk) {
            GameObject* group = rt.CreateObject("Part", layer);
            for (int k = 0; k < 3; ++k) {
                GameObject* item = rt.CreateObject(spec.sprite, group);
                const float y = from + scatter.Range(0, chunk);
                // Picks the side for a near item, and for both layers whether the picture is
                // mirrored.
                const float side = scatter.Next() < 0.5f ? -1.0f : 1.0f;
                // Near sweets keep to a strip from 4.8 to 5.6 at either side, which leaves the
                // path clear; clouds may drift anywhere across it.
                const float x = spec.edge > 0 ? side * scatter.Range(4.8f, 5.6f) : scatter.Range(-5, 5);
                item->SetLocalPosition({x, y, 0});
                item->SetLocalScale({side, 1, 1});
                auto* r = AddSprite(rt, item, spec.sprite, spec.ppu, spec.layer);
                r->color = spec.edge > 0 ? Color::White() : Color{1, 1, 1, 0.75f};
            }
            camera.AddCulled(group, from - 3, from + chunk + 3);
        }
    }
}

void BuildMapCanvas(Runtime& rt, MapScene& map) {
    GameObject* canvas = MakeCanvas(rt);
    Ref<MapScene> self(&map);
    // Turns a method of MapScene into a click handler. The handler keeps the Ref and does nothing
    // once the scene component is gone.
    auto call = [self](void (MapScene::*handler)()) {
        return [self, handler] {
            if (MapScene* m = self.get()) (m->*handler)();
        };
    };

    // Top: lives, coins, stars.
    GameObject* lifeBar = nullptr;
    // The three plates are 300 wide with centres 350 apart, which leaves 50 between them, enough
    // for the icon that hangs over the left end.
    Text* lifeText = Plate(rt, canvas, "LifeBar", {-350, -86}, "Sprites/UI/Map/heart", &lifeBar);
    // Stands in until the Life component starts and writes the number itself.
    lifeText->text = std::to_string(Configure::instance ? Configure::instance->life : 0);
    lifeBar->AddComponent<Button>()->onClick.push_back(call(&MapScene::LifeButtonClick));
    GameObject* timer = Element(rt, "TimerText", lifeBar, {0.5f, 0}, {22, -22}, {220, 40});
    Text* timerText = AddText(timer, "Full", 30, kCream, 3);
    // The lives countdown runs on the life display.
    auto* life = lifeBar->AddComponent<Life>();
    // Life passes over a label that is null, so without these two the countdown would run but not
    // be seen.
    life->lifeText = Ref<Text>(lifeText);
    life->timerText = Ref<Text>(timerText);

    GameObject* coinPlate = nullptr;
    map.coinText = Ref<Text>(Plate(rt, canvas, "Coins", {0, -86}, "Sprites/UI/Map/coin", &coinPlate));
    coinPlate->AddComponent<Button>()->onClick.push_back(call(&MapScene::CoinButtonClick));
    GameObject* plus = Element(rt, "Plus", coinPlate, {1, 0.5f}, {-8, 0}, {64, 64});
    AddImage(rt, plus, "Sprites/UI/Map/plus");
    map.starText = Ref<Text>(Plate(rt, canvas, "Stars", {350, -86}, "Sprites/UI/Map/star"));

    // Left column. The side buttons stand far enough in for their widest
    // caption ("Free coins") to stay on the narrowest screen.
    const float top = -270, step = -178;
    // Rows are 178 apart. A caption ends 106 below its button's centre and the next button begins
    // 112 below it, so a smaller step would make them touch.
    RoundButton(rt, canvas, "Settings", {0, 1}, {kSideX, top}, "Sprites/UI/Map/gear", "Settings",
                call(&MapScene::SettingClicked));
    GameObject* daily = RoundButton(rt, canvas, "DailyReward", {0, 1}, {kSideX, top + step},
                                    "Sprites/UI/Map/gift", "Daily", call(&MapScene::DailyRewardsButtonClick));
    map.dailyRewardDot = Ref<GameObject>(Dot(rt, daily));
    GameObject* spin = RoundButton(rt, canvas, "LuckySpin", {0, 1}, {kSideX, top + 2 * step},
                                   "Sprites/UI/Map/wheel", "Spin", call(&MapScene::LuckySpinButtonClick));
    map.spinnerdotIndicator = Ref<GameObject>(Dot(rt, spin));
    map.AdButton =
        Ref<GameObject>(RoundButton(rt, canvas, "VideoCoins", {0, 1}, {kSideX, top + 3 * step},
                                    "Sprites/UI/Map/video", "Free coins", call(&MapScene::ADButtonClicked)));

    // Right column.
    RoundButton(rt, canvas, "Shop", {1, 1}, {-kSideX, top}, "Sprites/UI/Map/bag", "Shop",
                call(&MapScene::CoinButtonClick));
    RoundButton(rt, canvas, "Packages", {1, 1}, {-kSideX, top + step}, "Sprites/UI/Map/box", "Offers",
                call(&MapScene::PackageButtonClick));
    RoundButton(rt, canvas, "Invite", {1, 1}, {-kSideX, top + 2 * step}, "Sprites/UI/Map/friends", "Invite",
                call(&MapScene::InviteFriendClick));
    map.AchiveButton = Ref<GameObject>(
        RoundButton(rt, canvas, "Achievements", {1, 1}, {-kSideX, top + 3 * step}, "Sprites/UI/Map/trophy",
                    "Trophies", call(&MapScene::LoadAchivementsButtonClicked)));
    // The lowest button of the columns: its centre is 982 below the top and its caption ends at
    // 1088. The games button in the same corner reaches 196 up from the bottom, so the canvas
    // needs a height of at least 1284 to keep them apart.
    map.LeaderBoardbutton = Ref<GameObject>(RoundButton(rt, canvas, "Leaderboard", {1, 1},
                                                        {-kSideX, top + 4 * step}, "Sprites/UI/Map/podium",
                                                        "Ranks", call(&MapScene::LeaderBoardButtonClicked)));

    // Bottom: log-ins at the corners, the way back to the current level in the middle.
    map.Fb_loginButton =
        Ref<GameObject>(RoundButton(rt, canvas, "SocialLogin", {0, 0}, {kSideX, 130}, "Sprites/UI/Map/login",
                                    "Friends", call(&MapScene::FB_LoginClick)));
    // Logged in, the player's picture stands where the log-in button was.
    GameObject* profile = Element(rt, "ProfilePic", canvas, {0, 0}, {kSideX, 130}, {132, 132});
    AddImage(rt, profile, "Sprites/UI/Map/round_button");
    AddImage(rt, Element(rt, "Picture", profile, {0.5f, 0.5f}, {0, 4}, {100, 100}),
             FacebookLogin::kDefaultPicture);
    // It covers the same spot as the log-in button, so it starts hidden and only one of the two
    // should show at a time.
    profile->SetActive(false);
    map.FB_ProfilePic = Ref<GameObject>(profile);
    GameObject* games = RoundButton(rt, canvas, "GamesLogin", {1, 0}, {-kSideX, 130}, "Sprites/UI/Map/games",
                                    "Games", call(&MapScene::GoogleLoginButtonClicked));
    // The map gets the icon's Image, not the button, so that it can change the picture alone.
    if (GameObject* i = games->FindInChildren("Icon")) map.icon = Ref<Image>(i->GetComponent<Image>());

    GameObject* found = Element(rt, "FoundTarget", canvas, {0.5f, 0}, {0, 130}, {300, 110});
    {
        auto* image = found->AddComponent<Image>();
        image->sprite = LoadSprite(rt, "Sprites/UI/Map/hud_plate", {.border = {52, 52, 48, 48}});
        image->type = ImageType::Sliced;
        AddButton(found, call(&MapScene::FoundTargetButtonClick));
        GameObject* arrow = Element(rt, "Arrow", found, {0, 0.5f}, {56, 2}, {72, 72});
        AddImage(rt, arrow, "Sprites/UI/Map/arrow");
        GameObject* label = Element(rt, "Label", found, {0.5f, 0.5f}, {28, 2}, {200, 60});
        AddText(label, "My level", 40, Color::White(), 4);
    }
    // Hidden at first. The Ref set here is later copied to the map's camera as well.
    found->SetActive(false);
    map.foundTarget = Ref<GameObject>(found);

    GameObject* reward = Element(rt, "RewardCoins", canvas, {0.5f, 0.5f}, {0, 200}, {520, 160});
    {
        auto* image = reward->AddComponent<Image>();
        image->sprite = LoadSprite(rt, "Sprites/UI/Map/hud_plate", {.border = {52, 52, 48, 48}});
        image->type = ImageType::Sliced;
        // The notice lies in the middle of the screen, so it lets touches through to the map
        // behind it.
        image->raycastTarget = false;
        GameObject* label = Element(rt, "Label", reward, {0.5f, 0.5f}, {0, 0}, {480, 100});
        // The amount is read once, while the scene is built; a change to watchVideoCoin after that
        // does not reach this text.
        AddText(
            label,
            "+" + std::to_string(Configure::instance ? Configure::instance->watchVideoCoin : 0) + " coins",
            60, kCream, 5);
    }
    reward->SetActive(false);
    map.RewardCoinsImage = Ref<GameObject>(reward);
}

// Both builders run this first, before there is an opener that could load a popup prefab.
void RegisterSceneComponents(Runtime& rt) {
    ComponentRegistry& registry = rt.resources().components();
    RegisterPopupComponents(registry);
    RegisterAudioComponents(registry);
    RegisterMapComponents(registry);
}

}  // namespace

// The order matters: managers before the level count is read, openers before the levels that share
// one, and the canvas before the camera is given its "My level" button.
void BuildMapScene(Runtime& rt) {
    RegisterSceneComponents(rt);
    MakeCurrentManagers(rt);
    // At least one level, so the map can also be built without Configure or with a level count of
    // 0.
    const int maxLevel = std::max(1, Configure::instance ? Configure::instance->maxLevel : 1);
    const Rect bounds = Bounds(maxLevel);

    GameObject* cameraObject = rt.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color::Rgb(150, 214, 120);
    cameraObject->AddComponent<UpdateCamera>();
    rt.SetMainCamera(camera);

    GameObject* controller = rt.CreateObject("MapScene");
    auto* map = controller->AddComponent<MapScene>();
    auto* mapCamera = controller->AddComponent<MapCamera>();
    mapCamera->Camera = Ref<Camera>(camera);
    mapCamera->Bounds = bounds;
    auto* parallax = controller->AddComponent<CameraParallaxing>();
    parallax->cameraObject = Ref<GameObject>(cameraObject);
    // The same place the camera was put at above; the two must agree, or the layers would start
    // shifted.
    parallax->Remember({0, 0, -10});
    map->cameraObj = Ref<GameObject>(cameraObject);
    // The openers hang under the controller and so belong to this scene.
    map->levelPopup = AddOpener(rt, controller, "LevelPopup");
    map->settingsPopup = AddOpener(rt, controller, "SettingsPopupMap");
    map->rateUsPopup = AddOpener(rt, controller, "RatePopup");
    map->quitPopup = AddOpener(rt, controller, "QuitPopup");

    BuildGround(rt, *mapCamera, maxLevel, bounds);
    map->levels = Ref<GameObject>(BuildLevels(rt, *mapCamera, maxLevel, map->levelPopup));
    GameObject* person = rt.CreateObject("Person");
    // Starts at height -100, far below the first level, not at any level yet.
    person->SetPosition({0, -100, 0});
    // Drawn in a layer of its own, apart from the level buttons' Item layer.
    AddSprite(rt, person, "Sprites/Map/person", kButtonPpu, SortingLayer::Cage, 5);
    BuildParallax(rt, *mapCamera, *parallax, bounds);
    AddMusic(rt);
    BuildMapCanvas(rt, *map);
    // The tutorial, above the popups: the begin-booster lessons point into the level popup.
    GameObject* up = rt.CreateObject("Canvas Up");
    auto* upCanvas = up->AddComponent<Canvas>();
    upCanvas->screenMatchMode = ScreenMatchMode::Expand;
    upCanvas->sortingOrder = 10;
    rt.CreateObject("Help", up)->AddComponent<Help>()->onMap = true;
    map->loadingParse = Ref<GameObject>(BuildBusyOverlay(rt));
    // Has to come after BuildMapCanvas, which sets map->foundTarget; before that the Ref would be
    // copied empty.
    mapCamera->foundTarget = map->foundTarget;
    MapOpeners::InstallEconomyHooks(rt);
}

// ---------------------------------------------------------------- splash

void BuildSplashScene(Runtime& rt) {
    // Same opening as the map, so the managers exist before the splash component and its log-in
    // buttons are made.
    RegisterSceneComponents(rt);
    MakeCurrentManagers(rt);
    GameObject* cameraObject = rt.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    // Half the height of the view, so the camera shows 16 units from top to bottom.
    camera->orthographicSize = 8;
    camera->backgroundColor = Color::Rgb(255, 190, 220);
    rt.SetMainCamera(camera);
    // The backdrop covers the view of every screen shape from 4:3 to 20:9 (the
    // window may change its shape after the scene is built).
    GameObject* backdrop = rt.CreateObject("Backdrop");
    auto* r = AddSprite(rt, backdrop, "Sprites/Map/splash", 100, SortingLayer::Background);
    // Without a loaded picture there is no size to divide by, and the background colour is all
    // that shows.
    if (r->sprite) {
        // The widest shape is 3:4, so half the width is 8 * 3 / 4 = 6 and the picture has to cover
        // 12 by 16 units.
        const float halfHeight = camera->orthographicSize, widestHalfWidth = halfHeight * 3 / 4;
        const Vec2 size = r->sprite->size();
        // The larger of the two ratios covers both directions. A picture of 10.8 by 19.2 units
        // gives 1.11 and 0.83; scaled by 1.11 it fills the width and runs over at the top and
        // bottom.
        const float s = std::max(2 * widestHalfWidth / size.x, 2 * halfHeight / size.y);
        backdrop->SetLocalScale({s, s, 1});
    }
    AddMusic(rt);

    GameObject* canvas = MakeCanvas(rt);
    GameObject* controller = rt.CreateObject("SplashScene");
    auto* splash = controller->AddComponent<SplashScene>();
    auto* transition = controller->AddComponent<SceneTransition>();
    // The scene the transition leads to, by name.
    transition->scene = "Map";
    splash->transition = Ref<SceneTransition>(transition);
    Ref<SplashScene> self(splash);

    // Title and tagline share the anchor at 72 percent of the height, so they keep their distance
    // from each other on every screen; the play button and the log-ins do the same at 30 percent.
    GameObject* title = Element(rt, "Title", canvas, {0.5f, 0.72f}, {0, 0}, {1000, 420});
    // AddText returns the Text, which lets this title and the play label below replace the usual
    // outline colour.
    AddText(title, "Sugar\nTide", 230, Color::Rgb(255, 246, 170), 14)->outlineColor =
        Color::Rgb(200, 30, 100);
    title->GetComponent<Text>()->lineSpacing = 0.85f;
    GameObject* tagline = Element(rt, "Tagline", canvas, {0.5f, 0.72f}, {0, -270}, {900, 80});
    AddText(tagline, "A sweet match-3 adventure", 54, Color::White(), 5);

    GameObject* play = Element(rt, "StartButton", canvas, {0.5f, 0.3f}, {0, 0}, {560, 190});
    {
        auto* image = play->AddComponent<Image>();
        image->sprite = LoadSprite(rt, "Sprites/UI/Popups/button_green", {.border = {72, 72, 64, 64}});
        image->type = ImageType::Sliced;
        AddButton(play, [self] {
            if (self) self->TouchStartClick();
        });
        GameObject* label = Element(rt, "Label", play, {0.5f, 0.5f}, {0, 8}, {500, 140});
        AddText(label, "Play", 96, Color::White(), 7)->outlineColor = Color::Rgb(29, 110, 39);
    }
    // Log-in and log-out stand on the same spot and are both active as built. The splash component
    // holds a Ref to each, so it can show the one that applies.
    GameObject* login = RoundButton(rt, canvas, "FacebookButton", {0.5f, 0.3f}, {-150, -230},
                                    "Sprites/UI/Map/login", "Log in", [self] {
                                        if (self) self->FB_LoginClick();
                                    });
    GameObject* logout = RoundButton(rt, canvas, "FacebookLogoutButton", {0.5f, 0.3f}, {-150, -230},
                                     "Sprites/UI/Map/login", "Log out", [self] {
                                         if (self) self->FBLogOut();
                                     });
    GameObject* games = RoundButton(rt, canvas, "GoogleLoginButton", {0.5f, 0.3f}, {150, -230},
                                    "Sprites/UI/Map/games", "Games", [self] {
                                        if (self) self->GoogleLoginClick();
                                    });
    splash->facebookButton = Ref<GameObject>(login);
    splash->facebookLogoutButton = Ref<GameObject>(logout);
    splash->googleLoginButton = Ref<GameObject>(games);
    // Each scene builds its own overlay, hidden until a log-in needs it.
    splash->loadingParse = Ref<GameObject>(BuildBusyOverlay(rt));
}

}  // namespace st
