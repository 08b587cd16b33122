/*
 * Checks where particles end up in the draw list. One sprite and two emitters are set up, a single
 * frame lets the bursts out, and the list is then read back in drawing order: background squares,
 * the piece, the effect.
 */
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/Camera.h"
#include "engine/DrawList.h"
#include "engine/Particles.h"
#include "engine/SpriteRenderer.h"

namespace st {
namespace {

// Particles are drawn in their sorting layer among the sprites: over the pieces, in front of the board.
TEST(ParticleDrawTest, ParticlesDrawInTheirLayer) {
    Runtime rt({.seed = 3, .resourceRoots = GameResourceRoots()});
    rt.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 5;
    GameObject* piece = rt.CreateObject("Item");
    auto* sr = piece->AddComponent<SpriteRenderer>();
    sr->sprite = LoadSprite(rt, "Sprites/Cookies/red", {.pixelsPerUnit = 133.333f});
    sr->sortingLayer = SortingLayer::Item;
    GameObject* fx = rt.CreateObject("Effect");
    auto* emitter = fx->AddComponent<ParticleEmitter>();
    emitter->burstCount = 12;
    emitter->startSpeed = {0, 0};
    emitter->sprite = "Sprites/Cookies/red";
    GameObject* plain = rt.CreateObject("Plain");
    // No sprite is set here, so these particles come out as plain rectangles.
    auto* squares = plain->AddComponent<ParticleEmitter>();
    squares->burstCount = 3;
    squares->sortingLayer = "Background";
    rt.StepFrame();

    DrawList list = BuildDrawList(rt);
    // The piece, twelve effect particles and three squares make 16. The fixed indexes below rely
    // on it.
    ASSERT_EQ(list.commands.size(), 1u + 12u + 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.commands[size_t(i)].layer, SortingLayer::Background);
        EXPECT_EQ(list.commands[size_t(i)].kind, DrawKind::Rect);
    }
    EXPECT_EQ(list.commands[3].object, piece);
    // This emitter names no layer, so Effect is what it gets by default.
    for (size_t i = 4; i < list.commands.size(); ++i) {
        EXPECT_EQ(list.commands[i].layer, SortingLayer::Effect);
        EXPECT_EQ(list.commands[i].object, fx);
        EXPECT_NE(list.commands[i].texture, kNoTexture);
    }
}

}  // namespace
}  // namespace st
