// The board's rainbow sequences: every piece of one colour removed one after
// another, the changed breakers fired one at a time with a drop between, and
// the whole board cleared column by column. They run on the board because the
// pieces they walk over are destroyed on the way; pieces are held as weak
// handles and read as none once gone.
#include <utility>
#include <vector>

#include "engine/Particles.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"

namespace st {

namespace {

// Effects stand in front of the board, the booster's fly-outs in front of those.
constexpr float kEffectDepth = -12;
constexpr float kFlyOutDepth = -15;

float SwapTime() {
    return Configure::instance ? Configure::instance->swapTime : 0.2f;
}

void ShowRainbow(Item& piece) {
    Vec3 at = piece.gameObject()->position();
    at.z = kEffectDepth;
    ParticlePool::Get(piece.runtime()).Spawn(Configure::RainbowExplosion(), at);
}

// Where the booster's fly-outs start. The rainbow button of the booster bar
// belongs there; until the bar exists, the holder of the fly-outs stands in.
Vec3 RainbowButtonPosition(const GameObject& holder) {
    return holder.position();
}

// A sequence started while another one ran found DESTROYING_ITEMS; the first
// one puts the real state back. Restoring DESTROYING_ITEMS after that would
// leave the board in it and the cycle would skip the end of the turn.
void RestoreFoundState(Board& board, GAME_STATE found) {
    if (found != GAME_STATE::DESTROYING_ITEMS) board.state = found;
}

// A sequence counts as a running cycle: a destroy cycle that ends while it
// still runs then leaves the end of the turn, and the swap lock, to the cycle
// the sequence starts when it ends. Otherwise the board would look settled
// between two steps, take touches mid-sequence and end the turn twice.
void BeginSequence(Board& board) {
    ++board.matching;
}
void EndSequence(Board& board) {
    --board.matching;
    board.FindMatches();
}

}  // namespace

// --- same colour ---

void Board::DestroySameColorList() {
    StartCoroutine(StartDestroySameColorList());
}

Coroutine Board::StartDestroySameColorList() {
    BeginSequence(*this);
    const GAME_STATE found = state;
    state = GAME_STATE::DESTROYING_ITEMS;
    co_await WaitForSeconds(0.1);

    // The rainbow booster's look is for its own clear only: the flag is taken
    // here and cleared, so later rainbows of the level clear the plain way.
    const bool boosterClear = Grenades_lamp_index;
    Grenades_lamp_index = false;
    // The list is shared: a rainbow caught on the way appends to it while this
    // walks, so it is read by index, fresh at every step.
    if (!boosterClear) {
        for (size_t k = 0; k < sameColorList.size(); ++k) {
            Item* piece = sameColorList[k].get();
            if (!piece || piece->destroying) continue;
            ShowRainbow(*piece);
            piece->Destroy(false);
            co_await WaitForSeconds(0.1);
        }
    } else {
        // The rainbow booster: a fly-out to every piece, then all go at once.
        std::vector<Ref<Item>> kept;
        for (size_t k = 0; k < sameColorList.size(); ++k) {
            const Ref<Item> ref = sameColorList[k];
            kept.push_back(ref);
            Item* piece = ref.get();
            if (!piece || piece->destroying) continue;
            ShowRainbow(*piece);
            if (GameObject* holder = rbooster.get(); holder && holder->childCount() > 0) {
                GameObject* flyOut = holder->GetChild(size_t(CheckAnyChildAvailable()));
                if (flyOut) {
                    const Vec3 from = RainbowButtonPosition(*holder);
                    const Vec3 to = piece->gameObject()->position();
                    flyOut->SetActive(true);
                    flyOut->SetPosition({from.x, from.y, kFlyOutDepth});
                    TweenParams flight;
                    flight.time = SwapTime();
                    flight.ease = Ease::Linear;
                    runtime().tweens().MoveTo(flyOut, {to.x, to.y, kFlyOutDepth}, std::move(flight));
                    rboosterVessel.emplace_back(flyOut);
                }
            }
            co_await WaitForSeconds(0.1);
        }
        for (const auto& ref : kept)
            if (Item* piece = ref.get()) piece->Destroy(false);
        for (const auto& ref : rboosterVessel) {
            if (GameObject* flyOut = ref.get()) {
                runtime().tweens().StopAll(flyOut);
                flyOut->SetActive(false);
            }
        }
        rboosterVessel.clear();
        kept.clear();
    }

    sameColorList.clear();
    RestoreFoundState(*this, found);
    EndSequence(*this);
}

int Board::CheckAnyChildAvailable() const {
    const GameObject* holder = rbooster.get();
    if (!holder) return 0;
    for (size_t k = 0; k < holder->childCount(); ++k)
        if (const GameObject* child = holder->GetChild(k); child && !child->activeSelf()) return int(k);
    return 0;
}

// --- changed breakers ---

void Board::DestroyChangingList() {
    StartCoroutine(StartDestroyChangingList());
}

Coroutine Board::StartDestroyChangingList() {
    BeginSequence(*this);
    const GAME_STATE found = state;
    state = GAME_STATE::DESTROYING_ITEMS;
    co_await WaitForSeconds(0.5);

    // One breaker at a time, each blast settled and the board refilled before the next.
    for (size_t k = 0; k < changingList.size(); ++k) {
        if (Item* piece = changingList[k].get()) piece->Destroy(false);
        while (destroyingItems > 0) co_await WaitForSeconds(0.1);
        co_await WaitForEndOfFrame();
        Drop();
        while (droppingItems > 0) co_await WaitForSeconds(0.1);
        co_await WaitForEndOfFrame();
    }

    changingList.clear();
    RestoreFoundState(*this, found);
    EndSequence(*this);
}

// --- whole board ---

void Board::DoubleRainbowDestroy() {
    StartCoroutine(DestroyWholeBoard());
}

Coroutine Board::DestroyWholeBoard() {
    BeginSequence(*this);
    const int columns = LevelLoader::instance ? LevelLoader::instance->column : 0;
    for (int column = 0; column < columns; ++column) {
        for (const auto& ref : ColumnItems(column)) {
            Item* piece = ref.get();
            if (!piece || !piece->Destroyable()) continue;
            ShowRainbow(*piece);
            piece->Destroy(false);
        }
        co_await WaitForSeconds(0.2);
    }
    EndSequence(*this);
}

}  // namespace st
