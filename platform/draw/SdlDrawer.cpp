/*
 * Draws a DrawList through an SDL renderer, scaled and placed by a viewport. Each Draw loads newly
 * listed textures, clears the target, then sends every command to DrawTextured or DrawText,
 * repeating it for each rectangle of its clip. Image textures are cached by file, while text runs
 * and radial fills are turned into pictures cached under string keys that Sweep drops after a
 * spell of disuse. The per-frame tables and list_ belong to the list being drawn. The drawer must
 * be destroyed before its renderer, since it destroys textures made with it.
 */
#include "platform/draw/SdlDrawer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace st {

namespace {

// A texture's pixels: from its file, or decoded from the bytes it was made of.
SDL_Surface* LoadImage(const TextureInfo& texture, const std::string& file) {
    // The stream reads the bytes in place without copying them, and freesrc closes it. The decoded
    // surface has its own pixels, so it doesn't depend on the bytes afterwards.
    if (texture.bytes) {
        SDL_RWops* in = SDL_RWFromConstMem(texture.bytes->data(), int(texture.bytes->size()));
        return in ? IMG_Load_RW(in, /*freesrc=*/1) : nullptr;
    }
    return IMG_Load(file.c_str());
}

// Rounds rather than truncates: 0.5 becomes 127.5 and then 128. Values outside 0 to 1 are clamped
// first, so the cast can't wrap.
Uint8 Byte(float v) {
    return Uint8(std::lround(Clamp01(v) * 255.0f));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// UTF-8 to code points; a broken byte reads as U+FFFD and moves on.
std::vector<std::pair<Uint32, size_t>> CodePoints(const std::string& s) {
    std::vector<std::pair<Uint32, size_t>> out;  // code point, byte offset
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length; a stray continuation byte matches
        // none of them and gets 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        Uint32 cp = 0xFFFD;
        // A sequence cut off by the end of the string is treated as broken too. Stepping one byte
        // guarantees progress.
        if (len == 0 || i + size_t(len) > s.size()) {
            len = 1;
        } else {
            // The mask strips the length bits from the lead byte. For C3 A9 the length is 2, C3 &
            // 1F leaves 3, and (3 << 6) | 29 gives E9, the letter é.
            cp = len == 1 ? c : c & (0x7F >> len);
            for (int k = 1; k < len; ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        }
        out.push_back({cp, i});
        i += size_t(len);
    }
    return out;
}

// Runs of a text split by which font has their glyphs: the main font when it can,
// the symbol font for what it lacks.
struct Segment {
    std::string text;
    bool symbol = false;
};
std::vector<Segment> SplitByFont(const std::string& text, TTF_Font* main, TTF_Font* symbol) {
    std::vector<Segment> out;
    auto cps = CodePoints(text);
    for (size_t k = 0; k < cps.size(); ++k) {
        Uint32 cp = cps[k].first;
        // The symbol font is chosen only when it has the glyph and the main font lacks it. Spaces,
        // control characters and glyphs missing from both stay with the main font.
        bool useSymbol =
            symbol && cp > 0x20 && !TTF_GlyphIsProvided32(main, cp) && TTF_GlyphIsProvided32(symbol, cp);
        // Cutting at byte offsets copies the original bytes, so the runs joined together equal the
        // input, broken bytes included.
        size_t begin = cps[k].second, end = k + 1 < cps.size() ? cps[k + 1].second : text.size();
        if (out.empty() || out.back().symbol != useSymbol) out.push_back({"", useSymbol});
        out.back().text.append(text, begin, end - begin);
    }
    return out;
}

// A very small size such as 0.3 rounds to 0 and is raised to 1, so a font is not asked for at size
// zero.
int Pixels(float size) {
    return std::max(1, int(std::lround(size)));
}

// Unturned pictures land on whole pixels, edge by edge, so neighbours that share an
// edge meet exactly (no seam of background between two tiles, no overlap).
SDL_FRect Snap(const Rect& r, float angle) {
    if (angle != 0) return {r.x, r.y, r.w, r.h};
    // Edges are rounded, not widths. A tile at 10.4 with width 20.4 ends at 30.8 and so covers 10
    // to 31, and its neighbour at 30.8 starts at 31. Rounding the width to 20 would end it at 30
    // and leave a gap.
    float x0 = std::round(r.x), y0 = std::round(r.y), x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Measures for LayoutText with the same fonts, pixel sizes and font splitting that RenderSegments
// uses, so the laid-out widths match what gets drawn. It holds references to the font names and
// must not outlive them; DrawText makes one per call.
class TtfMeasurer : public TextMeasurer {
  public:
    TtfMeasurer(SdlDrawer& drawer, const std::string& font, const std::string& symbol)
        : drawer_(drawer), font_(font), symbol_(symbol) {}
    float Width(std::string_view utf8, float size) override {
        TTF_Font* main = drawer_.Font(font_, Pixels(size));
        if (!main || utf8.empty()) return 0;
        TTF_Font* sym = symbol_.empty() ? nullptr : drawer_.Font(symbol_, Pixels(size));
        int total = 0;
        for (const Segment& seg : SplitByFont(std::string(utf8), main, sym)) {
            int w = 0, h = 0;
            TTF_SizeUTF8(seg.symbol ? sym : main, seg.text.c_str(), &w, &h);
            total += w;
        }
        return float(total);
    }
    float Ascent(float size) override {
        TTF_Font* f = drawer_.Font(font_, Pixels(size));
        // Without a font the size itself stands in, which keeps the line metrics usable.
        return f ? float(TTF_FontAscent(f)) : size;
    }
    float LineHeight(float size) override {
        TTF_Font* f = drawer_.Font(font_, Pixels(size));
        return f ? float(TTF_FontLineSkip(f)) : size;
    }

  private:
    SdlDrawer& drawer_;
    const std::string& font_;
    const std::string& symbol_;
};

constexpr uint64_t kTextKeepFrames = 120;  // drop text pictures unused this long

}  // namespace

// Takes the smaller of the two ratios so the whole game fits, and centres it. A 500 × 1000 game in
// a 1000 × 1000 window has ratios 2 and 1, so the scale is 1 and the side offset 250. A zero or
// negative size returns the default viewport.
DrawViewport DrawViewport::Fit(int windowWidth, int windowHeight, int gameWidth, int gameHeight) {
    DrawViewport v;
    if (windowWidth <= 0 || windowHeight <= 0 || gameWidth <= 0 || gameHeight <= 0) return v;
    v.scale = std::min(float(windowWidth) / float(gameWidth), float(windowHeight) / float(gameHeight));
    v.offsetX = std::floor((float(windowWidth) - float(gameWidth) * v.scale) * 0.5f);
    v.offsetY = std::floor((float(windowHeight) - float(gameHeight) * v.scale) * 0.5f);
    return v;
}

SdlDrawer::SdlDrawer(SDL_Renderer* renderer) : renderer_(renderer) {
    // Paired with the TTF_Quit in the destructor. A failure is only logged, and the drawer goes on
    // to handle pictures.
    if (TTF_Init() != 0) LogError(std::string("Cannot start the font library: ") + TTF_GetError());
    // Plain rectangles stretch a white texture. Not 1 × 1: the software renderer clips
    // a partly hidden draw in source pixels, and half of one pixel is none.
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    if (white) {
        SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        white_ = SDL_CreateTextureFromSurface(renderer_, white);
        SDL_FreeSurface(white);
        // If the texture couldn't be made, white_ is null and Draw leaves out plain rectangles.
        if (white_) SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
}

// With resources at hand, Texture can find a file for entries that carry just a path.
SdlDrawer::SdlDrawer(SDL_Renderer* renderer, Resources& resources) : SdlDrawer(renderer) {
    resources_ = &resources;
}

// Fits the list into a part of the render target, keeping its proportions and centring it. Unlike
// DrawViewport::Fit, the offsets may be fractional. The overload it calls still clears the whole
// target, not just this part.
void SdlDrawer::Draw(const DrawList& list, const Rect& target) {
    DrawViewport v;
    if (list.screenWidth > 0 && list.screenHeight > 0 && target.w > 0 && target.h > 0) {
        v.scale = std::min(target.w / float(list.screenWidth), target.h / float(list.screenHeight));
        v.offsetX = target.x + (target.w - float(list.screenWidth) * v.scale) * 0.5f;
        v.offsetY = target.y + (target.h - float(list.screenHeight) * v.scale) * 0.5f;
    }
    Draw(list, v);
}

SdlDrawer::~SdlDrawer() {
    // Textures go first, then the fonts, and TTF_Quit last, since fonts must be closed while the
    // library is running.
    ClearCaches();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (white_) SDL_DestroyTexture(white_);
    TTF_Quit();
}

// Fonts and the white texture are kept. Failed loads, stored as null entries, are forgotten as
// well, so the next use tries them again.
void SdlDrawer::ClearCaches() {
    for (auto& [file, tex] : textures_)
        if (tex) SDL_DestroyTexture(tex);
    textures_.clear();
    for (auto* cache : {&texts_, &masks_}) {
        for (auto& [key, entry] : *cache)
            if (entry.texture) SDL_DestroyTexture(entry.texture);
        cache->clear();
    }
    for (auto& [file, surface] : surfaces_)
        if (surface) SDL_FreeSurface(surface);
    surfaces_.clear();
    frameTextures_.clear();
    frameResolved_.clear();
}

TTF_Font* SdlDrawer::Font(const std::string& file, int pixels, int outline) {
    // The outline is part of the key because it is a setting on the font object itself: sharing
    // one object between plain and outlined text would change both.
    auto key = std::make_tuple(file, pixels, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixels);
    if (!font) {
        // One line per file, not per size.
        bool reported = std::any_of(fonts_.begin(), fonts_.end(),
                                    [&](const auto& e) { return std::get<0>(e.first) == file && !e.second; });
        if (!reported) LogError("Cannot open font " + file + ": " + TTF_GetError());
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    // A failed open is stored as null, so the file isn't tried again for every piece of text.
    fonts_[key] = font;
    return font;
}

// Looks in two places: first the table for this frame, indexed by id, then the lasting cache,
// keyed by file. Ids that name the same file share one texture.
SDL_Texture* SdlDrawer::Texture(const DrawList& list, TextureId id) {
    if (id < 0 || size_t(id) >= list.textures.size()) return nullptr;
    // A separate flag is needed because null is a valid answer, meaning that the load failed.
    if (frameResolved_[size_t(id)]) return frameTextures_[size_t(id)];
    std::string file = list.textures[size_t(id)].file;
    if (file.empty() && resources_)
        if (auto found = resources_->Resolve(list.textures[size_t(id)].path, {".png"}))
            file = found->string();
    SDL_Texture* tex = nullptr;
    if (auto it = textures_.find(file); it != textures_.end()) {
        tex = it->second;
    } else {
        SDL_Surface* surface = LoadImage(list.textures[size_t(id)], file);
        if (!surface) {
            LogError("Cannot load texture " + file + ": " + IMG_GetError());
        } else {
            tex = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
            if (!tex) {
                LogError("Cannot make a texture of " + file + ": " + SDL_GetError());
            } else {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            }
        }
        // Failures are stored too, so a missing picture is logged once instead of on each frame.
        textures_[file] = tex;
    }
    frameTextures_[size_t(id)] = tex;
    frameResolved_[size_t(id)] = true;
    return tex;
}

void SdlDrawer::Draw(const DrawList& list, const DrawViewport& vp) {
    // This count is the clock for the lastUsed marks that Sweep compares.
    ++frame_;
    // DrawTextured passes this list on to DrawRadial; it is reset at the end because the caller's
    // list may not live past the call.
    list_ = &list;
    frameTextures_.assign(list.textures.size(), nullptr);
    frameResolved_.assign(list.textures.size(), false);
    // Textures are registered when a scene or popup is built: load them all then,
    // under its transition, rather than each on the frame it first scrolls into
    // view (a map's next scenery would stall a fling for tens of milliseconds).
    if (list.textures.size() < warmed_) warmed_ = 0;
    // warmed_ counts the leading ids already loaded. After 40, a list of 43 loads ids 40 to 42,
    // while a list of 10 starts over from 0, where files already cached cost just a lookup.
    for (; warmed_ < list.textures.size(); ++warmed_) Texture(list, TextureId(warmed_));

    SDL_Color box = ToSdl(letterboxColor);
    // Without blending, the clear colour replaces the letterbox colour even if it is partly
    // transparent.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, box.r, box.g, box.b, box.a);
    // SDL clears the whole target whatever the clip, so the bars beside the game get the letterbox
    // colour.
    SDL_RenderClear(renderer_);
    SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_FRect view{vp.offsetX, vp.offsetY, float(list.screenWidth) * vp.scale,
                   float(list.screenHeight) * vp.scale};
    SDL_RenderFillRectF(renderer_, &view);
    SDL_Rect clip{int(std::floor(view.x)), int(std::floor(view.y)), int(std::ceil(view.w)),
                  int(std::ceil(view.h))};
    SDL_RenderSetClipRect(renderer_, &clip);

    auto draw = [&](const DrawCommand& cmd) {
        switch (cmd.kind) {
            case DrawKind::Sprite:
                if (SDL_Texture* tex = Texture(list, cmd.texture)) DrawTextured(cmd, tex, false, vp);
                break;
            case DrawKind::Rect:
                if (white_) DrawTextured(cmd, white_, true, vp);
                break;
            case DrawKind::Text:
                DrawText(list, cmd, vp);
                break;
        }
    };
    // Edges rounded alike on both sides, so rectangles that touch share a pixel edge.
    auto toTarget = [&](float game, float offset) { return int(std::lround(offset + game * vp.scale)); };
    for (const DrawCommand& cmd : list.commands) {
        // A clip index outside the table, such as a negative one, means the command is limited by
        // the game view alone.
        if (cmd.clip < 0 || size_t(cmd.clip) >= list.clips.size()) {
            draw(cmd);
            continue;
        }
        const Rect b = Bounds(cmd);
        // The command is drawn once per rectangle, so the rectangles of a clip should not overlap:
        // a translucent picture would be blended twice where they do.
        for (const Rect& r : list.clips[size_t(cmd.clip)]) {
            // Skips rectangles the command doesn't reach; merely touching edges don't count as
            // reaching.
            if (b.x >= r.x + r.w || r.x >= b.x + b.w || b.y >= r.y + r.h || r.y >= b.y + b.h) continue;
            const int x0 = std::max(clip.x, toTarget(r.x, vp.offsetX));
            const int y0 = std::max(clip.y, toTarget(r.y, vp.offsetY));
            const int x1 = std::min(clip.x + clip.w, toTarget(r.x + r.w, vp.offsetX));
            const int y1 = std::min(clip.y + clip.h, toTarget(r.y + r.h, vp.offsetY));
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect part{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(renderer_, &part);
            draw(cmd);
        }
        // Puts the view's clip back, or the next unclipped command would stay confined to the last
        // rectangle.
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    list_ = nullptr;
    // Swept after the drawing, when all entries used in this frame carry its number.
    if (frame_ % 60 == 0) Sweep();
}

void SdlDrawer::DrawTextured(const DrawCommand& cmd, SDL_Texture* tex, bool solid, const DrawViewport& vp) {
    SDL_Color c = ToSdl(cmd.color);
    // Colour and alpha are stored on the texture, which other commands share, so they are set for
    // each draw. On the white texture they give the rectangle its plain colour.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    Rect dest{vp.offsetX + cmd.dest.x * vp.scale, vp.offsetY + cmd.dest.y * vp.scale, cmd.dest.w * vp.scale,
              cmd.dest.h * vp.scale};
    Vec2 center = vp.ToTarget(cmd.center);
    // The radial path draws its own mask picture and tints that instead of this texture.
    if (cmd.fill == FillKind::Radial360) {
        DrawRadial(cmd, *list_, dest, center, solid);
        return;
    }
    int texW = 1, texH = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);

    // The pieces, in the unflipped picture's own frame.
    std::vector<SlicePiece> pieces;
    Rect source = solid ? Rect{0, 0, float(texW), float(texH)} : cmd.source;
    if (cmd.sliced && !solid) {
        // Only the destination borders are scaled; the source borders stay in picture pixels. The
        // corners thus grow with the screen but not with the size of the box.
        SpriteBorder db = cmd.destBorder;
        db.left *= vp.scale;
        db.right *= vp.scale;
        db.top *= vp.scale;
        db.bottom *= vp.scale;
        pieces = NineSlice(source, cmd.sourceBorder, dest, db);
    } else {
        pieces.push_back({source, dest});
    }
    if (cmd.fill == FillKind::Horizontal || cmd.fill == FillKind::Vertical) {
        // Clip whole source pixels and size the destination to match, so the
        // picture does not stretch as the bar grows.
        for (SlicePiece& p : pieces) {
            Rect s = p.source, d = p.dest;
            LinearFill(cmd.fill, cmd.fillOrigin, cmd.fillAmount, s, d);
            if (solid) {
                s = p.source;  // all of it is the same white
            } else {
                bool horizontal = cmd.fill == FillKind::Horizontal;
                float full = horizontal ? p.source.w : p.source.h;
                // Take a source 10 wide, drawn 100 wide and filled to 0.33. The first fill keeps
                // 3.3 source pixels, rounded to 3, so the amount becomes 0.3 and the destination
                // 30, still ten screen pixels per source pixel.
                float kept = std::round(horizontal ? s.w : s.h);
                float amount = full > 0 ? kept / full : 0;
                // The first LinearFill has already cut s and d, so the second one must begin from
                // the full piece.
                s = p.source;
                d = p.dest;
                LinearFill(cmd.fill, cmd.fillOrigin, amount, s, d);
            }
            p = {s, d};
        }
    }

    SDL_RendererFlip flip =
        SDL_RendererFlip((cmd.flipX ? SDL_FLIP_HORIZONTAL : 0) | (cmd.flipY ? SDL_FLIP_VERTICAL : 0));
    for (const SlicePiece& p : pieces) {
        Rect d = p.dest;
        if (d.w <= 0 || d.h <= 0) continue;
        // A flipped picture mirrors its pieces inside the destination.
        if (cmd.flipX) d.x = 2 * dest.x + dest.w - d.x - d.w;
        // A box at y 100 with height 60 moves its top piece, 10 high, to 200 + 60 - 100 - 10 =
        // 150, the bottom end. The flip passed to SDL then mirrors the pixels within each piece.
        if (cmd.flipY) d.y = 2 * dest.y + dest.h - d.y - d.h;
        SDL_Rect src{int(std::lround(p.source.x)), int(std::lround(p.source.y)), int(std::lround(p.source.w)),
                     int(std::lround(p.source.h))};
        // Borders of zero and empty fills leave pieces without any source pixels.
        if (src.w <= 0 || src.h <= 0) continue;
        SDL_FRect dst = Snap(d, cmd.angle);
        if (dst.w <= 0 || dst.h <= 0) continue;
        // SDL wants the pivot relative to the piece's own corner. Taking it from the shared centre
        // makes all slices turn about one point and stay together.
        SDL_FPoint pivot{center.x - dst.x, center.y - dst.y};
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, cmd.angle, &pivot, flip);
    }
}

void SdlDrawer::DrawRadial(const DrawCommand& cmd, const DrawList& list, const Rect& dest, const Vec2& center,
                           bool solid) {
    // The picture with the unfilled part made transparent, then drawn like any other:
    // smooth edges and linear filtering on every renderer.
    float amount = Clamp01(cmd.fillAmount);
    int w, h;
    SDL_Rect src{0, 0, 0, 0};
    std::string file = "#white";
    const TextureInfo* source = nullptr;
    if (solid) {
        // A plain rectangle's mask is made at its size on screen, up to 512 a side; a larger one
        // is stretched from that.
        w = std::clamp(int(std::lround(dest.w)), 1, 512);
        h = std::clamp(int(std::lround(dest.h)), 1, 512);
    } else {
        if (cmd.texture < 0 || size_t(cmd.texture) >= list.textures.size()) return;
        source = &list.textures[size_t(cmd.texture)];
        file = source->file;
        src = {int(std::lround(cmd.source.x)), int(std::lround(cmd.source.y)), int(std::lround(cmd.source.w)),
               int(std::lround(cmd.source.h))};
        // A picture's mask has the source's size, so a change of viewport scale doesn't call for a
        // new one.
        w = src.w;
        h = src.h;
        if (w <= 0 || h <= 0) return;
    }
    char key[128];
    // The amount is keyed in steps of 1/4096, so 0.5 becomes 2048 and tinier changes reuse a mask.
    // The colour is left out because tinting happens at draw time, letting one mask serve all
    // tints.
    std::snprintf(key, sizeof key, "|%d,%d,%d,%d|%dx%d|%ld|%d|%d", src.x, src.y, src.w, src.h, w, h,
                  std::lround(amount * 4096), cmd.fillOrigin, cmd.fillClockwise ? 1 : 0);
    std::string id = file + key;
    CachedText* mask = nullptr;
    if (auto it = masks_.find(id); it != masks_.end()) {
        mask = &it->second;
    } else {
        CachedText entry;
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* pixels = solid ? nullptr : SourcePixels(*source);
        // If the pixels can't be had, the entry is still stored without a texture, and later
        // frames skip the work.
        if (out && (solid || pixels)) {
            if (solid) {
                SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 255));
            } else {
                // Copies the alpha as it is; blending would mix the picture with the empty
                // surface.
                SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(pixels, &src, out, nullptr);
            }
            auto* row = static_cast<Uint8*>(out->pixels);
            for (int y = 0; y < h; ++y, row += out->pitch) {
                auto* px = reinterpret_cast<Uint32*>(row);
                for (int x = 0; x < w; ++x) {
                    // Coverage is taken at the pixel's centre, hence the half.
                    float cover = RadialFillCoverage({float(x) + 0.5f, float(y) + 0.5f}, {float(w), float(h)},
                                                     amount, cmd.fillOrigin, cmd.fillClockwise);
                    Uint8 r, g, b, a;
                    SDL_GetRGBA(px[x], out->format, &r, &g, &b, &a);
                    // Only alpha is scaled, for example 200 at half coverage becomes 100. The
                    // colour stays, so the cut edge doesn't darken.
                    px[x] = SDL_MapRGBA(out->format, r, g, b, Uint8(std::lround(a * cover)));
                }
            }
            entry.texture = SDL_CreateTextureFromSurface(renderer_, out);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
            entry.width = w;
            entry.height = h;
        }
        if (out) SDL_FreeSurface(out);
        mask = &(masks_[id] = entry);
    }
    mask->lastUsed = frame_;
    if (!mask->texture) return;
    SDL_Color c = ToSdl(cmd.color);
    SDL_SetTextureColorMod(mask->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(mask->texture, c.a);
    SDL_RendererFlip flip =
        SDL_RendererFlip((cmd.flipX ? SDL_FLIP_HORIZONTAL : 0) | (cmd.flipY ? SDL_FLIP_VERTICAL : 0));
    SDL_FRect dst = Snap(dest, cmd.angle);
    SDL_FPoint pivot{center.x - dst.x, center.y - dst.y};
    SDL_RenderCopyExF(renderer_, mask->texture, nullptr, &dst, cmd.angle, &pivot, flip);
}

// Keeps a second, readable copy of the picture in memory, since DrawRadial has to change single
// pixels. The cache owns the surface until ClearCaches; callers must not free it. A failed load is
// remembered as null.
SDL_Surface* SdlDrawer::SourcePixels(const TextureInfo& texture) {
    const std::string& file = texture.file;
    if (auto it = surfaces_.find(file); it != surfaces_.end()) return it->second;
    SDL_Surface* converted = nullptr;
    if (SDL_Surface* loaded = LoadImage(texture, file)) {
        converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    surfaces_[file] = converted;  // a failure was reported when the texture was loaded
    return converted;
}

// Renders one line of text into a new surface that the caller frees, or returns null if the main
// font can't be opened.
SDL_Surface* SdlDrawer::RenderSegments(const std::string& fontFile, const std::string& symbolFile, int pixels,
                                       int outline, const std::string& text, Color color) {
    TTF_Font* main = Font(fontFile, pixels, outline);
    if (!main) return nullptr;
    // The split is decided with the plain fonts, so the outline layer, the fill layer and the
    // measured widths break the text at the same places.
    TTF_Font* plainMain = Font(fontFile, pixels);
    TTF_Font* symbol = symbolFile.empty() ? nullptr : Font(symbolFile, pixels, outline);
    TTF_Font* plainSymbol = symbolFile.empty() ? nullptr : Font(symbolFile, pixels);
    std::vector<Segment> segments = SplitByFont(text, plainMain, symbol ? plainSymbol : nullptr);
    SDL_Color c = ToSdl(color);
    if (segments.size() == 1 && !segments[0].symbol) return TTF_RenderUTF8_Blended(main, text.c_str(), c);

    // Several faces: put the runs side by side on the main font's baseline.
    std::vector<SDL_Surface*> parts;
    std::vector<int> offsets;
    int width = 0, height = TTF_FontHeight(main), ascent = TTF_FontAscent(main);
    for (const Segment& seg : segments) {
        TTF_Font* f = seg.symbol ? symbol : main;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, seg.text.c_str(), c);
        // Null results are stored too, keeping parts and offsets in step.
        parts.push_back(s);
        // Lowers a face with a smaller ascent onto the common baseline: 30 for the main font and
        // 24 for the symbol font gives 6.
        int dy = ascent - TTF_FontAscent(f);
        offsets.push_back(dy);
        if (s) {
            // Each run has an outline margin on both sides, and neighbours overlap by those
            // margins. With outline 2, runs 54 and 34 wide add 50 and 30, and the outer margins
            // bring the width to 84.
            width += s->w - 2 * outline;
            height = std::max(height, dy + s->h);
        }
    }
    width += 2 * outline;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (out) SDL_FillRect(out, nullptr, 0);
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* s = parts[i];
        if (!s) continue;
        // Without a target surface the loop still runs, to free the parts.
        if (out) {
            // Blending lets overlapping margins add up; a plain copy would wipe the end of the
            // previous run's outline.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_Rect at{x, offsets[i], s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &at);
        }
        x += s->w - 2 * outline;
        SDL_FreeSurface(s);
    }
    return out;
}

// Returns the cached picture of a run, making it on first use. The cache owns the result, so the
// pointer is meant for immediate drawing; Sweep or ClearCaches may remove it later. Null means the
// run couldn't be rendered.
const SdlDrawer::CachedText* SdlDrawer::RenderRun(const std::string& font, const std::string& symbol,
                                                  int pixels, const std::string& text, Color fill,
                                                  Color outline, int outlineWidth) {
    // Plain text is drawn white and tinted; outlined text carries both colours.
    if (outlineWidth <= 0) fill = Color::White();
    // Opacity is applied when drawing, so a fading text keeps using one picture instead of making
    // one per step.
    fill.a = 1;
    char colours[64];
    SDL_Color f = ToSdl(fill), o = ToSdl(outline);
    std::snprintf(colours, sizeof colours, "|%d|%d|%02x%02x%02x|%02x%02x%02x%02x|", pixels, outlineWidth, f.r,
                  f.g, f.b, o.r, o.g, o.b, o.a);
    std::string key = font + colours + text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        // A remembered failure returns null without another attempt.
        return it->second.texture ? &it->second : nullptr;
    }
    CachedText entry;
    entry.lastUsed = frame_;
    SDL_Surface* surface = nullptr;
    if (outlineWidth > 0) {
        SDL_Surface* back = RenderSegments(font, symbol, pixels, outlineWidth, text, outline);
        SDL_Surface* front = RenderSegments(font, symbol, pixels, 0, text, fill);
        if (back && front) {
            SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
            // The outlined layer is larger by the outline on every side, so the fill moves in by
            // that much to sit over its letters.
            SDL_Rect at{outlineWidth, outlineWidth, front->w, front->h};
            SDL_BlitSurface(front, nullptr, back, &at);
            surface = back;
            // The surface has been handed on; clearing this stops the line below from freeing it.
            back = nullptr;
        }
        if (back) SDL_FreeSurface(back);
        if (front) SDL_FreeSurface(front);
    } else {
        surface = RenderSegments(font, symbol, pixels, 0, text, fill);
    }
    if (surface) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
    }
    auto& slot = texts_[key] = entry;
    return slot.texture ? &slot : nullptr;
}

void SdlDrawer::DrawText(const DrawList& list, const DrawCommand& cmd, const DrawViewport& vp) {
    if (cmd.text < 0 || size_t(cmd.text) >= list.texts.size()) return;
    const TextRun& run = list.texts[size_t(cmd.text)];
    if (run.font < 0 || size_t(run.font) >= list.fonts.size()) return;
    const std::string& font = list.fonts[size_t(run.font)];
    // Static because symbol is a reference that the measurer also holds.
    static const std::string kNone;
    const std::string& symbol = list.symbolFont >= 0 && size_t(list.symbolFont) < list.fonts.size()
                                    ? list.fonts[size_t(list.symbolFont)]
                                    : kNone;

    // A copy is scaled, leaving the list untouched. Layout and rendering both work in target
    // pixels, so glyphs are made at their final size rather than stretched.
    std::vector<TextSpan> spans = run.spans;
    for (TextSpan& s : spans) s.size *= vp.scale;
    Rect box{vp.offsetX + cmd.dest.x * vp.scale, vp.offsetY + cmd.dest.y * vp.scale, cmd.dest.w * vp.scale,
             cmd.dest.h * vp.scale};
    Vec2 center = vp.ToTarget(cmd.center);
    TtfMeasurer measurer(*this, font, symbol);
    TextLayoutOptions options;
    options.width = box.w;
    options.height = box.h;
    options.alignment = run.alignment;
    options.wrap = run.wrap;
    options.balance = run.balance;
    options.lineSpacing = run.lineSpacing;
    TextLayoutResult layout = LayoutText(spans, options, measurer);

    // An outline that is wanted doesn't vanish at small scales: width 1 at scale 0.3 rounds to 0
    // and is raised to 1. Zero still means none.
    int outline = run.outlineWidth > 0 ? std::max(1, int(std::lround(run.outlineWidth * vp.scale))) : 0;
    SDL_Color tint = ToSdl(cmd.color);
    SDL_RendererFlip flip =
        SDL_RendererFlip((cmd.flipX ? SDL_FLIP_HORIZONTAL : 0) | (cmd.flipY ? SDL_FLIP_VERTICAL : 0));
    for (const TextPiece& piece : layout.pieces) {
        // Pieces made up of spaces have nothing to show; the layout has already allowed for their
        // width.
        if (piece.text.find_first_not_of(' ') == std::string::npos) continue;
        const CachedText* t =
            RenderRun(font, symbol, Pixels(piece.size), piece.text, cmd.color, run.outlineColor, outline);
        if (!t) continue;
        // Outlined pictures carry their colours already, and a tint would colour the outline as
        // well. White must be set explicitly because the texture keeps its last tint.
        if (outline > 0)
            SDL_SetTextureColorMod(t->texture, 255, 255, 255);
        else
            SDL_SetTextureColorMod(t->texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(t->texture, tint.a);
        // Steps back by the outline so that the letters, not the outline's edge, sit where the
        // layout put them.
        float x = box.x + piece.x - float(outline), y = box.y + piece.y - float(outline);
        // Mirrors the piece's place within the box: at 10 with width 20 in a box of 100 starting
        // at 0, it moves to 70.
        if (cmd.flipX) x = 2 * box.x + box.w - x - float(t->width);
        if (cmd.flipY) y = 2 * box.y + box.h - y - float(t->height);
        // Whole positions at the picture's own size map pixels one to one, so unturned text isn't
        // blurred by the linear filter.
        SDL_FRect dst{std::round(x), std::round(y), float(t->width), float(t->height)};
        SDL_FPoint pivot{center.x - dst.x, center.y - dst.y};
        SDL_RenderCopyExF(renderer_, t->texture, nullptr, &dst, cmd.angle, &pivot, flip);
    }
}

// Runs every 60 frames and drops what has gone unused for more than 120, so an entry goes 121 to
// 180 frames after its last use. Image textures, source surfaces and fonts are not swept.
void SdlDrawer::Sweep() {
    for (auto* cache : {&texts_, &masks_})
        for (auto it = cache->begin(); it != cache->end();) {
            if (frame_ - it->second.lastUsed > kTextKeepFrames) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
}

}  // namespace st
