#pragma once
// The board as the run search reads it: one byte a cell in node order, the run
// code of the cell's piece. Reading the pieces once and scanning bytes keeps the
// search off the scene objects; the board's run lists, the swap check and the
// valid-move search all come from these scans.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/core/Types.h"

namespace st {

class Board;
class Item;

// Cells of one code in a straight line: `length` cells from node order `first`,
// rightwards along a row or downwards along a column.
struct StraightRun {
    int first = 0;
    int length = 0;
    bool column = false;
    bool operator==(const StraightRun&) const = default;
};

class RunGrid {
  public:
    // The code of a cell whose piece can join no run.
    static constexpr uint8_t kNone = 0;
    // Most cells in a row or a column (a line's cells are bits of one word).
    static constexpr int kMaxLine = 64;
    // A piece joins a run when it can match, is not being destroyed and still
    // stands on its node; pieces of one code make a run (its colour + 1, so that
    // a colour 0 piece that can match is told from an empty cell).
    static uint8_t CodeOf(const Item* piece);

    // Reads every node's piece of `board` (its level's rows and columns, at most
    // kMaxLine each: level files are smaller).
    void Read(const Board& board);
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // The code of the cell in row i, column j.
    uint8_t code(int i, int j) const { return cells_[At(i, j)]; }

    // The longest line of cells of (i, j)'s code through it, along its row or
    // its column; length 0 for a cell that can join no run.
    StraightRun Through(int i, int j, bool column) const;
    // A run of at least `matches` passes through (i, j) along either axis.
    bool InRun(int i, int j, int matches) const;
    // Whether trading the pieces of (i, j) and its neighbour (i + di, j + dj) puts
    // either in a run of at least `matches`; the grid is as it was afterwards.
    bool SwapMakesRun(int i, int j, int di, int dj, int matches);
    // Appends every run of at least `matches` (1 or more) along the axes that
    // `direction` allows (ROW, COLUMN, or both for NONE): the row runs, then the
    // column runs, each by their first cell in reading order.
    void FindRuns(FIND_DIRECTION direction, int matches, std::vector<StraightRun>& out) const;
    // Whether FindRuns would append any.
    bool AnyRun(FIND_DIRECTION direction, int matches) const;

  private:
    size_t At(int i, int j) const { return size_t(i + 1) * size_t(stride_) + size_t(j); }
    // Tells `found` of every run as FindRuns lists them, until it returns false;
    // false when it did.
    template <class Found>
    bool Scan(FIND_DIRECTION direction, int matches, Found&& found) const;
    int rows_ = 0, columns_ = 0, stride_ = 16;
    // An empty row, the board's rows (`stride_` cells each: its columns, then
    // empty ones), an empty row.
    std::vector<uint8_t> cells_;
};

}  // namespace st
