// The boosters on the board: the begin boosters placed when the board is built,
// and the five in-game boosters acting on the piece the player taps while one is
// selected (hammer, row, column, rainbow, oven). None costs a move; each ends by
// starting a destroy cycle, which hands the board back when it settles.
#include <vector>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/board/RocketMove.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/progress/BoosterStock.h"
#include "game/services/GameAnalytics.h"

namespace st {

namespace {

// The hammer stands in front of the pieces, the rocket in front of the effects.
constexpr float kHammerDepth = -14;
constexpr float kRocketDepth = -10;
constexpr double kHammerShown = 0.6;

AudioManager* Audio() {
    return AudioManager::instance;
}

float SwapTime() {
    return Configure::instance ? Configure::instance->swapTime : 0.2f;
}

int RandomColor() {
    return LevelLoader::instance ? LevelLoader::instance->RandomColor() : 0;
}

// A rainbow piece caught by a booster first clears a colour drawn at random.
void ClearColorIfRainbow(Item& piece) {
    if (piece.type == ITEM_TYPE::COOKIE_RAINBOW && !piece.destroying)
        piece.DestroyItemsSameColor(RandomColor());
}

Coroutine HideLater(Ref<GameObject> object, double seconds) {
    co_await WaitForSeconds(seconds);
    if (object) object->SetActive(false);
}

// A begin booster's flag, honoured only while there is stock to pay for it.
bool TakeBeginBooster(BOOSTER_TYPE type) {
    if (!UseBoosterStock(type)) return false;
    GameAnalytics::BoosterUsed(BoosterTypeName(type),
                               LevelLoader::instance ? LevelLoader::instance->level : 0);
    return true;
}

}  // namespace

// --- begin boosters ---

void Board::BeginBooster() {
    Configure* config = Configure::instance;
    if (!config) return;
    if (config->beginFiveMoves) {
        // The flag stays up for the five-moves popup; with no stock nothing is
        // given, and the flag goes so the top bar adds nothing either.
        if (TakeBeginBooster(BOOSTER_TYPE::BEGIN_FIVE_MOVES))
            moveLeft += config->plusMoves;
        else
            config->beginFiveMoves = false;
    }
    struct Placed {
        bool Configure::*flag;
        BOOSTER_TYPE type;
        void (Item::*change)();
    };
    const Placed placed[] = {
        {&Configure::beginRainbow, BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, &Item::ChangeToRainbow},
        {&Configure::beginBombBreaker, BOOSTER_TYPE::BEGIN_BOMB_BREAKER, &Item::ChangeToBombBreaker}};
    for (const Placed& p : placed) {
        if (!(config->*p.flag)) continue;
        config->*p.flag = false;
        if (!TakeBeginBooster(p.type)) continue;
        std::vector<Item*> cookies;
        for (const auto& ref : GetListItems())
            if (Item* item = ref.get(); item && item->IsCookie() && item->Movable()) cookies.push_back(item);
        if (cookies.empty()) continue;
        Item* chosen = cookies[size_t(runtime().random().Range(0, int(cookies.size())))];
        (chosen->*p.change)();
    }
}

// --- a tap while a booster is selected ---

void Board::BoosterTap(Item* piece) {
    if (!piece) return;
    if (booster == BOOSTER_TYPE::SINGLE_BREAKER && !piece->IsCollectible()) {
        if (GameObject* hammer = hammerhit.get()) {
            Vec3 at = piece->gameObject()->position();
            at.z = kHammerDepth;
            hammer->SetPosition(at);
            hammer->SetActive(true);
            hammer->SetLocalRotation(30);
            TweenParams swing;
            swing.time = 0.3f;
            swing.ease = Ease::EaseOutBack;
            runtime().tweens().RotateTo(hammer, -20, std::move(swing));
            StartCoroutine(HideLater(Ref<GameObject>(hammer), kHammerShown));
        }
        lockSwap = true;
        StartCoroutine(GiveItemToDestroyBoosterItems(Ref<Item>(piece)));
        return;
    }
    DestroyBoosterItems(piece);
}

Coroutine Board::GiveItemToDestroyBoosterItems(Ref<Item> item) {
    co_await WaitForSeconds(0.5);
    if (item)
        DestroyBoosterItems(item.get());
    else
        lockSwap = false;  // the piece went meanwhile; the hammer is not spent
}

void Board::DestroyBoosterItems(Item* boosterItem) {
    if (!boosterItem) return;
    if (!boosterItem->IsCollectible() && booster != BOOSTER_TYPE::OVEN_BREAKER) {
        if (booster == BOOSTER_TYPE::RAINBOW_BREAKER && !boosterItem->IsCookie()) {
            // Only a plain cookie names a colour; the booster stays selected.
            lockSwap = false;
            return;
        }
        lockSwap = true;
        const Ref<Item> piece(boosterItem);
        switch (booster) {
            case BOOSTER_TYPE::SINGLE_BREAKER:
                DestroySingleBooster(boosterItem);
                break;
            case BOOSTER_TYPE::COLUMN_BREAKER:
                StartCoroutine(DestroyColumnBooster(piece));
                break;
            case BOOSTER_TYPE::ROW_BREAKER:
                StartCoroutine(DestroyRowBooster(piece));
                break;
            case BOOSTER_TYPE::RAINBOW_BREAKER:
                StartCoroutine(DestroyRainbowBooster(piece));
                break;
            default:
                lockSwap = false;
                return;
        }
        BoosterComplete();
        // The booster lesson ends once its booster has been used.
        if (const LevelLoader* level = LevelLoader::instance.get();
            level && view().HelpRunning() && view().HelpStep() == 2) {
            const int n = level->level;
            if (n == 7 || n == 12 || n == 15 || n == 18) view().HideHelp();
        }
        return;
    }
    if (booster == BOOSTER_TYPE::OVEN_BREAKER && boosterItem->Movable())
        StartCoroutine(DestroyOvenBooster(Ref<Item>(boosterItem)));
    else if (booster == BOOSTER_TYPE::SINGLE_BREAKER)
        lockSwap = false;  // the hammer over a collectible: nothing happens
}

void Board::BoosterComplete() {
    if (boosterScript) {
        boosterScript->BoosterComplete();
        return;
    }
    const BOOSTER_TYPE used = booster;
    CancelBoosterOnBoard(used);
    UseBoosterStock(used);
}

void Board::CancelBoosterOnBoard(BOOSTER_TYPE check) {
    booster = BOOSTER_TYPE::NONE;
    if (check == BOOSTER_TYPE::OVEN_BREAKER) {
        if (Item* picked = ovenTouchItem.get())
            if (Node* node = picked->node.get()) node->RemoveOvenBoosterActive();
        ovenTouchItem.reset();
    }
}

// --- the five effects ---

void Board::DestroySingleBooster(Item* boosterItem) {
    HideHint();
    if (AudioManager* audio = Audio()) audio->PlaySingleSound(audio->singleBooster);
    ClearColorIfRainbow(*boosterItem);
    boosterItem->Destroy(false);
    FindMatches();
}

Coroutine Board::DestroyRowBooster(Ref<Item> boosterItem) {
    return DestroyLineBooster(std::move(boosterItem), false);
}

Coroutine Board::DestroyColumnBooster(Ref<Item> boosterItem) {
    return DestroyLineBooster(std::move(boosterItem), true);
}

// The row and column sequences are one: the column takes its own line, sound and
// rocket start, and passes over a piece already on its way out.
Coroutine Board::DestroyLineBooster(Ref<Item> boosterItem, bool column) {
    HideHint();
    if (AudioManager* audio = Audio()) {
        if (column)
            audio->ColumnBoosterAudio();
        else
            audio->RowBoosterAudio();
    }
    const Node* node = boosterItem ? boosterItem->node.get() : nullptr;
    const int index = node ? (column ? node->j : node->i) : 0;
    std::vector<Ref<Item>> line = column ? ColumnItems(index) : RowItems(index);
    Vec3 first = column ? NodeLocalPosition(0, index) : NodeLocalPosition(index, 0);
    for (const auto& ref : line)
        if (ref) {
            first = ref->gameObject()->position();
            break;
        }
    GameObject* rocket = RowFireWork.get();
    if (rocket) {
        rocket->SetActive(true);
        rocket->SetLocalRotation(column ? -90 : 0);
        rocket->SetPosition(column ? Vec3{first.x, first.y + 5, kRocketDepth}
                                   : Vec3{first.x - 2, first.y, kRocketDepth});
    }
    if (rocket)
        if (auto* move = rocket->GetComponent<RocketMove>()) move->speed = float(line.size());
    // Every entry takes its 0.1 s, holes included, so the rocket keeps its pace.
    for (const auto& ref : line) {
        if (Item* piece = ref.get(); piece && !(column && piece->destroying)) {
            const Vec3 at = piece->gameObject()->position();
            ClearColorIfRainbow(*piece);
            if (rocket && RowFireWork) rocket->SetPosition({at.x, at.y, kRocketDepth});
            piece->Destroy(false);
        }
        co_await WaitForSeconds(0.1);
    }
    if (GameObject* r = RowFireWork.get()) r->SetActive(false);
    FindMatches();
    co_await WaitForSeconds(1.0);
}

Coroutine Board::DestroyRainbowBooster(Ref<Item> boosterItem) {
    HideHint();
    if (AudioManager* audio = Audio()) audio->RainbowBoosterAudio();
    if (Item* piece = boosterItem.get()) {
        // Only this clear shows the booster's fly-outs; the clearing sequence
        // takes the flag down once it has read it.
        Grenades_lamp_index = true;
        piece->DestroyItemsSameColor(piece->color);
    }
    co_await WaitForFixedUpdate();
}

Coroutine Board::DestroyOvenBooster(Ref<Item> boosterItem) {
    HideHint();
    Item* picked = ovenTouchItem.get();
    AudioManager* audio = Audio();
    if (!picked) {
        ovenTouchItem = boosterItem;
        if (Node* node = boosterItem->node.get()) node->AddOvenBoosterActive();
        if (audio) audio->ButtonClickAudio();
        co_await WaitForFixedUpdate();
        co_return;
    }
    Node* firstNode = picked->node.get();
    Node* secondNode = boosterItem->node.get();
    if (!firstNode || !secondNode || firstNode->OrderOnBoard() == secondNode->OrderOnBoard()) {
        if (firstNode) firstNode->RemoveOvenBoosterActive();
        ovenTouchItem.reset();
        if (audio) audio->ButtonClickAudio();
        co_await WaitForFixedUpdate();
        co_return;
    }

    lockSwap = true;
    if (const LevelLoader* level = LevelLoader::instance.get();
        level && level->level == 25 && view().HelpRunning() && view().HelpStep() == 2)
        view().HideHelp();
    secondNode->AddOvenBoosterActive();
    if (audio) {
        audio->OvenBoosterAudio();
        audio->ButtonClickAudio();
    }
    const Ref<Item> first(picked);
    const Ref<Item> second = boosterItem;
    const Vec3 firstAt = first->gameObject()->position();
    const Vec3 secondAt = second->gameObject()->position();
    TweenParams move;
    move.time = SwapTime();
    move.ease = Ease::Linear;
    runtime().tweens().MoveTo(first->gameObject(), secondAt, move);
    runtime().tweens().MoveTo(second->gameObject(), firstAt, move);
    co_await WaitForSeconds(SwapTime());

    const Ref<Node> a(firstNode), b(secondNode);
    if (a) a->RemoveOvenBoosterActive();
    if (b) b->RemoveOvenBoosterActive();
    if (a && b && first && second) {
        a->item = second;
        b->item = first;
        first->node = b;
        second->node = a;
        first->gameObject()->SetParent(b->gameObject(), true);
        second->gameObject()->SetParent(a->gameObject(), true);
    }
    co_await NextFrame();

    ovenTouchItem.reset();
    BoosterComplete();
    co_await WaitForSeconds(0.1);
    FindMatches();
}

// --- the oven's marker ---

void Node::AddOvenBoosterActive() {
    if (ovenActive) return;
    Board* b = board.get();
    if (!b) return;
    GameObject* marker = runtime().Instantiate(Configure::BoosterActive(), gameObject());
    if (!marker) return;
    Vec3 at = b->NodeLocalPosition(i, j);
    marker->SetLocalPosition({at.x, at.y, -1});
    ovenActive = Ref<GameObject>(marker);
}

void Node::RemoveOvenBoosterActive() {
    if (GameObject* marker = ovenActive.get()) runtime().Destroy(marker);
    ovenActive.reset();
}

}  // namespace st
