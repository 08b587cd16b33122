// Pictures that come as bytes (a download) draw like pictures from files, on the
// headless drawer too; bytes that are no PNG make no sprite.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "RenderTestUtil.h"
#include "engine/FileUtil.h"
#include "engine/Resources.h"
#include "platform/draw/Screenshot.h"

namespace st {
namespace {

using test::MakeRuntime;
using test::MakeSprite;

// The screen with one picture in the middle, as bytes of RGBA rows.
std::string Shot(bool fromMemory) {
    // Builds a new runtime for each shot, so the picture from bytes can't reuse a texture loaded
    // by the other one.
    auto rt = MakeRuntime();
    auto* picture = MakeSprite(*rt, "picture", "Sprites/Test/panel", {0, 0, 0});
    if (fromMemory) {
        const auto file = rt->resources().Resolve("Sprites/Test/panel", {".png"});
        // An EXPECT, because a function that returns a value can't use ASSERT. A missing file goes
        // on as empty bytes and fails again below.
        EXPECT_TRUE(file);
        std::string bytes = file ? ReadFile(*file).value_or("") : "";
        picture->sprite = Sprites(*rt).FromMemory("http://127.0.0.1/panel.png", bytes, {.pixelsPerUnit = 48});
        EXPECT_NE(picture->sprite, nullptr);
    } else {
        // Same pixels per unit as the other branch; a different scale would change the size on
        // screen.
        picture->sprite = LoadSprite(*rt, "Sprites/Test/panel", {.pixelsPerUnit = 48});
    }
    SDL_Surface* surface = RenderScreenshot(*rt);
    EXPECT_NE(surface, nullptr);
    if (!surface) return {};
    // Copies whole rows by pitch, and does so before the surface is freed.
    std::string pixels(static_cast<const char*>(surface->pixels), size_t(surface->pitch * surface->h));
    SDL_FreeSurface(surface);
    return pixels;
}

TEST(MemoryTextureTest, APictureFromBytesDrawsLikeTheSameFile) {
    const std::string fromFile = Shot(false), fromBytes = Shot(true);
    // Two failed shots would both be empty and compare equal, so this has to come first.
    ASSERT_FALSE(fromFile.empty());
    EXPECT_TRUE(fromFile == fromBytes);
}

TEST(MemoryTextureTest, BytesThatAreNoPngMakeNoSpriteAndTheFirstBytesKeepTheName) {
    auto rt = MakeRuntime();
    // Nothing at all, text, and a bare PNG signature with no chunks after it. They share one name,
    // so a failure that registered the name would show in the next round.
    for (const char* bytes : {"", "<html>not found</html>", "\x89PNG\r\n\x1a\n"}) {
        std::string why;
        EXPECT_EQ(Sprites(*rt).FromMemory("http://127.0.0.1/broken", bytes, {}, &why), nullptr);
        EXPECT_FALSE(why.empty());
    }
    const auto file = rt->resources().Resolve("Sprites/Test/panel", {".png"});
    ASSERT_TRUE(file);
    auto first = Sprites(*rt).FromMemory("http://127.0.0.1/a.png", ReadFile(*file).value_or(""));
    ASSERT_NE(first, nullptr);
    auto again = Sprites(*rt).FromMemory("http://127.0.0.1/a.png", "garbage");
    ASSERT_NE(again, nullptr) << "the name is known: its texture stays";
    EXPECT_EQ(again->texture, first->texture);
    // The texture number is an index into this list, so a size of index + 1 means the second call
    // added no entry.
    EXPECT_EQ(Sprites(*rt).textures().size(), size_t(first->texture) + 1);
}

}  // namespace
}  // namespace st
