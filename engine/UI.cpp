/*
 * Lays out canvases, finds the graphic under the pointer and turns presses into button calls.
 * Canvases register with UiSystem while enabled; a frame hook lays out the root canvases, each
 * fitted to the main camera and then walked from parent to child. Input is handled once per frame
 * by whichever canvas updates first: it refreshes the layout, searches from the front canvas to
 * the back, and keeps the held button until release. Layout and hit testing share the rects that
 * RectTransform derives from its parent.
 */
#include "engine/UI.h"

#include <algorithm>
#include <cmath>

#include "engine/Affine2D.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace st {

// ---------------------------------------------------------------- RectTransform

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rt = object->GetComponent<RectTransform>()) return rt;
    return object->AddComponent<RectTransform>();
}

// The point in the parent's space that anchoredPosition is measured from: the anchors blended by
// the pivot. In a parent spanning -50 to 50, both anchors at 1 give 50, while anchors 0 and 1 with
// pivot 0.5 give 0.
Vec2 RectTransform::ReferencePoint(const Rect& p) const {
    return {p.x + p.w * Lerp(anchorMin.x, anchorMax.x, pivot.x),
            p.y + p.h * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
}

// The rect is relative to the object's own pivot, not to the parent. Parent width 100, anchors 0
// to 1, sizeDelta -20 and pivot 0.5 give a width of 80 starting at x = -40.
Rect RectTransform::RectIn(const Rect& p) const {
    float w = p.w * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = p.h * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

// Climbs by way of rect() until it meets a root canvas or a parent without a RectTransform. In the
// latter case the rect is empty, so sizes come from sizeDelta alone.
Rect RectTransform::ParentRect() const {
    GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    if (parent)
        if (auto* rt = parent->GetComponent<RectTransform>()) return rt->rect();
    return {};
}

Rect RectTransform::rect() const {
    // A root canvas takes its size from the screen, centred on its origin, and its own anchors and
    // sizeDelta are ignored.
    if (auto* c = static_cast<Canvas*>(canvas_.get()); c && c->isRootCanvas()) {
        Vec2 s = c->size();
        return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
    }
    return RectIn(ParentRect());
}

Vec2 RectTransform::anchoredPosition() const {
    Vec2 local = gameObject()->localPosition().xy();
    // While the object is still where layout put it, the remembered value is returned. Computing
    // it anew would be off if the parent had changed size and SyncToParent had not yet run.
    if (placed_ && local == written_) return anchored_;
    return local - ReferencePoint(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Vec2 ref = ReferencePoint(ParentRect());
    anchored_ = position;
    // SyncToParent compares the object's position with this value to tell a move made by layout
    // from one made by other code, so it must match what is set below.
    written_ = ref + position;
    lastReference_ = ref;
    placed_ = true;
    Vec3 local = gameObject()->localPosition();
    gameObject()->SetLocalPosition({written_.x, written_.y, local.z});
}

// Solves RectIn for sizeDelta: a width of 80 in a parent 100 wide with anchors 0 to 1 stores -20.
// With such stretched anchors the size holds only until the parent changes size.
void RectTransform::SetSize(Vec2 size) {
    Rect p = ParentRect();
    sizeDelta = {size.x - p.w * (anchorMax.x - anchorMin.x), size.y - p.h * (anchorMax.y - anchorMin.y)};
}

void RectTransform::SyncToParent(const Rect& parentRect) {
    Vec2 ref = ReferencePoint(parentRect);
    Vec3 local = gameObject()->localPosition();
    if (!placed_ || local.xy() != written_) {
        // Someone moved the object itself: that position is the truth now.
        anchored_ = local.xy() - ref;
    } else if (ref != lastReference_) {
        // The parent's reference point moved, so the object follows and keeps its anchored offset:
        // a reference going from 50 to 60 with offset -10 moves it from 40 to 50.
        Vec2 p = ref + anchored_;
        gameObject()->SetLocalPosition({p.x, p.y, local.z});
    }
    written_ = gameObject()->localPosition().xy();
    lastReference_ = ref;
    placed_ = true;
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const GameObject* o = gameObject();
    return {o->TransformPoint({r.x, r.y, 0}), o->TransformPoint({r.x, r.y + r.h, 0}),
            o->TransformPoint({r.x + r.w, r.y + r.h, 0}), o->TransformPoint({r.x + r.w, r.y, 0})};
}

// ---------------------------------------------------------------- Canvas

float Canvas::scaleFactor() const {
    // The result is screen pixels per canvas unit, so a larger factor means fewer units across the
    // screen.
    float sw = float(runtime().screenWidth()), sh = float(runtime().screenHeight());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The smaller ratio keeps the whole reference area on screen: 1600x900 against 800x600 gives
    // min(2, 1.5) = 1.5.
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(sw / referenceResolution.x, sh / referenceResolution.y);
    if (maxAspect > 0 && sh > 0) sw = std::min(sw, sh * maxAspect);
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5
    // matched at 0.5 give 1, where a plain average would give 1.25.
    float logW = std::log2(sw / referenceResolution.x), logH = std::log2(sh / referenceResolution.y);
    return std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {float(runtime().screenWidth()) / s, float(runtime().screenHeight()) / s};
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

// Does not stop at the first canvas above, because the outermost one is wanted.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (const GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::worldScale() const {
    Camera* cam = runtime().mainCamera();
    if (!cam) return 1;
    // orthographicSize is half the view height, so this is world units per pixel times pixels per
    // canvas unit. Size 5, a screen 1000 high and factor 2 give 0.02; the canvas is then 500 units
    // high and covers 10 world units, the full view.
    return 2 * cam->orthographicSize * scaleFactor() / float(runtime().screenHeight());
}

namespace {
// Each parent is placed before its children, and its rect is handed down so that it need not be
// worked out again by climbing. Inactive children are laid out too.
void LayoutChildren(GameObject* object, const Rect& rect) {
    for (const auto& child : object->children()) {
        if (child->IsPendingDestroy()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) {
            rt->SyncToParent(rect);
            LayoutChildren(child.get(), rt->RectIn(rect));
        } else {
            LayoutChildren(child.get(), Rect{});
        }
    }
}
}  // namespace

void Canvas::UpdateLayout() {
    GameObject* go = gameObject();
    if (isRootCanvas()) {
        if (Camera* cam = runtime().mainCamera()) {
            Vec3 c = cam->gameObject()->position();
            float s = worldScale();
            go->SetPosition({c.x, c.y, c.z + planeDistance});
            GameObject* parent = go->parent();
            // The canvas must end up unrotated and at scale s in the world, so the parent's
            // rotation and scale are cancelled out. A zero parent scale cannot be divided out and
            // is passed over.
            Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
            auto div = [](float a, float b) { return b != 0 ? a / b : a; };
            go->SetLocalRotation(parent ? -parent->rotation() : 0);
            go->SetLocalScale({div(s, ps.x), div(s, ps.y), div(1, ps.z)});
        }
    }
    auto* rt = go->GetComponent<RectTransform>();
    LayoutChildren(go, rt ? rt->rect() : Rect{});
}

void Canvas::Awake() {
    // This link is what lets rect() recognise a root canvas and use the screen size.
    RectTransform::Of(gameObject())->canvas_ = Ref<Component>(this);
}

void Canvas::OnEnable() {
    Ui(runtime()).Register(this);
}

void Canvas::OnDisable() {
    // Looked up directly, since Ui() would create the service just to remove a canvas from it.
    if (auto* ui = runtime().GetService<UiSystem>()) ui->Unregister(this);
}

void Canvas::Update() {
    Ui(runtime()).ProcessInput();
}

// ---------------------------------------------------------------- groups

bool BlocksRaycasts(const GameObject* object) {
    // One enabled group with blocksRaycasts off is enough to answer false. ignoreParentGroups ends
    // the climb only after the groups on the same object have been checked.
    for (const GameObject* o = object; o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->blocksRaycasts) return false;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

bool GroupsInteractable(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

// ---------------------------------------------------------------- graphics

RectTransform* Graphic::rectTransform() const {
    return gameObject()->GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

Button* Graphic::stateButton() const {
    // tintButton_ is not cleared when a button takes another target, so the link counts only if
    // the button still names this graphic. The second test covers a button that uses the graphic
    // on its own object by default.
    if (auto* b = static_cast<Button*>(tintButton_.get()); b && b->targetGraphic() == this) return b;
    if (auto* b = gameObject()->GetComponent<Button>(); b && b->targetGraphic() == this) return b;
    return nullptr;
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

bool Image::SetSprite(const std::string& path, const SpriteSettings& settings) {
    auto next = LoadSprite(runtime(), path, settings);
    // A failed load leaves the current sprite in place.
    if (!next) return false;
    sprite = std::move(next);
    return true;
}

void Image::SetNativeSize() {
    if (!sprite) return;
    Canvas* c = canvas();
    // Converts sprite pixels to canvas units: 200 pixels at 50 pixels per unit on a canvas with a
    // reference of 100 become 400 units.
    float unitsPerPixel = (c ? c->referencePixelsPerUnit : 100.0f) / sprite->pixelsPerUnit;
    RectTransform::Of(gameObject())
        ->SetSize({sprite->rect.w * unitsPerPixel, sprite->rect.h * unitsPerPixel});
}

const std::vector<TextSpan>& Text::spans() const {
    // Parsing is repeated only when one of its three inputs has changed. The returned reference
    // points at the cached list, so a later parse replaces its contents.
    if (text != parsedText_ || fontSize != parsedSize_ || richText != parsedRich_) {
        spans_ = ParseRichText(text, fontSize, richText);
        parsedText_ = text;
        parsedSize_ = fontSize;
        parsedRich_ = richText;
    }
    return spans_;
}

// ---------------------------------------------------------------- Button

Graphic* Button::targetGraphic() const {
    if (auto* g = static_cast<Graphic*>(target_.get())) return g;
    return gameObject()->GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
    target_ = Ref<Component>(graphic);
    if (graphic) graphic->tintButton_ = Ref<Component>(this);
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupsInteractable(gameObject());
}

bool Button::Click() {
    Ticks now = runtime().time().now;
    // The guard may have run out before this frame's Update, so it is checked here as well.
    if (clicking && now >= clickingUntil_) clicking = false;
    if (!IsInteractable() || clicking) return false;
    // Set before the handlers run, so with a guard time above zero a click made from inside a
    // handler is refused.
    clicking = true;
    clickingUntil_ = now + SecondsToTicks(clickGuardSeconds);
    auto handlers = onClick;  // a handler may change the list
    for (auto& handler : handlers)
        if (handler) handler();
    return true;
}

Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::Update() {
    if (clicking && runtime().time().now >= clickingUntil_) clicking = false;
}

void Button::OnDisable() {
    // Without this, a button disabled while held would show its pressed colour when enabled again.
    pressed_ = false;
}

// ---------------------------------------------------------------- libraries

int FontLibrary::Font(const std::string& path) {
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    // A failed lookup is cached as -1 too, so the error is logged once per path and the search is
    // not repeated.
    int index = -1;
    if (auto file = resources_.Resolve(path, {".ttf", ".otf"})) {
        index = int(files_.size());
        files_.push_back(file->string());
    } else {
        LogError("Missing font \"" + path + "\"");
    }
    byPath_[path] = index;
    return index;
}

FontLibrary& Fonts(Runtime& runtime) {
    if (auto* lib = runtime.GetService<FontLibrary>()) return *lib;
    return *runtime.SetService(std::make_shared<FontLibrary>(runtime.resources()));
}

UiSystem& Ui(Runtime& runtime) {
    if (auto* ui = runtime.GetService<UiSystem>()) return *ui;
    return *runtime.SetService(std::make_shared<UiSystem>(runtime));
}

// ---------------------------------------------------------------- UiSystem

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
    // The hook looks the service up on each run and does not capture this object.
    runtime.AddFrameHook([](Runtime& rt) {
        if (rt.looksSkipped()) return;
        if (auto* ui = rt.GetService<UiSystem>()) ui->LayoutAll();
    });
}

void UiSystem::Register(Canvas* canvas) {
    // Removing it first keeps a canvas from being listed twice, and also clears out references to
    // destroyed ones.
    Unregister(canvas);
    canvases_.push_back(Ref<Component>(canvas));
}

void UiSystem::Unregister(Canvas* canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [canvas](const Ref<Component>& r) { return !r || r.get() == canvas; }),
                    canvases_.end());
}

namespace {
// Position in the hierarchy: the index among the top-level objects, then sibling indices.
std::vector<int> HierarchyPath(const GameObject* o, const std::vector<GameObject*>& roots) {
    // Collected from the object upwards, then reversed so that comparing two paths follows the
    // hierarchy from the top. Sibling index 1 under the top-level object at index 2 gives {2, 1},
    // and a parent sorts before its children.
    std::vector<int> path;
    const GameObject* top = o;
    for (; top->parent(); top = top->parent()) path.push_back(top->GetSiblingIndex());
    auto it = std::find(roots.begin(), roots.end(), top);
    path.push_back(int(it - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}
}  // namespace

std::vector<Canvas*> UiSystem::RootCanvases() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;  // made only when layer and order tie
    };
    std::vector<Entry> entries;
    for (const auto& ref : canvases_) {
        auto* c = static_cast<Canvas*>(ref.get());
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) entries.push_back({c, {}});
    }
    std::vector<GameObject*> roots;
    auto pathOf = [&](Entry& e) -> const std::vector<int>& {
        // A finished path has at least one entry, so empty means not built yet. The comparator
        // takes its entries by non-const reference so that it can fill them in during the sort.
        if (e.path.empty()) {
            if (roots.empty()) roots = runtime_.RootObjects();
            e.path = HierarchyPath(e.canvas->gameObject(), roots);
        }
        return e.path;
    };
    // The result runs from back to front: LayoutAll follows it as it is, and Raycast walks it in
    // reverse.
    std::sort(entries.begin(), entries.end(), [&](Entry& x, Entry& y) {
        if (x.canvas->sortingLayer != y.canvas->sortingLayer)
            return x.canvas->sortingLayer < y.canvas->sortingLayer;
        if (x.canvas->sortingOrder != y.canvas->sortingOrder)
            return x.canvas->sortingOrder < y.canvas->sortingOrder;
        return pathOf(x) < pathOf(y);
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (auto& e : entries) out.push_back(e.canvas);
    return out;
}

void UiSystem::LayoutAll() {
    for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

Graphic* UiSystem::RaycastIn(GameObject* object, const Affine2D& parent, Vec2 world, bool blocked) {
    if (!object->activeSelf() || object->IsPendingDestroy()) return nullptr;
    Affine2D xf = parent * Affine2D::Of(*object);
    object->ForEachComponent<CanvasGroup>([&](const CanvasGroup* g) {
        // Order matters here: a group that ignores its parents first lifts their block, then may
        // set its own.
        if (!g->enabled()) return;
        if (g->ignoreParentGroups) blocked = false;
        if (!g->blocksRaycasts) blocked = true;
    });
    const auto& kids = object->children();
    // Children are tried before the object and later siblings before earlier ones, so the
    // frontmost hit wins. The descent goes on even when blocked, as a group further down may lift
    // the block.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Graphic* g = RaycastIn(it->get(), xf, world, blocked)) return g;
    if (blocked) return nullptr;
    Component* hit = object->LastComponent<Component>([&](Component* c) {
        Graphic* g = c->AsGraphic();
        if (!g || !g->enabled() || !g->raycastTarget) return false;
        RectTransform* rt = g->rectTransform();
        Vec2 local;
        // Inverse brings the point into the object's own space, where rect() is defined. A
        // transform that cannot be inverted takes no hit.
        return rt && xf.Inverse(world, local) && rt->rect().Contains(local);
    });
    return hit ? hit->AsGraphic() : nullptr;
}

Graphic* UiSystem::Raycast(Vec2 screen) {
    Camera* cam = runtime_.mainCamera();
    if (!cam) return nullptr;
    Vec2 world = cam->ScreenToWorldPoint(screen).xy();
    auto canvases = RootCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject* go = (*it)->gameObject();
        // RaycastIn multiplies in the canvas's own transform, so only that of its parent is
        // passed.
        Affine2D parent = go->parent() ? WorldAffine(*go->parent()) : Affine2D{};
        if (Graphic* g = RaycastIn(go, parent, world, false)) return g;
    }
    return nullptr;
}

namespace {

void RunHandlers(std::vector<std::function<void()>> handlers) {  // a copy: a handler may change the list
    for (auto& handler : handlers)
        if (handler) handler();
}

}  // namespace

Button* UiSystem::ButtonAt(Vec2 screen) {
    Graphic* g = Raycast(screen);
    // The graphic hit may be a label inside the button, so the search climbs. Only the frontmost
    // graphic counts: one without a button above it hides any button behind.
    for (GameObject* o = g ? g->gameObject() : nullptr; o; o = o->parent())
        if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
    return nullptr;
}

Button* UiSystem::pressedButton() const {
    return static_cast<Button*>(pressed_.get());
}

void UiSystem::ProcessInput() {
    // Every enabled canvas calls this from Update, but input must be handled once per frame or the
    // handlers would run again.
    if (runtime_.frameCount() == processedFrame_) return;
    processedFrame_ = runtime_.frameCount();
    Input& in = runtime_.input();
    if (!in.GetMouseButtonDown(0) && !in.GetMouseButton(0) && !in.GetMouseButtonUp(0) && !pressed_) return;
    // A run nobody watches lays out only to look for a button: a drag over the
    // board that pressed none has nothing to look for.
    if (runtime_.looksSkipped() && !in.GetMouseButtonDown(0) && !pressedButton()) {
        pressed_.reset();
        return;
    }
    // Objects or the camera may have moved since the last layout, and hit testing needs their
    // present places.
    LayoutAll();
    Vec2 pos = in.mousePosition();
    if (in.GetMouseButtonDown(0)) {
        // A new press can arrive while an old one is still recorded, and the old button must not
        // stay tinted.
        if (Button* old = pressedButton()) old->pressed_ = false;
        Button* b = ButtonAt(pos);
        // A button that is not interactable is still recorded as held, but it gets neither the
        // tint nor onDown.
        pressed_ = Ref<Component>(b);
        if (b) b->pressed_ = b->IsInteractable();
        if (b && b->IsInteractable()) RunHandlers(b->onDown);
    }
    // Read again through the reference, because an onDown handler may have destroyed the button.
    Button* held = pressedButton();
    if (!held) {
        pressed_.reset();
        return;
    }
    Button* under = ButtonAt(pos);
    // The second test ends the hold when the button is up but no release was reported this frame.
    // In that case onUp may run, but there is no click.
    if (in.GetMouseButtonUp(0) || !in.GetMouseButton(0)) {
        held->pressed_ = false;
        pressed_.reset();
        // A touch the system took away (a call, a gesture) is no tap.
        bool canceled = false;
        // The last cancelled or ended touch in the list decides, so an ended touch after a
        // cancelled one still allows the click.
        for (int i = 0; i < in.touchCount(); ++i) {
            if (in.GetTouch(i).phase == TouchPhase::Canceled) canceled = true;
            if (in.GetTouch(i).phase == TouchPhase::Ended) canceled = false;
        }
        // onUp runs wherever the pointer is let go, while a click also needs the release to be
        // over the same button.
        if (held->IsInteractable()) RunHandlers(held->onUp);
        if (in.GetMouseButtonUp(0) && under == held && !canceled) held->Click();
    } else {
        // Sliding off drops the pressed look but keeps the hold, so sliding back on restores it
        // and a release there still clicks.
        held->pressed_ = under == held && held->IsInteractable();
    }
}

}  // namespace st
