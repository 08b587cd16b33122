#pragma once
// A runtime with the game's resources, a level loader and a board, for the board
// tests. Levels come from tests/board/fixtures/Levels/ or from a small text
// picture of the board (see Picture below).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/LevelLoader.h"

namespace st::test {

// One character per cell, rows from the top:
//   '.' no cell          '_' pass-through cell     '0' empty light cell
//   '1'..'6' cookie of that colour, placed by the level
//   '*' random cookie    'g' blue gingerbread      'M' marshmallow
//   'R' rainbow          'C' one-layer chocolate   'k' blue rock candy
//   'N' collectible 9    'A' collectible 10        'B' collectible 11
struct Picture {
    std::vector<std::string> rows;
    // Enabled colours, as the level file's six flags.
    std::string cookies = "1,1,1,1,1,1";
};

// The level file text of a picture.
std::string LevelText(const Picture& picture);

using Cell = std::pair<int, int>;

class BoardWorld {
public:
    explicit BoardWorld(uint64_t seed = 1);
    ~BoardWorld();

    Runtime& runtime() { return *runtime_; }
    LevelLoader& loader() { return *loader_; }
    Board& board() { return *board_; }

    // Loads fixtures/Levels/<level>.json; false when it does not load.
    bool LoadFixture(int level);
    bool LoadPicture(const Picture& picture);
    // Makes the board object and builds the grid and layers. The scene start never
    // runs, so frames can be stepped (to flush destroyed objects) safely.
    Board& Build();
    // Loads and builds in one go.
    Board& Build(const Picture& picture);

    Node* node(int i, int j) { return board_->GetNode(i, j); }
    Item* item(int i, int j) {
        Node* n = node(i, j);
        return n ? n->item.get() : nullptr;
    }
    // Turns the piece at (i, j) into the plain cookie of `color` (no picture change).
    void Paint(int i, int j, int color);

    // The cell of each piece of a run, in run order.
    static std::vector<Cell> Cells(const RunList& run);

private:
    std::unique_ptr<Runtime> runtime_;
    LevelLoader* loader_ = nullptr;
    Board* board_ = nullptr;
};

}  // namespace st::test
