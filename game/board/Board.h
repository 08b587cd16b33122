#pragma once
// The play scene's board: the grid of nodes built from the loaded level, its
// geometry, its layers, match detection, and the state every other board
// sequence reads and writes.
//
// Geometry (scene units): one cell is 0.96; node (0, 0) is at
// (-(column - 1) * 0.48, (row - 1) * 0.48), so the grid is centred on the
// board's origin, rows going down and columns going right. Node objects sit at
// the board's origin and their children at NodeLocalPosition, so with the board
// at the scene origin a piece's scene position is NodeLocalPosition of its node.
//
// Each section below names the file that implements it (game/board/). The rule
// arithmetic without pieces (target slots, stars) is in BoardRules.h; what the
// board tells the screen goes through BoardView.h; snapshots, invariants and
// the valid-move search are BoardSnapshot.h, BoardInvariants.h and BoardMoves.h.
#include <memory>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/board/BoardRules.h"
#include "game/board/BoardView.h"
#include "game/board/RunGrid.h"
#include "game/core/Types.h"

namespace st {

class Cage;
class Item;
class Node;
class Waffle;

// What the board tells the booster bar: a use has been made (the bar lowers the
// stock and deselects), or the selection must go. The bar sets itself here.
class BoosterBarLink {
  public:
    virtual ~BoosterBarLink() = default;
    virtual void BoosterComplete() = 0;
    virtual void CancelBooster(BOOSTER_TYPE check) = 0;
};

// A straight run of one colour, in the order the run walk found it.
using RunList = std::vector<Ref<Item>>;

class Board final : public MonoBehaviour {
  public:
    // The board of the running play scene (per thread: bots run a runtime each).
    static inline InstanceSlot<Board> Instance;

    // Effects and collaborators assigned when the scene is put together.
    Ref<GameObject> hammerhit;
    Ref<GameObject> RowFireWork;
    // The in-game booster bar as the board sees it; the bar sets itself here
    // while it exists.
    BoosterBarLink* boosterScript = nullptr;
    Ref<GameObject> rbooster;
    bool Grenades_lamp_index = false;
    Vec3 tempRainbowPosition;
    std::vector<Ref<GameObject>> rboosterVessel;

    // Indexed by node order.
    std::vector<Ref<Node>> nodes;

    GAME_STATE state = GAME_STATE::PREPARING_LEVEL;
    bool lockSwap = false;
    int moveLeft = 0;
    // Match passes since the last swap (a count, not a time).
    int dropTime = 0;
    int score = 0;
    int star = 0;
    int target1Left = 0;
    int target2Left = 0;
    int target3Left = 0;
    int target4Left = 0;
    // The four amounts above by slot index (0..3); every loop over the slots
    // goes through these.
    int& TargetLeft(int slot);
    int TargetLeft(int slot) const { return TargetsLeft()[size_t(slot)]; }
    TargetAmounts TargetsLeft() const { return {target1Left, target2Left, target3Left, target4Left}; }

    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    std::vector<Ref<Item>> boosterItems;
    Ref<Item> ovenTouchItem;

    // Settle counters.
    int destroyingItems = 0;
    int droppingItems = 0;
    int flyingItems = 0;
    int matching = 0;

    bool movingGingerbread = false;
    bool generatingGingerbread = false;
    bool skipGenerateGingerbread = false;
    bool showingInspiringPopup = false;
    // From the start of the pre-win auto play to the win popup: a tap plays the
    // rest out at once (the same frames, not shown) and the win popup comes up.
    bool finalePlaying = false;
    int skipGingerbreadCount = 0;

    std::vector<Ref<Item>> changingList;
    std::vector<Ref<Item>> sameColorList;

    Ref<Item> touchedItem;
    Ref<Item> swappedItem;
    // The piece under the finger while it is down, and the piece a tap picked: a
    // tap on one of its neighbours swaps the two, as a drag would.
    Ref<Item> pressedItem;
    Ref<Item> selectedItem;
    Vec3 pressedAt;

    // What the screen shows of the board: the play scene sets its view; a board
    // without one plays the same with nothing shown.
    void SetView(std::unique_ptr<BoardView> view) { view_ = std::move(view); }
    BoardView& view() const { return view_ ? *view_ : noView_; }

    int checkHintCall = 0;
    int showHintCall = 0;
    // The last frame in which the board was not the player's (a turn, a popup, a
    // reshuffle): the idle hint counts its delay from there.
    Ticks busyUntil = 0;
    std::vector<Ref<Item>> hintItems;

    // Cached position of node (0, 0); exactly zero means not computed yet.
    Vec3 firstNodePosition;
    bool mapBtnClicked = false;
    // The level's stored best score, read when the result is saved.
    static inline thread_local int currentLevelScore = 0;
    bool inMatches = false;
    int previousScore = 0;

    // --- lifecycle (Board.cpp) ---
    // Becomes Instance; with no level chosen (level 0) loads the test level.
    void Awake() override;
    // Builds the board and prepares the level.
    void Start() override;
    void OnDestroy() override;

    // --- geometry (Board.cpp) ---
    static constexpr float NodeSize() { return 0.96f; }
    int NodeOrder(int i, int j) const;
    Vec3 NodeLocalPosition(int i, int j);
    Vec3 CalculateFirstNodePosition();
    // None outside the grid. Asked many times a pass, so it reads the grid's size
    // the board was built with rather than the level's.
    Node* GetNode(int row, int column) const {
        if (unsigned(row) >= unsigned(gridRows_) || unsigned(column) >= unsigned(gridColumns_))
            return nullptr;
        const size_t order = size_t(row) * size_t(gridColumns_) + size_t(column);
        return order < nodes.size() ? nodes[order].get() : nullptr;
    }
    // The scene position of the first piece walking down column j from row i;
    // zero when the walk leaves the board without one.
    Vec3 ColumnFirstItemPosition(int i, int j) const;
    // One entry per node in node order: its piece, or none.
    std::vector<Ref<Item>> GetListItems() const;

    // --- building (Board.cpp) ---
    void GenerateBoard();
    void GenerateTileLayer();
    void GenerateTileBorder();
    void GenerateWaffleLayer();
    void GenerateItemLayer();
    void GenerateCageLayer();
    void GenerateCollectibleBoxByColumn();
    void GenerateCollectibleBoxByNode();
    // One waffle (cage) layer piece on `node`, as the layer steps place it; none for
    // NONE or when its resource cannot be created. The node's old one is left alone.
    Waffle* PlaceWaffle(Node& node, WAFFLE_TYPE type);
    Cage* PlaceCage(Node& node, CAGE_TYPE type);

    // --- runs and the specials they make (Board.cpp) ---
    // Every run list of the board in row-major scan order; a run of n pieces
    // appears n times, once from each of its pieces, walked from that piece: the
    // piece, the ones before it nearest first, then the ones after it. With NONE a
    // piece in a row run gives its row run, else its column run. Built from
    // FindRuns.
    std::vector<RunList> GetMatches(FIND_DIRECTION direction, int matches);
    // Every straight run of at least `matches` pieces along the axes `direction`
    // allows (NONE: rows and columns, so a crossing piece is in two), into `runs`
    // (emptied first), as RunGrid::FindRuns orders them. Allocates nothing once
    // `runs` has room.
    void FindRuns(FIND_DIRECTION direction, int matches, std::vector<StraightRun>& runs);
    // Whether GetMatches(NONE, matches) would find any, without listing them.
    bool HasRun(int matches);
    // Recolours generated cookies until no run of 3 stands. Runs that recolouring
    // cannot break (every piece placed by the level) are kept and reported in one
    // error line; the work is bounded.
    void GenerateNoMatches();

    // The cascade rules that decide which piece of a run becomes a special.
    // `run` is one entry of the pass's GetMatches(NONE, 3) and `runCount` the number
    // of entries in it; the destroy pass calls this before destroying the run.
    void SetSpecialFromRun(const RunList& run, size_t runCount);
    // Crossing row and column runs: X breaker for plus and T shapes, bomb breaker for L.
    void SetBombBreakerOrXBreakerCombine(const std::vector<RunList>& lists);
    // A run of 4: column breaker on the left end of a row run, row breaker on the
    // top of a column run.
    void SetColRowBreakerCombine(const RunList& combine);
    // A run of 5 or more: rainbow on the third piece of a row run, the top of a column run.
    void SetRainbowCombine(const RunList& combine);

    // --- turn and cycle (BoardCycle.cpp) ---
    // Touch press and release and the settle rule. (The play scene's back key is
    // the interface's: it closes popups.)
    void Update() override;
    // Without a touch only the settle rule acts, and only once it holds.
    bool NextFrameMatters() const override;
    // Starts a destroy cycle (queued behind the running one when `inMatches` is set).
    void FindMatches();
    Coroutine DelayFindMatches();
    Coroutine DestroyMatches();
    // No sequence, animation or counter is running: the turn has ended.
    bool Settled() const {
        return !lockSwap && destroyingItems == 0 && droppingItems == 0 && flyingItems == 0 && matching == 0;
    }

    // --- areas (BoardDestroy.cpp; entries may be none where a node has no piece) ---
    std::vector<Ref<Item>> ItemAround(const Node* node) const;
    std::vector<Ref<Item>> XCrossItems(const Node* node) const;
    std::vector<Ref<Item>> ColumnItems(int column) const;
    std::vector<Ref<Item>> RowItems(int row) const;

    // --- damage next to a destroyed piece (BoardDestroy.cpp) ---
    void DestroyNeighborItems(Item* item);
    void DestroyMarshmallow(Item* item);
    void DestroyChocolate(Item* item);
    void DestroyRockCandy(Item* item);

    // --- drop and refill (BoardDrop.cpp) ---
    void Drop();
    void SetDropTargets();
    void GenerateNewItems(bool IsDrop, Vec3 pos);
    void Move();
    void DropItems();

    // --- rainbow sequences (BoardRainbow.cpp) ---
    void DestroySameColorList();
    Coroutine StartDestroySameColorList();
    void DestroyChangingList();
    Coroutine StartDestroyChangingList();
    void DoubleRainbowDestroy();
    Coroutine DestroyWholeBoard();
    // Index of the first inactive child of `rbooster` (0 when all are active).
    int CheckAnyChildAvailable() const;

    // --- level bookkeeping: targets, score, the level's start and end (BoardTargets.cpp) ---
    void CollectItem(Item* item);
    void CollectWaffle(Waffle* waffle);
    void CollectCage(Cage* cage);
    // One collectible at a collect position leaves; true when one did.
    bool CollectCollectible();
    // The flight of a counted piece's copy to the icon of slot `order` (1..4).
    Coroutine CollectItemAnim(Ref<GameObject> item, int order);
    bool IsLevelCompleted() const;
    void TargetPopup();
    Coroutine StartTargetPopup();
    Coroutine Plus5MovesPopup();
    void ShowInspiringPopup();
    Coroutine InspiringPopup(int encouraging);
    Coroutine PreWinAutoPlay();
    // Most specials the pre-win auto play fires once the moves are spent.
    static constexpr int kMaxFinaleSpecials = 40;
    // The finale's pace: specials fired together, the star's flight to each move's
    // piece (they overlap), and how long the completed banner stays.
    static constexpr int kFinaleSpecialsAtOnce = 5;
    static constexpr double kFinaleStarFlight = 0.2;
    static constexpr double kFinaleStarGap = 0.07;  // between one move's star and the next
    int finaleStars = 0;                            // stars in the air
    Coroutine FinaleStar(Ref<Item> piece);
    static constexpr double kCompletedBanner = 1.4;
    // Game time a skipped finale may take at most before the frame shows again.
    static constexpr double kFinaleSkipLimit = 600;
    void SkipFinaleOnTap();
    void EndFinale();
    std::vector<Ref<Item>> GetRandomItems(int number);
    std::vector<Ref<Item>> GetAllSpecialItems() const;
    void SaveLevelInfo();
    Coroutine FailedLevel();
    void OpenFailPopup();
    void CallLosePopup();
    Coroutine FireworkParticles(Ref<GameObject> parentObj);
    // The moves have run out: the completed popup and the win step, or the lose
    // animation and the lose popup.
    Coroutine LevelEnd();
    // Saves the result and opens the win popup.
    Coroutine WinStep();
    // The level-completed banner, then the win step.
    Coroutine CompletedThenWin();

    // --- boosters (BoardBoosters.cpp) ---
    // The begin boosters chosen on the map, once, when the board is built. A flag
    // with no stock left applies nothing.
    void BeginBooster();
    // The level-end interstitial decision, twin of Configure's (game/services/LevelEndAds.cpp).
    void ShowAdAt_Win();
    void ShowAdAt_Fail();
    // The selected in-game booster on the tapped piece (the board's touch step).
    void BoosterTap(Item* piece);
    Coroutine GiveItemToDestroyBoosterItems(Ref<Item> item);
    void DestroyBoosterItems(Item* boosterItem);
    void DestroySingleBooster(Item* boosterItem);
    Coroutine DestroyRowBooster(Ref<Item> boosterItem);
    Coroutine DestroyColumnBooster(Ref<Item> boosterItem);
    Coroutine DestroyLineBooster(Ref<Item> boosterItem, bool column);
    Coroutine DestroyRainbowBooster(Ref<Item> boosterItem);
    Coroutine DestroyOvenBooster(Ref<Item> boosterItem);
    // One use of the selected booster is spent: through the bar when there is
    // one, else here (deselect, stock - 1 unless already 0).
    void BoosterComplete();
    // Deselects `check` (the oven's pick is dropped too); what the bar's CancelBooster does on the board.
    void CancelBoosterOnBoard(BOOSTER_TYPE check);

    // --- hints and the no-move reshuffle (BoardHints.cpp) ---
    void Hint();
    Coroutine CheckHint();
    Coroutine ShowHint();
    void HideHint();
    void OnCompleteShowHint(Item* item);
    bool GetHintByRainbowItem();
    bool GetHintByBreaker();
    bool GetHintByColor();
    void CheckHintNode(Node* node, int color, bool needMove);
    std::vector<int>& Shuffle(std::vector<int>& list);
    void NoMoveRegenerate();
    // The swap the tutorial teaches on `level` while `step` steps have been shown:
    // the two nodes' orders. False where every swap is allowed.
    static bool TaughtSwapNodes(int level, int step, int* from, int* to);
    // The tutorial of `level` teaches a swap after the one of `step`.
    static bool TaughtSwapAhead(int level, int step);
    // While a taught swap is still to come, the refill makes no runs: a cascade
    // could carry off the pieces the next step points at, and only Skip would end
    // the lesson. Recolours the sweets of this drop (`before`: each piece's node
    // before it) that stand in a run, new ones first, moved ones where a run has no
    // new one. Returns the runs left.
    size_t BreakTutorialRefillRuns(const std::vector<std::pair<const Item*, const Node*>>& before);
    // After a reshuffle: recolours the reshuffled cookies of the runs it made, a few
    // passes at most, so the player is not handed runs that clear by themselves.
    // Returns the runs left (the destroy cycle clears those).
    size_t BreakReshuffleRuns();
    static constexpr int kMaxReshuffleRunPasses = 8;
    // Random recolourings tried before the no-move reshuffle paints a move in.
    static constexpr int kMaxNoMoveRegenerate = 30;

    // --- spawned specials: gingerbread, collectibles, marshmallows (BoardSpecials.cpp) ---
    bool IsGingerbreadTarget() const;
    std::vector<Ref<Item>> GingerbreadOnBoard() const;
    bool MoveGingerbread();
    bool GenerateGingerbread();
    Item* GetUpperItem(Node* node) const;
    // The collectibles still missing from the board; empty for none.
    std::vector<ITEM_TYPE> CheckGenerateCollectible() const;
    int CollectibleOnBoard(int color) const;
    static ITEM_TYPE ColorToCollectible(int color);
    bool CheckGenerateMarshmallow() const;
    int MarshmallowOnBoard() const;

    // How many times the last GenerateNoMatches recoloured the board.
    int noMatchesPasses() const { return noMatchesPasses_; }
    // Most recolouring passes GenerateNoMatches makes before giving up.
    static constexpr int kMaxNoMatchesPasses = 100;
    // Most match passes of one turn, counted over every cycle the turn runs side
    // by side: far past any real cascade, and a board that gets there (a level
    // whose colours keep lining up) never settles.
    static constexpr int kMaxCascadeWaves = 200;
    // A turn called off before its end (a bot trying moves) leaves its passes
    // counted; the next turn then starts from none, as on a board built anew.
    void ForgetTurnPasses() { turnWaves_ = 0; }

  private:
    int gridRows_ = 0, gridColumns_ = 0;  // the level's, when GenerateBoard built the nodes
    std::unique_ptr<BoardView> view_;
    // The run search's working memory, kept so that a search allocates nothing.
    RunGrid runGrid_;
    std::vector<StraightRun> runs_;
    std::vector<int> rowRunOf_, columnRunOf_;
    static inline thread_local BoardView noView_;
    // The end-of-turn work of the cycle that finishes last.
    Coroutine EndOfTurn();
    // A turn past kMaxCascadeWaves: one error line, and the level ends as lost.
    void CascadeWithoutEnd();
    // Match passes of the running turn, over all its cycles; passes of several
    // cycles in the same frame count once. Each cycle counting its own let a turn
    // whose specials kept starting cycles cascade for ever.
    int turnWaves_ = 0;
    Ticks lastWaveAt_ = -1;
    // Counts a pass of the running turn; false once the turn is past its bound.
    bool CountWave();
    // The piece under a world point, or none.
    Item* ItemAt(Vec3 world) const;
    void HandleTouch();
    // What a run clearing now adds to the score, shown where it stands.
    void ShowRunScore(const RunList& run);
    // A tap on a neighbour of the picked piece swaps them; false when it is no such tap.
    bool TapSwap(Item& piece);
    // A layer piece from its resource, under the node, named and placed on the cell.
    GameObject* PlaceOnNode(Node& node, const std::string& path, const char* name, Vec3 offset = {});
    void CreateBox(Node& node);
    int noMatchesPasses_ = 0;
    // The sweets the refills made while a taught swap was still to come.
    std::vector<Ref<Item>> lessonRefill_;
    // Whether recolouring the movable plain cookies can make a colour move; with
    // `paint`, recolours the pieces of the first such move so that it stands.
    bool RecolorToColorMove(bool paint);
};

}  // namespace st
