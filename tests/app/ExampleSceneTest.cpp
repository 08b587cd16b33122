/*
 * Runs the example scene on the headless host and checks its screenshot bytes, the counts in its
 * draw list, and the button's label after a tap. Frames are advanced by hand, so the moment a
 * picture or a tap falls on is fixed by frame counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameSetup.h"
#include "engine/DrawList.h"
#include "engine/UI.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHost.h"

namespace st {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::filesystem::path Shot(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("sugartide-example-" + name + ".png");
}

// Runs the example scene headless and returns the screenshot's bytes.
std::string RunAndShoot(uint64_t seed, const std::string& name, int frames) {
    Game game({.seed = seed});
    Runtime& rt = game.runtime();
    InstallHeadlessAudio(rt);
    rt.LoadScene("Example");
    HeadlessHost host(rt);
    host.RunFrames(frames);
    std::string error;
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function returning a string.
    EXPECT_TRUE(host.Screenshot(Shot(name).string(), &error)) << error;
    return ReadAll(Shot(name));
}

TEST(ExampleSceneTest, ScreenshotIsByteIdenticalForTheSameRun) {
    std::string a = RunAndShoot(7, "a", 45);
    std::string b = RunAndShoot(7, "b", 45);
    // ReadAll gives an empty string for a file it cannot open, and two empty strings would compare
    // equal, so the size is checked first.
    ASSERT_GT(a.size(), 1000u);
    EXPECT_EQ(a, b);
    std::string later = RunAndShoot(7, "c", 80);  // the tweens moved on
    EXPECT_NE(a, later);
    for (auto n : {"a", "b", "c"}) std::filesystem::remove(Shot(n));
}

TEST(ExampleSceneTest, DrawsSpritesTextAndAFilledImageAndTheButtonAnswers) {
    Game game({});
    Runtime& rt = game.runtime();
    rt.LoadScene("Example");
    HeadlessHost host(rt);
    host.RunFrames(10);
    DrawList list = BuildDrawList(rt);
    int sprites = 0, texts = 0, fills = 0;
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawKind::Sprite && c.texture != kNoTexture) ++sprites;
        if (c.kind == DrawKind::Text) ++texts;
        // Counted whatever the kind, so one command can add to both the sprite and the fill
        // totals.
        if (c.fill != FillKind::None) ++fills;
    }
    EXPECT_EQ(sprites, 7);  // six cookies and the rainbow
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(fills, 1);

    GameObject* button = rt.Find("Canvas/Button");
    ASSERT_NE(button, nullptr);
    auto corners = RectTransform::Of(button)->GetWorldCorners();
    // Corners 0 and 2 lie on a diagonal, so their midpoint is the middle of the button whatever
    // its size.
    Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    host.TapWorld(centre);
    host.RunFrames(2);
    EXPECT_EQ(rt.Find("Canvas/Button/Label")->GetComponent<Text>()->text, "Tapped <size=56>1</size> times");
    host.TapWorld(centre);  // within a second: the double-press guard holds it back
    host.RunFrames(2);
    EXPECT_EQ(rt.Find("Canvas/Button/Label")->GetComponent<Text>()->text, "Tapped <size=56>1</size> times");
}

}  // namespace
}  // namespace st
