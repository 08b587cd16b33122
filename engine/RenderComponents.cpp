/*
 * Turns prefab JSON entries into components on a game object. A Make function adds its component,
 * whose members then hold their defaults, and passes those members to an Entry, which overwrites
 * one only when the key is there and of the right kind. The factories are registered by type name;
 * Runtime::BuildFromPrefab looks them up and calls them with the object being built. The order of
 * reads matters in places: a sprite is loaded before "size", and the fill method is settled before
 * the fill origin.
 */
#include "engine/RenderComponents.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Runtime.h"
#include "engine/SpriteAnimator.h"
#include "engine/SpriteRenderer.h"
#include "engine/UI.h"

namespace st {

namespace {

using nlohmann::json;

// Taking each character as unsigned char matters: std::tolower is undefined for negative values,
// which a plain char may hold for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// None for another length, a missing # or a character that is no hex digit. "#FF8000" gives 255,
// 128, 0, and the alpha keeps its starting 255.
std::optional<Color> ParseHexColor(const std::string& s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    int v[4] = {0, 0, 0, 255};
    // i stands on the first digit of a pair (1, 3, 5 and, with alpha, 7) while k counts the
    // channels. The length check above makes s[i + 1] exist and keeps k below 4.
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi =
            std::isxdigit(static_cast<unsigned char>(s[i])) ? std::stoi(s.substr(i, 1), nullptr, 16) : -1;
        int lo = std::isxdigit(static_cast<unsigned char>(s[i + 1]))
                     ? std::stoi(s.substr(i + 1, 1), nullptr, 16)
                     : -1;
        if (hi < 0 || lo < 0) return std::nullopt;
        v[k] = hi * 16 + lo;
    }
    return Color::Rgb(v[0], v[1], v[2], v[3]);
}

// Reads the keys of one prefab entry, reporting values of the wrong kind.
class Entry {
  public:
    // Keeps references to the object and the JSON and the bare type pointer, so an Entry must not
    // outlive the factory call that made it.
    Entry(GameObject& target, const json& entry, const char* type)
        : target_(target), entry_(entry), type_(type) {}

    bool Has(const char* key) const { return entry_.contains(key); }
    Runtime& runtime() const { return target_.runtime(); }

    void Bad(const char* key, const char* what) const {
        LogError(std::string("Prefab ") + type_ + " on " + target_.Path() + ": \"" + key + "\" must be " +
                 what);
    }

    // out is both the default and the result: a missing key leaves it silently, a wrong kind
    // leaves it with a log line. The other readers follow the same pattern.
    void Float(const char* key, float& out) const {
        auto it = entry_.find(key);
        if (it == entry_.end()) return;
        if (it->is_number())
            out = it->get<float>();
        else
            Bad(key, "a number");
    }
    // Any JSON number is taken and its fraction cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    void Int(const char* key, int& out) const {
        auto it = entry_.find(key);
        if (it == entry_.end()) return;
        if (!it->is_number()) return Bad(key, "a number");
        // Past int's range the cast is undefined: refused like any bad entry.
        const double v = it->get<double>();
        if (v >= double(INT_MIN) && v <= double(INT_MAX))
            out = int(v);
        else
            Bad(key, "a number from -2147483648 to 2147483647");
    }
    void Bool(const char* key, bool& out) const {
        auto it = entry_.find(key);
        if (it == entry_.end()) return;
        if (it->is_boolean())
            out = it->get<bool>();
        else
            Bad(key, "true or false");
    }
    void String(const char* key, std::string& out) const {
        auto it = entry_.find(key);
        if (it == entry_.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Bad(key, "a text");
    }
    // The whole array is checked before the first write, so out is either filled with count values
    // or untouched. Callers pass uninitialised arrays and may read them only after true.
    bool Numbers(const char* key, float* out, size_t count, const char* what) const {
        auto it = entry_.find(key);
        if (it == entry_.end()) return false;
        if (!it->is_array() || it->size() != count ||
            !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
            Bad(key, what);
            return false;
        }
        for (size_t i = 0; i < count; ++i) out[i] = (*it)[i].get<float>();
        return true;
    }
    void Vec(const char* key, Vec2& out) const {
        float v[2];
        if (Numbers(key, v, 2, "[x, y]")) out = {v[0], v[1]};
    }
    // Text is read as hex, an array of three or four numbers as channels; with three the alpha is
    // 1. Array values are taken as they come, without clamping.
    void Colour(const char* key, Color& out) const {
        auto it = entry_.find(key);
        if (it == entry_.end()) return;
        if (it->is_string()) {
            if (auto c = ParseHexColor(it->get<std::string>()))
                out = *c;
            else
                Bad(key, "a colour like \"#RRGGBB\"");
            return;
        }
        if (it->is_array() && (it->size() == 3 || it->size() == 4) &&
            std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); })) {
            out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                   it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
            return;
        }
        Bad(key, "a colour [r, g, b, a]");
    }
    void Layer(const char* key, SortingLayer& out) const {
        std::string name;
        if (!Has(key)) return;
        String(key, name);
        // The name is also empty after String has refused the value; returning here avoids a
        // second report.
        if (name.empty()) return;
        if (auto layer = SortingLayerFromName(name))
            out = *layer;
        else
            Bad(key, "a sorting layer (Background, Default, Tile, Waffle, Item, Cage, Effect, UI)");
    }
    // One of the names (case does not matter); its index.
    template <size_t N>
    void Choice(const char* key, const char* const (&names)[N], int& out, const char* what) const {
        // Callers cast the index to an enum or store it as a number, so the order of names must
        // match those values. A value that is no text ends at the same report as an unknown name.
        auto it = entry_.find(key);
        if (it == entry_.end()) return;
        if (it->is_string()) {
            std::string v = Lower(it->get<std::string>());
            for (size_t i = 0; i < N; ++i)
                if (v == Lower(names[i])) {
                    out = int(i);
                    return;
                }
        }
        Bad(key, what);
    }
    // Sprite settings: the sprite path plus its pixel scale, pivot, region and border.
    std::shared_ptr<const Sprite> LoadSprite() const {
        // Null when "sprite" is missing, empty or no text; the other sprite keys are then not
        // looked at.
        std::string path;
        String("sprite", path);
        if (path.empty()) return nullptr;
        SpriteSettings s;
        Float("pixelsPerUnit", s.pixelsPerUnit);
        Vec("pivot", s.pivot);
        float r[4];
        if (Numbers("rect", r, 4, "[x, y, w, h]")) s.region = {r[0], r[1], r[2], r[3]};
        if (Numbers("border", r, 4, "[left, right, top, bottom]")) s.border = {r[0], r[1], r[2], r[3]};
        // The st:: is needed: inside the class the plain name means this method.
        return st::LoadSprite(runtime(), path, s);
    }
    // Only turns a component off; a missing or true "enabled" calls nothing. During Instantiate
    // the lifecycle calls wait until the tree is built, so OnEnable has not run yet.
    void Enabled(Component* c) const {
        bool enabled = true;
        Bool("enabled", enabled);
        if (!enabled) c->SetEnabled(false);
    }

  private:
    GameObject& target_;
    const json& entry_;
    const char* type_;
};

Component* MakeSpriteRenderer(GameObject& go, const json& j) {
    Entry e(go, j, "SpriteRenderer");
    auto* r = go.AddComponent<SpriteRenderer>();
    r->sprite = e.LoadSprite();
    e.Colour("color", r->color);
    e.Bool("flipX", r->flipX);
    e.Bool("flipY", r->flipY);
    e.Layer("sortingLayer", r->sortingLayer);
    e.Int("order", r->sortingOrder);
    static const char* const kModes[] = {"simple", "sliced"};
    // Starts from the component's own mode, so a missing or unknown name casts back to the same
    // value below.
    int mode = int(r->drawMode);
    e.Choice("drawMode", kModes, mode, "\"simple\" or \"sliced\"");
    r->drawMode = SpriteDrawMode(mode);
    // The sprite's own size is the default, and an explicit "size" replaces it. Swapped, the
    // sprite would overwrite the prefab's value.
    if (r->sprite) r->size = r->sprite->size();
    e.Vec("size", r->size);
    e.Enabled(r);
    return r;
}

Component* MakeCamera(GameObject& go, const json& j) {
    Entry e(go, j, "Camera");
    auto* c = go.AddComponent<Camera>();
    e.Float("orthographicSize", c->orthographicSize);
    e.Colour("backgroundColor", c->backgroundColor);
    return c;
}

Component* MakeBox(GameObject& go, const json& j) {
    Entry e(go, j, "BoxCollider2D");
    auto* c = go.AddComponent<BoxCollider2D>();
    e.Vec("size", c->size);
    e.Vec("offset", c->offset);
    e.Enabled(c);
    return c;
}

Component* MakeCircle(GameObject& go, const json& j) {
    Entry e(go, j, "CircleCollider2D");
    auto* c = go.AddComponent<CircleCollider2D>();
    e.Float("radius", c->radius);
    e.Vec("offset", c->offset);
    e.Enabled(c);
    return c;
}

Component* MakeCanvas(GameObject& go, const json& j) {
    Entry e(go, j, "Canvas");
    auto* c = go.AddComponent<Canvas>();
    e.Vec("referenceResolution", c->referenceResolution);
    e.Float("matchWidthOrHeight", c->matchWidthOrHeight);
    bool expand = false;
    e.Bool("expand", expand);
    if (expand) c->screenMatchMode = ScreenMatchMode::Expand;
    e.Layer("sortingLayer", c->sortingLayer);
    e.Int("order", c->sortingOrder);
    e.Float("planeDistance", c->planeDistance);
    e.Enabled(c);
    return c;
}

// Anchors, pivot and size are set before the placement at the end. CreateObject has already linked
// the object to its parent when the factories run, so ParentRect has a parent to go by.
Component* MakeRectTransform(GameObject& go, const json& j) {
    Entry e(go, j, "RectTransform");
    auto* rt = RectTransform::Of(&go);
    e.Vec("anchorMin", rt->anchorMin);
    e.Vec("anchorMax", rt->anchorMax);
    e.Vec("pivot", rt->pivot);
    e.Vec("sizeDelta", rt->sizeDelta);
    // Without an anchored position the object's own position says where it is.
    Vec2 anchored;
    // The key's presence decides, not its value: a malformed one is reported and the starting
    // value of anchored is applied, not the object's position.
    if (e.Has("anchoredPosition")) {
        e.Vec("anchoredPosition", anchored);
        rt->SetAnchoredPosition(anchored);
    } else {
        rt->SyncToParent(rt->ParentRect());
    }
    return rt;
}

Component* MakeCanvasGroup(GameObject& go, const json& j) {
    Entry e(go, j, "CanvasGroup");
    auto* g = go.AddComponent<CanvasGroup>();
    e.Float("alpha", g->alpha);
    e.Bool("interactable", g->interactable);
    e.Bool("blocksRaycasts", g->blocksRaycasts);
    e.Bool("ignoreParentGroups", g->ignoreParentGroups);
    return g;
}

void ReadGraphic(const Entry& e, Graphic* g) {
    e.Colour("color", g->color);
    e.Bool("raycastTarget", g->raycastTarget);
}

Component* MakeImage(GameObject& go, const json& j) {
    Entry e(go, j, "Image");
    auto* img = go.AddComponent<Image>();
    ReadGraphic(e, img);
    img->sprite = e.LoadSprite();
    static const char* const kTypes[] = {"simple", "sliced", "filled"};
    static const char* const kMethods[] = {"horizontal", "vertical", "radial360"};
    int type = int(img->type), method = int(img->fillMethod);
    e.Choice("imageType", kTypes, type, "\"simple\", \"sliced\" or \"filled\"");
    e.Choice("fillMethod", kMethods, method, "\"horizontal\", \"vertical\" or \"radial360\"");
    img->type = ImageType(type);
    img->fillMethod = FillMethod(method);
    // fillMethod is already stored, because it decides what a name means: "top" is 1 for vertical
    // but 2 for radial360. A number skips the names.
    if (e.Has("fillOrigin")) {
        // Has was asked first because operator[] on a const json object needs the key to exist.
        if (j["fillOrigin"].is_number()) {
            e.Int("fillOrigin", img->fillOrigin);
        } else if (img->fillMethod == FillMethod::Horizontal) {
            static const char* const kNames[] = {"left", "right"};
            e.Choice("fillOrigin", kNames, img->fillOrigin, "\"left\" or \"right\"");
        } else if (img->fillMethod == FillMethod::Vertical) {
            static const char* const kNames[] = {"bottom", "top"};
            e.Choice("fillOrigin", kNames, img->fillOrigin, "\"bottom\" or \"top\"");
        } else {
            static const char* const kNames[] = {"bottom", "right", "top", "left"};
            e.Choice("fillOrigin", kNames, img->fillOrigin, "\"bottom\", \"right\", \"top\" or \"left\"");
        }
    }
    e.Bool("fillClockwise", img->fillClockwise);
    e.Float("fillAmount", img->fillAmount);
    e.Bool("preserveAspect", img->preserveAspect);
    e.Enabled(img);
    return img;
}

Component* MakeText(GameObject& go, const json& j) {
    Entry e(go, j, "Text");
    auto* t = go.AddComponent<Text>();
    ReadGraphic(e, t);
    e.String("text", t->text);
    e.String("font", t->font);
    e.Float("fontSize", t->fontSize);
    // Row by row, so the index is 3 * row + column: "MiddleCenter" is 3 * 1 + 1 = 4. The cast
    // below relies on TextAnchor having the same order.
    static const char* const kAnchors[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft",  "LowerCenter",  "LowerRight"};
    int alignment = int(t->alignment);
    e.Choice("alignment", kAnchors, alignment, "an alignment like \"MiddleCenter\"");
    t->alignment = TextAnchor(alignment);
    e.Colour("outlineColor", t->outlineColor);
    e.Float("outlineWidth", t->outlineWidth);
    e.Bool("richText", t->richText);
    e.Bool("wrap", t->wrap);
    e.Bool("balance", t->balance);
    e.Float("lineSpacing", t->lineSpacing);
    e.Enabled(t);
    return t;
}

Component* MakeButton(GameObject& go, const json& j) {
    Entry e(go, j, "Button");
    auto* b = go.AddComponent<Button>();
    e.Bool("interactable", b->interactable);
    e.Float("pressedScale", b->pressedScale);
    e.Colour("pressedColor", b->pressedColor);
    e.Colour("disabledColor", b->disabledColor);
    e.Enabled(b);
    return b;
}

}  // namespace

// Call it before prefabs are instantiated: a type without a factory is logged and left out of the
// object. The names are matched exactly, case included, and registering one again replaces the
// earlier factory.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register("SpriteRenderer", MakeSpriteRenderer);
    registry.Register("Camera", MakeCamera);
    registry.Register("BoxCollider2D", MakeBox);
    registry.Register("CircleCollider2D", MakeCircle);
    registry.Register("Canvas", MakeCanvas);
    registry.Register("RectTransform", MakeRectTransform);
    registry.Register("CanvasGroup", MakeCanvasGroup);
    registry.Register("Image", MakeImage);
    registry.Register("Text", MakeText);
    registry.Register("Button", MakeButton);
    RegisterSpriteAnimator(registry);
}

}  // namespace st
