/*
 * Keeps typed settings in memory and moves them to and from one JSON file. Load binds the path and
 * hands the text to Read, which replaces the values only after ReadDocument has accepted the whole
 * document; Document builds the same three sections for Save. Setters and deletes raise dirty_,
 * which SaveIfDirty consults and a successful Save clears. Until Load has set path_, Save writes
 * nothing to disk. Prefs() gives the thread's current store, or a fallback when none is set.
 */
#include "engine/Preferences.h"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace st {

namespace {

using json = nlohmann::json;

// The file keeps one object per type, so a value's type survives the trip
// (1 and 1.0 would otherwise be hard to tell apart):
// {"ints":{"music_on":1},"floats":{"string_timer":12.5},"strings":{"FBUserID":"..."}}
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

// The lead byte gives the number of continuation bytes and the top bits of the code point; each
// continuation byte adds six bits. For C3 A9 the lead leaves 3 and the second byte leaves hex 29,
// which join to hex E9.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so a sequence cut off by the end of the
        // text is refused before it is read.
        if (i + extra >= n) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the continuation count: C0 80 decodes to 0, below the hex 80 that a
        // two-byte form must reach.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// Reads the document into `out`; on a wrong shape returns the reason.
std::optional<std::string> ReadDocument(
    std::string_view text, std::map<std::string, std::variant<int, float, std::string>, std::less<>>& out) {
    // `out` may be partly filled when a reason comes back, so the caller passes a scratch map.
    std::string why;
    json doc = Json::Parse(text, &why);
    if (doc.is_discarded()) return why;
    if (!doc.is_object()) return "not a JSON object";
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& section = it.key();
        if (section != kInts && section != kFloats && section != kStrings)
            return "unknown member " + Json::Quoted(section);
        if (!it->is_object()) return Json::Quoted(section) + " is not an object";
        for (auto v = it->begin(); v != it->end(); ++v) {
            // Catches a key present in two sections, such as "ints" and "floats"; the store has
            // room for one value per key, so neither could be preferred.
            if (out.count(v.key())) return "key " + Json::Quoted(v.key()) + " appears twice";
            // Tested before the insert, so the 1000th key is still taken and the 1001st is
            // refused.
            if (out.size() >= Preferences::kMaxKeys)
                return "more than " + std::to_string(Preferences::kMaxKeys) + " keys";
            if (v.key().size() > Preferences::kMaxKeyChars)
                return "key " + Json::Quoted(v.key()) + " is longer than " +
                       std::to_string(Preferences::kMaxKeyChars) + " characters";
            if (section == kInts) {
                if (!v->is_number_integer()) return "int " + Json::Quoted(v.key()) + " is not an integer";
                // The library holds large positive numbers as unsigned, and those need their own
                // comparison: 18446744073709551615 read as int64_t would turn into -1 and pass.
                // With the split, 3000000000 is refused as well, being above 2147483647.
                const bool inRange =
                    v->is_number_unsigned()
                        ? v->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                        : v->get<int64_t>() >= std::numeric_limits<int>::min() &&
                              v->get<int64_t>() <= std::numeric_limits<int>::max();
                if (!inRange) return "int " + Json::Quoted(v.key()) + " is out of range";
                out.emplace(v.key(), v->get<int>());
            } else if (section == kFloats) {
                // Whole numbers are accepted here too, so 12 in this section reads as 12.0.
                if (!v->is_number()) return "float " + Json::Quoted(v.key()) + " is not a number";
                const double d = v->get<double>();
                // Checked while still a double, because casting a value such as 1e39 to float is
                // undefined. Written as a negation so that NaN would fail too.
                if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
                    return "float " + Json::Quoted(v.key()) + " is out of range";
                out.emplace(v.key(), static_cast<float>(d));
            } else {
                if (!v->is_string()) return "string " + Json::Quoted(v.key()) + " is not a string";
                if (v->get_ref<const std::string&>().size() > Preferences::kMaxTextChars)
                    return "string " + Json::Quoted(v.key()) + " is longer than " +
                           std::to_string(Preferences::kMaxTextChars) + " characters";
                out.emplace(v.key(), v->get<std::string>());
            }
        }
    }
    return std::nullopt;
}

// Per thread, like the runtime: simulation workers each run a game of their own.
thread_local Preferences* g_current = nullptr;

}  // namespace

bool Preferences::Load(const std::filesystem::path& dataDir) {
    values_.clear();
    // A new Load starts afresh: unsaved changes are dropped, and a block set for an earlier file
    // no longer applies.
    dirty_ = false;
    saveBlocked_ = false;
    path_ = dataDir / kFileName;

    std::error_code ec;
    // symlink_status does not follow links, so a link with a missing target counts as a present
    // file and goes on to the read instead of passing for an empty store.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path_, ec))) return true;

    std::optional<std::string> reason;
    std::string why;
    if (auto text = ReadFile(path_, &why)) {
        if (!Read(*text, &why)) reason = why;
    } else {
        reason = "can not be read: " + why;
    }
    if (!reason) return true;

    values_.clear();
    // An empty name means the move failed. The unreadable file is then still at path_, and the
    // block stops Save from replacing it.
    const std::string kept = KeepAside(path_);
    if (kept.empty()) {
        saveBlocked_ = true;
        LogError("Preferences file " + path_.string() + " is unreadable (" + *reason +
                 ") and could not be moved aside; starting empty and not saving preferences");
    } else {
        LogError("Preferences file " + path_.string() + " is unreadable (" + *reason + "); kept it as " +
                 kept + " and started empty");
    }
    return false;
}

bool Preferences::Read(std::string_view text, std::string* why) {
    std::map<std::string, Value, std::less<>> read;
    if (auto reason = ReadDocument(text, read)) {
        if (why) *why = *reason;
        return false;
    }
    // dirty_ is left alone: Load relies on this, as values that just came from the file need no
    // saving.
    values_ = std::move(read);
    return true;
}

std::string Preferences::Document() const {
    // All three sections are written even when empty. Floats are widened to double, which is
    // exact, so the cast in ReadDocument gives back the same float.
    json doc = {{kInts, json::object()}, {kFloats, json::object()}, {kStrings, json::object()}};
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            doc[kInts][key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc[kFloats][key] = static_cast<double>(*f);
        else
            doc[kStrings][key] = std::get<std::string>(value);
    }
    return doc.dump(1, '\t');
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting a missing key changes nothing, so it does not cause a write at the next
    // SaveIfDirty.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    // Raised even when the new value equals the old one; the setters do not compare.
    dirty_ = true;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    // The library writes such numbers as null, which ReadDocument refuses, and one refused entry
    // makes the whole file unreadable at the next Load.
    if (!std::isfinite(value)) {
        LogError("Preference \"" + std::string(key) + "\" not set: the value is not a finite number");
        return;
    }
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

std::string Preferences::GetString(std::string_view key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    // Document() would throw on such a text, because the library's dump() accepts only valid UTF-8
    // by default.
    if (!IsUtf8(value)) {
        LogError("Preference \"" + std::string(key) + "\" not set: the text is not UTF-8");
        return;
    }
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    dirty_ = true;
}

bool Preferences::Save() {
    // Clearing the flag here makes IsDirty() report false after a save even though nothing was
    // written.
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    // Logs a failure only when its text differs from the last one. dirty_ is untouched on this
    // path, so the next SaveIfDirty tries again.
    auto failed = [this](const std::string& line) {
        if (line != lastSaveError_) LogError(line);
        lastSaveError_ = line;
        return false;
    };
    if (saveBlocked_)
        return failed("Preferences not saved: " + path_.string() +
                      " is unreadable and could not be moved aside");
    std::string error;
    if (!WriteFileAtomic(path_, Document(), &error)) return failed("Can not save preferences: " + error);
    lastSaveError_.clear();
    dirty_ = false;
    return true;
}

bool Preferences::SaveIfDirty() {
    return dirty_ ? Save() : true;
}

Preferences& Prefs() {
    // One per thread, created on first use. Values set here are not carried over to a store made
    // current later.
    thread_local Preferences fallback;
    return g_current ? *g_current : fallback;
}

void SetCurrentPreferences(Preferences* preferences) {
    // Only the pointer is kept, so the store must stay alive while it is current; pass null before
    // destroying it, or Prefs() would return a dangling reference.
    g_current = preferences;
}

}  // namespace st
