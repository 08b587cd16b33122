// Hints for an idle player, the no-move reshuffle and the tutorial's swap gate.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/Cage.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/core/PopupNames.h"

namespace st {

namespace {

// How often a sequence looks at the board's state.
constexpr double kPoll = 0.1;
const std::string kHintAnimation = "HintAnimation";

LevelLoader* Level() {
    return LevelLoader::instance;
}

bool ShowHintOn() {
    return Configure::instance && Configure::instance->showHint;
}

struct Offset {
    int di, dj;
};

// A piece moved onto (r, c) completes a run of three with the two line pieces.
struct LinePattern {
    Offset mover, first, second;
};

constexpr std::array<LinePattern, 12> kLinePatterns{{
    {{1, 0}, {0, -1}, {0, -2}},
    {{-1, 0}, {0, -1}, {0, -2}},
    {{1, 0}, {0, 1}, {0, 2}},
    {{-1, 0}, {0, 1}, {0, 2}},
    {{0, 1}, {-1, 0}, {-2, 0}},
    {{0, 1}, {1, 0}, {2, 0}},
    {{0, -1}, {-1, 0}, {-2, 0}},
    {{0, -1}, {1, 0}, {2, 0}},
    {{0, -1}, {0, 1}, {0, 2}},
    {{0, 1}, {0, -1}, {0, -2}},
    {{-1, 0}, {1, 0}, {2, 0}},
    {{1, 0}, {-1, 0}, {-2, 0}},
}};

Item* PieceOn(const Node* node) {
    return node ? node->item.get() : nullptr;
}

Node* At(const Board& board, int r, int c, Offset o) {
    return board.GetNode(r + o.di, c + o.dj);
}

// Left, right, top, bottom.
std::array<Node*, 4> Sides(const Board& board, int r, int c) {
    return {board.GetNode(r, c - 1), board.GetNode(r, c + 1), board.GetNode(r - 1, c),
            board.GetNode(r + 1, c)};
}

// What recolouring can do with one cell for a colour move of colour k.
class Recolouring {
  public:
    Recolouring() {
        if (const LevelLoader* level = Level()) {
            for (size_t p = 0; p < level->usingColors.size(); ++p)
                if (p < level->cookieWeight.size() && level->cookieWeight[p] > 0)
                    drawable_.push_back(level->usingColors[p]);
        }
    }
    // The regeneration gives every movable plain cookie a drawn colour.
    static bool Recolourable(const Item& piece) { return piece.IsCookie() && piece.Movable(); }
    bool CanBe(const Node* node, int k, bool needMove) const {
        const Item* piece = PieceOn(node);
        if (!piece || !piece->Matchable() || (needMove && !piece->Movable())) return false;
        if (Recolourable(*piece)) return std::find(drawable_.begin(), drawable_.end(), k) != drawable_.end();
        return piece->color == k;
    }

  private:
    std::vector<int> drawable_;
};

// The tutorial's taught swaps: at (level, step) a swap is allowed from `order`
// in `direction`, or the same swap made from `otherOrder` the other way round.
struct TaughtSwap {
    int level, step;
    int order;
    SWAP_DIRECTION direction;
    int otherOrder;
    SWAP_DIRECTION otherDirection;
};

constexpr SWAP_DIRECTION kTop = SWAP_DIRECTION::TOP, kBottom = SWAP_DIRECTION::BOTTOM,
                         kLeft = SWAP_DIRECTION::LEFT, kRight = SWAP_DIRECTION::RIGHT;

constexpr std::array<TaughtSwap, 11> kTaughtSwaps{{
    {1, 2, 5, kBottom, 14, kTop},
    {2, 1, 10, kBottom, 17, kTop},
    {2, 2, 19, kBottom, 26, kTop},
    {3, 1, 14, kBottom, 22, kTop},
    {3, 2, 38, kBottom, 46, kTop},
    {3, 3, 18, kBottom, 26, kTop},
    {3, 4, 26, kBottom, 34, kTop},
    {4, 1, 36, kRight, 37, kLeft},
    {4, 2, 52, kRight, 53, kLeft},
    {5, 1, 42, kRight, 43, kLeft},
    {6, 1, 45, kRight, 46, kLeft},
}};

}  // namespace

// --- the idle hint ---

void Board::Hint() {
    StartCoroutine(CheckHint());
}

Coroutine Board::CheckHint() {
    if (checkHintCall > 0) co_return;
    ++checkHintCall;
    if (!ShowHintOn() || moveLeft < 1) {
        --checkHintCall;
        co_return;
    }
    HideHint();
    while (state != GAME_STATE::WAITING_USER_SWAP) co_await WaitForSeconds(kPoll);
    while (lockSwap) co_await WaitForSeconds(kPoll);

    if (GetHintByRainbowItem() || GetHintByBreaker() || GetHintByColor()) {
        StartCoroutine(ShowHint());
        --checkHintCall;
        co_return;
    }
    if (view().IsPopupOpen(PopupName::NoMatches)) {
        --checkHintCall;
        co_return;
    }
    // Reshuffling a board that no recolouring can help would never end, and the
    // player could not go on either: the level is lost, and playing it again
    // builds a new board.
    if (!RecolorToColorMove(false)) {
        LogError("No move can be made on level " + std::to_string(Level() ? Level()->level : 0) +
                 ": no recolouring of the movable cookies makes a run; the level ends as lost");
        --checkHintCall;
        OpenFailPopup();
        co_return;
    }

    state = GAME_STATE::NO_MATCHES_REGENERATING;
    lockSwap = true;
    if (AudioManager* audio = AudioManager::instance) audio->PopupNoMatchesAudio();
    view().OpenPopup(PopupName::NoMatches);
    co_await WaitForSeconds(1.0);
    view().ClosePopup(PopupName::NoMatches);
    co_await WaitForSeconds(0.5);

    Vec3 away = gameObject()->position();
    if (Camera* camera = runtime().mainCamera()) away.x = -(camera->aspect() * camera->orthographicSize * 2);
    runtime().tweens().MoveTo(gameObject(), away, {.time = 0.5f, .ease = Ease::EaseOutBack});
    co_await WaitForSeconds(0.5);

    NoMoveRegenerate();
    BreakReshuffleRuns();
    // Random draws find a move almost always; a board where they keep missing it
    // gets the move painted in.
    for (int attempt = 1; !GetHintByColor(); ++attempt) {
        if (attempt < kMaxNoMoveRegenerate) {
            NoMoveRegenerate();
            BreakReshuffleRuns();
        } else if (attempt > kMaxNoMoveRegenerate || !RecolorToColorMove(true)) {
            LogError("No move could be made by recolouring level " +
                     std::to_string(Level() ? Level()->level : 0));
            break;
        }
        co_await WaitForEndOfFrame();
    }

    Vec3 back = gameObject()->position();
    back.x = 0;
    runtime().tweens().MoveTo(gameObject(), back, {.time = 0.5f, .ease = Ease::EaseOutBack});
    co_await WaitForSeconds(0.5);
    state = GAME_STATE::WAITING_USER_SWAP;
    --checkHintCall;
    FindMatches();
}

Coroutine Board::ShowHint() {
    if (showHintCall > 0) co_return;
    ++showHintCall;
    if (!ShowHintOn()) {
        --showHintCall;
        co_return;
    }
    // Only after hintDelay seconds, from now, in which the board was the player's
    // throughout: a turn, a popup or a reshuffle meanwhile starts the count again
    // when it ends.
    const Ticks asked = runtime().time().now;
    for (;;) {
        while (state != GAME_STATE::WAITING_USER_SWAP) co_await WaitForSeconds(kPoll);
        while (lockSwap) co_await WaitForSeconds(kPoll);
        const double idle = TicksToSeconds(runtime().time().now - std::max(asked, busyUntil));
        const double left = double(Configure::instance->hintDelay) - idle;
        if (left <= 0) break;
        co_await WaitForSeconds(left);
    }

    auto inHint = [this](const Item* piece) {
        return std::any_of(hintItems.begin(), hintItems.end(),
                           [piece](const Ref<Item>& h) { return h.get() == piece; });
    };
    for (const auto& ref : GetListItems()) {
        Item* piece = ref.get();
        if (!piece || inHint(piece)) continue;
        runtime().tweens().StopByName(piece->gameObject(), kHintAnimation);
        piece->gameObject()->SetLocalRotation(0);
    }
    for (const auto& ref : hintItems) {
        Item* piece = ref.get();
        if (!piece) continue;
        runtime().tweens().StopByName(piece->gameObject(), kHintAnimation);
        runtime().tweens().ShakeRotation(
            piece->gameObject(), Vec3(0, 0, 50),
            {.time = 1.0f, .ease = Ease::EaseOutBack, .name = kHintAnimation, .onComplete = [this, piece] {
                 OnCompleteShowHint(piece);
             }});
    }
    if (!hintItems.empty()) co_await WaitForSeconds(1.5);
    --showHintCall;
    StartCoroutine(CheckHint());
}

void Board::HideHint() {
    for (const auto& ref : hintItems) {
        Item* piece = ref.get();
        if (!piece) continue;
        runtime().tweens().StopByName(piece->gameObject(), kHintAnimation);
        runtime().tweens().RotateTo(piece->gameObject(), 0, {.time = 0.2f, .name = kHintAnimation});
    }
    hintItems.clear();
}

void Board::OnCompleteShowHint(Item* item) {
    if (!item) return;
    runtime().tweens().RotateTo(item->gameObject(), 0, {.time = 0.2f, .name = kHintAnimation});
}

// --- the search ---

bool Board::GetHintByRainbowItem() {
    const LevelLoader* level = Level();
    if (!level) return false;
    for (int r = 0; r < level->row; ++r) {
        for (int c = 0; c < level->column; ++c) {
            Item* piece = PieceOn(GetNode(r, c));
            if (!piece || piece->type != ITEM_TYPE::COOKIE_RAINBOW || !piece->Movable()) continue;
            for (Node* side : Sides(*this, r, c)) {
                Item* other = PieceOn(side);
                if (other && other->Movable()) {
                    hintItems = {piece};
                    return true;
                }
            }
        }
    }
    return false;
}

bool Board::GetHintByBreaker() {
    const LevelLoader* level = Level();
    if (!level) return false;
    for (int r = 0; r < level->row; ++r) {
        for (int c = 0; c < level->column; ++c) {
            Item* piece = PieceOn(GetNode(r, c));
            if (!piece || !Item::IsBreaker(piece->type) || !piece->Movable()) continue;
            for (Node* side : Sides(*this, r, c)) {
                Item* other = PieceOn(side);
                if (other && Item::IsBreaker(other->type) && other->Movable()) {
                    hintItems = {other, piece};
                    return true;
                }
            }
        }
    }
    return false;
}

namespace {

// The pieces as the colour hint looks at them, read once a search: two empty
// cells all around the board, so that every pattern's cells can be read without
// asking whether they lie on it.
class HintCells {
  public:
    struct Cell {
        Item* piece = nullptr;
        int color = kNoColor;  // the piece's colour when it can match
        bool movable = false;
    };
    explicit HintCells(const Board& board, int rows, int columns)
        : stride_(columns + 2 * kBorder), cells_(size_t(rows + 2 * kBorder) * size_t(stride_)) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                Item* piece = PieceOn(board.GetNode(r, c));
                if (!piece) continue;
                Cell& cell = cells_[Index(r, c)];
                cell.piece = piece;
                cell.color = piece->Matchable() ? piece->color : kNoColor;
                cell.movable = piece->Movable();
            }
        }
    }
    const Cell& at(int r, int c) const { return cells_[Index(r, c)]; }
    const Cell& at(int r, int c, Offset o) const { return at(r + o.di, c + o.dj); }

  private:
    static constexpr int kNoColor = -1;
    // The patterns reach two cells away.
    static constexpr int kBorder = 2;
    size_t Index(int r, int c) const { return size_t(r + kBorder) * size_t(stride_) + size_t(c + kBorder); }
    int stride_;
    std::vector<Cell> cells_;
};

// A line move at (r, c): a piece of `color` steps onto the cell next to two of
// the colour in a line. Leaves the three pieces in the board's hint list.
bool LineHint(Board& board, const HintCells& cells, int r, int c, int color) {
    for (const LinePattern& p : kLinePatterns) {
        const HintCells::Cell& mover = cells.at(r, c, p.mover);
        const HintCells::Cell& first = cells.at(r, c, p.first);
        const HintCells::Cell& second = cells.at(r, c, p.second);
        if (mover.color == color && mover.movable && first.color == color && second.color == color) {
            board.hintItems = {mover.piece, first.piece, second.piece};
            return true;
        }
    }
    return false;
}

// The middle move at (r, c): a side piece steps in between two of the colour.
// The three pieces, the one that moves first; empty for none.
std::vector<Item*> MiddleHint(const HintCells& cells, int r, int c, int color) {
    // Asked for every cell and colour: the sides found are kept without a list.
    std::array<std::pair<const HintCells::Cell*, bool>, 4> found{};  // piece, horizontal
    size_t count = 0;
    const std::array<const HintCells::Cell*, 4> sides = {&cells.at(r, c - 1), &cells.at(r, c + 1),
                                                         &cells.at(r - 1, c), &cells.at(r + 1, c)};
    for (size_t s = 0; s < sides.size(); ++s)
        if (sides[s]->color == color) found[count++] = {sides[s], s < 2};
    if (count < 3) return {};
    const auto h = std::count_if(found.begin(), found.begin() + std::ptrdiff_t(count),
                                 [](const auto& f) { return f.second; });
    const auto v = std::ptrdiff_t(count) - h;
    auto three = [&] {
        return std::vector<Item*>{found[0].first->piece, found[1].first->piece, found[2].first->piece};
    };
    if (count == 3 && v == 2 && h == 1) return found[0].first->movable ? three() : std::vector<Item*>{};
    if (count == 3 && h == 2 && v == 1) return found[2].first->movable ? three() : std::vector<Item*>{};
    if (count != 4) return {};
    const HintCells::Cell& left = *found[0].first;
    const HintCells::Cell& right = *found[1].first;
    const HintCells::Cell& top = *found[2].first;
    const HintCells::Cell& bottom = *found[3].first;
    if (left.movable) return {left.piece, top.piece, bottom.piece};
    if (right.movable) return {right.piece, top.piece, bottom.piece};
    if (top.movable) return {left.piece, right.piece, top.piece};
    if (bottom.movable) return {left.piece, right.piece, bottom.piece};
    return {};
}

}  // namespace

bool Board::GetHintByColor() {
    const LevelLoader* level = Level();
    if (!level) return false;
    const int rows = std::max(0, level->row), columns = std::max(0, level->column);
    const HintCells cells(*this, rows, columns);
    // A copy: the level's own colour order is left alone.
    std::vector<int> colors = level->usingColors;
    for (int color : Shuffle(colors)) {
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                const HintCells::Cell& displaced = cells.at(r, c);
                if (!displaced.piece || !displaced.movable) continue;
                if (LineHint(*this, cells, r, c, color)) return true;
                hintItems.clear();
                const std::vector<Item*> hint = MiddleHint(cells, r, c, color);
                if (!hint.empty()) {
                    hintItems.assign(hint.begin(), hint.end());
                    return true;
                }
            }
        }
    }
    hintItems.clear();
    return false;
}

void Board::CheckHintNode(Node* node, int color, bool needMove) {
    Item* piece = PieceOn(node);
    if (!piece || piece->color != color || !piece->Matchable()) return;
    if (needMove && !piece->Movable()) return;
    hintItems.emplace_back(piece);
}

std::vector<int>& Board::Shuffle(std::vector<int>& list) {
    // Which hint shows is a visual choice: it must not move the game's draws.
    Random& random = runtime().visualRandom();
    int n = int(list.size());
    while (n > 1) {
        const int k = random.Range(0, n);
        --n;
        std::swap(list[size_t(k)], list[size_t(n)]);
    }
    return list;
}

// --- the no-move reshuffle ---

void Board::NoMoveRegenerate() {
    LevelLoader* level = Level();
    if (!level) return;
    for (const auto& ref : GetListItems()) {
        Item* piece = ref.get();
        if (!piece || !Recolouring::Recolourable(*piece)) continue;
        const int color = level->RandomColor();
        if (color > 0) piece->ChangeSpriteAndType(color);
    }
}

size_t Board::BreakReshuffleRuns() {
    std::vector<RunList> runs = GetMatches(FIND_DIRECTION::NONE, 3);
    for (int pass = 0; pass < kMaxReshuffleRunPasses && !runs.empty(); ++pass) {
        bool changed = false;
        for (const RunList& run : runs) {
            // Every other piece of the run breaks it in one pass; where those can not
            // change, any piece of it that can.
            bool broken = false;
            for (size_t k = 1; k < run.size(); k += 2) {
                Item* piece = run[k].get();
                if (!piece || !Recolouring::Recolourable(*piece)) continue;
                piece->GenerateColor(piece->color);
                broken = true;
            }
            for (size_t k = 0; !broken && k < run.size(); ++k) {
                Item* piece = run[k].get();
                if (!piece || !Recolouring::Recolourable(*piece)) continue;
                piece->GenerateColor(piece->color);
                broken = true;
            }
            changed = changed || broken;
        }
        if (!changed) break;
        runs = GetMatches(FIND_DIRECTION::NONE, 3);
    }
    return runs.size();
}

namespace {

// The three cells of a colour move of colour k at (r, c) that recolouring can
// make, the moving one first; none when there is none.
std::optional<std::array<Node*, 3>> RecolourableMoveAt(const Board& board, const Recolouring& recolouring,
                                                       int r, int c, int k) {
    Item* displaced = PieceOn(board.GetNode(r, c));
    if (!displaced || !displaced->Movable()) return std::nullopt;
    auto can = [&](Node* n, bool needMove) { return recolouring.CanBe(n, k, needMove); };
    for (const LinePattern& p : kLinePatterns) {
        Node* mover = At(board, r, c, p.mover);
        Node* first = At(board, r, c, p.first);
        Node* second = At(board, r, c, p.second);
        if (can(mover, true) && can(first, false) && can(second, false))
            return std::array<Node*, 3>{mover, first, second};
    }
    const auto [left, right, top, bottom] = Sides(board, r, c);
    const bool column = can(top, false) && can(bottom, false);
    const bool row = can(left, false) && can(right, false);
    for (Node* mover : {left, right})
        if (column && can(mover, true)) return std::array<Node*, 3>{mover, top, bottom};
    for (Node* mover : {top, bottom})
        if (row && can(mover, true)) return std::array<Node*, 3>{left, right, mover};
    return std::nullopt;
}

}  // namespace

bool Board::RecolorToColorMove(bool paint) {
    const LevelLoader* level = Level();
    if (!level) return false;
    const Recolouring recolouring;
    for (int k : level->usingColors) {
        for (int c = 0; c < level->column; ++c) {
            for (int r = 0; r < level->row; ++r) {
                const auto cells = RecolourableMoveAt(*this, recolouring, r, c, k);
                if (!cells) continue;
                if (paint)
                    for (Node* cell : *cells) {
                        Item* piece = PieceOn(cell);
                        if (piece && piece->color != k && Recolouring::Recolourable(*piece))
                            piece->ChangeSpriteAndType(k);
                    }
                return true;
            }
        }
    }
    return false;
}

// --- the tutorial's swap gate ---

bool Board::TaughtSwapNodes(int level, int step, int* from, int* to) {
    for (const TaughtSwap& taught : kTaughtSwaps)
        if (taught.level == level && taught.step == step) {
            *from = taught.order;
            *to = taught.otherOrder;
            return true;
        }
    return false;
}

bool Board::TaughtSwapAhead(int level, int step) {
    return std::any_of(kTaughtSwaps.begin(), kTaughtSwaps.end(),
                       [&](const TaughtSwap& taught) { return taught.level == level && taught.step > step; });
}

size_t Board::BreakTutorialRefillRuns(const std::vector<std::pair<const Item*, const Node*>>& before) {
    const LevelLoader* level = Level();
    const int step = view().HelpStep();
    for (const Ref<Node>& node : nodes)
        if (Item* piece = node.get() ? node->item.get() : nullptr) {
            const bool made = std::none_of(before.begin(), before.end(),
                                           [&](const auto& entry) { return entry.first == piece; });
            if (made) lessonRefill_.emplace_back(piece);
        }
    // 2 for a sweet a refill of the lesson made, 1 for one this drop moved, 0 for
    // one that stayed or stands where a later taught swap starts or ends.
    auto fresh = [&](const Item& piece) {
        const Node* at = piece.node.get();
        if (!at || !level) return 0;
        for (const TaughtSwap& taught : kTaughtSwaps)
            if (taught.level == level->level && taught.step > step &&
                (at->OrderOnBoard() == taught.order || at->OrderOnBoard() == taught.otherOrder))
                return 0;
        for (const Ref<Item>& made : lessonRefill_)
            if (made.get() == &piece) return 2;
        for (const auto& [item, node] : before)
            if (item == &piece) return node == at ? 0 : 1;
        return 2;
    };
    std::vector<RunList> runs = GetMatches(FIND_DIRECTION::NONE, 3);
    for (int pass = 0; pass < kMaxReshuffleRunPasses && !runs.empty(); ++pass) {
        bool changed = false;
        for (const RunList& run : runs) {
            Item* pick = nullptr;
            int best = 0;
            for (const auto& ref : run) {
                Item* piece = ref.get();
                if (!piece || !Recolouring::Recolourable(*piece)) continue;
                if (const int f = fresh(*piece); f > best) {
                    best = f;
                    pick = piece;
                }
            }
            if (!pick) continue;
            pick->GenerateColor(pick->color);
            changed = true;
        }
        if (!changed) break;
        runs = GetMatches(FIND_DIRECTION::NONE, 3);
    }
    return runs.size();
}

bool Item::CheckHelpSwapable(SWAP_DIRECTION direction) const {
    const LevelLoader* level = Level();
    const Node* n = node.get();
    if (!level || !n) return true;
    const Board* b = board.get();
    if (!b || !b->view().HelpRunning()) return true;
    const int step = b->view().HelpStep();
    const int order = n->OrderOnBoard();
    for (const TaughtSwap& taught : kTaughtSwaps) {
        if (taught.level != level->level || taught.step != step) continue;
        return (order == taught.order && direction == taught.direction) ||
               (order == taught.otherOrder && direction == taught.otherDirection);
    }
    return true;
}

}  // namespace st
