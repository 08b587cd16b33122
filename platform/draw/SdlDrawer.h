#pragma once
// Draws a DrawList with an SDL_Renderer: PNG textures through SDL_image and text
// through SDL_ttf, both cached; linear filtering, 9-slice, fills and rotation.
// Shared by the window (its renderer) and the screenshots (a software renderer).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace st {

// Where the game view lands in the render target: target = offset + game * scale.
struct DrawViewport {
    float offsetX = 0, offsetY = 0, scale = 1;
    // The largest view of gameWidth × gameHeight that fits the window, centred.
    static DrawViewport Fit(int windowWidth, int windowHeight, int gameWidth, int gameHeight);
    Vec2 ToGame(Vec2 target) const { return {(target.x - offsetX) / scale, (target.y - offsetY) / scale}; }
    Vec2 ToTarget(Vec2 game) const { return {offsetX + game.x * scale, offsetY + game.y * scale}; }
};

class Resources;

class SdlDrawer {
  public:
    explicit SdlDrawer(SDL_Renderer* renderer);
    // With resources, textures the list names without a file are looked up by path.
    SdlDrawer(SDL_Renderer* renderer, Resources& resources);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears the whole target to the letterbox colour, the game view to the list's
    // clear colour, and draws the commands inside the view.
    void Draw(const DrawList& list, const DrawViewport& viewport);
    void Draw(const DrawList& list) { Draw(list, DrawViewport{}); }
    // The game view scaled (keeping its shape) and centred into a target rectangle.
    void Draw(const DrawList& list, const Rect& target);
    Color letterboxColor = Color::Black();

    void ClearCaches();
    size_t cachedTextureCount() const { return textures_.size(); }
    size_t cachedTextCount() const { return texts_.size(); }
    size_t cachedMaskCount() const { return masks_.size(); }

    // Font of a file at a pixel size (and outline), cached; none when it cannot be opened.
    TTF_Font* Font(const std::string& file, int pixels, int outline = 0);

  private:
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* Texture(const DrawList& list, TextureId id);
    void DrawTextured(const DrawCommand& cmd, SDL_Texture* texture, bool solid, const DrawViewport& vp);
    void DrawRadial(const DrawCommand& cmd, const DrawList& list, const Rect& dest, const Vec2& center,
                    bool solid);
    SDL_Surface* SourcePixels(const TextureInfo& texture);  // the image in memory, for fill masks
    void DrawText(const DrawList& list, const DrawCommand& cmd, const DrawViewport& vp);
    const CachedText* RenderRun(const std::string& font, const std::string& symbolFont, int pixels,
                                const std::string& text, Color fill, Color outline, int outlineWidth);
    SDL_Surface* RenderSegments(const std::string& font, const std::string& symbolFont, int pixels,
                                int outline, const std::string& text, Color color);
    void Sweep();

    SDL_Renderer* renderer_;
    Resources* resources_ = nullptr;
    SDL_Texture* white_ = nullptr;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // by file; none when it failed
    std::vector<SDL_Texture*> frameTextures_;
    std::vector<bool> frameResolved_;
    // Textures of the library below this index have been loaded once.
    size_t warmed_ = 0;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, CachedText> texts_;
    std::unordered_map<std::string, CachedText> masks_;  // radial fills
    std::unordered_map<std::string, SDL_Surface*> surfaces_;
    const DrawList* list_ = nullptr;  // while drawing
    uint64_t frame_ = 0;
};

}  // namespace st
