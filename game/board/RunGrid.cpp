#include "game/board/RunGrid.h"

#include <algorithm>
#include <array>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelFile.h"
#include "game/core/LevelLoader.h"

namespace st {

static_assert(LevelFile::kMaxSide <= RunGrid::kMaxLine, "a board line must fit the search's bit masks");

namespace {

// One row of the grid as bits (bit j for column j): which cells can join a run,
// which have the code of the cell to their right, and which that of the cell below.
struct RowBits {
    uint64_t joins, sameRight, sameDown;
};

// `line` is a row of the grid and `below` the next one (the bytes past `columns`
// empty).
RowBits ReadRow(const uint8_t* line, const uint8_t* below, int columns) {
    RowBits bits{0, 0, 0};
#if defined(__SSE2__)
    // Sixteen cells at a time; the load one cell on reads the first cell of the
    // next block (or of the next row, past the empty cells).
    const __m128i none = _mm_setzero_si128();
    for (int at = 0; at < columns; at += 16) {
        const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at));
        const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at + 1));
        const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + at));
        const auto mask = [](__m128i bytes) { return uint64_t(uint32_t(_mm_movemask_epi8(bytes))); };
        bits.joins |= (~mask(_mm_cmpeq_epi8(cells, none)) & 0xffffu) << at;
        bits.sameRight |= mask(_mm_cmpeq_epi8(cells, right)) << at;
        bits.sameDown |= mask(_mm_cmpeq_epi8(cells, down)) << at;
    }
#else
    for (int j = 0; j < columns; ++j) {
        bits.joins |= uint64_t(line[j] != RunGrid::kNone) << j;
        bits.sameRight |= uint64_t(line[j] == line[j + 1]) << j;
        bits.sameDown |= uint64_t(line[j] == below[j]) << j;
    }
#endif
    const uint64_t inside = columns >= 64 ? ~uint64_t(0) : (uint64_t(1) << columns) - 1;
    bits.joins &= inside;
    // Two empty cells are alike but make no run.
    bits.sameRight &= bits.joins;
    bits.sameDown &= bits.joins;
    return bits;
}

// The runs of one line from its masks: bit n of `joins` is set when cell n can
// join a run, bit n of `same` when cells n and n + 1 have one code. A run starts
// at a cell that joins and is not the same as the one before, and goes on while
// the cells stay the same; `found(start, length)` hears of those of `matches` or
// more, in reading order, until it returns false.
template <class Found>
bool LineRuns(uint64_t same, uint64_t joins, int matches, Found&& found) {
    // Bit n of `long_`: cells n .. n + matches - 1 have one code.
    uint64_t long_ = joins;
    for (int k = 0; k < matches - 1 && long_; ++k) long_ &= same >> k;
    for (uint64_t starts = long_ & ~(same << 1); starts; starts &= starts - 1) {
        const int start = std::countr_zero(starts);
        const int length = 1 + std::countr_one(same >> start);
        if (!found(start, length)) return false;
    }
    return true;
}

// ItemTypes::Matchable of every type, looked up once: the read asks it of every cell.
class MatchableTypes {
  public:
    MatchableTypes() {
        for (int v = 0; v < kItemTypeCount; ++v) table_[size_t(v)] = ItemTypes::Matchable(ITEM_TYPE(v));
    }
    bool operator()(ITEM_TYPE type) const {
        const int v = int(type);
        return v >= 0 && v < kItemTypeCount ? table_[size_t(v)] : ItemTypes::Matchable(type);
    }

  private:
    std::array<bool, kItemTypeCount> table_{};
};

const MatchableTypes kMatchable;

}  // namespace

uint8_t RunGrid::CodeOf(const Item* piece) {
    if (!piece || piece->destroying || !kMatchable(piece->type) || !piece->node) return kNone;
    return uint8_t(piece->color + 1);
}

void RunGrid::Read(const Board& board) {
    const LevelLoader* level = LevelLoader::instance;
    rows_ = level ? std::clamp(level->row, 0, kMaxLine) : 0;
    columns_ = level ? std::clamp(level->column, 0, kMaxLine) : 0;
    if (rows_ == 0 || columns_ == 0) rows_ = columns_ = 0;
    // An empty row above and below the board and at least one empty cell after
    // every row: every cell has neighbours to compare with on all four sides, and
    // a walk along a line stops at the board's edge by itself. Rows take whole
    // blocks of sixteen, so that the search reads a row sixteen cells at a time.
    stride_ = (columns_ + 1 + 15) / 16 * 16;
    cells_.assign(size_t(rows_ + 2) * size_t(stride_), kNone);
    // Locals: stores into the byte grid could alias anything the loop reads.
    const size_t nodeColumns = level ? size_t(level->column) : 0;
    const Ref<Node>* nodes = board.nodes.data();
    const size_t nodeCount = board.nodes.size();
    uint8_t* cells = cells_.data();
    for (int i = 0; i < rows_; ++i) {
        const size_t first = size_t(i) * nodeColumns;
        uint8_t* line = cells + At(i, 0);
        const int built = int(std::min(size_t(columns_), first < nodeCount ? nodeCount - first : 0));
        for (int j = 0; j < built; ++j) {
            const Node* node = nodes[first + size_t(j)].get();
            line[j] = node ? CodeOf(node->item.get()) : kNone;
        }
    }
}

StraightRun RunGrid::Through(int i, int j, bool column) const {
    const size_t at = At(i, j);
    const uint8_t c = cells_[at];
    const int order = i * columns_ + j;
    if (c == kNone) return {order, 0, column};
    const size_t step = column ? size_t(stride_) : 1;
    // The empty cells around the board end both walks.
    int back = 0, ahead = 0;
    while (cells_[at - size_t(back + 1) * step] == c) ++back;
    while (cells_[at + size_t(ahead + 1) * step] == c) ++ahead;
    return {order - back * (column ? columns_ : 1), back + ahead + 1, column};
}

bool RunGrid::InRun(int i, int j, int matches) const {
    matches = std::max(1, matches);
    return Through(i, j, false).length >= matches || Through(i, j, true).length >= matches;
}

bool RunGrid::SwapMakesRun(int i, int j, int di, int dj, int matches) {
    const size_t a = At(i, j), b = At(i + di, j + dj);
    std::swap(cells_[a], cells_[b]);
    const bool made = InRun(i, j, matches) || InRun(i + di, j + dj, matches);
    std::swap(cells_[a], cells_[b]);
    return made;
}

template <class Found>
bool RunGrid::Scan(FIND_DIRECTION direction, int matches, Found&& found) const {
    matches = std::max(1, matches);
    std::array<RowBits, kMaxLine> rows;  // only the first rows_ are read
    for (int i = 0; i < rows_; ++i) {
        const uint8_t* line = cells_.data() + At(i, 0);
        rows[size_t(i)] = ReadRow(line, line + stride_, columns_);
    }
    if (direction != FIND_DIRECTION::COLUMN) {
        for (int i = 0; i < rows_; ++i) {
            const RowBits& row = rows[size_t(i)];
            const int first = i * columns_;
            if (!LineRuns(row.sameRight, row.joins, matches, [&](int start, int length) {
                    return found(StraightRun{first + start, length, false});
                }))
                return false;
        }
    }
    if (direction == FIND_DIRECTION::ROW) return true;
    // Every column at once: bit j of a row's masks is column j.
    auto sameDown = [&](int i) { return i >= 0 && i < rows_ ? rows[size_t(i)].sameDown : 0; };
    for (int i = 0; i < rows_; ++i) {
        uint64_t long_ = rows[size_t(i)].joins;
        for (int k = 0; k < matches - 1 && long_; ++k) long_ &= sameDown(i + k);
        for (uint64_t tops = long_ & ~sameDown(i - 1); tops; tops &= tops - 1) {
            const int j = std::countr_zero(tops);
            int length = 1;
            while ((sameDown(i + length - 1) >> j) & 1) ++length;
            if (!found(StraightRun{i * columns_ + j, length, true})) return false;
        }
    }
    return true;
}

void RunGrid::FindRuns(FIND_DIRECTION direction, int matches, std::vector<StraightRun>& out) const {
    Scan(direction, matches, [&](const StraightRun& run) {
        out.push_back(run);
        return true;
    });
}

bool RunGrid::AnyRun(FIND_DIRECTION direction, int matches) const {
    return !Scan(direction, matches, [](const StraightRun&) { return false; });
}

}  // namespace st
