/*
 * Places text labels at several points of a scene, builds one draw list and looks up each label's
 * command by object name. Positions, font size and outline, all given in scene units, must arrive
 * in pixels. Labels out of view or without text must leave no command.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/TextMesh.h"

namespace st {
namespace {

using test::MakeRuntime;

// A label standing in the scene: drawn where its object is, at its size in
// scene units, sorted with the sprites, and left out when it is off screen.
TEST(TextMeshTest, DrawsAtItsObjectScaledToTheScreenAndSkipsWhatIsOffScreen) {
    auto rt = MakeRuntime();  // 64 pixels per scene unit on 360 x 640
    struct Case {
        const char* name;
        Vec3 at;
        bool drawn;
    };
    // The view reaches 180 / 64 = 2.8125 units sideways and 320 / 64 = 5 units up. The label at y
    // = 9 starts at 8.75 and the one at x = -6 ends at -5.5, so both lie wholly outside.
    const Case cases[] = {{"centre", {0, 0, 0}, true},
                          {"right", {2, 1, 0}, true},
                          {"above", {0, 9, 0}, false},
                          {"left", {-6, 0, 0}, false}};
    for (const Case& c : cases) {
        GameObject* o = rt->CreateObject(c.name);
        o->SetPosition(c.at);
        auto* t = o->AddComponent<TextMesh>();
        t->text = "12";
        t->fontSize = 0.5f;
        t->size = {1, 0.5f};
        t->outlineWidth = 0.05f;
        t->sortingLayer = SortingLayer::Item;
    }
    GameObject* empty = rt->CreateObject("empty");
    empty->AddComponent<TextMesh>();

    const DrawList list = BuildDrawList(*rt);
    for (const Case& c : cases) {
        const DrawCommand* found = nullptr;
        for (const DrawCommand& cmd : list.commands)
            if (cmd.object && cmd.object->name == c.name) found = &cmd;
        EXPECT_EQ(found != nullptr, c.drawn) << c.name;
        if (!found) continue;
        EXPECT_EQ(found->kind, DrawKind::Text);
        EXPECT_EQ(found->layer, SortingLayer::Item);
        // The box is centred on the object, and y is flipped because the screen counts downwards.
        // For "right" the left edge is 180 + 1.5 * 64 = 276 and the top 320 - 1.25 * 64 = 240.
        EXPECT_FLOAT_EQ(found->dest.x, 180 + (c.at.x - 0.5f) * 64) << c.name;
        EXPECT_FLOAT_EQ(found->dest.y, 320 - (c.at.y + 0.25f) * 64) << c.name;
        EXPECT_FLOAT_EQ(found->dest.w, 64);
        // A command holds only an index into the list's texts.
        const TextRun& run = list.texts[size_t(found->text)];
        ASSERT_EQ(run.spans.size(), 1u);
        EXPECT_EQ(run.spans[0].text, "12");
        EXPECT_FLOAT_EQ(run.spans[0].size, 32);
        EXPECT_FLOAT_EQ(run.outlineWidth, 3.2f);
    }
    for (const DrawCommand& cmd : list.commands) EXPECT_NE(cmd.object, empty);
}

}  // namespace
}  // namespace st
