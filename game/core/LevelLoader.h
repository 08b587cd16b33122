#pragma once
// The level being played: read from the level file "Levels/<level>" and kept
// for the rest of the game; also the weighted draws of new cookies and
// gingerbread that the board makes whenever it creates a piece.
//
// One loader for the whole run: the first one becomes `instance` and survives
// scene loads; a later one (its scene entered again) destroys its own object.
//
// A bad level file loses nothing: the whole file is read and checked first (see
// LevelFile.h for what counts as a fault), and on any fault the previous level's
// data stays as it was, one error line names the file, the place and the
// reason, and LoadLevel returns false. A missing file writes "Can not load
// level data" and keeps the previous data too. (Stopping half-way through a bad
// file would leave a level that is partly new and partly cleared.)
#include <string>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/core/LevelFile.h"

namespace st {

class Random;

class LevelLoader : public MonoBehaviour, public LevelData {
  public:
    static inline InstanceSlot<LevelLoader> instance;

    static constexpr int kTestLevel = 999;

    int level = 0;
    // The level whose data the fields hold: `level` once it has loaded, 0 before
    // any level has. A play scene whose level did not load has nothing to play.
    int loadedLevel = 0;
    // Tile id (decimal text) -> picture name. Never emptied: the first level
    // loaded in the run names every id it defines.
    TileNameMap names;

    ~LevelLoader() override;
    void Awake() override;
    void OnDestroy() override;
    bool IsDuplicate() const { return duplicate_; }

    // Loads "Levels/<level>" (with `debug`, level 999 first). True when the level's
    // data was replaced.
    bool LoadLevel(bool debug);
    // Loads a level from text, as if read from `fileName` (for tools and tests).
    bool LoadLevelText(const std::string& text, const std::string& fileName);
    void Clear();

    TILE_TYPE DataToTileType(int key) const { return LevelFile::DataToTileType(key, names); }
    WAFFLE_TYPE DataToWaffleType(int key) const { return LevelFile::DataToWaffleType(key, names); }
    ITEM_TYPE DataToItemType(int key) const { return LevelFile::DataToItemType(key, names); }
    CAGE_TYPE DataToCageType(int key) const { return LevelFile::DataToCageType(key, names); }
    static TARGET_TYPE DataToTargetType(int data) { return LevelFile::DataToTargetType(data); }

    // A plain cookie of an enabled colour, each drawn with probability weight / sum
    // of weights, from the run's generator. NONE (with an error line) when no
    // colour has a positive weight.
    ITEM_TYPE RandomCookie();
    // The colour (1..6) of RandomCookie(); 0 when nothing could be drawn.
    int RandomColor();
    // A gingerbread of an enabled gingerbread colour by its weights; NONE (with an
    // error line) when none has a positive weight.
    ITEM_TYPE RandomGingerbread();

    // The same draws from a given generator.
    static ITEM_TYPE WeightedDraw(const std::vector<ITEM_TYPE>& types, const std::vector<int>& weights,
                                  Random& random);

  private:
    bool duplicate_ = false;
};

}  // namespace st
