/*
 * Fills the tuned settings from a JSON file, all or nothing, and prepares the state that comes
 * from the preferences. Awake claims the single instance and picks the file, LoadConfig reads it,
 * and LoadConfigText checks every entry before it assigns any. Fields() ties each JSON key to a
 * member, and Misfit and Assign both branch on that member's type, so a value is checked as the
 * type it is stored as. A refused file is logged and leaves the members as they were. Start comes
 * after Awake, since it relies on the duplicate mark set there.
 */
#include "game/core/Configure.h"

#include <cmath>
#include <cstring>
#include <variant>

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Singleton.h"
#include "game/core/WallClock.h"

namespace st {

namespace {

using json = nlohmann::json;

using Field = std::variant<float Configure::*, int Configure::*, bool Configure::*, std::string Configure::*,
                           std::vector<std::string> Configure::*>;

// `field` is a pointer to member, bound to no object; Assign supplies the Configure it writes to.
struct ConfigField {
    const char* key;
    Field field;
};

// The member's name is also its key in the file, so renaming a member makes files with the old key
// fail as an unknown setting.
#define ST_FIELD(name)          \
    ConfigField {               \
#name, &Configure::name \
    }

// Everything the config file may set: the tuned values, not the run-time state
// (begin-booster choices, ad bookkeeping, autoPopup).
const std::vector<ConfigField>& Fields() {
    // Built on the first call and never changed, so the pointers FindField returns into it stay
    // valid.
    static const std::vector<ConfigField> fields = {
        ST_FIELD(swapTime),
        ST_FIELD(destroyTime),
        ST_FIELD(dropTime),
        ST_FIELD(changingTime),
        ST_FIELD(hintDelay),
        ST_FIELD(scoreItem),
        ST_FIELD(finishedScoreItem),
        ST_FIELD(bonus1Star),
        ST_FIELD(bonus2Star),
        ST_FIELD(bonus3Star),
        ST_FIELD(package1Amount),
        ST_FIELD(package2Amount),
        ST_FIELD(beginFiveMovesLevel),
        ST_FIELD(beginRainbowLevel),
        ST_FIELD(beginBombBreakerLevel),
        ST_FIELD(beginFiveMovesCost1),
        ST_FIELD(beginFiveMovesCost2),
        ST_FIELD(beginRainbowCost1),
        ST_FIELD(beginRainbowCost2),
        ST_FIELD(beginBombBreakerCost1),
        ST_FIELD(beginBombBreakerCost2),
        ST_FIELD(keepPlayingCost),
        ST_FIELD(skipLevelCost),
        ST_FIELD(singleBreakerCost1),
        ST_FIELD(singleBreakerCost2),
        ST_FIELD(rowBreakerCost1),
        ST_FIELD(rowBreakerCost2),
        ST_FIELD(columnBreakerCost1),
        ST_FIELD(columnBreakerCost2),
        ST_FIELD(rainbowBreakerCost1),
        ST_FIELD(rainbowBreakerCost2),
        ST_FIELD(ovenBreakerCost1),
        ST_FIELD(ovenBreakerCost2),
        ST_FIELD(plusMoves),
        ST_FIELD(showHint),
        ST_FIELD(product1Price),
        ST_FIELD(product2Price),
        ST_FIELD(product3Price),
        ST_FIELD(product4Price),
        ST_FIELD(product5Price),
        ST_FIELD(product1Coin),
        ST_FIELD(product2Coin),
        ST_FIELD(product3Coin),
        ST_FIELD(product4Coin),
        ST_FIELD(product5Coin),
        ST_FIELD(watchVideoCoin),
        ST_FIELD(InAppIDs),
        ST_FIELD(touchIsSwallowed),
        ST_FIELD(maxLevel),
        ST_FIELD(checkSwap),
        ST_FIELD(FBLeaderboard),
        ST_FIELD(FBLoginCoin),
        ST_FIELD(encouragingPopup),
        ST_FIELD(life),
        ST_FIELD(timer),
        ST_FIELD(exitDateTime),
        ST_FIELD(maxLife),
        ST_FIELD(lifeRecoveryHour),
        ST_FIELD(lifeRecoveryMinute),
        ST_FIELD(lifeRecoverySecond),
        ST_FIELD(recoveryCostPerLife),
        ST_FIELD(ratePerCount),
        ST_FIELD(iOS_link),
    };
    return fields;
}

#undef ST_FIELD

// An exact, case-sensitive match; null for a key that is no setting.
const ConfigField* FindField(const std::string& key) {
    for (const auto& f : Fields())
        if (key == f.key) return &f;
    return nullptr;
}

// Settings whose sound range is narrower than "not negative": the level count
// sizes per-level work, and the points per piece must leave a whole level's
// score far from overflowing.
struct IntRange {
    // Has to be spelled as in Fields(). An int setting without a row here may be anything from 0
    // to INT32_MAX.
    const char* key;
    int64_t min, max;
};
constexpr IntRange kIntRanges[] = {
    {"maxLevel", 1, 9999},
    {"scoreItem", 0, 1000000},
    {"finishedScoreItem", 0, 1000000},
};

// Texts are names, ids and addresses; lists name a handful of things.
constexpr size_t kMaxTextChars = 1000;
constexpr size_t kMaxListEntries = 100;

// Why `value` does not fit the field, or empty when it does. Every number the
// game is tuned with (times, prices, counts, levels) is at least 0.
std::string Misfit(const char* key, const Field& field, const json& value) {
    // The lambda is compiled once for each member type in Field, and the last branch takes the
    // list of texts. T comes from an unevaluated expression, so no Configure object is needed to
    // check a value.
    return std::visit(
        [&](auto member) -> std::string {
            using T = std::remove_reference_t<decltype(std::declval<Configure&>().*member)>;
            if constexpr (std::is_same_v<T, float>) {
                if (!value.is_number()) return "is not a number";
                double d = value.get<double>();
                // The bound sits a little under the largest float, about 3.4e38, so that Assign's
                // narrowing from double cannot overflow.
                if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return "is out of range";
                if (d < 0) return "is negative";
            } else if constexpr (std::is_same_v<T, int>) {
                // A number written with a fraction part is refused even when whole: 5.0 fails here
                // while 5 passes. Float settings take both.
                if (!value.is_number_integer()) return "is not an integer";
                // The parser holds non-negative integers as unsigned, and one above INT64_MAX
                // would wrap if read as signed, so those are compared unsigned. 3000000000 is
                // refused here and 2147483647 passes.
                if (value.is_number_unsigned()
                        ? value.get<uint64_t>() > uint64_t(INT32_MAX)
                        : (value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX))
                    return "does not fit in 32 bits";
                const int64_t v = value.get<int64_t>();
                if (v < 0) return "is negative";
                // For example, maxLevel 0 passes the sign check above but is refused here as
                // outside 1..9999.
                for (const IntRange& r : kIntRanges)
                    if (std::strcmp(r.key, key) == 0 && (v < r.min || v > r.max))
                        return "is outside " + std::to_string(r.min) + ".." + std::to_string(r.max);
            } else if constexpr (std::is_same_v<T, bool>) {
                if (!value.is_boolean()) return "is not true or false";
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (!value.is_string()) return "is not a text";
                if (value.get_ref<const std::string&>().size() > kMaxTextChars)
                    return "is longer than " + std::to_string(kMaxTextChars) + " characters";
            } else {
                if (!value.is_array()) return "is not a list of texts";
                if (value.size() > kMaxListEntries)
                    return "has more than " + std::to_string(kMaxListEntries) + " entries";
                // One bad entry refuses the whole list.
                for (const auto& e : value)
                    if (!e.is_string() || e.get_ref<const std::string&>().size() > kMaxTextChars)
                        return "is not a list of texts of up to " + std::to_string(kMaxTextChars) +
                               " characters";
            }
            return {};
        },
        field);
}

// Call only with a value that Misfit accepted for the same field: get throws on a wrong JSON type,
// and the cast to int does not check the range.
void Assign(Configure& c, const Field& field, const json& value) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(c.*member)>;
            if constexpr (std::is_same_v<T, int>)
                c.*member = int(value.get<int64_t>());
            else
                c.*member = value.get<T>();
        },
        field);
}

}  // namespace

// OnDestroy makes the same release; repeating it here means `instance` does not depend on
// OnDestroy having run.
Configure::~Configure() {
    ReleaseInstance(instance, this);
}

void Configure::Awake() {
    // Multi-touch and the frame rate are the hosts' business here: input already
    // follows one finger, and every host steps at 60 frames a second.
    if (!ClaimInstance(instance, this)) {
        // Makes Start return at once too, so a second copy loads no file, adds no hooks and leaves
        // the preferences alone.
        duplicate_ = true;
        return;
    }
    // A path set beforehand wins over the search, and is loaded even when the runtime has no
    // resource roots.
    std::filesystem::path file = configFile_;
    if (file.empty()) {
        const Resources& res = runtime().resources();
        if (res.roots().empty()) return;  // a bare runtime (tests): built-in values
        file = FindConfigFile(res);
        if (file.empty()) {
            LogError("Configuration file config/configure.json not found beside " +
                     res.roots().front().string() + "; using built-in values");
            return;
        }
    }
    LoadConfig(file);
}

void Configure::Start() {
    if (duplicate_) return;
    Preferences& prefs = Prefs();
    // Written only when the key is missing, so later launches keep the stored time.
    if (!prefs.HasKey(kLastFreeTurnTimeTicks)) {
        // A week ago, so the first lucky spin is free on the first day.
        const int64_t ticks = WallClock::NowLocalTicks() - 7 * WallClock::kTicksPerDay;
        prefs.SetString(kLastFreeTurnTimeTicks, std::to_string(ticks));
        prefs.SaveIfDirty();
    }
    // Without an AppInfo service no hooks are added, and Start carries on.
    if (AppInfo* app = runtime().GetService<AppInfo>()) {
        app->AddPauseHook([this](bool paused) { OnApplicationPause(paused); }, this);
        app->AddQuitHook([this] { OnApplicationQuit(); }, this);
    }
    // Starts from an empty object, so just these two entries are in it afterwards; a player with
    // neither stored gets 0 for both.
    otherData = json::object();
    otherData[kInAppPurchaseCount] = prefs.GetInt(kInAppPurchaseCount, 0);
    otherData[kInAppPurchaseValue] = prefs.GetFloat(kInAppPurchaseValue, 0.0f);
}

void Configure::OnDestroy() {
    ReleaseInstance(instance, this);
}

bool Configure::LoadConfig(const std::filesystem::path& file) {
    std::string why;
    auto text = ReadFile(file, &why);
    if (!text) {
        LogError("Can not read configuration file " + file.string() + " (" + why +
                 "); using built-in values");
        return false;
    }
    return LoadConfigText(*text, file.string());
}

// True only when every setting in the text was taken. A file with a good swapTime and one misspelt
// key changes nothing, swapTime included. `fileName` serves only the log messages.
bool Configure::LoadConfigText(const std::string& text, const std::string& fileName) {
    const std::string head = "Configuration file " + fileName + ": ";
    const std::string tail = "; using built-in values";
    std::string why;
    json root = Json::Parse(text, &why);
    if (root.is_discarded() || !root.is_object()) {
        // `why` is the parser's reason and is used only when parsing failed; valid JSON such as a
        // bare list gets the fixed wording instead.
        LogError(head + (root.is_discarded() ? why : "not an object") + tail);
        return false;
    }
    // Check everything before changing anything.
    for (auto it = root.begin(); it != root.end(); ++it) {
        // The test for an empty key guards the [0]; an empty key then goes on to be refused as
        // unknown.
        if (!it.key().empty() && it.key()[0] == '_') continue;  // "_comment" and the like
        const ConfigField* f = FindField(it.key());
        if (!f) {
            LogError(head + Json::Cut(it.key()) + ": unknown setting" + tail);
            return false;
        }
        why = Misfit(f->key, f->field, it.value());
        if (!why.empty()) {
            LogError(head + Json::Cut(it.key()) + ": " + Json::Shown(it.value()) + " " + why + tail);
            return false;
        }
    }
    // A life must take at least a second to come back: the countdown divides by it.
    auto part = [&](const char* key, int current) {
        // Takes the file's value, or the current one when the file leaves the key out, so a file
        // that sets one of the three parts is judged together with the other two. This has to
        // follow the loop above, which proved the values to be integers.
        auto it = root.find(key);
        return it == root.end() ? int64_t(current) : it->get<int64_t>();
    };
    // Summed in 64 bits, since large hours times 3600 would overflow an int. 0 h, 30 min, 0 s
    // gives 1800; all three at 0 gives 0 and is refused.
    const int64_t recovery = part("lifeRecoveryHour", lifeRecoveryHour) * 3600 +
                             part("lifeRecoveryMinute", lifeRecoveryMinute) * 60 +
                             part("lifeRecoverySecond", lifeRecoverySecond);
    if (recovery < 1) {
        LogError(head + "lifeRecoveryHour, lifeRecoveryMinute and lifeRecoverySecond give a life back in " +
                 std::to_string(recovery) + " s, under a second" + tail);
        return false;
    }
    // Keys starting with '_' were passed over unchecked above; FindField returns null for them, so
    // they are skipped here as well.
    for (auto it = root.begin(); it != root.end(); ++it)
        if (const ConfigField* f = FindField(it.key())) Assign(*this, f->field, it.value());
    return true;
}

std::filesystem::path Configure::FindConfigFile(const Resources& resources) {
    // Roots are tried in order and the first with the file wins. Each is copied because the next
    // line may change it.
    for (auto root : resources.roots()) {
        // A trailing slash leaves the file name empty, and parent_path would then strip only the
        // slash. Dropping it first turns "assets/Resources/" into "assets/Resources", which leads
        // to "assets/config/configure.json".
        if (!root.has_filename()) root = root.parent_path();  // "assets/Resources/"
        std::filesystem::path candidate = root.parent_path() / "config" / "configure.json";
        std::error_code ec;
        // With the error_code overload, a path that cannot be examined counts as not found and the
        // search moves on, where the other overload would throw.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::vector<std::string> Configure::ConfigFileKeys() {
    std::vector<std::string> keys;
    for (const auto& f : Fields()) keys.emplace_back(f.key);
    return keys;
}

}  // namespace st
