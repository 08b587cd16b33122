/*
 * Judges a level after the parser has read it and collects what it finds as a list of place and
 * reason pairs. Level text goes through LevelFile::Parse first, and the Checker looks at the
 * result only when that gave no faults, because its full pass indexes the layer vectors by cell
 * number without testing their length. A shorter pass, used for an already parsed level, reads
 * only settings and targets and leaves the layers alone. The checks change nothing in the level;
 * they append to one shared fault list, so their order decides just the order of the report. The
 * folder walk runs the text check on file after file and adds faults about file names and gaps in
 * the numbering.
 */
#include "game/core/LevelCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelLoader.h"
#include "game/core/TileNames.h"

namespace st::LevelCheck {

namespace {

// These are the keys Parser::ApplyProperties asks for. A setting added there has to be added here
// too, or Properties() reports it as misspelt in the levels that use it. The set is built once, on
// the first call.
const std::set<std::string>& KnownProperties() {
    static const std::set<std::string> keys = {
        "cookies",
        "cookies_weight",
        "gingerbread",
        "gingerbread_weight",
        "gingerbread_max_on_board",
        "gingerbread_generate_marker",
        "moves",
        "target_1",
        "target_2",
        "target_3",
        "target_4",
        "score_1_star",
        "score_2_star",
        "score_3_star",
        "cake",
        "target_text",
        "collectible_collect_marker",
        "collectible_collect_node_marker",
        "collectible_generate_marker",
        "collectible_max_on_board",
        "marshmallow_more_than_target",
    };
    return keys;
}

// Counts parts the way the parser's own Split does, so that a target slot is judged by the same
// number of parts it was read with.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) parts.push_back(part);
    // getline gives no last part after a closing comma, so it is added here: "1,20," has three
    // parts, the third of them empty. An empty text likewise yields one empty part below.
    if (!text.empty() && text.back() == ',') parts.emplace_back();
    if (text.empty()) parts.emplace_back();
    return parts;
}

class Checker {
  public:
    // `play`: only what would stop the level from being played as written, the
    // loader's checks; otherwise every design check too.
    Checker(const LevelParse& p, bool play = false) : p_(p), d_(p.data), play_(play) {}

    // Grows in the order the checks run; the callers copy it out once Run() is done.
    std::vector<LevelFault> faults;

    // Run it once per Checker: a second call would append the same faults again. The play pass
    // gets by without the cell layers, while the full pass needs them complete, with column * row
    // entries.
    void Run() {
        if (play_) {
            Basics();
            Markers();
            Targets();
            return;
        }
        TileSet();
        Colors();
        Cells();
        Basics();
        Markers();
        Targets();
        Trays();
        PlacedPieces();
        Properties();
    }

  private:
    // Both are references into the caller's LevelParse, which has to outlive the checker; d_ is
    // just the data part of p_.
    const LevelParse& p_;
    const LevelData& d_;
    const bool play_;

    void Fault(std::string place, std::string reason) {
        faults.push_back({std::move(place), std::move(reason)});
    }

    // Turns a cell index into row and column, counted from 0 and row by row: on a board 9 wide,
    // cell 20 is row 2, column 2. The width must not be 0.
    std::string CellPlace(const char* layer, int index) const {
        return std::string(layer) + " cell " + std::to_string(index) + " (row " +
               std::to_string(index / d_.column) + ", column " + std::to_string(index % d_.column) + ")";
    }
    // Only the light and the dark tile hold a piece; pass-through cells and holes do not. Nearly
    // all the board checks rest on this test. The index is not checked, so callers make sure it is
    // on the board first.
    bool Storable(int index) const {
        TILE_TYPE t = d_.tileLayerData[size_t(index)];
        return t == TILE_TYPE::LIGHT_TILE || t == TILE_TYPE::DARD_TILE;
    }
    int Index(int row, int col) const { return row * d_.column + col; }
    // usingColors and cookieWeight run side by side, entry i of one belonging to entry i of the
    // other. A colour that is switched on with weight 0 counts as not enabled, since it is not
    // drawn.
    bool Enabled(int color) const {
        for (size_t i = 0; i < d_.usingColors.size() && i < d_.cookieWeight.size(); ++i)
            if (d_.usingColors[i] == color && d_.cookieWeight[i] > 0) return true;
        return false;
    }
    // Tile names are keyed by the id written as decimal text, so id 7 is looked up as "7". An id
    // without a name gives an empty string.
    std::string NameAt(int id) const {
        auto it = p_.names.find(std::to_string(id));
        return it == p_.names.end() ? std::string() : it->second;
    }

    // Compares the names by id with the shared tile set. CheckText parses with no names known
    // beforehand, so what is compared here is what the file itself embeds.
    void TileSet() {
        const auto shared = TileNames::TileSet();
        for (const auto& [key, name] : p_.names) {
            // ParseDecimal leaves its output alone when it fails, so a key that is no number keeps
            // -1 and is reported by the range test below.
            int id = -1;
            LevelFile::ParseDecimal(key, id);
            if (id < 0 || size_t(id) >= shared.size()) {
                Fault("tilesets[0] tile " + key,
                      "\"" + name + "\" is not in the shared tile set (assets/tiled/sugartide.tsx)");
            } else if (shared[size_t(id)] != name) {
                Fault("tilesets[0] tile " + key, "is \"" + name + "\", the shared tile set has \"" +
                                                     std::string(shared[size_t(id)]) + "\" there");
            }
        }
    }

    // Works from two views of the same cell: the raw tile id (-1 when empty) and the type made of
    // it. An id that is there while the type is NONE means the picture belongs to no kind this
    // layer knows.
    void Cells() {
        const int n = d_.column * d_.row;
        for (int i = 0; i < n; ++i) {
            const int t = p_.cells.tile[size_t(i)], w = p_.cells.waffle[size_t(i)];
            const int it = p_.cells.item[size_t(i)], c = p_.cells.cage[size_t(i)];
            // The name "none_tile" also maps to NONE but is a legitimate way to draw a hole, so it
            // is let through by name.
            if (t >= 0 && TileNames::TileTypeOf(NameAt(t)) == TILE_TYPE::NONE && NameAt(t) != "none_tile")
                Fault(CellPlace("tile_layer", i), "holds \"" + NameAt(t) + "\", which is no tile");
            if (w >= 0 && d_.waffleLayerData[size_t(i)] == WAFFLE_TYPE::NONE)
                Fault(CellPlace("waffle_layer", i), "holds \"" + NameAt(w) + "\", which is no waffle");
            if (c >= 0 && d_.cageLayerData[size_t(i)] == CAGE_TYPE::NONE)
                Fault(CellPlace("cage_layer", i), "holds \"" + NameAt(c) + "\", which is no cage");
            if (it >= 0 && d_.itemLayerData[size_t(i)] == ITEM_TYPE::NONE)
                Fault(CellPlace("item_layer", i), "holds \"" + NameAt(it) + "\", which is no piece");
            // What follows concerns only cells that can hold no piece; there a piece, a waffle and
            // a cage are reported separately, so one cell can give up to three faults.
            if (Storable(i)) continue;
            if (d_.itemLayerData[size_t(i)] != ITEM_TYPE::NONE)
                Fault(CellPlace("item_layer", i),
                      "a piece on a cell that holds none (the board leaves it out)");
            if (d_.waffleLayerData[size_t(i)] != WAFFLE_TYPE::NONE)
                Fault(CellPlace("waffle_layer", i),
                      "a waffle on a cell that holds no piece (it can never break)");
            if (d_.cageLayerData[size_t(i)] != CAGE_TYPE::NONE)
                Fault(CellPlace("cage_layer", i),
                      "a cage on a cell that holds no piece (it can never break)");
        }
        // A board without one usable cell is reported once for the whole layer, in addition to the
        // faults of its single cells.
        bool any = false;
        for (int i = 0; i < n; ++i) any = any || Storable(i);
        if (!any) Fault("tile_layer", "no cell can hold a piece");
    }

    // Runs in both passes, so a fault raised here without a play_ test also makes CheckPlayable
    // reject the level.
    void Basics() {
        if (d_.moves < 1) Fault("properties.moves", "must be at least 1");
        // The thresholds must rise strictly: 100, 100, 300 is a fault because the second star
        // would come with the first. One fault covers all three values and is filed under the
        // first key.
        if (d_.score1Star < 1 || d_.score2Star <= d_.score1Star || d_.score3Star <= d_.score2Star)
            Fault("properties.score_1_star", "star scores must rise: " + std::to_string(d_.score1Star) +
                                                 ", " + std::to_string(d_.score2Star) + ", " +
                                                 std::to_string(d_.score3Star));
        // An empty text does not hinder play, so only the full pass asks for it.
        if (!play_ && d_.targetText.empty()) Fault("properties.target_text", "is empty");
        // One fault is added for each negative entry, so the same line can appear more than once
        // for a level.
        for (size_t i = 0; i < d_.cookieWeight.size(); ++i)
            if (d_.cookieWeight[i] < 0) Fault("properties.cookies_weight", "a weight is negative");
        for (size_t i = 0; i < d_.gingerbreadWeight.size(); ++i)
            if (d_.gingerbreadWeight[i] < 0) Fault("properties.gingerbread_weight", "a weight is negative");
    }

    // Column markers for the bottom (or top) row, node markers for any cell.
    void ColumnMarkers(const char* key, const std::vector<int>& markers, int row, const char* what) {
        // The range test has to come before Storable, which indexes the tile layer unchecked. The
        // row says where the marker takes effect: the last row for collecting and for gingerbread,
        // row 0 for collectibles coming in.
        for (int c : markers) {
            if (c < 0 || c >= d_.column)
                Fault(std::string("properties.") + key, "column " + std::to_string(c) + " is off the board");
            else if (!Storable(Index(row, c)))
                Fault(std::string("properties.") + key,
                      "column " + std::to_string(c) + ": the " + what + " cell can hold no piece");
        }
    }

    // Limits that are negative, then (the board ignores a marker off the board) markers.
    void Markers() {
        if (d_.maxGingerbread < 0) Fault("properties.gingerbread_max_on_board", "is negative");
        if (d_.collectibleMaxOnBoard < 0) Fault("properties.collectible_max_on_board", "is negative");
        if (d_.marshmallowMoreThanTarget < 0) Fault("properties.marshmallow_more_than_target", "is negative");
        // Negative limits count in both passes; a misplaced marker is a design fault only, and
        // testing it would need the tile layer.
        if (play_) return;
        ColumnMarkers("gingerbread_generate_marker", d_.gingerbreadMarkers, d_.row - 1, "bottom");
        ColumnMarkers("collectible_collect_marker", d_.collectibleCollectColumnMarkers, d_.row - 1, "bottom");
        ColumnMarkers("collectible_generate_marker", d_.collectibleGenerateMarkers, 0, "top");
        // Node markers are plain cell indices, row * width + column, so on a board 9 wide marker
        // 20 means row 2, column 2.
        for (int n : d_.collectibleCollectNodeMarkers) {
            if (n < 0 || n >= d_.column * d_.row)
                Fault("properties.collectible_collect_node_marker",
                      "node " + std::to_string(n) + " is off the board");
            else if (!Storable(n))
                Fault("properties.collectible_collect_node_marker",
                      "node " + std::to_string(n) + " can hold no piece, so no collectible stands there");
        }
    }

    // Counts the pieces for which pred holds, leaving out those on cells that can hold none.
    // Without a weight function a piece counts as 1; with one it adds what the function returns,
    // which is how chocolate is counted in layers.
    int CountItems(bool (*pred)(ITEM_TYPE), int (*weight)(ITEM_TYPE) = nullptr) const {
        int n = 0;
        for (size_t i = 0; i < d_.itemLayerData.size(); ++i)
            if (Storable(int(i)) && pred(d_.itemLayerData[i])) n += weight ? weight(d_.itemLayerData[i]) : 1;
        return n;
    }

    // (type, colour) -> amount over all slots; four 32-bit amounts may not fit in an int
    using Needed = std::map<std::pair<int, int>, int64_t>;
    using Places = std::map<std::pair<int, int>, std::string>;

    // Goes through the slots one at a time first, then compares the summed demand with the board.
    // Slots of the same type and colour are added up, so two slots asking for 10 and 15 of the
    // same thing need 25 on the board.
    void Targets() {
        bool counted = false;
        Needed needed;
        Places firstSlot;
        const std::array<LevelTarget, 4> slots = d_.Targets();
        // The call stands on the left of || on purpose: the other way round, slots after the first
        // counted one would be skipped and their faults and amounts lost.
        for (int s = 0; s < 4; ++s) counted = TargetSlot(s, slots[size_t(s)], needed, firstSlot) || counted;
        if (play_) return;  // what the board holds is the designer's business
        if (!counted) Fault("properties.target_1", "no target to play for: the level would be won at once");
        // The amounts are summed in 64 bits and the fault is filed under the first slot that
        // asked; TargetSlot fills both maps together, so firstSlot has an entry for each key met
        // here.
        for (const auto& [key, amount] : needed)
            TargetOnBoard(TARGET_TYPE(key.first), key.second, amount, firstSlot[key]);
    }

    // One slot's text and values; true when the slot is a counted target.
    bool TargetSlot(int s, const LevelTarget& target, Needed& needed, Places& firstSlot) {
        const std::string key = "target_" + std::to_string(s + 1);
        const std::string place = "properties." + key;
        // The raw text is read again because the parsed target no longer shows how many parts were
        // written.
        auto it = p_.properties.find(key);
        const std::string text = it == p_.properties.end() ? std::string() : it->second;
        if (text.empty()) return false;
        const auto parts = Split(text);
        // The loader treats a slot with fewer than two parts as empty, so the play pass lets it go
        // without a word and only the full pass reports it.
        if (parts.size() < 2) {
            if (!play_) Fault(place, Json::Quoted(text) + " has a type but no amount");
            return false;
        }
        if (parts.size() > 3) {
            if (!play_) Fault(place, Json::Quoted(text) + " has more than type, amount and colour");
            return false;
        }
        if (target.type == TARGET_TYPE::NONE) {
            // The loader reads such a slot as empty.
            int raw = 0;
            // The parsed type has already become NONE for numbers outside 1 to 13, so the number
            // for the message is taken from the text again; with type 14 the fault says 14.
            LevelFile::ParseDecimal(parts[0], raw);
            if (!play_) Fault(place, "type " + std::to_string(raw) + " is not a target type (1 to 13)");
            return false;
        }
        // Returning false keeps score slots out of the count, so a level whose slots are all score
        // slots is still reported as having no target.
        if (target.type == TARGET_TYPE::SCORE) {
            if (target.amount != 0) Fault(place, "a score slot is never counted, so its amount must be 0");
            return false;
        }
        // There is no return after this fault: the slot still counts as a target, and the full
        // pass goes on to check its colour.
        if (target.amount < 1) Fault(place, "amount must be at least 1");
        if (play_) return true;
        needed[{int(target.type), target.color}] += target.amount;
        // emplace does not replace an existing entry, so the place stays that of the first slot
        // when a later one asks for the same thing.
        firstSlot.emplace(std::make_pair(int(target.type), target.color), place);
        TargetColor(place, target);
        return true;
    }

    // The colour field means a cookie colour for cookie targets and a piece number for
    // collectibles. For the other types it is not checked.
    void TargetColor(const std::string& place, const LevelTarget& target) {
        const int color = target.color;
        if (target.type == TARGET_TYPE::COOKIE) {
            if (color < 1 || color > kColorCount)
                Fault(place, "a cookie target needs a colour 1 to 6, has " + std::to_string(color));
            else if (!Enabled(color))
                Fault(place, "colour " + std::to_string(color) + " is not enabled in cookies");
        }
        if (target.type == TARGET_TYPE::COLLECTIBLE && (color < 1 || color > 20))
            Fault(place, "a collectible target needs a number 1 to 20, has " + std::to_string(color));
    }

    // Whether the board as drawn can give `amount` of what the slots of `type`
    // (and `color`) ask for; kinds that come onto the board by themselves need not be drawn.
    void TargetOnBoard(TARGET_TYPE type, int color, int64_t amount, const std::string& place) {
        using namespace ItemTypes;
        // The amount is 64-bit and the count an int; the comparison widens the count, so a large
        // sum is not cut down. Holding exactly the amount asked for is enough.
        auto tooMany = [&](const char* what, int have) {
            if (amount > have)
                Fault(place, "needs " + std::to_string(amount) + " " + what + ", the board holds " +
                                 std::to_string(have));
        };
        switch (type) {
            case TARGET_TYPE::WAFFLE:
                tooMany("waffle layers", WaffleLayers());
                break;
            case TARGET_TYPE::CAGE:
                tooMany("cages", Cages());
                break;
            case TARGET_TYPE::CHOCOLATE:
                // A piece counts with its number of layers, worked out from its distance to
                // CHOCOLATE_1_LAYER: the first type gives 1, the one two places on gives 3. This
                // needs the chocolate types to stay consecutive in ITEM_TYPE.
                tooMany("chocolate layers", CountItems(IsChocolate, [](ITEM_TYPE t) {
                            return int(t) - int(ITEM_TYPE::CHOCOLATE_1_LAYER) + 1;
                        }));
                break;
            case TARGET_TYPE::ROCK_CANDY:
                // IsRockCandy leaves the random placeholder out, so it is added by hand; it stands
                // for one piece of rock candy on the board. The gingerbread count below does the
                // same.
                tooMany("rock candy", CountItems([](ITEM_TYPE t) {
                            return IsRockCandy(t) || t == ITEM_TYPE::ROCK_CANDY_RANDOM;
                        }));
                break;
            case TARGET_TYPE::GINGERBREAD:
                // Once gingerbread can come onto the board during play the drawn pieces set no
                // upper limit, so the amount is compared only when none can.
                if (!GingerbreadSpawns())
                    tooMany(
                        "gingerbread (none comes onto the board: set gingerbread, gingerbread_weight, "
                        "gingerbread_max_on_board and gingerbread_generate_marker)",
                        CountItems([](ITEM_TYPE t) {
                            return IsGingerbread(t) || t == ITEM_TYPE::GINGERBREAD_RANDOM;
                        }));
                break;
            case TARGET_TYPE::COLLECTIBLE:
                // Two separate questions: whether there is any exit at all, and, when no
                // collectible can come in during play, whether enough of this number are placed.
                // Either can fail without the other.
                if (d_.collectibleCollectColumnMarkers.empty() && d_.collectibleCollectNodeMarkers.empty())
                    Fault("properties.collectible_collect_marker",
                          "collectibles are wanted but no cell takes them off");
                if (d_.collectibleMaxOnBoard < 1)
                    tooMany(
                        "collectibles of that number (none comes onto the board: set "
                        "collectible_max_on_board)",
                        PlacedCollectibles(color));
                break;
            // The remaining types, cookies and marshmallows among them, are not compared with what
            // is drawn.
            default:
                break;
        }
    }

    bool WantsCollectibles() const {
        for (const LevelTarget& t : d_.Targets())
            if (t.type == TARGET_TYPE::COLLECTIBLE) return true;
        return false;
    }

    TILE_TYPE TileAt(int row, int col) const { return d_.tileLayerData[size_t(Index(row, col))]; }

    // The cells a collectible can stand on or pass through: from where it is placed
    // or comes in (the top cells of its columns), falling straight or sliding
    // diagonally down through any cell but a hole, and swapped to any side.
    std::vector<bool> CollectibleReach() const {
        // A flood fill: the start cells go onto a stack, and each cell taken off it adds the
        // neighbours a collectible could move to. The order of the stack has no effect on the
        // result.
        const int n = d_.column * d_.row;
        std::vector<bool> reach(size_t(n), false);
        std::vector<int> todo;
        // A cell is marked when it is pushed, not when it is taken off, so it enters the stack at
        // most once and the loop below must end. Positions off the board and holes are turned away
        // here, which lets callers pass any neighbour.
        auto add = [&](int row, int col) {
            if (row < 0 || row >= d_.row || col < 0 || col >= d_.column) return;
            const int i = Index(row, col);
            if (reach[size_t(i)] || TileAt(row, col) == TILE_TYPE::NONE) return;
            reach[size_t(i)] = true;
            todo.push_back(i);
        };
        for (int i = 0; i < n; ++i)
            if (Storable(i) && ItemTypes::IsCollectible(d_.itemLayerData[size_t(i)]))
                add(i / d_.column, i % d_.column);
        // Collectibles come in only when the limit is above 0. An empty marker list stands for all
        // columns, and the top cell has to be able to hold a piece.
        if (d_.collectibleMaxOnBoard > 0) {
            const auto& markers = d_.collectibleGenerateMarkers;
            for (int c = 0; c < d_.column; ++c)
                if ((markers.empty() || std::count(markers.begin(), markers.end(), c)) &&
                    Storable(Index(0, c)))
                    add(0, c);
        }
        while (!todo.empty()) {
            const int i = todo.back();
            todo.pop_back();
            const int row = i / d_.column, col = i % d_.column;
            // Straight down and both diagonals. This step also applies to pass-through cells, so a
            // fall carries on through them to what lies below.
            for (int dc : {-1, 0, 1}) add(row + 1, col + dc);
            if (!Storable(i)) continue;  // nothing stands on a pass-through cell to be swapped
            // A swap needs a cell that holds pieces at both ends, so pass-through neighbours are
            // left out. The range test comes first because Index(row, -1) would name a cell of the
            // row above.
            for (int dc : {-1, 1})
                if (col + dc >= 0 && col + dc < d_.column && Storable(Index(row, col + dc)))
                    add(row, col + dc);
            // Only the swap upwards needs adding; the cell below was already covered by the
            // falling step.
            if (row > 0 && Storable(Index(row - 1, col))) add(row - 1, col);
        }
        return reach;
    }

    // A collectible leaves the board only through a tray; one that comes to rest on a
    // cell without one (at a column's foot, or above a hole) can only be swapped out
    // by luck, or never, and the level is lost on it.
    void Trays() {
        if (!WantsCollectibles()) return;
        const auto& columns = d_.collectibleCollectColumnMarkers;
        const auto& nodes = d_.collectibleCollectNodeMarkers;
        if (columns.empty() && nodes.empty()) return;  // refused as having no exit at all
        const std::vector<bool> reach = CollectibleReach();
        for (int i = 0; i < d_.column * d_.row; ++i) {
            if (!reach[size_t(i)] || !Storable(i)) continue;
            const int row = i / d_.column, col = i % d_.column;
            // Pass-through cells directly below are skipped. The index stops at the first other
            // cell, or at d_.row when the column runs out.
            int below = row + 1;
            while (below < d_.row && TileAt(below, col) == TILE_TYPE::PASS_THROUGH) ++below;
            if (below < d_.row && TileAt(below, col) != TILE_TYPE::NONE) continue;  // it falls on
            // A node marker works on any cell, whereas a column marker helps only in the last row,
            // which is why the column list is consulted for the foot alone.
            if (std::count(nodes.begin(), nodes.end(), i)) continue;
            const bool foot = row == d_.row - 1;
            if (foot && std::count(columns.begin(), columns.end(), col)) continue;
            // Example on a board of 9 rows: a cell in row 6 with pass-through cells in rows 7 and
            // 8 ends with below at 9, so it is over pass-through cells at the foot; had row 8 been
            // a hole, below would be 8 and the cell above a hole.
            const std::string where = foot ? "at the foot of column " + std::to_string(col)
                                      : below < d_.row
                                          ? std::string("above a hole")
                                          : std::string("over pass-through cells at the board's foot");
            // The two markers use different numbers: a column for the foot, a whole cell index
            // elsewhere.
            const std::string fix = foot ? "add " + std::to_string(col) + " to collectible_collect_marker"
                                         : "add " + std::to_string(i) + " to collectible_collect_node_marker";
            Fault(CellPlace("tile_layer", i),
                  "a collectible comes to rest here, " + where + ", and no tray takes it off (" + fix + ")");
        }
    }

    // Takes the numeric value of WAFFLE_TYPE as the number of layers, so the order of that enum
    // matters here.
    int WaffleLayers() const {
        int layers = 0;
        for (size_t i = 0; i < d_.waffleLayerData.size(); ++i)
            if (Storable(int(i))) layers += int(d_.waffleLayerData[i]);
        return layers;
    }

    // A cage over a cell that holds no piece is left out, as Cells() already reports it as one
    // that can not break.
    int Cages() const {
        int cages = 0;
        for (size_t i = 0; i < d_.cageLayerData.size(); ++i)
            if (Storable(int(i)) && d_.cageLayerData[i] == CAGE_TYPE::CAGE_1) ++cages;
        return cages;
    }

    // All three are needed together: a marker to come in at, a limit above 0 and at least one
    // positive weight.
    bool GingerbreadSpawns() const {
        bool weights = false;
        for (int w : d_.gingerbreadWeight) weights = weights || w > 0;
        return !d_.gingerbreadMarkers.empty() && d_.maxGingerbread > 0 && weights;
    }

    // Counts exactly the one piece type for this number, unlike the other counts, which accept a
    // whole kind.
    int PlacedCollectibles(int number) const {
        const ITEM_TYPE want = ItemTypes::CollectibleOfNumber(number);
        int placed = 0;
        for (size_t i = 0; i < d_.itemLayerData.size(); ++i)
            if (Storable(int(i)) && d_.itemLayerData[i] == want) ++placed;
        return placed;
    }

    // The colour a placed piece takes part in runs with, or 0.
    int RunColor(int index) const {
        // A result of 0 ends a run. It is given for cells without a piece, for types that do not
        // match, and for placeholders, whose colour is not fixed by the drawing.
        if (!Storable(index)) return 0;
        const ITEM_TYPE t = d_.itemLayerData[size_t(index)];
        if (t == ITEM_TYPE::NONE || ItemTypes::IsPlaceholder(t) || !ItemTypes::Matchable(t)) return 0;
        const int c = ItemTypes::Color(t);
        // Collectibles match by number, so they are lifted by 100 to keep them apart from the
        // colours: collectible 12 gives 112 and can not be taken for a cookie, whose colour is at
        // most 6.
        return ItemTypes::IsCollectible(t) ? 100 + c : c;
    }

    // Fewer than three colours, or one colour drawn most of the time, refill into
    // runs again and again: such a board cascades for minutes or never settles.
    void Colors() {
        // 64-bit sums, because several int weights together, or twice the largest, may not fit in
        // an int.
        int64_t total = 0, largest = 0;
        int enabled = 0;
        for (size_t i = 0; i < d_.usingColors.size() && i < d_.cookieWeight.size(); ++i) {
            if (d_.cookieWeight[i] <= 0) continue;
            ++enabled;
            total += d_.cookieWeight[i];
            largest = std::max<int64_t>(largest, d_.cookieWeight[i]);
        }
        // Exactly half is still allowed: weights 50, 25, 25 compare 100 with 100 and pass, while
        // 60, 20, 20 compare 120 with 100 and are reported. With too few colours the weights are
        // not judged as well.
        if (enabled < 3)
            Fault("properties.cookies", std::to_string(enabled) +
                                            " colours with a positive weight; the board needs three or more "
                                            "to settle");
        else if (largest * 2 > total)
            Fault("properties.cookies_weight",
                  "one colour has more than half the weight; the board would keep lining it up");
    }

    void PlacedPieces() {
        for (size_t i = 0; i < d_.itemLayerData.size(); ++i) {
            const ITEM_TYPE t = d_.itemLayerData[i];
            // For collectibles Color() returns their number, which would be mistaken for a cookie
            // colour below.
            if (!Storable(int(i)) || ItemTypes::IsCollectible(t)) continue;
            const int c = ItemTypes::Color(t);
            if (c > 0 && !Enabled(c))
                Fault(CellPlace("item_layer", int(i)), "\"" + std::string(TileNames::ItemName(t)) +
                                                           "\" is of a colour the level does not enable");
        }
        // Runs of three among placed pieces stay on the board: only random cookies are recoloured.
        for (int r = 0; r < d_.row; ++r) {
            for (int c = 0; c + 2 < d_.column; ++c) {
                // A run is reported only where it begins: the cell before it must not have the
                // same colour. Five alike in columns 2 to 6 therefore give one fault, from column
                // 2, and not three.
                const int k = RunColor(Index(r, c));
                if (k && RunColor(Index(r, c + 1)) == k && RunColor(Index(r, c + 2)) == k &&
                    (c == 0 || RunColor(Index(r, c - 1)) != k))
                    Fault("item_layer row " + std::to_string(r),
                          "placed pieces make a run from column " + std::to_string(c) + " at the start");
            }
        }
        for (int c = 0; c < d_.column; ++c) {
            for (int r = 0; r + 2 < d_.row; ++r) {
                // The same test down the columns, with the cell above deciding whether a run
                // begins here. Pieces in an L shape can be reported once for the row and once for
                // the column.
                const int k = RunColor(Index(r, c));
                if (k && RunColor(Index(r + 1, c)) == k && RunColor(Index(r + 2, c)) == k &&
                    (r == 0 || RunColor(Index(r - 1, c)) != k))
                    Fault("item_layer column " + std::to_string(c),
                          "placed pieces make a run from row " + std::to_string(r) + " at the start");
            }
        }
    }

    // Looks at the names alone; the values have been read and judged elsewhere.
    void Properties() {
        for (const auto& [key, value] : p_.properties)
            if (!KnownProperties().count(key))
                Fault("properties." + key, "is not a level setting (misspelt?)");
    }
};

}  // namespace

// Needs only the settings and targets of the parsed level, so the layers may be in any state.
std::vector<LevelFault> CheckPlayable(const LevelParse& parsed) {
    Checker checker(parsed, /*play=*/true);
    checker.Run();
    return checker.faults;
}

std::vector<LevelFault> CheckText(std::string_view text) {
    // No known names are passed in, so the tile ids are resolved by the file's own tile set and
    // the result does not depend on levels read before.
    LevelParse parsed = LevelFile::Parse(text, {});
    // With parse faults the layers may be short or empty, and the Checker would index past their
    // end, so the parser's faults are returned alone.
    if (!parsed.ok()) return parsed.faults;
    Checker checker(parsed);
    checker.Run();
    return checker.faults;
}

std::vector<FileFault> CheckFolder(const std::filesystem::path& dir, int* filesChecked) {
    namespace fs = std::filesystem;
    std::vector<FileFault> out;
    std::error_code ec;
    // The fault carries an empty place, as do the others here that concern a file as a whole.
    if (!fs::is_directory(dir, ec)) {
        out.push_back({dir.string(), {"", "is not a folder"}});
        return out;
    }
    std::vector<std::pair<int, fs::path>> files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        // Subfolders are passed over without a fault and are not searched.
        if (!entry.is_regular_file()) continue;
        const fs::path path = entry.path();
        int number = 0;
        // The number is written out again and compared with the name, so 007.json and +7.json are
        // refused although both parse to 7. Without this two files could claim the same level.
        if (path.extension() != ".json" || !LevelFile::ParseDecimal(path.stem().string(), number) ||
            number < 1 || std::to_string(number) != path.stem().string()) {
            out.push_back({path.string(), {"", "is not a level file: levels are named <number>.json"}});
            continue;
        }
        files.emplace_back(number, path);
    }
    // The directory comes in no particular order. Sorting by number puts 10 after 9, which the gap
    // search below depends on.
    std::sort(files.begin(), files.end());
    // Only files with a proper level name are counted, including those that turn out to be
    // unreadable. The pointer may be null.
    if (filesChecked) *filesChecked = int(files.size());
    if (files.empty()) out.push_back({dir.string(), {"", "holds no level files"}});

    int expected = 1;
    for (const auto& [number, path] : files) {
        // Numbers from kTestLevel up are checked like the others but take no part in the gap
        // search, otherwise all numbers before them would be reported as missing.
        if (number < LevelLoader::kTestLevel) {
            // With files 1, 2 and 5, expected is 3 when 5 comes up, so 3.json and 4.json are
            // reported and expected moves on to 6.
            for (; expected < number; ++expected)
                out.push_back({(dir / (std::to_string(expected) + ".json")).string(),
                               {"", "is missing: the levels are numbered from 1 without gaps"}});
            expected = number + 1;
        }
        std::string why;
        auto text = ReadFile(path, &why);
        // An unreadable file gets one fault and the walk goes on. Its number was already taken
        // into account above, so it does not show up as a gap too.
        if (!text) {
            out.push_back({path.string(), {"", "can not be read: " + why}});
            continue;
        }
        for (auto& f : CheckText(*text)) out.push_back({path.string(), std::move(f)});
    }
    return out;
}

}  // namespace st::LevelCheck
