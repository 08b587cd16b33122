/*
 * Writes the player's booster counts into the popup's labels. Awake looks up the labels, and Start
 * fills them from GameData; the counts are read once, so a later change in stock does not reach a
 * popup that is already open.
 */
#include "game/ui/economy/Package.h"

#include "engine/UI.h"
#include "game/progress/GameData.h"
#include "game/ui/economy/EconomyParts.h"

namespace st {

using namespace EconomyParts;

void Package::Awake() {
    GameObject& root = *gameObject();
    singleBreaker = Find<Text>(root, "SingleBreaker");
    rowBreaker = Find<Text>(root, "RowBreaker");
    colBreaker = Find<Text>(root, "ColBreaker");
    rainbowBreaker = Find<Text>(root, "RainbowBreaker");
    ovenBreaker = Find<Text>(root, "OvenBreaker");
    beginFiveMoves = Find<Text>(root, "BeginFiveMoves");
    beginRainbow = Find<Text>(root, "BeginRainbow");
    beginBombBreaker = Find<Text>(root, "BeginBombBreaker");
    BindClose(root);
}

void Package::Start() {
    const GameData* d = GameData::instance;
    if (!d) return;
    // Pairs each label with its count so that one loop writes them all as "x3". A label missing
    // from the prefab is skipped without affecting the others.
    const std::pair<Ref<Text>*, int> rows[] = {
        {&singleBreaker, d->GetSingleBreaker()}, {&rowBreaker, d->GetRowBreaker()},
        {&colBreaker, d->GetColumnBreaker()},    {&rainbowBreaker, d->GetRainbowBreaker()},
        {&ovenBreaker, d->GetOvenBreaker()},     {&beginFiveMoves, d->GetBeginFiveMoves()},
        {&beginRainbow, d->GetBeginRainbow()},   {&beginBombBreaker, d->GetBeginBombBreaker()},
    };
    for (auto [label, stock] : rows)
        if (Text* t = label->get()) t->text = EconomyParts::Prefixed("x", stock);
}

}  // namespace st
