// The board's turn: touches that start a drag, the destroy cycle that follows a
// swap (destroy the runs, drop, repeat while runs remain), the end-of-turn work
// and the settle rule that hands the board back to the player.
#include <cmath>
#include <cstdlib>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"

namespace st {

namespace {

// How often a sequence looks at the settle counters.
constexpr double kPoll = 0.1;

float SwapTime() {
    return Configure::instance ? Configure::instance->swapTime : 0.2f;
}

}  // namespace

// --- each frame ---

void Board::Update() {
    if (state != GAME_STATE::WAITING_USER_SWAP || lockSwap) busyUntil = runtime().time().now;
    SkipFinaleOnTap();
    HandleTouch();
    if (state == GAME_STATE::DESTROYING_ITEMS && !lockSwap && destroyingItems == 0 && droppingItems == 0 &&
        flyingItems == 0 && matching == 0)
        state = GAME_STATE::WAITING_USER_SWAP;
}

bool Board::NextFrameMatters() const {
    return state == GAME_STATE::DESTROYING_ITEMS && !lockSwap && destroyingItems == 0 && droppingItems == 0 &&
           flyingItems == 0 && matching == 0;
}

Item* Board::ItemAt(Vec3 world) const {
    Collider2D* collider = runtime().physics().OverlapPoint({world.x, world.y});
    return collider ? collider->gameObject()->GetComponent<Item>() : nullptr;
}

void Board::HandleTouch() {
    if (state != GAME_STATE::WAITING_USER_SWAP || lockSwap || moveLeft < 1) {
        pressedItem.reset();
        selectedItem.reset();
        return;
    }
    // The interface takes this frame's touches first, so a press on the tutorial's
    // buttons or mask has swallowed the touch before the board reads it.
    if (auto* ui = runtime().GetService<UiSystem>()) ui->ProcessInput();
    if (Configure::instance && Configure::instance->touchIsSwallowed) {
        GameObject* help = runtime().Find("Help");
        if (help && help->activeInHierarchy()) return;
    }
    const Input& input = runtime().input();
    Camera* camera = runtime().mainCamera();
    if (!camera) return;
    if (input.GetMouseButtonDown(0)) {
        const Vec3 at = camera->ScreenToWorldPoint(input.mousePosition());
        Item* piece = ItemAt(at);
        if (piece && booster != BOOSTER_TYPE::NONE) {
            // The selected in-game booster takes the piece.
            BoosterTap(piece);
            return;
        }
        if (piece && piece->Movable()) {
            piece->drag = true;
            piece->PauseFrameCalls(false);
            piece->mousePostion = piece->GetMousePosition();
            piece->deltaPosition = Vec3::Zero();
            generatingGingerbread = false;
            skipGenerateGingerbread = false;
            pressedItem = piece;
            pressedAt = at;
        }
    }
    if (input.GetMouseButtonUp(0)) {
        const Vec3 at = camera->ScreenToWorldPoint(input.mousePosition());
        Item* piece = ItemAt(at);
        if (piece) {
            piece->drag = false;
            piece->swapDirection = Vec3::Zero();
        }
        // A tap (the finger lifted where it went down) picks the piece, or puts it back.
        Item* pressed = pressedItem.get();
        const Vec3 moved = at - pressedAt;
        const bool tap =
            pressed && pressed == piece && std::sqrt(moved.x * moved.x + moved.y * moved.y) <= 0.1f;
        // A tap on a neighbour of the picked piece swaps them. Deciding on the lift,
        // not the press, lets a drag that starts on that neighbour go where it is dragged.
        if (tap && TapSwap(*pressed)) {
            pressedItem.reset();
            return;
        }
        if (tap)
            selectedItem = selectedItem.get() == pressed ? nullptr : pressed;
        else
            selectedItem.reset();
        pressedItem.reset();
    }
}

bool Board::TapSwap(Item& piece) {
    Item* picked = selectedItem.get();
    if (!picked || picked == &piece || !picked->node || !piece.node || !piece.Movable()) return false;
    Node* a = picked->node.get();
    Node* b = piece.node.get();
    if (std::abs(a->i - b->i) + std::abs(a->j - b->j) != 1) return false;
    selectedItem.reset();
    // The swap a drag from the picked piece towards this one would make.
    const Vec3 from = picked->gameObject()->position(), to = piece.gameObject()->position();
    picked->mousePostion = from;
    picked->SwapDirection(from - to);
    return true;
}

// --- the destroy cycle ---

void Board::ShowRunScore(const RunList& run) {
    const Configure* config = Configure::instance;
    if (!config || run.empty()) return;
    const int perItem =
        state == GAME_STATE::PRE_WIN_AUTO_PLAYING ? config->finishedScoreItem : config->scoreItem;
    Vec3 centre = Vec3::Zero();
    int pieces = 0;
    for (const auto& piece : run)
        if (piece) {
            centre = centre + piece->gameObject()->position();
            ++pieces;
        }
    if (pieces == 0) return;
    view().RunScored(centre * (1.0f / float(pieces)), pieces * dropTime * perItem);
}

void Board::FindMatches() {
    if (inMatches)
        StartCoroutine(DelayFindMatches());
    else
        StartCoroutine(DestroyMatches());
}

Coroutine Board::DelayFindMatches() {
    while (lockSwap) co_await NextFrame();
    lockSwap = true;
    co_await DestroyMatches();
}

Coroutine Board::DestroyMatches() {
    ++matching;
    inMatches = false;
    for (;;) {
        if (!CountWave()) break;
        const std::vector<RunList> lists = GetMatches(FIND_DIRECTION::NONE, 3);
        for (const RunList& run : lists) {
            SetSpecialFromRun(run, lists.size());
            ShowRunScore(run);
            for (const auto& piece : run)
                if (piece) piece->Destroy(false);
        }
        while (destroyingItems > 0) co_await WaitForSeconds(kPoll);
        co_await WaitForEndOfFrame();

        Drop();
        while (droppingItems > 0) co_await WaitForSeconds(kPoll);
        co_await WaitForEndOfFrame();

        if (!HasRun(3) && !CollectCollectible()) break;
        ++dropTime;
    }
    while (flyingItems > 0) co_await WaitForSeconds(kPoll);
    co_await WaitForEndOfFrame();

    // Another cycle still running does the end-of-turn work.
    if (matching > 1) {
        --matching;
        co_return;
    }
    if (state == GAME_STATE::WAITING_USER_SWAP) co_await EndOfTurn();

    --matching;
    // The turn is over once its last cycle is.
    if (matching == 0) turnWaves_ = 0;
    if (Configure::instance && dropTime >= Configure::instance->encouragingPopup &&
        state == GAME_STATE::WAITING_USER_SWAP && !showingInspiringPopup)
        ShowInspiringPopup();

    co_await WaitForSeconds(0.2);
    lockSwap = false;
    // New gingerbread may have completed a run.
    if (inMatches) FindMatches();
}

bool Board::CountWave() {
    if (turnWaves_ > kMaxCascadeWaves) return false;
    const Ticks now = runtime().time().now;
    if (now == lastWaveAt_) return true;
    lastWaveAt_ = now;
    if (++turnWaves_ <= kMaxCascadeWaves) return true;
    CascadeWithoutEnd();
    return false;
}

void Board::CascadeWithoutEnd() {
    const LevelLoader* level = LevelLoader::instance;
    LogError("Level " + std::to_string(level ? level->level : 0) + ": the board cascaded " +
             std::to_string(kMaxCascadeWaves) +
             " times in one turn without settling; the level ends as lost");
    if (state == GAME_STATE::WAITING_USER_SWAP) OpenFailPopup();
}

Coroutine Board::EndOfTurn() {
    if (moveLeft > 0 && IsLevelCompleted()) {
        StartCoroutine(PreWinAutoPlay());
    } else if (moveLeft > 0) {
        const bool moved = MoveGingerbread();
        if (moved) {
            co_await WaitForSeconds(SwapTime());
            co_await WaitForSeconds(0.2);
            inMatches = true;
        }
        if (GenerateGingerbread()) {
            co_await WaitForSeconds(0.2);
            inMatches = true;
        }
        // The tutorial's next step instead of the idle hint while it runs.
        if (view().HelpRunning())
            view().ShowHelp();
        else
            StartCoroutine(CheckHint());
    } else {
        co_await LevelEnd();
    }
}

}  // namespace st
