/*
 * Turns the JSON text of a level into a LevelParse: the typed level data, the raw tile ids, the
 * tile names, the property texts and the faults met on the way. Parser::Run reads the size, then
 * the tile set, then the layers, then the properties; the layers must come after the first two
 * because they are measured by the size and looked up in the names. A step that meets something
 * wrong records a fault and mostly carries on, so one reading reports as much as it can. The data
 * can therefore be incomplete whenever there are faults, and callers have to look at those before
 * using it. The DataTo functions turn cell values and target numbers into types and can also be
 * called on their own.
 */
#include "game/core/LevelFile.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/Json.h"

#include "game/core/ItemTypes.h"
#include "game/core/TileNames.h"

namespace st {

// The slot counts from 0 while the file's keys count from 1, so slot 0 is target_1. The three
// arrays map the slot to the separate fields and must list them in the same order.
void LevelData::SetTarget(size_t slot, const LevelTarget& target) {
    TARGET_TYPE* types[] = {&target1Type, &target2Type, &target3Type, &target4Type};
    int* amounts[] = {&target1Amount, &target2Amount, &target3Amount, &target4Amount};
    int* colors[] = {&target1Color, &target2Color, &target3Color, &target4Color};
    // A slot past the last one is ignored and changes nothing; the arrays above only hold
    // addresses, so building them first does no harm.
    if (slot >= 4) return;
    *types[slot] = target.type;
    *amounts[slot] = target.amount;
    *colors[slot] = target.color;
}

namespace {

using json = nlohmann::json;

// The editor keeps flips and rotations in the top four bits of a cell value.
constexpr uint64_t kTiledFlagBits = 0xF0000000u;
// Past this many bad cells in one layer the rest are summed up in one line.
constexpr int kCellFaultsPerLayer = 5;

// The position in this list is the layer number used by ReadLayers and ReadLayer, where the cell
// vectors and the switch follow the same order. Reordering one means reordering all.
const char* const kLayerNames[4] = {"tile_layer", "waffle_layer", "item_layer", "cage_layer"};

std::string Shown(const json& v) {
    return Json::Shown(v);
}

std::string Quoted(std::string_view s) {
    return Json::Quoted(s);
}

// The parts are views into the given text and are valid only as long as it is. Empty parts are
// kept, since ReadFlags goes by position: "1,,2" gives three parts, and an empty text gives one
// empty part.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// Accepts a whole decimal integer and nothing around it: "12a" and " 12" fail. The output may have
// been written even when the result is false, as with "12a", so use it only on success.
bool ParseDecimal64(std::string_view text, int64_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no plus sign, so a leading one is skipped by hand.
    if (first != last && *first == '+') ++first;
    // A minus counts only as the very first character, which refuses "+-5" after the plus has been
    // skipped.
    if (first == last || !((*first >= '0' && *first <= '9') || (*first == '-' && first == text.data())))
        return false;
    auto [ptr, ec] = std::from_chars(first, last, out, 10);
    // The first test catches numbers too large for 64 bits, the second anything left over behind
    // the digits.
    return ec == std::errc() && ptr == last;
}

class Parser {
  public:
    // Names known from earlier come in first, and ReadTileSet adds to them without replacing any.
    explicit Parser(const TileNameMap& known) { out.names = known; }

    LevelParse out;

    void Fault(std::string place, std::string reason) {
        out.faults.push_back({std::move(place), std::move(reason)});
    }

    // Returns a pointer into the JSON object, valid while the root lives, or null. When the key is
    // required the fault is already recorded, so callers just stop. An empty `where` stands for
    // the top level and leaves out the leading dot.
    const json* Member(const json& object, const char* key, const std::string& where, bool required = true) {
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fault(where.empty() ? key : where + "." + key, "missing required key");
            return nullptr;
        }
        return &*it;
    }

    // A JSON integer, or text holding a decimal integer, within 32 bits.
    std::optional<int> Int(const json& v, const std::string& place) {
        int value = 0;
        // A number with a fraction or an exponent, such as 5.0, is no integer to the library and
        // ends at the last fault below.
        if (v.is_number_integer()) {
            // Unsigned values are compared as unsigned: read as int64_t, a very large one would
            // turn negative and could seem to fit. 3000000000 is refused here as too large for 32
            // bits.
            bool fits = v.is_number_unsigned()
                            ? v.get<uint64_t>() <= uint64_t(INT32_MAX)
                            : (v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX);
            if (fits) return int(v.get<int64_t>());
            Fault(place, Shown(v) + " does not fit in 32 bits");
            return std::nullopt;
        }
        if (v.is_string()) {
            if (LevelFile::ParseDecimal(v.get_ref<const std::string&>(), value)) return value;
        }
        Fault(place, Shown(v) + " is not a decimal integer");
        return std::nullopt;
    }

    // The same for a piece of a property text, where the number is always written as text.
    std::optional<int> IntText(std::string_view text, const std::string& place) {
        int value = 0;
        if (LevelFile::ParseDecimal(text, value)) return value;
        Fault(place, Quoted(text) + " is not a decimal integer");
        return std::nullopt;
    }

    void Run(std::string_view text);

  private:
    // Empty until a valid size has been read. ReadLayer then leaves out the cell count and the row
    // and column in its messages.
    std::optional<int> width_, height_;
    bool tileSetRead_ = false;  // cell ids are looked up only in a tile set that could be read
    // The accepted settings as text, whichever form the file used; the Read functions below take
    // their values from here.
    std::map<std::string, std::string> props_;

    void ReadSize(const json& root);
    void ReadTileSet(const json& root);
    void ReadLayers(const json& root);
    void ReadLayer(int which, const json& layer, const std::string& where);
    bool ReadProperties(const json& root);
    void ApplyProperties();

    // The pointer leads into props_, which is no longer changed once ReadProperties is done.
    const std::string* Prop(const char* key, bool required) {
        auto it = props_.find(key);
        if (it == props_.end()) {
            if (required) Fault(std::string("properties.") + key, "missing required key");
            return nullptr;
        }
        return &it->second;
    }
    void ReadFlags(const char* flagsKey, const char* weightsKey, const std::string& flags,
                   const std::string& weights, bool gingerbread);
    void ReadMarkers(const char* key, std::vector<int>& into);
    void ReadOptionalInt(const char* key, int& into);
    void ReadTarget(int slot, TARGET_TYPE& type, int& amount, int& color);
};

void Parser::Run(std::string_view text) {
    // Tested before parsing, so an oversized file costs no JSON tree.
    if (text.size() > LevelFile::kMaxFileBytes) {
        Fault("", std::to_string(text.size()) + " bytes; a level file holds at most " +
                      std::to_string(LevelFile::kMaxFileBytes));
        return;
    }
    std::string why;
    const json root = Json::Parse(text, &why);
    // Parse failure comes back as a discarded value rather than an exception, with the reason in
    // `why`.
    if (root.is_discarded()) {
        Fault("", why);
        return;
    }
    if (!root.is_object()) {
        Fault("", "the top level is not an object");
        return;
    }
    // Keep this order: ReadLayer compares its cell count with the size and looks its ids up in the
    // names. A failure in one step does not keep the next from running.
    ReadSize(root);
    ReadTileSet(root);
    ReadLayers(root);
    // Without a readable properties object every setting would be reported missing.
    if (ReadProperties(root)) ApplyProperties();
}

void Parser::ReadSize(const json& root) {
    // Writes the value to the level data and returns it only when it lies within 1 to kMaxSide;
    // otherwise the data keeps its default and the optional stays empty.
    auto one = [&](const char* key, int& into) -> std::optional<int> {
        const json* v = Member(root, key, "");
        if (!v) return std::nullopt;
        auto n = Int(*v, key);
        if (!n) return std::nullopt;
        if (*n < 1 || *n > LevelFile::kMaxSide) {
            Fault(key, "must be 1 to " + std::to_string(LevelFile::kMaxSide) + ", is " + std::to_string(*n));
            return std::nullopt;
        }
        into = *n;
        return n;
    };
    width_ = one("width", out.data.column);
    height_ = one("height", out.data.row);
}

void Parser::ReadTileSet(const json& root) {
    const json* sets = Member(root, "tilesets", "");
    if (!sets) return;
    // Only the first tile set is used; further ones in the array are not looked at.
    if (!sets->is_array() || sets->empty() || !(*sets)[0].is_object()) {
        Fault("tilesets", "must be an array whose first element is a tile set");
        return;
    }
    const json& set = (*sets)[0];
    const std::string where = "tilesets[0]";
    // Remembered so that the end of the function can tell whether reading the tile set added a
    // fault.
    const size_t faultsBefore = out.faults.size();
    if (auto first = set.find("firstgid"); first != set.end()) {
        auto gid = Int(*first, where + ".firstgid");
        // Cell values are taken as tile id + 1 throughout, which holds only when the first id is
        // 1. A map that leaves the key out is accepted.
        if (gid && *gid != 1) Fault(where + ".firstgid", "must be 1, is " + std::to_string(*gid));
    }
    auto tiles = set.find("tiles");
    if (tiles == set.end()) {
        // A reference to another file is told apart from a plain omission so that the message can
        // say how to mend it.
        if (auto src = set.find("source"); src != set.end())
            Fault(where, "only an external reference to " + Shown(*src) +
                             "; embed the tile set in the map (the editor's Embed Tileset button)");
        else
            Fault(where + ".tiles", "missing required key");
        return;
    }

    // The file's own names first, then merged: an id already named in this run keeps its name.
    auto add = [&](const std::string& key, const json& tile, const std::string& place) {
        if (!tile.is_object()) {
            Fault(place, "is not an object");
            return;
        }
        const json* image = Member(tile, "image", place);
        if (!image) return;
        if (!image->is_string()) {
            Fault(place + ".image", "is not a text");
            return;
        }
        // Tiles are known by their picture: the name is what BaseName leaves of the image path,
        // and the type lookups later go by that name.
        std::string name(TileNames::BaseName(image->get_ref<const std::string&>()));
        // emplace keeps an existing entry, which also settles an id listed twice in one file: the
        // first name stays.
        out.names.emplace(key, std::move(name));
    };
    // Two forms are accepted: an object keyed by tile id, or an array whose elements carry their
    // own id.
    if (tiles->is_object()) {
        for (auto it = tiles->begin(); it != tiles->end(); ++it) {
            const std::string place = where + ".tiles." + it.key();
            int id = 0;
            if (!LevelFile::ParseDecimal(it.key(), id) || id < 0) {
                Fault(place, Quoted(it.key()) + " is not a tile id");
                continue;
            }
            // The id is written out afresh so that "+5" or "05" is stored as "5", the form in
            // which names are looked up.
            add(std::to_string(id), it.value(), place);
        }
    } else if (tiles->is_array()) {
        for (size_t i = 0; i < tiles->size(); ++i) {
            const json& tile = (*tiles)[i];
            const std::string place = where + ".tiles[" + std::to_string(i) + "]";
            if (!tile.is_object()) {
                Fault(place, "is not an object");
                continue;
            }
            const json* idv = Member(tile, "id", place);
            // A bad element is skipped and the rest are still read, so one pass lists the faults
            // of all tiles.
            if (!idv) continue;
            auto id = Int(*idv, place + ".id");
            if (!id) continue;
            if (*id < 0) {
                Fault(place + ".id", "must not be negative");
                continue;
            }
            add(std::to_string(*id), tile, place);
        }
    } else {
        Fault(where + ".tiles", "must be an object or an array of tiles");
    }
    // True only when nothing at all was wrong. The early returns above leave it false, and
    // ReadLayer then accepts ids without looking them up.
    tileSetRead_ = out.faults.size() == faultsBefore;
}

void Parser::ReadLayers(const json& root) {
    const json* layers = Member(root, "layers", "");
    if (!layers) return;
    if (!layers->is_array()) {
        Fault("layers", "is not an array");
        return;
    }
    bool seen[4] = {false, false, false, false};
    for (size_t i = 0; i < layers->size(); ++i) {
        const json& layer = (*layers)[i];
        const std::string where = "layers[" + std::to_string(i) + "]";
        if (!layer.is_object()) {
            Fault(where, "is not an object");
            continue;
        }
        const json* name = Member(layer, "name", where);
        if (!name) continue;
        if (!name->is_string()) {
            Fault(where + ".name", "is not a text");
            continue;
        }
        // A layer with any other name matches nothing here and is passed over without a fault.
        for (int w = 0; w < 4; ++w) {
            if (*name != kLayerNames[w]) continue;
            // A second layer of the same name must not be read: its cells would be appended to
            // those of the first and the vectors would end up too long.
            if (seen[w]) {
                Fault(kLayerNames[w], "appears twice");
            } else {
                seen[w] = true;
                ReadLayer(w, layer, kLayerNames[w]);
            }
        }
    }
    // A layer that was found but had bad data counts as seen, so it is not reported as missing on
    // top of its own fault.
    for (int w = 0; w < 4; ++w)
        if (!seen[w]) Fault(kLayerNames[w], "missing layer");
}

void Parser::ReadLayer(int which, const json& layer, const std::string& where) {
    auto data = layer.find("data");
    if (data == layer.end()) {
        // Infinite maps keep their cells in chunks instead of one array, so that case gets its own
        // advice.
        Fault(where + ".data",
              layer.contains("chunks")
                  ? "the map is infinite; make it a fixed-size map (Map Properties, Infinite off)"
                  : "missing required key");
        return;
    }
    if (!data->is_array()) {
        std::string why = "is not an array of cell values";
        if (layer.contains("encoding") || layer.contains("compression"))
            why += " (save the layer with CSV encoding, not base64 or compressed)";
        Fault(where + ".data", why);
        return;
    }
    // With an invalid width or height there is nothing to compare against; that fault is already
    // recorded. The product is taken in 64 bits.
    if (width_ && height_) {
        const int64_t expected = int64_t(*width_) * int64_t(*height_);
        if (int64_t(data->size()) != expected) {
            Fault(where + ".data", "has " + std::to_string(data->size()) + " cells, width x height is " +
                                       std::to_string(*width_) + " x " + std::to_string(*height_) + " = " +
                                       std::to_string(expected));
            // With the wrong number of cells the rows would be shifted, so none are read;
            // reporting them one by one would only mislead.
            return;
        }
    }
    // In the order of kLayerNames, so that `which` picks the matching vector.
    std::vector<int>* cells[4] = {&out.cells.tile, &out.cells.waffle, &out.cells.item, &out.cells.cage};
    cells[which]->reserve(data->size());
    int bad = 0;
    // Counts all bad cells but records only the first few; the total is needed for the summary
    // after the loop.
    auto fault = [&](size_t index, const std::string& reason) {
        ++bad;
        if (bad <= kCellFaultsPerLayer) {
            std::string place = where + " cell " + std::to_string(index);
            if (width_ && *width_ > 0)
                place += " (row " + std::to_string(index / size_t(*width_)) + ", column " +
                         std::to_string(index % size_t(*width_)) + ")";
            Fault(place, reason);
        }
    };
    for (size_t index = 0; index < data->size(); ++index) {
        // A cell adds one entry to the id vector and one to the typed vector, or, when it is bad,
        // none to either. After a bad cell the later entries no longer line up with their index,
        // so the layers are usable only when there are no faults.
        const json& v = (*data)[index];
        int64_t value = 0;
        bool parsed = false;
        if (v.is_number_unsigned()) {
            uint64_t u = v.get<uint64_t>();
            // An unsigned number beyond the signed 64-bit range is treated as no integer, as the
            // cast below would make it negative.
            parsed = u <= uint64_t(INT64_MAX);
            value = int64_t(u);
        } else if (v.is_number_integer()) {
            value = v.get<int64_t>();
            parsed = true;
        } else if (v.is_string()) {
            parsed = ParseDecimal64(v.get_ref<const std::string&>(), value);
        }
        if (!parsed) {
            fault(index, Shown(v) + " is not a decimal integer");
            continue;
        }
        if (value < 0) {
            fault(index, "value " + std::to_string(value) + " is negative");
            continue;
        }
        if (value > int64_t(UINT32_MAX)) {
            fault(index, "value " + std::to_string(value) + " is not a tile value");
            continue;
        }
        // 2147483653 is 0x80000005, tile value 5 with the top bit set, and is refused with flags
        // 0x80000000. What passes is below 2^28, so the conversion to int further down loses
        // nothing.
        if (uint64_t(value) & kTiledFlagBits) {
            // The flags have at most eight hexadecimal digits, so the buffer is large enough and
            // the conversion can not fail.
            char flags[16];
            auto [end, ec] = std::to_chars(flags, flags + sizeof flags, uint64_t(value) & kTiledFlagBits, 16);
            (void)ec;
            fault(index, "the tile is flipped or rotated (flags 0x" + std::string(flags, end) +
                             "), which the board can not show");
            continue;
        }
        const int key = int(value);
        // Value 0 is an empty cell and is stored as -1; any other value is the tile id plus 1, so
        // 8 is stored as id 7.
        if (key == 0) {
            // Without a readable tile set the ids are stored unchecked; otherwise one broken tile
            // set would bring a fault for cell after cell.
            cells[which]->push_back(-1);
        } else if (!tileSetRead_) {
            cells[which]->push_back(key - 1);
        } else if (!out.names.count(std::to_string(key - 1))) {
            fault(index, "value " + std::to_string(key) + " is tile id " + std::to_string(key - 1) +
                             ", which has no picture in the tile set");
            continue;
        } else {
            cells[which]->push_back(key - 1);
        }
        // The lookups take the raw value, not the id, and subtract the 1 themselves. A picture
        // that does not belong to this layer becomes NONE without a fault here; LevelCheck finds
        // it by comparing with the stored id.
        switch (which) {
            case 0:
                out.data.tileLayerData.push_back(LevelFile::DataToTileType(key, out.names));
                break;
            case 1:
                out.data.waffleLayerData.push_back(LevelFile::DataToWaffleType(key, out.names));
                break;
            case 2:
                out.data.itemLayerData.push_back(LevelFile::DataToItemType(key, out.names));
                break;
            default:
                out.data.cageLayerData.push_back(LevelFile::DataToCageType(key, out.names));
                break;
        }
    }
    // Eight bad cells give five lines of their own and then "and 3 more bad cells".
    if (bad > kCellFaultsPerLayer)
        Fault(where, "and " + std::to_string(bad - kCellFaultsPerLayer) + " more bad cells");
}

// Returns false only when there is no object or array to read. A single bad entry is reported and
// left out, and if it was a required one ApplyProperties will also report it as missing.
bool Parser::ReadProperties(const json& root) {
    const json* props = Member(root, "properties", "");
    if (!props) return false;
    auto take = [&](const std::string& key, const json& value, const std::string& place) {
        // The length is tested before the text is copied, and it is counted in bytes.
        if (value.is_string() && value.get_ref<const std::string&>().size() > LevelFile::kMaxPropertyChars) {
            Fault(place, "is " + std::to_string(value.get_ref<const std::string&>().size()) +
                             " characters long; a setting holds at most " +
                             std::to_string(LevelFile::kMaxPropertyChars));
        } else if (value.is_string()) {
            props_[key] = value.get<std::string>();
        } else if (value.is_number_integer()) {
            // Integers are kept as their text, so 25 and "25" are handled alike from here on.
            // Fractions, booleans and null are refused.
            props_[key] = value.dump();
        } else {
            Fault(place, Shown(value) + " is not a text");
        }
    };
    if (props->is_object()) {
        for (auto it = props->begin(); it != props->end(); ++it)
            take(it.key(), it.value(), "properties." + it.key());
    } else if (props->is_array()) {
        // The editor's form: [{"name": ..., "type": "string", "value": ...}, ...]
        for (size_t i = 0; i < props->size(); ++i) {
            const json& p = (*props)[i];
            const std::string where = "properties[" + std::to_string(i) + "]";
            if (!p.is_object()) {
                Fault(where, "is not an object");
                continue;
            }
            const json* name = Member(p, "name", where);
            const json* value = Member(p, "value", where);
            // Both members are looked up before this test, so an entry lacking both gets two
            // faults.
            if (!name || !value) continue;
            if (!name->is_string()) {
                Fault(where + ".name", "is not a text");
                continue;
            }
            take(name->get<std::string>(), *value, "properties." + name->get<std::string>());
        }
    } else {
        Fault("properties", "must be an object of texts");
        return false;
    }
    // A copy of the raw texts goes out with the result, because LevelCheck needs them to count the
    // parts of a target and to find misspelt keys.
    out.properties = props_;
    return true;
}

// The position stands for the colour: flags "1,0,1" with weights "10,20,30" enable colours 1 and 3
// with weights 10 and 30.
void Parser::ReadFlags(const char* flagsKey, const char* weightsKey, const std::string& flags,
                       const std::string& weights, bool gingerbread) {
    const auto flagParts = Split(flags);
    const auto weightParts = Split(weights);
    const std::string fp = std::string("properties.") + flagsKey;
    const std::string wp = std::string("properties.") + weightsKey;
    if (flagParts.size() > size_t(kColorCount))
        Fault(fp, "has " + std::to_string(flagParts.size()) + " flags; there are six colours");
    // Fewer weights than flags is a fault; extra weights at the end are ignored without one.
    if (weightParts.size() < flagParts.size())
        Fault(wp, "has " + std::to_string(weightParts.size()) + " entries, " + flagsKey + " has " +
                      std::to_string(flagParts.size()));
    bool positive = false;
    for (size_t p = 0; p < flagParts.size(); ++p) {
        auto flag = IntText(flagParts[p], fp + " entry " + std::to_string(p + 1));
        // The flag has been read by now, so its own fault is reported even when there is no weight
        // to go with it.
        if (p >= weightParts.size()) continue;
        auto weight = IntText(weightParts[p], wp + " entry " + std::to_string(p + 1));
        // Only 1 switches a colour on. Any other number leaves it off and is not a fault.
        if (!flag || !weight || *flag != 1) continue;
        // The vectors of one kind are filled together and stay parallel, which users such as
        // LevelCheck's Enabled() depend on. A position past the last colour has no type to add.
        if (p < size_t(kColorCount)) {
            const int color = int(p) + 1;
            if (gingerbread) {
                out.data.usingGingerbreads.push_back(ItemTypes::GingerbreadOfColor(color));
                out.data.gingerbreadWeight.push_back(*weight);
            } else {
                out.data.usingCookies.push_back(ItemTypes::CookieOfColor(color));
                out.data.usingColors.push_back(color);
                out.data.cookieWeight.push_back(*weight);
            }
        }
        if (*weight > 0) positive = true;
    }
    // Cookies need at least one colour that can be drawn; gingerbread may have nothing but zero
    // weights, which means that none comes in.
    if (!gingerbread && !positive) Fault(fp, "no colour is enabled with a positive weight");
}

// Empty entries are skipped, so an empty text or a trailing comma adds no marker, but they still
// count in the entry number of a message. Whether a marker lies on the board is not tested here.
void Parser::ReadMarkers(const char* key, std::vector<int>& into) {
    const std::string* text = Prop(key, false);
    if (!text) return;
    const auto parts = Split(*text);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) continue;
        auto v = IntText(parts[i], std::string("properties.") + key + " entry " + std::to_string(i + 1));
        if (v) into.push_back(*v);
    }
}

// When the key is absent, empty or no number, the field keeps the value it had; only the last of
// these is a fault.
void Parser::ReadOptionalInt(const char* key, int& into) {
    const std::string* text = Prop(key, false);
    if (!text || text->empty()) return;
    if (auto v = IntText(*text, std::string("properties.") + key)) into = *v;
}

// The key must be there, but its text may be empty. Fewer than two parts leave the slot untouched,
// as does a number that can not be read for its own field.
void Parser::ReadTarget(int slot, TARGET_TYPE& type, int& amount, int& color) {
    const std::string key = "target_" + std::to_string(slot);
    const std::string* text = Prop(key.c_str(), true);
    if (!text) return;
    const auto parts = Split(*text);
    if (parts.size() < 2) return;  // an empty slot
    const std::string place = "properties." + key;
    auto t = IntText(parts[0], place + " type");
    auto a = IntText(parts[1], place + " amount");
    // A number outside the target types becomes NONE without a fault; LevelCheck reports it from
    // the raw text.
    if (t) type = LevelFile::DataToTargetType(*t);
    if (a) amount = *a;
    // The colour is read only from a slot of exactly three parts.
    if (parts.size() == 3) {
        if (auto c = IntText(parts[2], place + " colour")) color = *c;
    }
}

// Fields whose setting is missing or unreadable keep their defaults, and reading goes on, so one
// pass reports all the settings that are wrong.
void Parser::ApplyProperties() {
    LevelData& d = out.data;
    const std::string* cookies = Prop("cookies", true);
    const std::string* cookieWeights = Prop("cookies_weight", true);
    // Flags and weights make sense only together; if either is missing its fault has been recorded
    // and neither is read.
    if (cookies && cookieWeights) ReadFlags("cookies", "cookies_weight", *cookies, *cookieWeights, false);

    // Gingerbread is optional: without the key, or with an empty text, its weights are not looked
    // at. Once it is given the weights become required.
    if (const std::string* g = Prop("gingerbread", false); g && !g->empty()) {
        const std::string* gw = Prop("gingerbread_weight", false);
        if (!gw || gw->empty())
            Fault("properties.gingerbread_weight",
                  gw ? "is empty, gingerbread is not" : "missing required key");
        else
            ReadFlags("gingerbread", "gingerbread_weight", *g, *gw, true);
    }
    ReadOptionalInt("gingerbread_max_on_board", d.maxGingerbread);
    ReadMarkers("gingerbread_generate_marker", d.gingerbreadMarkers);

    // Unlike ReadOptionalInt this reports an absent key, and an empty text too, since that is no
    // number.
    auto requiredInt = [&](const char* key, int& into) {
        if (const std::string* t = Prop(key, true))
            if (auto v = IntText(*t, std::string("properties.") + key)) into = *v;
    };
    requiredInt("moves", d.moves);
    ReadTarget(1, d.target1Type, d.target1Amount, d.target1Color);
    ReadTarget(2, d.target2Type, d.target2Amount, d.target2Color);
    ReadTarget(3, d.target3Type, d.target3Amount, d.target3Color);
    ReadTarget(4, d.target4Type, d.target4Amount, d.target4Color);
    requiredInt("score_1_star", d.score1Star);
    requiredInt("score_2_star", d.score2Star);
    requiredInt("score_3_star", d.score3Star);
    requiredInt("cake", d.cake);
    // Only the presence of the key matters here; an empty text is accepted, and LevelCheck reports
    // it in its full pass.
    if (const std::string* t = Prop("target_text", true)) d.targetText = *t;
    ReadMarkers("collectible_collect_marker", d.collectibleCollectColumnMarkers);
    ReadMarkers("collectible_collect_node_marker", d.collectibleCollectNodeMarkers);
    ReadMarkers("collectible_generate_marker", d.collectibleGenerateMarkers);
    ReadOptionalInt("collectible_max_on_board", d.collectibleMaxOnBoard);
    ReadOptionalInt("marshmallow_more_than_target", d.marshmallowMoreThanTarget);
}

// Takes a cell value, not an id: 8 looks up "7". Value 0, the empty cell, has no name. The pointer
// leads into `names` and is valid as long as that map is unchanged.
const std::string* NameOf(int key, const TileNameMap& names) {
    if (key <= 0) return nullptr;
    auto it = names.find(std::to_string(key - 1));
    return it == names.end() ? nullptr : &it->second;
}

}  // namespace

namespace LevelFile {

LevelParse Parse(std::string_view text, const TileNameMap& knownNames) {
    Parser parser(knownNames);
    parser.Run(text);
    // `out` is a member and not a local variable, so without the move the whole result would be
    // copied.
    return std::move(parser.out);
}

// An empty cell, an id without a name and a name that TileNames does not map all end as NONE, so
// the result alone can not tell them apart. The three functions below work in the same way.
TILE_TYPE DataToTileType(int key, const TileNameMap& names) {
    const std::string* n = NameOf(key, names);
    return n ? TileNames::TileTypeOf(*n) : TILE_TYPE::NONE;
}
WAFFLE_TYPE DataToWaffleType(int key, const TileNameMap& names) {
    const std::string* n = NameOf(key, names);
    return n ? TileNames::WaffleTypeOf(*n) : WAFFLE_TYPE::NONE;
}
ITEM_TYPE DataToItemType(int key, const TileNameMap& names) {
    const std::string* n = NameOf(key, names);
    return n ? TileNames::ItemTypeOf(*n) : ITEM_TYPE::NONE;
}
CAGE_TYPE DataToCageType(int key, const TileNameMap& names) {
    const std::string* n = NameOf(key, names);
    return n ? TileNames::CageTypeOf(*n) : CAGE_TYPE::NONE;
}

// The range is tested before the cast, so a number from a file does not become an enum value
// without a name: 13 passes, 14 and 0 give NONE.
TARGET_TYPE DataToTargetType(int data) {
    return (data >= 1 && data <= 13) ? static_cast<TARGET_TYPE>(data) : TARGET_TYPE::NONE;
}

bool ParseDecimal(std::string_view text, int& out) {
    // Parsed into a local first, so `out` is written only on success. LevelCheck counts on this
    // when it sets a default of -1 beforehand.
    int64_t v = 0;
    if (!ParseDecimal64(text, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = int(v);
    return true;
}

}  // namespace LevelFile
}  // namespace st
