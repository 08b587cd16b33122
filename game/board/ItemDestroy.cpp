// A piece's destruction: the shrink, what it breaks on the way (waffle, targets,
// neighbours, its explosion), the score, and what it leaves behind.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/Particles.h"
#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/Cage.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/board/SparePieces.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"

namespace st {

namespace {

AudioManager* Audio() {
    return AudioManager::instance;
}

float DestroyTime() {
    // Shared by the shrink and by ResetDestroying, so a piece freed from its cage can be hit again
    // after the time a shrink takes. Without a Configure that is 0.2 seconds.
    return Configure::instance ? Configure::instance->destroyTime : 0.2f;
}

// Effects and beams stand in front of the board.
constexpr float kEffectDepth = -12;

}  // namespace

// --- one piece ---

void Item::Destroy(bool forced) {
    if (IsCollectible() && !forced) return;
    if (destroying) return;
    // Raised before the cage check, so further hits on a caged piece also return early until
    // ResetDestroying clears the flag.
    destroying = true;
    Board* b = board.get();
    if (Node* n = node.get(); n && n->cage) {
        n->CageExplode();
        return;
    }
    // Taken off again in OnCompleteDestroy. The cage branch returns before this line because it
    // starts no shrink, so nothing would take its count off.
    if (b) ++b->destroyingItems;
    // The piece keeps its cell during the shrink. Its start sets off the blast, its end adds the
    // score and empties or refills the cell.
    runtime().tweens().ScaleTo(gameObject(), Vec3::Zero(),
                               {.time = DestroyTime(),
                                .ease = Ease::Linear,
                                .name = "destroy",
                                .onStart = [this] { OnStartDestroy(); },
                                .onComplete = [this] { OnCompleteDestroy(); }});
}

// The waffle, the targets and the neighbours are handled first, whatever the effect is. Then one
// explosion is chosen, by `effect` for a combined swap and by type otherwise. Explosions that
// reach other pieces call Destroy on them, and their own shrinks carry the chain on.
void Item::OnStartDestroy() {
    if (Node* n = node.get()) n->WaffleExplode();
    Board* b = board.get();
    if (b) {
        b->CollectItem(this);
        b->DestroyNeighborItems(this);
    }
    // A combined effect replaces the explosion of the type. A column breaker with CROSS clears its
    // column and row through CrossBreakerExplosion and never gets to ColumnBreakerExplosion below.
    switch (effect) {
        case BREAKER_EFFECT::NORMAL:
            break;
        case BREAKER_EFFECT::BIG_ROW_BREAKER:
            BigRowBreakerExplosion();
            return;
        case BREAKER_EFFECT::BIG_COLUMN_BREAKER:
            BigColumnBreakerExplosion();
            return;
        case BREAKER_EFFECT::CROSS:
            CrossBreakerExplosion();
            return;
        case BREAKER_EFFECT::CROSS_X_BREAKER:
            CrossXBreakerExplosion();
            return;
        case BREAKER_EFFECT::BOMB_X_BREAKER:
            BombXBreakerExplosion();
            return;
        // The second line breaker of a pair ends here: it still counted for targets and neighbours
        // above, but sets off no line.
        case BREAKER_EFFECT::NONE:
            return;
    }
    // First match wins.
    if (IsCookie())
        CookieExplosion();
    else if (IsGingerbread())
        GingerbreadExplosion();
    else if (IsMarshmallow())
        MarshmallowExplosion();
    else if (IsChocolate())
        ChocolateExplosion();
    else if (IsRockCandy())
        RockCandyExplosion();
    else if (IsCollectible())
        CollectibleExplosion();
    else if (IsBombBreaker(type))
        BombBreakerExplosion();
    else if (IsXBreaker(type))
        XBreakerExplosion();
    else if (type == ITEM_TYPE::COOKIE_RAINBOW)
        RainbowExplosion();
    else if (IsColumnBreaker(type))
        ColumnBreakerExplosion();
    else if (IsRowBreaker(type))
        RowBreakerExplosion();
}

// The order matters: the score is added first, then the cell is emptied or refilled, then the
// board's counts drop, and the piece is handed to the spares last, when nothing here needs its
// fields any more.
void Item::OnCompleteDestroy() {
    Board* b = board.get();
    Node* n = node.get();
    if (b) {
        const Configure* config = Configure::instance;
        // The points of one piece grow with the board's `dropTime`: at 20 per item and a
        // `dropTime` of 3, it adds 60. Without a Configure it adds nothing.
        const int perItem = !config                                        ? 0
                            : b->state == GAME_STATE::PRE_WIN_AUTO_PLAYING ? config->finishedScoreItem
                                                                           : config->scoreItem;
        // Held at the largest score an int holds rather than wrapping negative.
        b->score = int(std::min<int64_t>(int64_t(b->score) + int64_t(b->dropTime) * perItem, INT32_MAX));
        b->view().ScoreChanged(b->score);
    }

    // A pending `next` comes before the chocolate rule, so a chocolate that carries one leaves
    // that piece and not a thinner layer.
    if (next != ITEM_TYPE::NONE) {
        AudioManager* audio = Audio();
        const bool special = IsBombBreaker(next) || IsXBreaker(next) || IsColumnBreaker(next) ||
                             IsRowBreaker(next) || next == ITEM_TYPE::COOKIE_RAINBOW;
        if (audio && nextSound) {
            if (IsBombBreaker(next) || IsXBreaker(next))
                audio->BombBreakerAudio();
            else if (IsColumnBreaker(next) || IsRowBreaker(next))
                audio->ColRowBreakerAudio();
            else if (next == ITEM_TYPE::COOKIE_RAINBOW)
                audio->RainbowAudio();
        }
        // The vocal does not depend on `nextSound`, which silences just the breaker's own sound
        // above.
        if (audio && special && !audio->fun_vocal.empty()) audio->PlayFunVocal(audio->fun_vocal);
        if (n && n->item.get() == this) n->item = nullptr;
        if (n) n->GenerateItem(next);
    } else if (IsChocolate() && type != ITEM_TYPE::CHOCOLATE_1_LAYER) {
        // One layer less; the new piece stands exactly on the cell.
        if (n && n->item.get() == this) n->item = nullptr;
        // Counting down needs the chocolate values in ITEM_TYPE to stand in a row, thinnest first.
        // With one layer left the branch above is not taken, and the cell is simply emptied.
        if (n) n->GenerateItem(ITEM_TYPE(int(type) - 1));
    } else if (n && n->item.get() == this) {
        // The check on the cell's item protects a different piece that may hold the cell by now;
        // clearing it blindly would drop that piece from the grid.
        n->item = nullptr;
    }

    if (b) {
        --b->destroyingItems;
        // A piece hit in mid-fall is still part of the falling count, so it comes off here along
        // with the destroying count.
        if (dropping) --b->droppingItems;
    }
    dropping = false;
    // Kept for the refills to come rather than freed: a turn's refill then makes no new piece.
    SparePieces::Of(runtime()).Discard(*this);
}

// While this waits, Destroy returns at once for the piece, so other hits of the same blast that
// broke the cage do not also take the piece under it.
Coroutine Item::ResetDestroying() {
    co_await WaitForSeconds(DestroyTime());
    destroying = false;
}

// --- what each kind sets off ---

void Item::ShowEffect(const std::string& path) {
    if (path.empty()) return;
    Vec3 at = gameObject()->position();
    at.z = kEffectDepth;
    ParticlePool::Get(runtime()).Spawn(path, at);
}

// One column picture serves several directions: 0 for a column, 90 for a row, 45 and -45 together
// for an X. The beam is a new object, removed after one second.
void Item::ShowBeam(const std::string& path, float rotation) {
    if (path.empty()) return;
    Vec3 at = gameObject()->position();
    at.z = kEffectDepth;
    GameObject* beam = runtime().Instantiate(path, at);
    if (!beam) return;
    beam->SetLocalRotation(rotation);
    runtime().Destroy(beam, 1.0f);
}

void Item::CookieExplosion() {
    if (AudioManager* audio = Audio()) audio->CookieCrushAudio();
    ShowEffect(Configure::CookieExplosion(color));
}

void Item::GingerbreadExplosion() {
    if (AudioManager* audio = Audio()) audio->GingerbreadExplodeAudio();
    ShowEffect(Configure::CookieExplosion(color));
}

void Item::MarshmallowExplosion() {
    if (AudioManager* audio = Audio()) audio->MarshmallowExplodeAudio();
    ShowEffect(Configure::MarshmallowExplosion());
}

void Item::ChocolateExplosion() {
    if (AudioManager* audio = Audio()) audio->ChocolateExplodeAudio();
    ShowEffect(Configure::ChocolateExplosion());
}

void Item::RockCandyExplosion() {
    if (AudioManager* audio = Audio()) audio->RockCandyExplodeAudio();
    ShowEffect(Configure::CookieExplosion(color));
}

// Reached through a forced Destroy, since an unforced one leaves collectibles alone. It has a
// sound but no particles.
void Item::CollectibleExplosion() {
    if (AudioManager* audio = Audio()) audio->CollectibleExplodeAudio();
}

// Sound and particles alone. The clearing of a colour is started by whoever hits the rainbow, in
// DestroyArea or RainbowDestroy, before its Destroy is called.
void Item::RainbowExplosion() {
    if (AudioManager* audio = Audio()) audio->RainbowExplodeAudio();
    ShowEffect(Configure::RainbowExplosion());
}

// This piece is already marked `destroying`, so when another bomb in the area hits back, Destroy
// returns at once and two bombs cannot set each other off without end.
void Item::BombBreakerExplosion() {
    if (AudioManager* audio = Audio()) audio->BombExplodeAudio();
    BombBreakerDestroy();
    ShowEffect(Configure::BreakerExplosion(color));
}

void Item::XBreakerExplosion() {
    if (AudioManager* audio = Audio()) audio->ColRowBreakerExplodeAudio();
    XBreakerDestroy();
    ShowEffect(Configure::ColRowBreaker(color));
    ShowBeam(Configure::ColumnBreakerAnimation(color), 45);
    ShowBeam(Configure::ColumnBreakerAnimation(color), -45);
}

void Item::ColumnBreakerExplosion() {
    if (AudioManager* audio = Audio()) audio->ColRowBreakerExplodeAudio();
    ColumnDestroy(-1);
    ShowEffect(Configure::ColRowBreaker(color));
    ShowBeam(Configure::ColumnBreakerAnimation(color), 0);
}

void Item::RowBreakerExplosion() {
    if (AudioManager* audio = Audio()) audio->ColRowBreakerExplodeAudio();
    RowDestroy(-1);
    ShowEffect(Configure::ColRowBreaker(color));
    ShowBeam(Configure::ColumnBreakerAnimation(color), 90);
}

void Item::BigColumnBreakerExplosion() {
    if (AudioManager* audio = Audio()) audio->ColRowBreakerExplodeAudio();
    if (Node* n = node.get()) {
        // Past the edge a line is empty; -1 would mean the own line again, which is harmless.
        for (int column : {n->j - 1, n->j, n->j + 1})
            if (column >= 0) ColumnDestroy(column);
    }
    ShowEffect(Configure::ColRowBreaker(color));
    ShowBeam(Configure::BigColumnBreakerAnimation(color), 0);
}

// Clears up to three rows: from row 4 these are 3, 4 and 5, from row 0 just 0 and 1. Row -1 is
// skipped because RowDestroy would read it as the own row.
void Item::BigRowBreakerExplosion() {
    if (AudioManager* audio = Audio()) audio->ColRowBreakerExplodeAudio();
    if (Node* n = node.get()) {
        for (int row : {n->i - 1, n->i, n->i + 1})
            if (row >= 0) RowDestroy(row);
    }
    ShowEffect(Configure::ColRowBreaker(color));
    ShowBeam(Configure::BigColumnBreakerAnimation(color), 90);
}

// The column goes before the row. A piece already hit by the first line ignores the second, as its
// `destroying` flag is up.
void Item::CrossBreakerExplosion() {
    if (AudioManager* audio = Audio()) audio->ColRowBreakerExplodeAudio();
    ColumnDestroy(-1);
    RowDestroy(-1);
    ShowEffect(Configure::ColRowBreaker(color));
    ShowBeam(Configure::ColumnBreakerAnimation(color), 0);
    ShowBeam(Configure::ColumnBreakerAnimation(color), 90);
}

// Runs both full explosions from one cell, sounds and pictures included. Pieces that lie in both
// areas are destroyed and scored once.
void Item::BombXBreakerExplosion() {
    BombBreakerExplosion();
    XBreakerExplosion();
}

void Item::CrossXBreakerExplosion() {
    CrossBreakerExplosion();
    XBreakerExplosion();
}

// --- areas ---

void Item::DestroyArea(const std::vector<Ref<Item>>& items, bool clearLampIndex) {
    Board* b = board.get();
    for (const auto& ref : items) {
        Item* piece = ref.get();
        if (!piece) continue;
        // A rainbow already on its way out has set off its colour once; a second
        // line through it must not clear a second colour.
        if (piece->type == ITEM_TYPE::COOKIE_RAINBOW && !piece->destroying) {
            // The line blasts pass true here; the bomb and X areas pass false and leave the
            // board's flag as it is.
            if (clearLampIndex && b) b->Grenades_lamp_index = false;
            // The colour must be set off before the Destroy below, which raises `destroying` and
            // would make the test above fail. Without a level no colour is cleared and the rainbow
            // goes alone.
            if (LevelLoader* level = LevelLoader::instance)
                piece->DestroyItemsSameColor(level->RandomColor());
        }
        // Not forced, so collectibles in the area stay, and a caged piece loses its cage instead
        // of going.
        piece->Destroy(false);
    }
}

void Item::BombBreakerDestroy() {
    if (Board* b = board.get()) DestroyArea(b->ItemAround(node.get()), false);
}

void Item::XBreakerDestroy() {
    if (Board* b = board.get()) DestroyArea(b->XCrossItems(node.get()), false);
}

void Item::ColumnDestroy(int col) {
    Board* b = board.get();
    Node* n = node.get();
    // The node is needed just to find the own column; an explicit column, as the big breaker
    // passes, works without one.
    if (!b || (col < 0 && !n)) return;
    DestroyArea(b->ColumnItems(col < 0 ? n->j : col), true);
}

void Item::RowDestroy(int row) {
    Board* b = board.get();
    Node* n = node.get();
    if (!b || (row < 0 && !n)) return;
    DestroyArea(b->RowItems(row < 0 ? n->i : row), true);
}

// --- changing a piece ---

void Item::ChangeType(ITEM_TYPE newType) {
    // Type, colour and picture change together so that matching, explosions and looks agree. The
    // object stays in its cell, and `effect` and `next` keep their values.
    type = newType;
    color = ItemTypes::Color(newType);
    SetPictureFromPrefab(*gameObject(), Configure::ItemResource(newType));
}

void Item::ChangeToColRowBreaker() {
    // Other kinds are left unchanged, so a breaker or rainbow is never turned into a line breaker
    // here.
    if (!IsCookie()) return;
    // The upper bound is left out, so the draw is 0 or 1: a column or a row breaker with even
    // odds, drawn anew for each piece.
    const bool column = runtime().random().Range(0, 2) == 0;
    ChangeType(column ? GetColumnBreaker(type) : GetRowBreaker(type));
    if (AudioManager* audio = Audio(); audio && !audio->fun_vocal.empty())
        audio->PlayFunVocal(audio->fun_vocal);
}

void Item::ChangeToBombBreaker() {
    if (!IsCookie()) return;
    ChangeType(GetBombBreaker(type));
    if (AudioManager* audio = Audio(); audio && !audio->fun_vocal.empty())
        audio->PlayFunVocal(audio->fun_vocal);
}

void Item::ChangeToXBreaker() {
    if (!IsCookie()) return;
    ChangeType(GetXBreaker(type));
    if (AudioManager* audio = Audio(); audio && !audio->fun_vocal.empty())
        audio->PlayFunVocal(audio->fun_vocal);
}

// Unlike the changes above, this takes a piece of whatever kind and plays no vocal.
void Item::ChangeToRainbow() {
    ChangeType(ITEM_TYPE::COOKIE_RAINBOW);
}

// Changes nothing on screen yet: the breaker appears when this piece's destruction completes. The
// draw gives 0, 1 or 2, so column, row and bomb each have one chance in three.
void Item::SetRandomNextType() {
    if (!IsCookie()) return;
    switch (runtime().random().Range(0, 3)) {
        case 0:
            next = GetColumnBreaker(type);
            break;
        case 1:
            next = GetRowBreaker(type);
            break;
        default:
            next = GetBombBreaker(type);
            break;
    }
}

}  // namespace st
