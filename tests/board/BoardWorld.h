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
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHost.h"

namespace st::test {

// One character per cell, rows from the top:
//   '.' no cell          '_' pass-through cell     '0' empty light cell
//   '1'..'6' cookie of that colour, placed by the level
//   '*' random cookie    'g' blue gingerbread      'M' marshmallow
//   'R' rainbow          'C' one-layer chocolate   'k' blue rock candy
//   'N' collectible 9    'A' collectible 10        'B' collectible 11
//   'c' blue column breaker   'r' blue row breaker
//   'b' blue bomb breaker     'x' blue X breaker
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
    // Scripted touches and frames on this world's runtime (its camera frames the board).
    HeadlessHost& host() { return *host_; }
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
    // The real scene start: the board builds itself, removes accidental runs and
    // hands the board to the player. With a picture, its level; otherwise the loaded one.
    // The idle hint the scene start asks for is skipped: tests start hints with Hint().
    Board& Play(const Picture& picture);
    Board& Play();
    // Whether Play puts up the play scene's interface (top bar, target panel,
    // popups); without it the board tells no screen anything and plays the same.
    bool screen = true;

    // Swipes the piece at (i, j) one cell towards (di, dj) with the headless touch.
    void Swipe(int i, int j, int di, int dj);
    // Runs frames until the board has settled (at most `seconds` of simulated time).
    bool RunUntilSettled(double seconds = 60);
    // The board's invariant faults, joined into one text (empty when none).
    std::string Faults();
    // Colour digits of the board, one string per row ('.' for no piece, '#' for a
    // piece without colour, 'R' for a rainbow piece).
    std::vector<std::string> Colors();
    // How many times a clip ("Sounds/swap") has been played.
    int Sounds(const std::string& clip) const;
    // The popups opened so far, in the order they opened ("WinPopup(Clone)").
    const std::vector<std::string>& PopupsSeen() const { return popupsSeen_; }
    // Runs `seconds` of frames and returns the popups that opened meanwhile.
    std::vector<std::string> RunRecordingPopups(double seconds);

    Node* node(int i, int j) { return board_->GetNode(i, j); }
    Item* item(int i, int j) {
        Node* n = node(i, j);
        return n ? n->item.get() : nullptr;
    }
    // Turns the piece at (i, j) into the plain cookie of `color` (no picture change).
    void Paint(int i, int j, int color);
    // Puts a one-layer cage over the cell (i, j), as the level's cage layer would.
    void AddCage(int i, int j);

    // The cell of each piece of a run, in run order.
    static std::vector<Cell> Cells(const RunList& run);

  private:
    void AddCamera();
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<HeadlessHost> host_;
    HeadlessAudio* audio_ = nullptr;
    std::vector<std::string> popupsSeen_;
    std::vector<Ref<GameObject>> popupsKnown_;
    LevelLoader* loader_ = nullptr;
    Board* board_ = nullptr;

  public:
    // --- hints and spawned specials ---
    // Runs frames for `seconds` of simulated time.
    void RunFor(double seconds);
    // Gives target slot 1..4 a type and colour on the level and `left` on the board (after Build or Play).
    void SetTarget(int slot, TARGET_TYPE type, int left, int color = 0);
    // Makes the piece at (i, j) a piece of `type` with its colour (no picture change).
    void SetType(int i, int j, ITEM_TYPE type);
};

}  // namespace st::test
