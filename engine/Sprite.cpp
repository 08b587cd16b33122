/*
 * Reads image sizes from PNG headers without decoding pixels, and hands out sprites cut from those
 * images, cached by path and settings. Load builds a sprite on the first request and asks Texture
 * for the image, which resolves the path and reads the size once. FromMemory enters its bytes in
 * the same path table first, so Load finds them without touching the disk. A texture id is an
 * index into textures_, so entries there must keep their places.
 */
#include "engine/Sprite.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace st {

namespace {
// Indexed by the layer's integer value in both directions, so the order here must follow the enum.
constexpr std::array<std::string_view, kSortingLayerCount> kLayerNames = {
    "Background", "Default", "Tile", "Waffle", "Item", "Cage", "Effect", "UI", "On Top UI"};

// PNG stores integers with the highest byte first: 00 00 02 D0 gives 2 * 256 + 208 = 720. Widening
// before the shift keeps a high first byte out of an int's sign bit.
uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The settings' numbers as their bytes: a cache key without formatting them.
void AppendBytes(std::string& key, float v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    // The explicit length matters, as a float's bytes often include zeros.
    key.append(bytes, sizeof v);
}
}  // namespace

std::string_view SortingLayerName(SortingLayer layer) {
    int i = int(layer);
    return i >= 0 && i < kSortingLayerCount ? kLayerNames[size_t(i)] : std::string_view("Default");
}

std::optional<SortingLayer> SortingLayerFromName(std::string_view name) {
    for (size_t i = 0; i < kLayerNames.size(); ++i)
        if (kLayerNames[i] == name) return SortingLayer(int(i));
    return std::nullopt;
}

std::optional<ImageSize> ParsePngSize(std::string_view bytes, std::string* error) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto fail = [&](const char* why) -> std::optional<ImageSize> {
        if (error) *error = why;
        return std::nullopt;
    };
    // signature (8), then the IHDR chunk: length (4), type (4), width (4), height (4)
    if (bytes.size() < 24) return fail("file too short for a PNG header");
    // Unsigned, since 0x89 read through a signed char would be negative and never match the
    // signature.
    auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (int i = 0; i < 8; ++i)
        if (p[i] != kSignature[i]) return fail("not a PNG file");
    if (BigEndian32(p + 8) != 13 || std::string_view(bytes.data() + 12, 4) != "IHDR")
        return fail("PNG does not start with an IHDR chunk");
    uint32_t w = BigEndian32(p + 16), h = BigEndian32(p + 20);
    // The upper bound is also the largest 32-bit int, so the casts below cannot overflow.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return fail("PNG has an invalid size");
    return ImageSize{int(w), int(h)};
}

std::optional<ImageSize> ReadPngSize(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open file";
        return std::nullopt;
    }
    char header[24] = {};
    in.read(header, sizeof header);
    // Passing the count really read makes a truncated file fail the length check instead of being
    // parsed from the zero padding.
    return ParsePngSize(std::string_view(header, size_t(in.gcount())), error);
}

TextureId SpriteLibrary::Texture(const std::string& path) {
    auto it = byPath_.find(path);
    if (it != byPath_.end()) return it->second;
    TextureId id = kNoTexture;
    auto file = resources_.Resolve(path, {".png"});
    if (!file) {
        LogError("Missing sprite texture \"" + path + "\"");
    } else {
        std::string why;
        auto size = ReadPngSize(*file, &why);
        if (!size) {
            LogError("Broken sprite texture " + file->string() + ": " + why);
        } else {
            id = TextureId(textures_.size());
            textures_.push_back({path, file->string(), size->width, size->height});
        }
    }
    // Failures are remembered too: a missing or broken image is logged once, and later requests
    // get kNoTexture without another look at the disk.
    byPath_[path] = id;
    return id;
}

std::shared_ptr<const Sprite> SpriteLibrary::FromMemory(const std::string& name, std::string bytes,
                                                        const SpriteSettings& settings, std::string* error) {
    const std::string path = "memory:" + name;
    // A name already registered keeps its first image; the new bytes are ignored and only the
    // settings count.
    if (byPath_.find(path) == byPath_.end()) {
        std::string why;
        const auto size = ParsePngSize(bytes, &why);
        if (!size) {
            if (error) *error = why;
            return nullptr;
        }
        // The id is taken before the push, so it equals the index the new entry gets.
        byPath_[path] = TextureId(textures_.size());
        textures_.push_back({path, "#" + path, size->width, size->height,
                             std::make_shared<const std::string>(std::move(bytes))});
    }
    return Load(path, settings);
}

std::shared_ptr<const Sprite> SpriteLibrary::Load(const std::string& path, const SpriteSettings& s) {
    std::string key;
    key.reserve(path.size() + 1 + 11 * sizeof(float));
    key += path;
    // The zero byte marks where the path ends and the raw numbers begin.
    key += '\0';
    for (float v : {s.pixelsPerUnit, s.pivot.x, s.pivot.y, s.region.x, s.region.y, s.region.w, s.region.h,
                    s.border.left, s.border.right, s.border.top, s.border.bottom})
        AppendBytes(key, v);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    TextureId tex = Texture(path);
    if (tex == kNoTexture) return nullptr;
    const TextureInfo& info = textures_[size_t(tex)];
    auto sprite = std::make_shared<Sprite>();
    sprite->path = path;
    sprite->texture = tex;
    sprite->textureWidth = info.width;
    sprite->textureHeight = info.height;
    Rect whole{0, 0, float(info.width), float(info.height)};
    Rect r = s.region;
    // A region without area means the whole image.
    if (r.w <= 0 || r.h <= 0) {
        r = whole;
    } else {
        // keep the region inside the image
        r.x = std::clamp(r.x, 0.0f, whole.w);
        r.y = std::clamp(r.y, 0.0f, whole.h);
        // In an image 100 wide, a region at x 80 with width 50 is cut to 20.
        r.w = std::min(r.w, whole.w - r.x);
        r.h = std::min(r.h, whole.h - r.y);
    }
    sprite->rect = r;
    sprite->pivot = s.pivot;
    sprite->pixelsPerUnit = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100;
    sprite->border = s.border;
    sprites_[key] = sprite;
    return sprite;
}

SpriteLibrary& Sprites(Runtime& runtime) {
    if (auto* lib = runtime.GetService<SpriteLibrary>()) return *lib;
    return *runtime.SetService(std::make_shared<SpriteLibrary>(runtime.resources()));
}

}  // namespace st
