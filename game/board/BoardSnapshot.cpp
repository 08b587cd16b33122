/*
 * Saves a board as a JSON document and puts a saved state back, either from that document or from
 * checked data kept in memory. Both ways back follow one order: the data is read and checked in
 * full, Fits compares it with the live board, and then waffles, pieces and cages are replaced and
 * PutBackState finishes. LoadBoardSnapshot asks the nodes for new pieces, while
 * RestoreBoardSnapshot reuses those already there where it can. Both need a settled board that
 * waits for a swap; CallOffTurn is the step to run first when a turn is still going.
 */
#include "game/board/BoardSnapshot.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "game/board/Board.h"
#include "game/board/Cage.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/board/SparePieces.h"
#include "game/board/Tile.h"
#include "game/board/Waffle.h"
#include "game/core/Configure.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelLoader.h"

namespace st {

using nlohmann::json;

// A piece as a snapshot holds it.
struct SnapshotPiece {
    ITEM_TYPE type = ITEM_TYPE::NONE;
    int color = 0;
    ITEM_TYPE next = ITEM_TYPE::NONE;
    BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;
    bool nextSound = true;
    // Compared member by member, so a new field joins the comparison by itself. The document's
    // writer, Read, CaptureData, PutOn and LoadBoardSnapshot name the fields one by one and have
    // to be extended by hand.
    bool operator==(const SnapshotPiece&) const = default;
};

// Everything a document says, read and checked before the board is touched.
struct SnapshotData {
    // Read holds rows and columns to the level's own and to at least 1, so their product is the
    // length of the four lists below.
    int level = 0, rows = 0, columns = 0;
    int moveLeft = 0, score = 0, star = 0, dropTime = 0;
    std::array<int, 4> targetLeft{};
    bool movingGingerbread = false, generatingGingerbread = false, skipGenerateGingerbread = false;
    int skipGingerbreadCount = 0;
    bool showingInspiringPopup = false, inMatches = false, grenadesLampIndex = false;
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    Random::State random{}, visualRandom{};
    // These four lists run parallel to board.nodes: entry k of each belongs to node k. An empty
    // entry in items is a cell without a piece.
    std::vector<TILE_TYPE> tiles;
    std::vector<WAFFLE_TYPE> waffles;
    std::vector<CAGE_TYPE> cages;
    std::vector<std::optional<SnapshotPiece>> items;
    // The generators' states take part too, so two boards that look the same but would draw
    // different numbers next are not equal.
    bool operator==(const SnapshotData&) const = default;
};

namespace {

// Read refuses a document with any other number, so raise this when documents of the old shape can
// no longer be read correctly.
constexpr int kVersion = 1;

// The enumerations by their names in the game's own spelling, indexed by value.
constexpr const char* kTileNames[] = {"NONE", "PASS_THROUGH", "LIGHT_TILE", "DARD_TILE"};
// The spellings are part of the saved format: renaming an entry makes documents with the old word
// fail to read, and moving one changes the value it stands for.
constexpr const char* kWaffleNames[] = {"NONE", "WAFFLE_1", "WAFFLE_2", "WAFFLE_3"};
constexpr const char* kCageNames[] = {"NONE", "CAGE_1"};
constexpr const char* kStateNames[] = {"PREPARING_LEVEL", "WAITING_USER_SWAP",       "PRE_WIN_AUTO_PLAYING",
                                       "OPENING_POPUP",   "NO_MATCHES_REGENERATING", "DESTROYING_ITEMS"};
constexpr const char* kEffectNames[] = {
    "NORMAL", "BIG_ROW_BREAKER", "BIG_COLUMN_BREAKER", "CROSS", "CROSS_X_BREAKER", "BOMB_X_BREAKER", "NONE"};
constexpr const char* kBoosterNames[] = {
    "NONE",         "SINGLE_BREAKER",   "COLUMN_BREAKER",        "ROW_BREAKER",       "RAINBOW_BREAKER",
    "OVEN_BREAKER", "BEGIN_FIVE_MOVES", "BEGIN_RAINBOW_BREAKER", "BEGIN_BOMB_BREAKER"};

template <class E, size_t N>
std::string NameOf(E value, const char* const (&names)[N]) {
    // Widened to a signed 64-bit number so that a negative value fails the range test instead of
    // wrapping to a huge index. A value without a name becomes "?", which is in none of the
    // tables, so Read refuses a document that holds it.
    const auto v = static_cast<int64_t>(value);
    return v >= 0 && size_t(v) < N ? names[v] : "?";
}

template <class E, size_t N>
std::optional<E> ValueOf(const std::string& name, const char* const (&names)[N]) {
    // The match is exact, case included. The position found is the value, so "CAGE_1" at index 1
    // of its table gives CAGE_TYPE(1).
    for (size_t v = 0; v < N; ++v)
        if (name == names[v]) return E(v);
    return std::nullopt;
}

std::optional<ITEM_TYPE> ItemTypeOf(const std::string& name) {
    // Piece types have no table here; their names come from ItemTypes, the same source the writer
    // uses, so the two directions agree.
    for (int v = 0; v < kItemTypeCount; ++v)
        if (ItemTypes::EnumName(ITEM_TYPE(v)) == name) return ITEM_TYPE(v);
    return std::nullopt;
}

// A piece the board can stand on a node as it is: a real type with a picture,
// not NONE and not a placeholder that would be drawn at random.
bool Creatable(ITEM_TYPE type) {
    return type != ITEM_TYPE::NONE && !ItemTypes::IsPlaceholder(type) &&
           !Configure::ItemResource(type).empty();
}

// The generator's words as a list of unsigned numbers, in the order GetState gives them.
// Reader::RandomState puts them back by position.
json RandomState(const Random& random) {
    json words = json::array();
    for (uint32_t word : random.GetState()) words.push_back(word);
    return words;
}

// The four amounts still needed, by slot.
constexpr const char* kTargetLeftKeys[] = {"target1Left", "target2Left", "target3Left", "target4Left"};

// Reads fields of a JSON object, keeping the first fault with the field's place.
class Reader {
  public:
    // Empty means no fault so far. After a fault the reading methods still return a usable
    // default, so a caller can read a run of fields and ask ok() once at the end.
    std::string error;
    bool ok() const { return error.empty(); }
    void Fail(const std::string& where, const std::string& why) {
        if (error.empty()) error = where + ": " + why;
    }

    // The result points into the caller's document and holds as long as that does. `where` is put
    // before the key as it stands, so a nested place brings its own dot: "items[3]." with "type"
    // gives "items[3].type: missing".
    const json* Field(const json& object, const std::string& key, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end()) {
            Fail(where + key, "missing");
            return nullptr;
        }
        return &*it;
    }

    int Int(const json& object, const std::string& key, int min, int max, const std::string& where = "") {
        const json* v = Field(object, key, where);
        if (!v) return min;
        // A number written with a fraction part, such as 5.0, is held as floating point and
        // refused here, even though its value is whole.
        if (!v->is_number_integer()) {
            Fail(where + key, "not a whole number");
            return min;
        }
        // Read at 64 bits before the range test, so 3000000000 is reported as outside the range
        // rather than wrapping to a negative int.
        const int64_t n = v->get<int64_t>();
        if (n < min || n > max) {
            Fail(where + key,
                 std::to_string(n) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
            return min;
        }
        return int(n);
    }

    bool Bool(const json& object, const std::string& key, const std::string& where = "") {
        const json* v = Field(object, key, where);
        if (!v) return false;
        if (!v->is_boolean()) {
            Fail(where + key, "not true or false");
            return false;
        }
        return v->get<bool>();
    }

    std::string Text(const json& value, const std::string& where) {
        if (!value.is_string()) {
            Fail(where, "not a name");
            return {};
        }
        return value.get<std::string>();
    }

    template <class E, size_t N>
    E Enum(const json& value, const char* const (&names)[N], const char* kind, const std::string& where) {
        const std::string name = Text(value, where);
        // Also stops when an earlier field has failed. E(0) is then a filler value that Read
        // throws away along with the rest of the data.
        if (!ok()) return E(0);
        if (auto v = ValueOf<E>(name, names)) return *v;
        Fail(where, "unknown " + std::string(kind) + " " + Json::Quoted(name));
        return E(0);
    }

    // For a named field at the top level of the document, where the key alone is enough to tell
    // the place in a message.
    template <class E, size_t N>
    E Enum(const json& object, const std::string& key, const char* const (&names)[N], const char* kind) {
        const json* v = Field(object, key, "");
        return v ? Enum<E>(*v, names, kind, key) : E(0);
    }

    ITEM_TYPE ItemType(const json& value, const std::string& where) {
        const std::string name = Text(value, where);
        // NONE is also what a fault returns, so a caller that must tell the two apart has to ask
        // ok().
        if (!ok()) return ITEM_TYPE::NONE;
        if (auto v = ItemTypeOf(name)) return *v;
        Fail(where, "unknown piece type " + Json::Quoted(name));
        return ITEM_TYPE::NONE;
    }

    // The array under `key`, which must have exactly `length` entries.
    const json* Array(const json& object, const std::string& key, size_t length) {
        const json* v = Field(object, key, "");
        if (!v) return nullptr;
        if (!v->is_array()) {
            Fail(key, "not a list");
            return nullptr;
        }
        // The exact length is what lets Read index the four lists by cell without further bounds
        // checks.
        if (v->size() != length) {
            Fail(key, std::to_string(v->size()) + " entries where the board has " + std::to_string(length) +
                          " cells");
            return nullptr;
        }
        return v;
    }

    Random::State RandomState(const json& object, const std::string& key) {
        Random::State state{};
        const json* v = Field(object, key, "");
        if (!v) return state;
        if (!v->is_array() || v->size() != state.size()) {
            Fail(key, "not a list of four numbers");
            return state;
        }
        // Gathers whether a word other than zero was seen, for the test after the loop.
        bool any = false;
        for (size_t k = 0; k < state.size(); ++k) {
            const json& word = (*v)[k];
            // A parsed document holds a non-negative whole number as unsigned, while one built in
            // code may hold it as signed; both pass if they fit in 32 bits. Unsigned is asked
            // first because such a number counts as an integer too, and a very large one would
            // turn negative when read as signed.
            const bool fits = word.is_number_unsigned() ? word.get<uint64_t>() <= UINT32_MAX
                              : word.is_number_integer()
                                  ? word.get<int64_t>() >= 0 && word.get<int64_t>() <= UINT32_MAX
                                  : false;
            if (!fits) {
                Fail(key, "entry " + std::to_string(k) + " is not a 32-bit unsigned number");
                return state;
            }
            state[k] = uint32_t(word.get<uint64_t>());
            any = any || state[k] != 0;
        }
        // The generator never reaches an all-zero state and would stay there.
        if (!any) Fail(key, "all zero");
        return state;
    }
};

// Reads and checks the whole document against the level being played, before
// anything is changed.
std::optional<SnapshotData> Read(const json& doc, const LevelLoader* level, std::string* error) {
    Reader r;
    SnapshotData s;
    // The returns below go through here, so the caller gets either complete data or none with the
    // first fault's text. `error` may be null when the caller does not want the reason.
    auto done = [&]() -> std::optional<SnapshotData> {
        if (r.ok()) return s;
        if (error) *error = r.error;
        return std::nullopt;
    };
    if (!doc.is_object()) {
        r.Fail("snapshot", "not a JSON object");
        return done();
    }
    // The version is settled before other fields are read, so a document of another version is
    // refused for that and not for some field it lacks.
    const int version = r.Int(doc, "version", 0, INT32_MAX);
    if (r.ok() && version != kVersion)
        r.Fail("version", std::to_string(version) + " is not the version this game reads (" +
                              std::to_string(kVersion) + ")");
    if (!r.ok()) return done();

    s.level = r.Int(doc, "level", 1, INT32_MAX);
    // Together the two limits keep the board at 1,000,000 cells or fewer, which bounds the lists
    // asked for further down.
    s.rows = r.Int(doc, "rows", 1, 1000);
    s.columns = r.Int(doc, "columns", 1, 1000);
    if (!r.ok()) return done();
    // Tested first because the branches after it read through `level`. The size of the level is
    // compared last, once its number is known to be right.
    if (!level) {
        r.Fail("level", "no level is being played");
    } else if (level->level != s.level) {
        r.Fail("level", "the snapshot is of level " + std::to_string(s.level) + ", the board plays level " +
                            std::to_string(level->level));
    } else if (level->row <= 0 || level->column <= 0) {
        r.Fail("level", "level " + std::to_string(s.level) + " has no board (did its level file load?)");
    } else if (level->row != s.rows || level->column != s.columns) {
        r.Fail("rows, columns", "the snapshot's board is " + std::to_string(s.rows) + " x " +
                                    std::to_string(s.columns) + ", the level's " +
                                    std::to_string(level->row) + " x " + std::to_string(level->column));
    }
    // Bool also gives false for a missing or malformed field. It runs before ok() is asked, so in
    // that case its own fault stands and the message about a moving board is left for a real
    // false.
    if (!r.Bool(doc, "settled") && r.ok())
        r.Fail(
            "settled",
            "the board was still moving when this snapshot was taken; only a settled board can be put back");
    // Checked but not kept: SnapshotData has no field for the state, since the one value let
    // through here is the one PutBackState sets.
    const GAME_STATE state = r.Enum<GAME_STATE>(doc, "state", kStateNames, "board state");
    if (r.ok() && state != GAME_STATE::WAITING_USER_SWAP)
        r.Fail("state", "the board was not waiting for a swap (" + NameOf(state, kStateNames) + ")");

    s.moveLeft = r.Int(doc, "moveLeft", 0, INT32_MAX);
    s.score = r.Int(doc, "score", 0, INT32_MAX);
    s.star = r.Int(doc, "star", 0, 3);
    s.dropTime = r.Int(doc, "dropTime", 0, INT32_MAX);
    for (size_t k = 0; k < 4; ++k) s.targetLeft[k] = r.Int(doc, kTargetLeftKeys[k], 0, INT32_MAX);
    s.movingGingerbread = r.Bool(doc, "movingGingerbread");
    s.generatingGingerbread = r.Bool(doc, "generatingGingerbread");
    s.skipGenerateGingerbread = r.Bool(doc, "skipGenerateGingerbread");
    // CaptureData repeats this range, as it does the ones for color and star, so a limit changed
    // here must be changed there too.
    s.skipGingerbreadCount = r.Int(doc, "skipGingerbreadCount", 0, 2);
    s.showingInspiringPopup = r.Bool(doc, "showingInspiringPopup");
    s.inMatches = r.Bool(doc, "inMatches");
    s.grenadesLampIndex = r.Bool(doc, "Grenades_lamp_index");
    s.booster = r.Enum<BOOSTER_TYPE>(doc, "booster", kBoosterNames, "booster");
    s.random = r.RandomState(doc, "random");
    s.visualRandom = r.RandomState(doc, "visualRandom");
    if (!r.ok()) return done();

    const size_t cells = size_t(s.rows) * size_t(s.columns);
    const json* tiles = r.Array(doc, "tiles", cells);
    const json* waffles = r.Array(doc, "waffles", cells);
    const json* items = r.Array(doc, "items", cells);
    const json* cages = r.Array(doc, "cages", cells);
    // Past this point the four pointers are not null and each list has exactly `cells` entries.
    if (!r.ok()) return done();
    // The loop ends at the first fault, since ok() is part of its condition; a message for one
    // cell is then not followed by work on the rest.
    for (size_t k = 0; k < cells && r.ok(); ++k) {
        const std::string at = "[" + std::to_string(k) + "]";
        // The tile goes in before the piece is looked at, because the last check on a piece reads
        // s.tiles[k].
        s.tiles.push_back(r.Enum<TILE_TYPE>((*tiles)[k], kTileNames, "tile type", "tiles" + at));
        s.waffles.push_back(r.Enum<WAFFLE_TYPE>((*waffles)[k], kWaffleNames, "waffle type", "waffles" + at));
        s.cages.push_back(r.Enum<CAGE_TYPE>((*cages)[k], kCageNames, "cage type", "cages" + at));
        const json& entry = (*items)[k];
        if (entry.is_null()) {
            // An empty entry is added rather than nothing, to keep items in step with the other
            // three lists.
            s.items.emplace_back();
            continue;
        }
        const std::string where = "items" + at;
        if (!entry.is_object()) {
            r.Fail(where, "neither a piece nor null");
            break;
        }
        SnapshotPiece p;
        if (const json* type = r.Field(entry, "type", where + "."))
            p.type = r.ItemType(*type, where + ".type");
        if (r.ok() && !Creatable(p.type))
            r.Fail(where + ".type", "no piece can be made of " + std::string(ItemTypes::EnumName(p.type)));
        p.color = r.Int(entry, "color", 0, 20, where + ".");
        if (const json* next = r.Field(entry, "next", where + "."))
            p.next = r.ItemType(*next, where + ".next");
        // Unlike `type`, `next` may be NONE; any other value has to be creatable as well.
        if (r.ok() && p.next != ITEM_TYPE::NONE && !Creatable(p.next))
            r.Fail(where + ".next", "no piece can be made of " + std::string(ItemTypes::EnumName(p.next)));
        if (const json* effect = r.Field(entry, "effect", where + "."))
            p.effect = r.Enum<BREAKER_EFFECT>(*effect, kEffectNames, "breaker effect", where + ".effect");
        p.nextSound = r.Bool(entry, "nextSound", where + ".");
        // Of the four tile types, LIGHT_TILE and DARD_TILE can hold a piece; one on NONE or
        // PASS_THROUGH fails the whole document.
        if (r.ok() && s.tiles[k] != TILE_TYPE::LIGHT_TILE && s.tiles[k] != TILE_TYPE::DARD_TILE)
            r.Fail(where, "a piece on a cell that can hold none (" + NameOf(s.tiles[k], kTileNames) + ")");
        s.items.emplace_back(p);
    }
    return done();
}

// Whether `board` can take the snapshot: its grid is the snapshot's and it is in
// the player's hands (no sequence of its own half done).
bool Fits(const Board& board, const SnapshotData& s, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Read compared the snapshot with the level's measures; this compares it with the nodes that
    // were really built. The restores rely on it when they use one index for nodes and lists.
    if (board.nodes.size() != s.tiles.size()) return fail("the board has not been built");
    for (size_t k = 0; k < board.nodes.size(); ++k) {
        const Node* node = board.nodes[k].get();
        if (!node) return fail("the board's node " + std::to_string(k) + " is missing");
        // A node without a tile counts as NONE, just as the snapshot's writer records it. Tiles
        // are compared and not replaced by a restore, so a difference has to end it here.
        const TILE_TYPE here = node->tile ? node->tile->type : TILE_TYPE::NONE;
        if (here != s.tiles[k])
            return fail("tiles[" + std::to_string(k) + "]: the snapshot has " +
                        NameOf(s.tiles[k], kTileNames) + " where the level has " + NameOf(here, kTileNames) +
                        " (was the level file changed?)");
    }
    if (!board.Settled() || board.state != GAME_STATE::WAITING_USER_SWAP)
        return fail("the board is busy (state " + NameOf(board.state, kStateNames) +
                    "): a snapshot is put back only while the board waits for a swap");
    return true;
}

// Out of play at once (no touch finds it), gone at the end of the frame.
void Remove(Runtime& runtime, Component* part) {
    // Callers hand over whatever the node holds, which may be nothing. They also clear the node's
    // handle themselves, as the object lives on until the frame ends.
    if (!part) return;
    GameObject* object = part->gameObject();
    object->SetActive(false);
    runtime.Destroy(object);
}

// Every piece's and layer piece's prefab stands unturned at full size.
void AtRest(GameObject& object, Board& board, const Node& node) {
    // The tweens stop first; one still running would go on moving the object away from the place
    // set here.
    object.runtime().tweens().StopAll(&object);
    object.SetLocalPosition(board.NodeLocalPosition(node.i, node.j));
    object.SetLocalRotation(0);
    object.SetLocalScale({1, 1, 1});
}

// A piece that takes part in nothing: not on its way out, falling or turning into another.
bool AtRestPiece(const Item& piece) {
    // The test for reuse in RestoreBoardSnapshot and for being left alone in CallOffTurn. An
    // inactive piece or one already marked for destruction fails it as well.
    return !piece.destroying && !piece.dropping && !piece.changing && piece.gameObject()->activeSelf() &&
           !piece.gameObject()->IsPendingDestroy();
}

// `piece` as a fresh one of the snapshot's on `node`.
void PutOn(Item& piece, Node& node, const SnapshotPiece& p) {
    // The reset comes first, so that the snapshot's values are the ones that remain. The type is
    // not written: the caller must bring a piece that already is of p.type.
    ResetPiece(piece, node);
    node.item = &piece;
    piece.color = p.color;
    piece.next = p.next;
    piece.effect = p.effect;
    piece.nextSound = p.nextSound;
}

// The cycle hands the board back 0.2 s after opening the praise, which shows for
// 2 s in all: a board saved as it settled has 1.8 s of praise left.
constexpr double kPraiseLeftAtSettle = 1.8;

Coroutine EndPraise(Ref<Board> board) {
    co_await WaitForSeconds(kPraiseLeftAtSettle);
    // The handle is weak and the board may be gone after the wait, so it is read afresh here.
    if (Board* b = board.get()) b->showingInspiringPopup = false;
}

// The board's counters, flags and generators, once its pieces are in place.
void PutBackState(Board& board, const SnapshotData& s) {
    // Has to run after the layers are in place, because the hint at the end concerns the new
    // pieces.
    Runtime& runtime = board.runtime();
    board.state = GAME_STATE::WAITING_USER_SWAP;
    board.moveLeft = s.moveLeft;
    board.score = s.score;
    board.star = s.star;
    board.dropTime = s.dropTime;
    // TargetLeft hands back the slot's amount itself, so assigning to the call changes the board.
    for (int k = 0; k < 4; ++k) board.TargetLeft(k) = s.targetLeft[size_t(k)];
    board.movingGingerbread = s.movingGingerbread;
    board.generatingGingerbread = s.generatingGingerbread;
    board.skipGenerateGingerbread = s.skipGenerateGingerbread;
    board.skipGingerbreadCount = s.skipGingerbreadCount;
    board.inMatches = s.inMatches;
    board.Grenades_lamp_index = s.grenadesLampIndex;
    board.booster = s.booster;
    // Picks of the old pieces mean nothing on the new ones.
    board.boosterItems.clear();
    board.ovenTouchItem = nullptr;
    board.changingList.clear();
    board.sameColorList.clear();
    board.touchedItem = nullptr;
    board.pressedItem = nullptr;
    board.selectedItem = nullptr;
    board.swappedItem = nullptr;
    board.showingInspiringPopup = s.showingInspiringPopup;
    // The flag needs something to lower it again. A coroutine that was waiting to do so is not
    // part of a snapshot, so a new one is started with the flag.
    if (s.showingInspiringPopup) board.StartCoroutine(EndPraise(Ref<Board>(&board)));

    board.view().ShowState(s.score, s.moveLeft, s.targetLeft);

    // As at the end of a turn: a hint for the new pieces, or the reshuffle when
    // they leave no move. Its draws come before the saved generators take over.
    board.Hint();
    // Written last so that numbers drawn while pieces were being made leave no trace: on return
    // both generators stand where the snapshot had them.
    runtime.random().SetState(s.random);
    runtime.visualRandom().SetState(s.visualRandom);
}

}  // namespace

// Writes the board in whatever state it is, mid-turn included. The refusal comes later, when Read
// finds `settled` false or another `state`.
json SaveBoardSnapshot(Board& board) {
    const LevelLoader* level = LevelLoader::instance;
    json doc = json::object();
    doc["version"] = kVersion;
    // Without a level the number and both measures are written as 0, which Read refuses, since it
    // takes them from 1 upwards.
    doc["level"] = level ? level->level : 0;
    doc["rows"] = level ? level->row : 0;
    doc["columns"] = level ? level->column : 0;
    doc["settled"] = board.Settled();
    doc["state"] = NameOf(board.state, kStateNames);
    doc["moveLeft"] = board.moveLeft;
    doc["score"] = board.score;
    doc["star"] = board.star;
    doc["dropTime"] = board.dropTime;
    for (int k = 0; k < 4; ++k) doc[kTargetLeftKeys[k]] = board.TargetLeft(k);
    doc["movingGingerbread"] = board.movingGingerbread;
    doc["generatingGingerbread"] = board.generatingGingerbread;
    doc["skipGenerateGingerbread"] = board.skipGenerateGingerbread;
    doc["skipGingerbreadCount"] = board.skipGingerbreadCount;
    doc["showingInspiringPopup"] = board.showingInspiringPopup;
    doc["inMatches"] = board.inMatches;
    doc["Grenades_lamp_index"] = board.Grenades_lamp_index;
    doc["booster"] = NameOf(board.booster, kBoosterNames);
    doc["random"] = RandomState(board.runtime().random());
    doc["visualRandom"] = RandomState(board.runtime().visualRandom());

    json tiles = json::array(), waffles = json::array(), items = json::array(), cages = json::array();
    for (const auto& ref : board.nodes) {
        const Node* node = ref.get();
        // A missing node or layer is written as NONE, so each list keeps one entry per node and
        // index k means the same cell in all four.
        tiles.push_back(NameOf(node && node->tile ? node->tile->type : TILE_TYPE::NONE, kTileNames));
        waffles.push_back(
            NameOf(node && node->waffle ? node->waffle->type : WAFFLE_TYPE::NONE, kWaffleNames));
        cages.push_back(NameOf(node && node->cage ? node->cage->type : CAGE_TYPE::NONE, kCageNames));
        const Item* piece = node ? node->item.get() : nullptr;
        if (!piece) {
            // JSON null marks a cell without a piece; Read turns it back into an empty entry.
            items.push_back(nullptr);
            continue;
        }
        // A list of pairs that begin with a string becomes a JSON object, here with the five keys
        // Read asks for in each piece.
        items.push_back({{"type", std::string(ItemTypes::EnumName(piece->type))},
                         {"color", piece->color},
                         {"next", std::string(ItemTypes::EnumName(piece->next))},
                         {"effect", NameOf(piece->effect, kEffectNames)},
                         {"nextSound", piece->nextSound}});
    }
    doc["tiles"] = std::move(tiles);
    doc["waffles"] = std::move(waffles);
    doc["items"] = std::move(items);
    doc["cages"] = std::move(cages);
    return doc;
}

bool LoadBoardSnapshot(Board& board, const json& snapshot, std::string* error) {
    // Both checks come before the first change, so a false result leaves the board as it was. Fits
    // needs the data Read returns and is skipped when there is none.
    const std::optional<SnapshotData> read = Read(snapshot, LevelLoader::instance, error);
    if (!read || !Fits(board, *read, error)) return false;
    const SnapshotData& s = *read;
    Runtime& runtime = board.runtime();

    // The hinted pieces are about to go.
    board.HideHint();

    // Layer by layer, as the board is built: waffles, pieces, cages.
    for (size_t k = 0; k < board.nodes.size(); ++k) {
        Node& node = *board.nodes[k];
        Remove(runtime, node.waffle.get());
        // Cleared by hand, because the old waffle still exists until the end of the frame and the
        // handle would go on finding it.
        node.waffle = nullptr;
        board.PlaceWaffle(node, s.waffles[k]);
    }
    for (size_t k = 0; k < board.nodes.size(); ++k) {
        Node& node = *board.nodes[k];
        Remove(runtime, node.item.get());
        node.item = nullptr;
        if (!s.items[k]) continue;
        const SnapshotPiece& p = *s.items[k];
        Item* piece = node.GenerateItem(p.type);
        if (!piece) {
            // The node stays empty and the load carries on. The old pieces have been removed by
            // now, so there is nothing to go back to, and the result is still true.
            LogError("Snapshot: the piece " + std::string(ItemTypes::EnumName(p.type)) +
                     " could not be made on node " + std::to_string(k));
            continue;
        }
        piece->color = p.color;
        piece->next = p.next;
        piece->effect = p.effect;
        piece->nextSound = p.nextSound;
    }
    for (size_t k = 0; k < board.nodes.size(); ++k) {
        Node& node = *board.nodes[k];
        Remove(runtime, node.cage.get());
        node.cage = nullptr;
        board.PlaceCage(node, s.cages[k]);
    }

    PutBackState(board, s);
    return true;
}

bool PreparedSnapshot::Read(const json& snapshot, std::string* error) {
    // The st:: is needed: within this method a plain Read would name the method itself and not the
    // function that checks a document.
    std::optional<SnapshotData> read = st::Read(snapshot, LevelLoader::instance, error);
    if (!read) return false;
    // Reached after a successful read, so a failed one keeps the data held before. The data is
    // const because several holders may share it.
    data_ = std::make_shared<const SnapshotData>(std::move(*read));
    return true;
}

namespace {
// Whether NameOf would find a name for the value. One without a name could not pass through a
// document, so CaptureData does not take it either.
template <class E, size_t N>
bool Named(E value, const char* const (&)[N]) {
    const auto v = static_cast<int64_t>(value);
    return v >= 0 && size_t(v) < N;
}

// The board read straight into a snapshot's data; none when a check of Read would
// fail (the document route then says why).
std::optional<SnapshotData> CaptureData(Board& board) {
    const LevelLoader* level = LevelLoader::instance;
    // These are the conditions Read sets for the level, its measures and the board's state, asked
    // of the live objects.
    if (!level || level->row <= 0 || level->column <= 0 || level->level < 1 || level->row > 1000 ||
        level->column > 1000 || !board.Settled() || board.state != GAME_STATE::WAITING_USER_SWAP)
        return std::nullopt;
    SnapshotData s;
    s.level = level->level;
    s.rows = level->row;
    s.columns = level->column;
    if (board.nodes.size() != size_t(s.rows) * size_t(s.columns)) return std::nullopt;
    s.moveLeft = board.moveLeft;
    s.score = board.score;
    s.star = board.star;
    s.dropTime = board.dropTime;
    // Read also has an upper limit of INT32_MAX for the counters. It needs no test here, as the
    // values are plain ints already.
    if (s.moveLeft < 0 || s.score < 0 || s.star < 0 || s.star > 3 || s.dropTime < 0) return std::nullopt;
    for (int k = 0; k < 4; ++k) {
        s.targetLeft[size_t(k)] = board.TargetLeft(k);
        if (s.targetLeft[size_t(k)] < 0) return std::nullopt;
    }
    s.movingGingerbread = board.movingGingerbread;
    s.generatingGingerbread = board.generatingGingerbread;
    s.skipGenerateGingerbread = board.skipGenerateGingerbread;
    s.skipGingerbreadCount = board.skipGingerbreadCount;
    if (s.skipGingerbreadCount < 0 || s.skipGingerbreadCount > 2) return std::nullopt;
    s.showingInspiringPopup = board.showingInspiringPopup;
    s.inMatches = board.inMatches;
    s.grenadesLampIndex = board.Grenades_lamp_index;
    s.booster = board.booster;
    if (!Named(s.booster, kBoosterNames)) return std::nullopt;
    s.random = board.runtime().random().GetState();
    s.visualRandom = board.runtime().visualRandom().GetState();
    // A value-initialised state is all zeros, which Read refuses for both generators.
    const Random::State zero{};
    if (s.random == zero || s.visualRandom == zero) return std::nullopt;
    // Whether a type has a picture is looked up by name: once per type, not per piece.
    std::array<int8_t, kItemTypeCount> known{};
    // In `known`, 0 means not looked up yet, 1 creatable and -1 not. With 60 pieces of 6 types
    // Creatable runs for those 6 and for the types in `next`, not 60 times.
    auto creatable = [&known](ITEM_TYPE type) {
        const auto v = static_cast<size_t>(type);
        // A value outside the table, including a negative one that turned huge in the cast, is
        // asked about directly instead of indexing past the end.
        if (v >= known.size()) return Creatable(type);
        if (!known[v]) known[v] = Creatable(type) ? 1 : -1;
        return known[v] > 0;
    };
    s.tiles.reserve(board.nodes.size());
    s.waffles.reserve(board.nodes.size());
    s.cages.reserve(board.nodes.size());
    s.items.reserve(board.nodes.size());
    for (const auto& ref : board.nodes) {
        const Node* node = ref.get();
        const TILE_TYPE tile = node && node->tile ? node->tile->type : TILE_TYPE::NONE;
        const WAFFLE_TYPE waffle = node && node->waffle ? node->waffle->type : WAFFLE_TYPE::NONE;
        const CAGE_TYPE cage = node && node->cage ? node->cage->type : CAGE_TYPE::NONE;
        if (!Named(tile, kTileNames) || !Named(waffle, kWaffleNames) || !Named(cage, kCageNames))
            return std::nullopt;
        s.tiles.push_back(tile);
        s.waffles.push_back(waffle);
        s.cages.push_back(cage);
        const Item* piece = node ? node->item.get() : nullptr;
        if (!piece) {
            s.items.emplace_back();
            continue;
        }
        // Filled by position, so the order has to follow the fields of SnapshotPiece.
        const SnapshotPiece p{piece->type, piece->color, piece->next, piece->effect, piece->nextSound};
        // The same rules Read applies to an entry of items, including the tile under the piece.
        if (!creatable(p.type) || p.color < 0 || p.color > 20 ||
            (p.next != ITEM_TYPE::NONE && !creatable(p.next)) || !Named(p.effect, kEffectNames) ||
            (tile != TILE_TYPE::LIGHT_TILE && tile != TILE_TYPE::DARD_TILE))
            return std::nullopt;
        s.items.emplace_back(p);
    }
    return s;
}
}  // namespace

bool PreparedSnapshot::operator==(const PreparedSnapshot& other) const {
    // Shared data, or none on both sides, is equal without a look inside. Past this line at most
    // one side is empty, which makes the two unequal.
    if (data_ == other.data_) return true;
    return data_ && other.data_ && *data_ == *other.data_;
}

size_t PreparedSnapshot::Hash() const {
    if (!data_) return 0;
    const SnapshotData& s = *data_;
    uint64_t h = 1469598103934665603ull;
    // Each value is combined by xor and then multiplied in, so the order of the values counts as
    // well as the values.
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    // Rows, columns, the flags, the booster and nextSound are not mixed in. Equal snapshots still
    // hash alike; those that differ in these alone collide and are told apart by operator==.
    for (int v : {s.level, s.moveLeft, s.score, s.star, s.dropTime, s.skipGingerbreadCount}) mix(uint64_t(v));
    for (int v : s.targetLeft) mix(uint64_t(v));
    for (uint32_t v : s.random) mix(v);
    for (uint32_t v : s.visualRandom) mix(v);
    // The shifts bind tighter than the xor, so the parts are placed first and then joined. Type 3
    // and color 2 with effect and next at 0 give 768 ^ 33554432 = 33555200. An empty cell mixes in
    // a fixed value, so its position counts too.
    for (const std::optional<SnapshotPiece>& p : s.items)
        mix(p ? uint64_t(p->type) << 8 ^ uint64_t(p->color) << 24 ^ uint64_t(p->effect) << 32 ^
                    uint64_t(p->next)
              : 0xFFFF);
    // The three layer lists are filled together and have one length. Waffle, cage and tile start
    // at bits 0, 8 and 16 and do not overlap for the few values the name tables allow.
    for (size_t k = 0; k < s.waffles.size(); ++k)
        mix(uint64_t(s.waffles[k]) | uint64_t(s.cages[k]) << 8 | uint64_t(s.tiles[k]) << 16);
    return size_t(h);
}

bool PreparedSnapshot::Capture(Board& board, std::string* error) {
    std::optional<SnapshotData> captured = CaptureData(board);
    // The direct capture gives no reason when it declines. The longer way through a document
    // repeats the checks and fills in `error`.
    if (!captured) return Read(SaveBoardSnapshot(board), error);
    data_ = std::make_shared<const SnapshotData>(std::move(*captured));
    return true;
}

bool CallOffTurn(Board& board) {
    // Nothing to call off: the board already meets what Fits asks, and its hint and other
    // coroutines are left running.
    if (board.Settled() && board.state == GAME_STATE::WAITING_USER_SWAP) return true;
    // A rainbow's sequence holds the board in DESTROYING_ITEMS while it runs; the
    // booster's fly-outs stand apart from the pieces and are not called back.
    const bool turn = board.state == GAME_STATE::WAITING_USER_SWAP ||
                      (board.state == GAME_STATE::DESTROYING_ITEMS && board.rboosterVessel.empty());
    // In the other states, such as PREPARING_LEVEL or NO_MATCHES_REGENERATING, `turn` is false.
    // The refusal comes before anything is stopped, so the board simply plays on.
    if (!turn || board.finalePlaying || board.view().HelpRunning()) return false;
    Runtime& runtime = board.runtime();
    // Every sequence of the turn is the board's own: the cycles, the end of the
    // level, the flights, the hint and the praise.
    board.StopAllCoroutines();

    // Pieces still taking part go; the restore makes or reuses what is missing.
    auto drop = [&](Item& piece) {
        // The object lasts until the frame ends, so its own coroutines and tweens are stopped now.
        // One that still ran could act on a board whose counters have just been set to zero.
        piece.StopAllCoroutines();
        runtime.tweens().StopAll(piece.gameObject());
        piece.gameObject()->SetActive(false);
        runtime.Destroy(piece.gameObject());
    };
    for (const auto& ref : board.nodes) {
        Node* node = ref.get();
        Item* piece = node ? node->item.get() : nullptr;
        // A piece at rest stays on its node, where RestoreBoardSnapshot can use it again.
        if (!piece || AtRestPiece(*piece)) continue;
        node->item = nullptr;
        drop(*piece);
    }
    // Active pieces no node holds are on their way out.
    std::vector<Item*> pieces;
    board.gameObject()->GetComponentsInChildren<Item>(pieces, false);
    for (Item* piece : pieces) {
        const Node* node = piece->node.get();
        // A piece that its own node still holds is in play and stays. One whose node is gone, or
        // whose node holds another piece or none, is dropped unless it is already marked for
        // destruction.
        if (piece->gameObject()->IsPendingDestroy() || (node && node->item.get() == piece)) continue;
        drop(*piece);
    }
    // The copies flying to the target panel (named so by the targets' flight).
    for (GameObject* root : runtime.RootObjects())
        if (root->name.starts_with("Flying ")) runtime.Destroy(root);

    // The stopped coroutines no longer reach the lines that would put the state back or empty
    // their lists, so that is done here for them.
    board.state = GAME_STATE::WAITING_USER_SWAP;
    board.sameColorList.clear();
    board.changingList.clear();
    // A sequence raises `matching` when it begins and lowers it when it ends. Stopped in between
    // it leaves the count at 1, and the board would go on looking busy.
    board.destroyingItems = board.droppingItems = board.flyingItems = board.matching = 0;
    board.lockSwap = false;
    board.checkHintCall = board.showHintCall = 0;
    board.ForgetTurnPasses();
    return true;
}

bool RestoreBoardSnapshot(Board& board, const PreparedSnapshot& prepared, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!prepared.data_) return fail("no snapshot has been read");
    const SnapshotData& s = *prepared.data_;
    const LevelLoader* level = LevelLoader::instance;
    // The data was checked when it was read, and another level may have been started since, so the
    // number is compared again. Fits then compares the nodes and tiles.
    if (!level || level->level != s.level)
        return fail("the snapshot is of level " + std::to_string(s.level) +
                    ", not of the level being played");
    if (!Fits(board, s, error)) return false;
    Runtime& runtime = board.runtime();
    SparePieces& spares = SparePieces::Of(runtime);

    // Hinted pieces may stay in play here, so the hint ends before they are reset.
    board.HideHint();

    for (size_t k = 0; k < board.nodes.size(); ++k) {
        Node& node = *board.nodes[k];
        Waffle* waffle = node.waffle.get();
        // No waffle and a wanted NONE count as the same, so an unchanged cell costs no removal. A
        // waffle that stays is still put back to its resting place.
        if ((waffle ? waffle->type : WAFFLE_TYPE::NONE) == s.waffles[k]) {
            if (waffle) AtRest(*waffle->gameObject(), board, node);
            continue;
        }
        Remove(runtime, waffle);
        node.waffle = nullptr;
        board.PlaceWaffle(node, s.waffles[k]);
    }

    // Pieces that match their node's stay; the others step out, to be taken by
    // the nodes that miss one of their type: first those stepping out now, the last
    // one first, without leaving play in between, then the spares of earlier restores.
    std::vector<size_t> missing;
    std::array<std::vector<Item*>, kItemTypeCount> out;
    for (size_t k = 0; k < board.nodes.size(); ++k) {
        Node& node = *board.nodes[k];
        Item* piece = node.item.get();
        const std::optional<SnapshotPiece>& want = s.items[k];
        // The type alone has to match; color, next, effect and nextSound are overwritten by PutOn.
        if (piece && want && piece->type == want->type && AtRestPiece(*piece)) {
            PutOn(*piece, node, *want);
            continue;
        }
        if (piece) {
            node.item = nullptr;
            const auto type = static_cast<size_t>(piece->type);
            // A piece that is moving, changing or inactive is not handed straight to another node
            // but goes to the spares, as does one whose type lies outside the table.
            if (AtRestPiece(*piece) && type < out.size())
                out[type].push_back(piece);
            else
                spares.Keep(*piece);
        }
        if (want) missing.push_back(k);
    }
    // A pass of its own, so that a piece which stepped out at node 40 can still serve node 3.
    for (size_t k : missing) {
        Node& node = *board.nodes[k];
        const SnapshotPiece& p = *s.items[k];
        Item* piece = nullptr;
        if (const auto type = static_cast<size_t>(p.type); type < out.size() && !out[type].empty()) {
            piece = out[type].back();
            out[type].pop_back();
            // It was another node's child until now, so it moves under the new node before PutOn
            // sets it up there.
            piece->gameObject()->SetParent(node.gameObject(), false);
        }
        if (!piece) piece = spares.Take(p.type, node);
        // The last resort, when neither the pieces that stepped out nor the spares have one of
        // this type.
        if (!piece) piece = node.GenerateItem(p.type);
        if (!piece) {
            LogError("Snapshot: the piece " + std::string(ItemTypes::EnumName(p.type)) +
                     " could not be made on node " + std::to_string(k));
            continue;
        }
        PutOn(*piece, node, p);
    }
    for (const std::vector<Item*>& left : out)
        for (Item* piece : left) spares.Keep(*piece);
    // Comes after the leftovers have been handed over, so that they are counted as well.
    spares.Trim(board.nodes.size());

    for (size_t k = 0; k < board.nodes.size(); ++k) {
        Node& node = *board.nodes[k];
        Cage* cage = node.cage.get();
        // Cages follow the same rule as waffles: no cage equals NONE, and one of the right type is
        // kept and put to rest.
        if ((cage ? cage->type : CAGE_TYPE::NONE) == s.cages[k]) {
            if (cage) AtRest(*cage->gameObject(), board, node);
            continue;
        }
        Remove(runtime, cage);
        node.cage = nullptr;
        board.PlaceCage(node, s.cages[k]);
    }

    PutBackState(board, s);
    return true;
}

}  // namespace st
