#pragma once
// The interface canvas and its elements.
//
// A Canvas is drawn over the camera view at a reference resolution (1080×1920 canvas
// units, matched to the screen by width or height). Its object sits in front of the
// camera, scaled so one canvas unit is the right number of scene units: every element
// has a real scene position that board code can read (a piece flying to a target icon
// just moves to the icon's position()).
//
//   GameObject* go = rt.CreateObject("Play", canvasObject);
//   auto* rt = RectTransform::Of(go);           // anchors, pivot, size in canvas units
//   rt->sizeDelta = {300, 120};
//   rt->SetAnchoredPosition({0, -200});
//   go->AddComponent<Image>()->sprite = LoadSprite(runtime, "Sprites/UI/button");
//   auto* b = go->AddComponent<Button>();
//   b->onClick.push_back([] { ... });
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"
#include "engine/Time.h"

namespace st {

class Canvas;
class Button;
class Graphic;
struct Affine2D;

// Rectangle of an interface element, relative to its parent's rectangle.
class RectTransform final : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};  // size beyond the anchors' span, canvas units

    // The RectTransform of an object, added when it has none.
    static RectTransform* Of(GameObject* object);

    // The pivot's offset from the anchors' reference point. The object's local
    // position is the same thing seen from the parent; moving the object (a tween,
    // SetPosition) moves this too.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Changes sizeDelta so the element gets this size.
    void SetSize(Vec2 size);

    // In local units, relative to the pivot: x, y is the bottom left corner.
    Rect rect() const;
    Rect RectIn(const Rect& parentRect) const;
    Rect ParentRect() const;
    // Bottom left, top left, top right, bottom right, in scene units.
    std::array<Vec3, 4> GetWorldCorners() const;

    // Layout: keeps the anchored position when the parent's rectangle changed (screen
    // size, a new parent, new anchors).
    void SyncToParent(const Rect& parentRect);

  private:
    friend class Canvas;
    Vec2 ReferencePoint(const Rect& parentRect) const;
    Ref<Component> canvas_;  // the canvas on this object, if any
    Vec2 anchored_{};
    Vec2 written_{};  // the local position this component last set
    Vec2 lastReference_{};
    bool placed_ = false;
};

// How a canvas fits the reference resolution to the screen: by a blend of width
// and height (matchWidthOrHeight), or expanded so the whole reference area is on
// screen whatever its shape (more room along the longer side).
enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1 };

class Canvas final : public MonoBehaviour {
  public:
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height
    // Screens wider than this (width over height) are matched as if they were this
    // wide: the layout keeps its size and the sides are left over. 0: no limit.
    float maxAspect = 0;
    SortingLayer sortingLayer = SortingLayer::UI;
    int sortingOrder = 0;
    float planeDistance = 10;            // in front of the camera, scene units
    float referencePixelsPerUnit = 100;  // sprite pixels per canvas unit at 100 pixels per unit

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas in canvas units (the screen seen at the reference resolution).
    Vec2 size() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Scene units per canvas unit.
    float worldScale() const;

    // Puts the canvas in front of the camera and lays out its elements.
    void UpdateLayout();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Acts on touches only, and the clock jumps only while none is down.
    bool NextFrameMatters() const override { return false; }
};

// Alpha for a whole subtree, and whether it takes touches.
class CanvasGroup final : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Something drawn in a canvas rectangle.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;  // takes touches (even when fully transparent)

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the root canvas above, if any
    // The button whose state this graphic shows, if any.
    Button* stateButton() const;
    void Awake() override;
    Graphic* AsGraphic() override { return this; }

  private:
    friend class Button;
    Ref<Component> tintButton_;  // a button that chose this as its target graphic
};

enum class ImageType : int32_t { Simple, Sliced, Filled };
enum class FillMethod : int32_t { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  public:
    std::shared_ptr<const Sprite> sprite;  // none is a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    bool SetSprite(const std::string& path, const SpriteSettings& settings = {});
    // Sizes the rectangle to the sprite's pixels.
    void SetNativeSize();
};

constexpr const char* kDefaultFont = "Fonts/Rounded";
constexpr const char* kSymbolFont = "Fonts/DejaVuSans";  // for glyphs the main font lacks

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    std::string font = kDefaultFont;
    float fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;     // off: lines run past the rectangle
    bool balance = true;  // centred text that wraps gets lines of even length
    float lineSpacing = 1;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // canvas units; 0 is no outline

    // The text split by its size tags (sizes in canvas units); parsed when it changes.
    const std::vector<TextSpan>& spans() const;

  private:
    mutable std::vector<TextSpan> spans_;
    mutable std::string parsedText_;
    mutable float parsedSize_ = -1;
    mutable bool parsedRich_ = true;
};

class Button final : public MonoBehaviour {
  public:
    std::vector<std::function<void()>> onClick;
    // A touch coming down on the button, and that touch lifting again wherever it
    // is (a tap also runs onClick after onUp).
    std::vector<std::function<void()>> onDown, onUp;
    bool interactable = true;
    // Set by a click and cleared a second later; clicks meanwhile are ignored.
    bool clicking = false;
    float clickGuardSeconds = 1;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;  // drawn this much smaller while held

    // The graphic that shows the button's state (and takes its touches); by default
    // the graphic on the same object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

    // Interactable, and so are the canvas groups above it.
    bool IsInteractable() const;
    // A tap: runs onClick unless not interactable or still guarded. True when it ran.
    bool Click();
    bool isPressed() const { return pressed_; }
    Color CurrentTint() const;
    float visualScale() const { return pressed_ ? pressedScale : 1.0f; }

    void Update() override;
    // The press guard ends by the clock: a later frame reads it the same.
    bool NextFrameMatters() const override { return false; }
    void OnDisable() override;

  private:
    friend class UiSystem;
    Ref<Component> target_;
    Ticks clickingUntil_ = 0;
    bool pressed_ = false;
};

// Fonts by resource path, resolved once per runtime (a runtime service).
class FontLibrary {
  public:
    explicit FontLibrary(Resources& resources) : resources_(resources) {}
    // Index of the font file; -1 (with one error line) when the path does not resolve.
    int Font(const std::string& path);
    const std::vector<std::string>& files() const { return files_; }

  private:
    Resources& resources_;
    std::vector<std::string> files_;
    std::map<std::string, int> byPath_;
};
FontLibrary& Fonts(Runtime& runtime);

// The canvases of a runtime, their layout and their touches (a runtime service).
class UiSystem {
  public:
    explicit UiSystem(Runtime& runtime);

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Root canvases, back to front.
    std::vector<Canvas*> RootCanvases() const;

    // Places every canvas at the camera and lays out its elements; the runtime does
    // this at the end of each frame and before drawing.
    void LayoutAll();
    // Presses and releases of the first finger on buttons; once per frame.
    void ProcessInput();

    // The topmost graphic that takes touches at a screen point.
    Graphic* Raycast(Vec2 screen);
    Button* ButtonAt(Vec2 screen);
    bool IsPointerOverUI(Vec2 screen) { return Raycast(screen) != nullptr; }
    Button* pressedButton() const;

  private:
    Graphic* RaycastIn(GameObject* object, const Affine2D& parent, Vec2 world, bool blocked);
    Runtime& runtime_;
    std::vector<Ref<Component>> canvases_;
    Ref<Component> pressed_;
    int64_t processedFrame_ = -1;
};
UiSystem& Ui(Runtime& runtime);

// Whether a graphic is inside CanvasGroups that all let touches through / are interactable.
bool BlocksRaycasts(const GameObject* object);
bool GroupsInteractable(const GameObject* object);

}  // namespace st
