/*
 * Turns the live scene into a flat, ordered list of draw commands in screen pixels. BuildDrawList
 * lays out the UI, sets a Builder's scale and origin from the main camera, and lets Walk go down
 * the hierarchy collecting sprites, text meshes, canvases and clips; particles are added
 * afterwards. The items are then sorted, and the Emit methods turn them into commands, with
 * MakeQuad placing each quad and OnScreen and Clip dropping what would not show. Clips have to be
 * complete before the first emit, and the texture and font lists are copied last because emitting
 * can ask for more. The functions at the end are plain geometry for slices and partial fills.
 */
#include "engine/DrawList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "engine/Affine2D.h"
#include "engine/Camera.h"
#include "engine/LayerClip.h"
#include "engine/Particles.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/UI.h"

namespace st {

namespace {

Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

struct Item {
    SortingLayer layer;
    int order;
    float z;
    // Number in order of collection, the last tie-break. std::sort does not keep equal items in
    // order, so without it sprites at the same layer, order and z could swap between frames.
    uint32_t seq;
    int canvas;  // block index, or -1 for a sprite
    const SpriteRenderer* renderer;
    Affine2D xf;
    int particle = -1;  // index into Builder::particles
    const TextMesh* textMesh = nullptr;
};

// A graphic with what Walk worked out for it: transform, rectangle in local units and the alpha
// inherited from canvas groups. The pointer is borrowed from the scene, so the scene must not
// change while the list is being built.
struct UiItem {
    const Graphic* graphic;
    Affine2D xf;
    Rect rect;
    float alpha;
};

// A root canvas and its graphics in the order Walk met them, which is also their drawing order.
// The sort moves the block as a whole, so nothing can come between its elements.
struct Block {
    const Canvas* canvas;
    std::vector<UiItem> items;
};

// How many screen pixels one local unit spans along each axis.
struct QuadScale {
    float x = 0, y = 0;
};

// Lives for one BuildDrawList call. The scale, the origin and layerClips must be set before Walk,
// because AddClip converts to screen pixels during the walk.
struct Builder {
    Builder(Runtime& r, DrawList& o) : rt(r), out(o) {}
    Runtime& rt;
    DrawList& out;
    float ppw = 1;            // screen pixels per scene unit
    float left = 0, top = 0;  // scene position of the screen's top left
    std::vector<Item> items;
    std::vector<Block> blocks;
    std::vector<ParticleDrawItem> particles;
    // Sprites for particles by name, so a name shared by many particles is loaded once. The keys
    // are views, so the text behind them must outlive the map.
    std::map<std::string_view, std::shared_ptr<const Sprite>> particleSprites;
    uint32_t seq = 0;
    std::array<int, kSortingLayerCount> layerClips{};  // index into out.clips, or -1

    void Walk(const GameObject* o, const Affine2D& parent, const Rect& parentRect, float alpha, int block);
    bool MakeQuad(const Affine2D& xf, const Rect& local, DrawCommand& cmd, QuadScale& scale) const;
    bool OnScreen(const DrawCommand& cmd) const;
    void AddClip(const LayerClip& clip, const Affine2D& xf);
    // Gives a command on a clipped layer its clip; false when none of it would show.
    bool Clip(DrawCommand& cmd) const;
    void EmitSprite(const Item& item);
    void EmitTextMesh(const Item& item);
    void EmitParticle(const ParticleDrawItem& p);
    void EmitGraphic(const Block& block, const UiItem& item);
};

// Visits an object and then its children, so a parent is collected first and lies underneath when
// all else is equal. An inactive or dying object hides its whole subtree. Alpha and block are
// passed by value, so a change reaches the descendants but not the siblings.
void Builder::Walk(const GameObject* o, const Affine2D& parent, const Rect& parentRect, float alpha,
                   int block) {
    if (!o->activeSelf() || o->IsPendingDestroy()) return;
    Affine2D local = Affine2D::Of(*o);
    const Canvas* canvas = nullptr;
    const RectTransform* rt = nullptr;
    // The first pass settles the object's placement and alpha, so the graphics collected in the
    // second pass do not depend on the order of the components.
    for (const auto& c : o->components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (dynamic_cast<SpriteRenderer*>(comp) || dynamic_cast<Graphic*>(comp) ||
            dynamic_cast<TextMesh*>(comp))
            continue;  // below
        if (auto* r = dynamic_cast<RectTransform*>(comp)) {
            if (!rt) rt = r;
        } else if (auto* cv = dynamic_cast<Canvas*>(comp)) {
            if (!canvas) canvas = cv;
        } else if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            // With an inherited alpha of 0.5 and a group alpha of 0.4 the result is 0.2, or 0.4 if
            // the group ignores its parents.
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        } else if (auto* b = dynamic_cast<Button*>(comp)) {
            // Scales the axes but not tx and ty, so the button grows about its own origin and
            // takes its children with it.
            float s = b->visualScale();
            local.a *= s;
            local.b *= s;
            local.c *= s;
            local.d *= s;
        }
    }
    Affine2D xf = parent * local;
    // Clips need the finished transform, button scale included, so they wait until the first pass
    // is done.
    for (const auto& c : o->components())
        if (auto* clip = dynamic_cast<const LayerClip*>(c.get()); clip && clip->enabled()) AddClip(*clip, xf);
    // Stays zero for an object with neither a root canvas nor a RectTransform; its children are
    // then laid out against that empty rectangle.
    Rect rect{};
    // A canvas opens a block when it is not already inside one. A nested canvas stays in the outer
    // block and is placed by its RectTransform, if it has one.
    if (canvas && block < 0) {
        // Blocks are referred to by index because the vector can grow and move them during the
        // walk.
        block = int(blocks.size());
        blocks.push_back({canvas, {}});
        items.push_back({canvas->sortingLayer, canvas->sortingOrder, xf.tz, seq++, block, nullptr, xf});
        Vec2 s = canvas->size();
        // Centred on the canvas's origin: a size of 800 x 600 gives x -400 and y -300.
        rect = {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
    } else if (rt) {
        rect = rt->RectIn(parentRect);
    }
    // A sprite under a canvas is still an item of its own, sorted by its own layer and order. A
    // TextMesh becomes an item only outside a canvas.
    for (const auto& c : o->components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* sr = dynamic_cast<SpriteRenderer*>(comp)) {
            if (sr->sprite && sr->color.a > 0)
                items.push_back({sr->sortingLayer, sr->sortingOrder, xf.tz, seq++, -1, sr, xf});
        } else if (auto* tm = dynamic_cast<TextMesh*>(comp); tm && block < 0) {
            if (!tm->text.empty() && tm->color.a > 0) {
                Item item{tm->sortingLayer, tm->sortingOrder, xf.tz, seq++, -1, nullptr, xf};
                item.textMesh = tm;
                items.push_back(item);
            }
        } else if (block >= 0) {
            if (auto* g = dynamic_cast<Graphic*>(comp))
                blocks[size_t(block)].items.push_back({g, xf, rect, alpha});
        }
    }
    ++seq;
    for (const auto& child : o->children()) Walk(child.get(), xf, rect, alpha, block);
}

// Splits the transform into a scale per axis, a rotation and a possible mirror, and writes an
// upright rectangle plus an angle about the object's origin. Shear has no place in that form and
// is dropped. On false the command may be half filled, so callers must give it up.
bool Builder::MakeQuad(const Affine2D& xf, const Rect& r, DrawCommand& cmd, QuadScale& scale) const {
    constexpr float kTiny = 1e-7f;
    float sx = std::hypot(xf.a, xf.b);
    if (sx < kTiny) return false;
    // The determinant is the signed area of a transformed unit square, so dividing by the x length
    // leaves the height: scales of 2 and 3 give 6 / 2 = 3.
    float sy = xf.Determinant() / sx;  // negative: mirrored
    if (std::fabs(sy) < kTiny) return false;
    // Scene y points up and screen y down, hence top minus ty. With ppw 100, left -5 and top 3,
    // the scene origin lands at (500, 300).
    Vec2 p{(xf.tx - left) * ppw, (top - xf.ty) * ppw};
    float kx = sx * ppw, ky = std::fabs(sy) * ppw;
    cmd.dest.x = p.x + r.x * kx;
    cmd.dest.w = r.w * kx;
    cmd.dest.h = r.h * ky;
    if (sy > 0) {
        // The upper local edge becomes the top on screen: y -0.5 and height 1 at 100 pixels per
        // unit put it 50 pixels above the origin.
        cmd.dest.y = p.y - (r.y + r.h) * ky;
    } else {
        cmd.dest.y = p.y + r.y * ky;
        // Toggled rather than set, so a mirroring transform cancels a flip the sprite asked for
        // itself.
        cmd.flipY = !cmd.flipY;
    }
    float degrees = std::atan2(xf.b, xf.a) * 180.0f / kPi;
    // The scene angle grows counterclockwise and the command's clockwise, hence the sign. The test
    // keeps a plain 0 instead of -0.
    cmd.angle = degrees == 0 ? 0.0f : -degrees;
    cmd.center = p;
    scale = {kx, ky};
    return cmd.dest.w > 0 && cmd.dest.h > 0;
}

// Tests the bounding box of the turned quad, so a rotated one near a screen corner may be kept
// although none of it shows. Touching the edge counts as visible.
bool Builder::OnScreen(const DrawCommand& cmd) const {
    auto c = Corners(cmd);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    return x1 >= 0 && y1 >= 0 && x0 <= float(out.screenWidth) && y0 <= float(out.screenHeight);
}

// Turns the clip's rectangles into screen pixels and points its layers at the result. A turned
// rectangle becomes its bounding box. If two clips name the same layer, the one walked later wins.
// A clip left with no rectangles hides whatever Clip tests against it.
void Builder::AddClip(const LayerClip& clip, const Affine2D& xf) {
    std::vector<Rect> screen;
    screen.reserve(clip.rects.size());
    for (const Rect& r : clip.rects) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (Vec2 corner :
             {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
            const Vec2 w = xf.Apply(corner);
            const Vec2 p{(w.x - left) * ppw, (top - w.y) * ppw};
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        if (x1 > x0 && y1 > y0) screen.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    const int index = int(out.clips.size());
    out.clips.push_back(std::move(screen));
    for (SortingLayer layer : clip.layers)
        if (int(layer) >= 0 && int(layer) < kSortingLayerCount) layerClips[size_t(layer)] = index;
}

bool Builder::Clip(DrawCommand& cmd) const {
    const int index =
        int(cmd.layer) >= 0 && int(cmd.layer) < kSortingLayerCount ? layerClips[size_t(cmd.layer)] : -1;
    // No clip on this layer: the command passes and keeps its clip index of -1.
    if (index < 0) return true;
    const Rect b = Bounds(cmd);
    for (const Rect& r : out.clips[size_t(index)]) {
        // The comparisons are strict, so sharing just an edge is no overlap. The first hit is
        // enough, because the command refers to the whole list of rectangles and not to this one.
        if (b.x < r.x + r.w && r.x < b.x + b.w && b.y < r.y + r.h && r.y < b.y + b.h) {
            cmd.clip = index;
            return true;
        }
    }
    return false;
}

// Relies on Walk having collected only renderers with a sprite set, since it dereferences both.
void Builder::EmitSprite(const Item& item) {
    const SpriteRenderer& sr = *item.renderer;
    const Sprite& s = *sr.sprite;
    DrawCommand cmd;
    cmd.kind = DrawKind::Sprite;
    cmd.texture = s.texture;
    cmd.source = s.rect;
    cmd.color = sr.color;
    cmd.flipX = sr.flipX;
    cmd.flipY = sr.flipY;
    cmd.layer = sr.sortingLayer;
    cmd.order = sr.sortingOrder;
    cmd.object = sr.gameObject();
    bool sliced = sr.drawMode == SpriteDrawMode::Sliced;
    Vec2 size = sliced ? sr.size : s.size();
    // A flipped sprite mirrors about its pivot.
    float px = sr.flipX ? 1 - s.pivot.x : s.pivot.x;
    float py = sr.flipY ? 1 - s.pivot.y : s.pivot.y;
    // Puts the pivot at the local origin. Width 2 with pivot 0.25 spans -0.5 to 1.5; flipped, the
    // pivot counts as 0.75 and the span is -1.5 to 0.5.
    Rect local{-px * size.x, -py * size.y, size.x, size.y};
    QuadScale k;
    if (!MakeQuad(item.xf, local, cmd, k) || !OnScreen(cmd) || !Clip(cmd)) return;
    if (sliced && !s.border.IsZero()) {
        float unit = 1.0f / s.pixelsPerUnit;
        cmd.sliced = true;
        cmd.sourceBorder = s.border;
        // Border pixels become scene units and then screen pixels: 16 pixels at 100 per unit, with
        // 50 screen pixels to the unit, give 16 * 0.01 * 50 = 8.
        cmd.destBorder = {s.border.left * unit * k.x, s.border.right * unit * k.x, s.border.top * unit * k.y,
                          s.border.bottom * unit * k.y};
    }
    out.commands.push_back(cmd);
}

// Centres the box on the object and sizes the text by the vertical scale alone, so unequal scales
// do not stretch the glyphs. The run is stored after the last early return, so a dropped text
// leaves no orphan in texts.
void Builder::EmitTextMesh(const Item& item) {
    const TextMesh& tm = *item.textMesh;
    DrawCommand cmd;
    cmd.color = tm.color;
    cmd.layer = tm.sortingLayer;
    cmd.order = tm.sortingOrder;
    cmd.object = tm.gameObject();
    const Rect local{-0.5f * tm.size.x, -0.5f * tm.size.y, tm.size.x, tm.size.y};
    QuadScale k;
    if (!MakeQuad(item.xf, local, cmd, k) || !OnScreen(cmd)) return;
    const int font = Fonts(rt).Font(tm.font);
    if (font < 0) return;
    // Looked up when a text first needs it; a frame without text leaves it at -1.
    if (out.symbolFont < 0) out.symbolFont = Fonts(rt).Font(kSymbolFont);
    TextRun run;
    run.font = font;
    run.spans = ParseRichText(tm.text, tm.fontSize * k.y, false);
    run.alignment = tm.alignment;
    run.wrap = false;
    run.outlineColor = tm.outlineColor;
    run.outlineWidth = tm.outlineWidth * k.y;
    cmd.kind = DrawKind::Text;
    cmd.text = int(out.texts.size());
    out.texts.push_back(std::move(run));
    out.commands.push_back(cmd);
}

// Adds at most one command, carrying the canvas's layer and order. Tint and inherited alpha are
// multiplied in first: 0.8 under a group at 0.5 gives 0.4, and an element that ends at 0 is
// dropped before any geometry.
void Builder::EmitGraphic(const Block& block, const UiItem& item) {
    const Graphic& g = *item.graphic;
    Color color = g.color;
    if (const Button* b = g.stateButton()) color = color * b->CurrentTint();
    color.a *= item.alpha;
    if (color.a <= 0) return;
    DrawCommand cmd;
    cmd.color = color;
    cmd.layer = block.canvas->sortingLayer;
    cmd.order = block.canvas->sortingOrder;
    cmd.object = g.gameObject();
    Rect r = item.rect;
    QuadScale k;

    // Text takes its own path and, unlike an image, is not tested against the screen.
    if (auto* text = dynamic_cast<const Text*>(&g)) {
        if (text->text.empty()) return;
        int font = Fonts(rt).Font(text->font);
        if (font < 0 || !MakeQuad(item.xf, r, cmd, k)) return;
        if (out.symbolFont < 0) out.symbolFont = Fonts(rt).Font(kSymbolFont);
        TextRun run;
        run.font = font;
        run.spans = text->spans();
        for (TextSpan& span : run.spans) span.size *= k.y;
        run.alignment = text->alignment;
        run.wrap = text->wrap;
        run.balance = text->balance;
        run.lineSpacing = text->lineSpacing;
        run.outlineColor = text->outlineColor;
        run.outlineWidth = text->outlineWidth * k.y;
        cmd.kind = DrawKind::Text;
        cmd.text = int(out.texts.size());
        out.texts.push_back(std::move(run));
        out.commands.push_back(cmd);
        return;
    }

    auto* image = dynamic_cast<const Image*>(&g);
    if (!image) return;
    const Sprite* s = image->sprite.get();
    if (image->type == ImageType::Filled) {
        if (image->fillAmount <= 0) return;
        cmd.fill = image->fillMethod == FillMethod::Horizontal ? FillKind::Horizontal
                   : image->fillMethod == FillMethod::Vertical ? FillKind::Vertical
                                                               : FillKind::Radial360;
        // Zero and below have already left, so the clamp is there for amounts above 1.
        cmd.fillAmount = Clamp01(image->fillAmount);
        cmd.fillOrigin = image->fillOrigin;
        cmd.fillClockwise = image->fillClockwise;
    }
    if (s && image->preserveAspect && image->type != ImageType::Sliced && s->rect.h > 0 && r.h > 0 &&
        r.w > 0) {
        // Fit the picture inside the rectangle, keeping the rectangle's pivot where it is.
        float spriteRatio = s->rect.w / s->rect.h, rectRatio = r.w / r.h;
        // The pivot as a fraction of the rectangle: x -50 with width 100 is 0.5. The space freed
        // by shrinking is split in that proportion, which keeps the pivot still.
        float pivotX = r.w != 0 ? -r.x / r.w : 0.5f, pivotY = r.h != 0 ? -r.y / r.h : 0.5f;
        if (spriteRatio > rectRatio) {
            // A 2:1 picture in a 100 x 100 rectangle at y -50 gets height 50, and y moves by (100
            // - 50) * 0.5 to -25.
            float h = r.w / spriteRatio;
            r.y += (r.h - h) * pivotY;
            r.h = h;
        } else {
            float w = r.h * spriteRatio;
            r.x += (r.w - w) * pivotX;
            r.w = w;
        }
    }
    if (!MakeQuad(item.xf, r, cmd, k) || !OnScreen(cmd)) return;
    if (s) {
        cmd.kind = DrawKind::Sprite;
        cmd.texture = s->texture;
        cmd.source = s->rect;
        if (image->type == ImageType::Sliced && !s->border.IsZero()) {
            // Here k is per canvas unit, so the border first passes through the canvas's reference
            // density: 20 pixels with both densities at 100 are 20 units, or 10 screen pixels at a
            // scale of 0.5.
            float unit = block.canvas->referencePixelsPerUnit / s->pixelsPerUnit;
            cmd.sliced = true;
            cmd.sourceBorder = s->border;
            cmd.destBorder = {s->border.left * unit * k.x, s->border.right * unit * k.x,
                              s->border.top * unit * k.y, s->border.bottom * unit * k.y};
        }
    } else {
        // Without a sprite the image is a plain rectangle in its color, and any fill set above
        // still applies.
        cmd.kind = DrawKind::Rect;
        cmd.source = {0, 0, 1, 1};
    }
    out.commands.push_back(cmd);
}

}  // namespace

std::array<Vec2, 4> Corners(const DrawCommand& cmd) {
    const Rect& d = cmd.dest;
    std::array<Vec2, 4> c = {Vec2{d.x, d.y}, Vec2{d.x + d.w, d.y}, Vec2{d.x + d.w, d.y + d.h},
                             Vec2{d.x, d.y + d.h}};
    if (cmd.angle == 0) return c;
    float r = cmd.angle * kPi / 180.0f, cs = std::cos(r), sn = std::sin(r);
    for (Vec2& v : c) {
        float dx = v.x - cmd.center.x, dy = v.y - cmd.center.y;
        // With y down this turns clockwise: at 90 degrees a corner 10 to the right of the centre
        // moves to 10 below it.
        v = {cmd.center.x + dx * cs - dy * sn, cmd.center.y + dx * sn + dy * cs};
    }
    return c;
}

Rect Bounds(const DrawCommand& cmd) {
    const auto c = Corners(cmd);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vec2& v : c) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A particle: its sprite (or a plain square) centred on it, the larger side `size` long.
void Builder::EmitParticle(const ParticleDrawItem& p) {
    DrawCommand cmd;
    cmd.kind = DrawKind::Sprite;
    cmd.color = p.color;
    // An unknown layer name falls back to Effect, as in the sort key made by BuildDrawList. The
    // two must agree, or the command would name another layer than the one it was sorted by.
    cmd.layer = SortingLayerFromName(p.sortingLayer).value_or(SortingLayer::Effect);
    cmd.order = p.sortingOrder;
    cmd.object = p.object;
    Vec2 size{p.size, p.size};
    if (!p.sprite.empty()) {
        auto it = particleSprites.find(p.sprite);
        if (it == particleSprites.end())
            it = particleSprites.emplace(p.sprite, LoadSprite(rt, std::string(p.sprite))).first;
        const Sprite* s = it->second.get();
        // A null result stays in the map too, so a missing sprite drops its particles without
        // another load in this frame.
        if (!s) return;
        cmd.texture = s->texture;
        cmd.source = s->rect;
        float longer = std::max(s->rect.w, s->rect.h);
        // A 64 x 32 sprite at size 2 becomes 2 x 1. A source without extent keeps the square.
        if (longer > 0) size = {p.size * s->rect.w / longer, p.size * s->rect.h / longer};
    } else {
        cmd.kind = DrawKind::Rect;
        cmd.source = {0, 0, 1, 1};
    }
    Affine2D xf = Affine2D::Local(p.position, p.rotation, Vec3::One());
    Rect local{-size.x / 2, -size.y / 2, size.x, size.y};
    QuadScale k;
    if (!MakeQuad(xf, local, cmd, k) || !OnScreen(cmd) || !Clip(cmd)) return;
    out.commands.push_back(cmd);
}

// Without a main camera the layout still runs, but the result is a black screen with no commands,
// textures or fonts.
void BuildDrawList(Runtime& rt, DrawList& out) {
    out.commands.clear();
    out.texts.clear();
    out.clips.clear();
    out.screenWidth = rt.screenWidth();
    out.screenHeight = rt.screenHeight();
    out.clearColor = Color::Black();
    out.symbolFont = -1;
    // Layout comes before the walk, which reads canvas sizes and rectangles.
    if (auto* ui = rt.GetService<UiSystem>()) ui->LayoutAll();
    Camera* cam = rt.mainCamera();
    if (!cam) {
        out.textures.clear();
        out.fonts.clear();
        return;
    }
    out.clearColor = cam->backgroundColor;

    Builder b(rt, out);
    // The array starts as zeros, and 0 would point each layer at the first clip.
    b.layerClips.fill(-1);
    Vec3 c = cam->gameObject()->position();
    Vec2 half = cam->HalfExtents();
    // One scale serves both axes: a screen height of 1080 with a half extent of 5 gives 1080 / 10
    // = 108 pixels per unit. A half extent of 0 falls back to 1 instead of dividing by zero.
    b.ppw = half.y > 0 ? float(out.screenHeight) / (2 * half.y) : 1;
    b.left = c.x - half.x;
    b.top = c.y + half.y;
    b.items.reserve(1024);
    for (GameObject* root : rt.RootObjects()) b.Walk(root, Affine2D{}, Rect{}, 1, -1);
    // Numbered after the walk, so at equal layer, order and z a particle is drawn over a sprite.
    CollectParticleDrawItems(rt, b.particles);
    for (size_t i = 0; i < b.particles.size(); ++i) {
        const ParticleDrawItem& p = b.particles[i];
        Item item{SortingLayerFromName(p.sortingLayer).value_or(SortingLayer::Effect),
                  p.sortingOrder,
                  p.position.z,
                  b.seq++,
                  -1,
                  nullptr,
                  Affine2D{}};
        item.particle = int(i);
        b.items.push_back(item);
    }

    std::sort(b.items.begin(), b.items.end(), [](const Item& x, const Item& y) {
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.order != y.order) return x.order < y.order;
        if (x.z != y.z) return x.z > y.z;  // farther first
        return x.seq < y.seq;
    });
    out.commands.reserve(b.items.size());
    for (const Item& item : b.items) {
        // The order of these tests matters: particles and text meshes also carry canvas -1 and a
        // null renderer, which EmitSprite would dereference.
        if (item.particle >= 0) {
            b.EmitParticle(b.particles[size_t(item.particle)]);
        } else if (item.textMesh) {
            b.EmitTextMesh(item);
        } else if (item.canvas < 0) {
            b.EmitSprite(item);
        } else {
            const Block& block = b.blocks[size_t(item.canvas)];
            for (const UiItem& ui : block.items) b.EmitGraphic(block, ui);
        }
    }
    // Copied after the loop because particles may load sprites and texts ask for fonts while being
    // emitted; an earlier copy could lack entries the commands index.
    out.textures = Sprites(rt).textures();
    out.fonts = Fonts(rt).files();
}

DrawList BuildDrawList(Runtime& rt) {
    DrawList out;
    BuildDrawList(rt, out);
    return out;
}

// ---------------------------------------------------------------- drawing math

std::vector<SlicePiece> NineSlice(const Rect& src, const SpriteBorder& sb, const Rect& dst,
                                  const SpriteBorder& db) {
    // Shrinks a pair of borders to the span they share: 30 and 30 in a span of 40 are scaled by
    // 2/3 to 20 each. The second test prevents a division by zero when both are 0 and the span is
    // negative.
    auto fit = [](float a, float b, float span, float& outA, float& outB) {
        a = std::max(a, 0.0f);
        b = std::max(b, 0.0f);
        float k = a + b > span && a + b > 0 ? span / (a + b) : 1.0f;
        outA = a * k;
        outB = b * k;
    };
    float sl, sr, st, sbm, dl, dr, dt, dbm;
    fit(sb.left, sb.right, src.w, sl, sr);
    fit(sb.top, sb.bottom, src.h, st, sbm);
    fit(db.left, db.right, dst.w, dl, dr);
    fit(db.top, db.bottom, dst.h, dt, dbm);
    // Four cuts per axis bound three columns or rows. As fit keeps each pair within its span, the
    // cuts do not cross.
    const float sx[4] = {src.x, src.x + sl, src.x + src.w - sr, src.x + src.w};
    const float sy[4] = {src.y, src.y + st, src.y + src.h - sbm, src.y + src.h};
    const float dx[4] = {dst.x, dst.x + dl, dst.x + dst.w - dr, dst.x + dst.w};
    const float dy[4] = {dst.y, dst.y + dt, dst.y + dst.h - dbm, dst.y + dst.h};
    std::vector<SlicePiece> pieces;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SlicePiece p{{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]},
                         {dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]}};
            if (p.source.w > 0 && p.source.h > 0 && p.dest.w > 0 && p.dest.h > 0) pieces.push_back(p);
        }
    return pieces;
}

// Trims both rectangles by the same share, so the picture is cut off and not squeezed. Other fill
// kinds leave them unchanged.
void LinearFill(FillKind kind, int origin, float amount, Rect& src, Rect& dst) {
    float a = Clamp01(amount);
    if (kind == FillKind::Horizontal) {
        if (origin == FillOrigin::Right) {
            // The position moves before the width shrinks because it needs the full width: 0.25 of
            // a bar 100 wide starts at 75 and is 25 wide.
            src.x += src.w * (1 - a);
            dst.x += dst.w * (1 - a);
        }
        src.w *= a;
        dst.w *= a;
    } else if (kind == FillKind::Vertical) {
        if (origin != FillOrigin::Top) {  // grows up from the bottom edge
            src.y += src.h * (1 - a);
            dst.y += dst.h * (1 - a);
        }
        src.h *= a;
        dst.h *= a;
    }
}

// Finds the pixel's angle from the start direction, then turns its distance to the nearer edge of
// the wedge into coverage.
float RadialFillCoverage(Vec2 p, Vec2 size, float amount, int origin, bool clockwise) {
    float a = Clamp01(amount);
    if (a <= 0 || size.x <= 0 || size.y <= 0) return 0;
    // A full circle must leave here: at a sweep of 360 the start edge would still be softened into
    // a half-covered line.
    if (a >= 1) return 1;
    // Angles with v down: growing angles turn clockwise on screen.
    static constexpr float kStart[4] = {90, 0, -90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float dx = p.x - size.x * 0.5f, dy = p.y - size.y * 0.5f;
    // Dividing by the size treats the picture as a square, so its corners lie on the diagonals
    // whatever its shape.
    float degrees = std::atan2(dy / size.y, dx / size.x) * 180.0f / kPi;
    // Adding 720 keeps the input of fmod positive. For a clockwise fill from the top, a pixel
    // right of the centre gives 0 + 90 + 720 = 810, so 90. At amount 0.25 that is exactly the
    // wedge's edge, and the coverage is 0.5.
    float rel = std::fmod((degrees - start) * (clockwise ? 1.0f : -1.0f) + 720.0f, 360.0f);
    float sweep = a * 360.0f;
    // Angular distance to the nearer edge of the filled wedge, inside positive.
    float angular = rel <= sweep ? std::min(rel, sweep - rel) : -std::min(rel - sweep, 360.0f - rel);
    // Past 90 degrees the nearest point of the edge is the centre itself, so the sine stays at 1
    // and the whole distance counts.
    float reach = std::min(std::fabs(angular), 90.0f) * kPi / 180.0f;
    float pixels = std::sqrt(dx * dx + dy * dy) * std::sin(reach);
    return Clamp01(0.5f + (angular >= 0 ? pixels : -pixels));
}

}  // namespace st
