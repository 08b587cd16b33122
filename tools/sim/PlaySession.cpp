#include "tools/sim/PlaySession.h"

#include <time.h>

#include "engine/Camera.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/board/BoardSnapshot.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/core/PopupNames.h"
#include "game/ui/common/Popup.h"

namespace st::sim {

namespace {

// A session waiting for a turn that keeps settling but never gives one (or never
// ends the level) is stuck too; the pre-win auto play of a long level takes less.
constexpr double kLongestWaitSeconds = 600;
// Longest a swap animation (there and back) may take to land.
constexpr double kSwapResolveSeconds = 2;

GameSetupOptions Options(int level, uint64_t seed) {
    GameSetupOptions options;
    options.seed = seed;
    options.level = level;
    options.screenWidth = kScreenWidth;
    options.screenHeight = kScreenHeight;
    return options;
}

// The game keeps a few counters per thread across runtimes; every session starts
// them afresh so a game never depends on the games the thread played before.
void ResetThreadCounters() {
    Configure::rateIncrementer = 0;
    Board::currentLevelScore = 0;
}

}  // namespace

std::string CellText(int i, int j) {
    std::string text = "(";
    text += std::to_string(i);
    text += ",";
    text += std::to_string(j);
    text += ")";
    return text;
}

std::string MoveText(const SwapMove& move) {
    return CellText(move.i, move.j) + "->" + CellText(move.i + move.di, move.j + move.dj);
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::string Unsettled(const Board& board) {
    std::string what;
    auto add = [&](const char* name, int value) {
        if (value == 0) return;
        if (!what.empty()) what += ", ";
        what += std::string(name) + " " + std::to_string(value);
    };
    add("destroyingItems", board.destroyingItems);
    add("droppingItems", board.droppingItems);
    add("flyingItems", board.flyingItems);
    add("matching", board.matching);
    if (board.lockSwap) what += what.empty() ? "lockSwap" : ", lockSwap";
    return what;
}

PlaySession::PlaySession(int level, uint64_t seed, int stepFps, bool skipLooks)
    : level_(level),
      game_((ResetThreadCounters(), std::make_unique<Game>(Options(level, seed)))),
      host_(game_->runtime()) {
    jumpQuietFrames_ = stepFps <= 0;
    runtime().SetFrameStep(1, jumpQuietFrames_ ? kReferenceFps : stepFps);
    host_.SetJumpQuietFrames(jumpQuietFrames_);
    host_.SetLooksSkipped(skipLooks);
    runtime().LoadScene("Play");
}

void PlaySession::StepOn(Ticks latest) {
    if (jumpQuietFrames_)
        runtime().StepToNextChange(latest);
    else
        runtime().StepFrame();
}

PlaySession::~PlaySession() = default;

Board* PlaySession::board() const {
    return Board::Instance;
}

int PlaySession::moveBudget() const {
    return LevelLoader::instance ? LevelLoader::instance->moves : 0;
}

int64_t PlaySession::frames() const {
    return game_->runtime().frameCount();
}

double PlaySession::simulatedSeconds() const {
    return TicksToSeconds(game_->runtime().time().now);
}

bool PlaySession::WinPopupOpen() const {
    return game_->runtime().Find(PopupName::OnCanvas(PopupName::Win)) != nullptr;
}

bool PlaySession::LosePopupOpen() const {
    return game_->runtime().Find(PopupName::OnCanvas(PopupName::Lose)) != nullptr;
}

TargetsLeft PlaySession::Targets() const {
    TargetsLeft t;
    if (const Board* b = board()) {
        for (int k = 0; k < 4; ++k) t.left[size_t(k)] = std::max(0, b->TargetLeft(k));
    }
    return t;
}

Phase PlaySession::Start() {
    movesAtCompletion_ = -1;
    runtime().StepFrame();
    return WaitForTurn();
}

Phase PlaySession::Restart() {
    runtime().LoadScene("Play");
    runtime().StepFrame();
    return Start();
}

bool PlaySession::CallOffTurn() {
    Board* b = board();
    if (!b || lastWait_ == Phase::Stuck || !::st::CallOffTurn(*b)) return false;
    Runtime& rt = runtime();
    if (GameObject* canvas = rt.Find("Canvas")) {
        std::vector<Popup*> popups;
        canvas->GetComponentsInChildren<Popup>(popups, true);
        for (Popup* popup : popups) {
            if (GameObject* background = popup->m_background.get()) rt.Destroy(background);
            rt.Destroy(popup->gameObject());
        }
    }
    movesAtCompletion_ = -1;
    lastWait_ = Phase::PlayerTurn;
    return true;
}

Phase PlaySession::Classify() {
    Board* b = board();
    if (!b || b->state != GAME_STATE::OPENING_POPUP) return Phase::PlayerTurn;
    if (WinPopupOpen()) return Phase::Won;
    if (LosePopupOpen()) return Phase::Lost;
    return Phase::PlayerTurn;
}

Phase PlaySession::WaitForTurn(bool decideEarly) {
    lastWait_ = WaitOn(decideEarly);
    return lastWait_;
}

Phase PlaySession::WaitOn(bool decideEarly) {
    Runtime& rt = runtime();
    const Ticks start = rt.time().now;
    Ticks lastSettled = start;
    stuckReason_.clear();
    for (;;) {
        Board* b = board();
        if (b) {
            if (movesAtCompletion_ < 0 && b->IsLevelCompleted()) movesAtCompletion_ = b->moveLeft;
            if (decideEarly && b->IsLevelCompleted()) return Phase::Won;
            // The lose animation and popup open only once the moves have run out or the
            // board has given up (state OPENING_POPUP): no search by name before that.
            if (decideEarly && (b->moveLeft <= 0 || b->state == GAME_STATE::OPENING_POPUP) &&
                (rt.Find(PopupName::Clone(PopupName::LoseAnim)) || LosePopupOpen()))
                return Phase::Lost;
            const Phase end = Classify();
            if (end != Phase::PlayerTurn) return end;
            if (b->Settled()) {
                lastSettled = rt.time().now;
                if (b->state == GAME_STATE::WAITING_USER_SWAP && b->moveLeft > 0 && HasValidSwap(*b))
                    return Phase::PlayerTurn;
            }
        }
        const Ticks now = rt.time().now;
        if (now - lastSettled > SecondsToTicks(kStuckSeconds)) {
            stuckReason_ = "the board has not settled for " + std::to_string(int(kStuckSeconds)) + " s (" +
                           (b ? Unsettled(*b) : std::string("no board")) + ")";
            return Phase::Stuck;
        }
        if (now - start > SecondsToTicks(kLongestWaitSeconds)) {
            stuckReason_ =
                "no turn and no end of level for " + std::to_string(int(kLongestWaitSeconds)) + " s";
            if (b && b->Settled() && b->state == GAME_STATE::WAITING_USER_SWAP)
                stuckReason_ += b->moveLeft > 0 ? " (settled, no valid swap)" : " (settled, no moves left)";
            return Phase::Stuck;
        }
        StepOn(std::min(lastSettled + SecondsToTicks(kStuckSeconds),
                        start + SecondsToTicks(kLongestWaitSeconds)) +
               1);
    }
}

bool PlaySession::Swipe(const SwapMove& move) {
    Board* b = board();
    if (!b) return false;
    const int movesBefore = b->moveLeft;
    DragCells(move.i, move.j, move.di, move.dj);
    // A taken swap costs a move when its animation lands; a refused one slides back
    // and lets go of the swap lock without costing one.
    Runtime& rt = runtime();
    const Ticks end = rt.time().now + SecondsToTicks(kSwapResolveSeconds);
    while ((b = board()) && b->moveLeft == movesBefore && b->lockSwap && rt.time().now < end) StepOn(end);
    return b && b->moveLeft != movesBefore;
}

void PlaySession::DragCells(int i, int j, int di, int dj) {
    Board* b = board();
    if (!b) return;
    ++swipes_;
    const Vec3 origin = b->gameObject()->position();
    const Vec3 from = origin + b->NodeLocalPosition(i, j);
    const Vec3 to = origin + b->NodeLocalPosition(i + di, j + dj);
    // Half a cell is well past the swap threshold and still over the dragged piece's cell.
    host_.DragWorld(from, from + (to - from) * 0.5f, 2);
}

void PlaySession::TapWorld(float x, float y) {
    host_.TapWorld({x, y, 0});
}

void PlaySession::TapElement(GameObject* element) {
    if (!element) return;
    // Where the element stands now, even when the frames skip the layout.
    if (runtime().looksSkipped()) Ui(runtime()).LayoutAll();
    const auto corners = RectTransform::Of(element)->GetWorldCorners();
    const Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    host_.Tap(host_.WorldToScreen(centre));
}

}  // namespace st::sim
