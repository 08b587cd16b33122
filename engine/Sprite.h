#pragma once
// Sprites: a region of a PNG texture with a pivot, a pixels-per-unit scale and an
// optional 9-slice border. The engine only knows a texture by its resource path and
// its pixel size (read from the PNG header); the hosts load the pixels.
//
//   auto blue = LoadSprite(rt, "Sprites/Cookies/blue", {.pixelsPerUnit = 133.333f});
//   renderer->sprite = blue;
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

namespace st {

class Runtime;
class Resources;

// Drawing layers, back to front. Within a layer the sorting order decides.
// OnTopUI ("On Top UI") draws sprites over the interface canvas: pieces flying to the panel.
enum class SortingLayer : int32_t { Background, Default, Tile, Waffle, Item, Cage, Effect, UI, OnTopUI };
constexpr int kSortingLayerCount = 9;
std::string_view SortingLayerName(SortingLayer layer);
std::optional<SortingLayer> SortingLayerFromName(std::string_view name);

// Width and height from a PNG file's IHDR chunk; none (and `error` says why) when
// the file is missing or is not a PNG.
struct ImageSize {
    int width = 0, height = 0;
};
std::optional<ImageSize> ReadPngSize(const std::filesystem::path& file, std::string* error = nullptr);
std::optional<ImageSize> ParsePngSize(std::string_view bytes, std::string* error = nullptr);

// 9-slice border in texture pixels: these edges keep their size when the sprite is stretched.
struct SpriteBorder {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool IsZero() const { return left <= 0 && right <= 0 && top <= 0 && bottom <= 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

using TextureId = int32_t;
constexpr TextureId kNoTexture = -1;

// A texture as the draw list names it: the hosts load `file`, or decode `bytes`
// when the picture came from elsewhere (a download) and has no file.
struct TextureInfo {
    std::string path;  // resource path, "Sprites/Cookies/blue"
    std::string file;  // resolved PNG file ("#memory:<path>" for one held in bytes)
    int width = 0, height = 0;
    std::shared_ptr<const std::string> bytes;  // the encoded PNG, for a texture with no file
};

struct SpriteSettings {
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the region, from its bottom left
    Rect region{};           // texture pixels, origin top left; empty = the whole image
    SpriteBorder border{};
};

class Sprite {
  public:
    std::string path;
    TextureId texture = kNoTexture;
    int textureWidth = 0, textureHeight = 0;
    Rect rect;  // region in texture pixels, origin top left
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border;

    // Size of the region in scene units.
    Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

// Per-runtime table of textures and the sprites made from them (a runtime service).
class SpriteLibrary {
  public:
    explicit SpriteLibrary(Resources& resources) : resources_(resources) {}

    // The texture of a resource path ("Sprites/Cookies/blue" → a .png under a resource
    // root). Registered once; kNoTexture (with one error line) when it does not resolve.
    TextureId Texture(const std::string& path);
    // A sprite of that texture; shared between callers asking the same. None when the
    // texture is missing.
    std::shared_ptr<const Sprite> Load(const std::string& path, const SpriteSettings& settings = {});
    // A sprite of PNG bytes held in memory (a downloaded picture), its texture
    // registered under `name` ("memory:" is put before it, so it never meets a
    // resource path). The first bytes given a name stay its texture. None (with
    // `error` saying why) when the bytes are not a PNG.
    std::shared_ptr<const Sprite> FromMemory(const std::string& name, std::string bytes,
                                             const SpriteSettings& settings = {},
                                             std::string* error = nullptr);
    const std::vector<TextureInfo>& textures() const { return textures_; }

  private:
    Resources& resources_;
    std::vector<TextureInfo> textures_;
    std::unordered_map<std::string, TextureId> byPath_;  // misses remembered as kNoTexture
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_;
};

// The library of a runtime, made on first use.
SpriteLibrary& Sprites(Runtime& runtime);
inline std::shared_ptr<const Sprite> LoadSprite(Runtime& runtime, const std::string& path,
                                                const SpriteSettings& settings = {}) {
    return Sprites(runtime).Load(path, settings);
}

}  // namespace st
