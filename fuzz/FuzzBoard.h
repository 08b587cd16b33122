#pragma once
// One board world for the fuzz targets that play: a runtime with the game's
// prefabs, a level loader, the configuration and the headless host, made once
// per process. Each input gets a fresh board on it; nothing of the screen is
// built, as in the board tests without one.
#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/core/LevelLoader.h"
#include "platform/headless/HeadlessHost.h"

namespace st::fuzz {

class FuzzBoard {
  public:
    static FuzzBoard& Get();

    Runtime& runtime() { return *runtime_; }
    LevelLoader& loader() { return *loader_; }
    // The board of the current input, or none.
    Board* board() { return board_; }

    // Loads `text` as the level file; false (with the loader's line) when it is refused.
    bool Load(const std::string& text);
    // Starts the loaded level as the play scene does and runs until the board is
    // the player's (or the time bound passes); false when it never is.
    bool Start(uint64_t seed);
    // Drags the piece at (i, j) one cell towards (di, dj) and runs until the board
    // has settled again; false when it does not within the bound.
    bool Swipe(int i, int j, int di, int dj);
    // Removes the board and whatever it made.
    void Clear();

  private:
    FuzzBoard();
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<HeadlessHost> host_;
    LevelLoader* loader_ = nullptr;
    Board* board_ = nullptr;
    GameObject* boardObject_ = nullptr;
};

}  // namespace st::fuzz
