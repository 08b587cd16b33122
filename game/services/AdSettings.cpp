/*
 * Turns the JSON text of the ad set-up into an AdSettings value and finds the file that text comes
 * from. Load reads the file and hands its text to Parse, which checks the two unit ids and lets
 * ReadNetwork and ReadUnit fill the network part. The readers stop at the first bad entry and pass
 * the reason back through `why`. Parse then logs it and returns a fresh default object, so a
 * half-read one never reaches the caller.
 */
#include "game/services/AdSettings.h"

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "game/core/Configure.h"

namespace st {

namespace {

using nlohmann::json;

// Reads one unit; false with `why` when an entry is of the wrong kind.
bool ReadUnit(const json& entry, AdUnitSettings& unit, std::string& why) {
    // The comma operator stores the reason first and then makes false the return value; the other
    // failed checks use the same form.
    if (!entry.is_object()) return why = "a unit is not an object", false;
    const auto id = entry.find("id");
    const auto format = entry.find("format");
    if (id == entry.end() || !id->is_string() || id->get<std::string>().empty())
        return why = "a unit has no \"id\"", false;
    unit.id = id->get<std::string>();
    if (format == entry.end() || !format->is_string() || (*format != "interstitial" && *format != "rewarded"))
        return why = "unit " + Json::Quoted(unit.id) + ": \"format\" is \"interstitial\" or \"rewarded\"",
               false;
    unit.rewarded = *format == "rewarded";
    if (const auto s = entry.find("seconds"); s != entry.end()) {
        if (!s->is_number() || s->get<double>() < 0 || s->get<double>() > 120)
            return why = "unit " + Json::Quoted(unit.id) + ": \"seconds\" is a number from 0 to 120", false;
        unit.seconds = s->get<double>();
    }
    // A "reward" entry on an interstitial unit is ignored, while a rewarded unit must state an
    // amount of zero or more.
    if (unit.rewarded) {
        const auto reward = entry.find("reward");
        if (reward == entry.end() || !reward->is_object() || !reward->contains("amount") ||
            !(*reward)["amount"].is_number() || (*reward)["amount"].get<double>() < 0)
            return why = "unit " + Json::Quoted(unit.id) +
                         ": a rewarded unit needs \"reward\": {\"amount\": n}",
                   false;
        unit.reward.amount = (*reward)["amount"].get<double>();
        unit.reward.type = reward->value("type", std::string("coins"));
    }
    return true;
}

bool ReadNetwork(const json& network, AdNetworkSettings& out, std::string& why) {
    if (!network.is_object()) return why = "\"network\" is not an object", false;
    // An absent key is no error and leaves the default in `value`; the bounds themselves are
    // accepted.
    auto number = [&](const char* key, double& value, double low, double high) {
        const auto it = network.find(key);
        if (it == network.end()) return true;
        if (!it->is_number() || it->get<double>() < low || it->get<double>() > high) {
            why = std::string("\"") + key + "\" is a number from " + Json::Shown(low) + " to " +
                  Json::Shown(high);
            return false;
        }
        value = it->get<double>();
        return true;
    };
    // The helper writes doubles, so the whole number takes a detour and is cut, not rounded: 3.7
    // becomes 3, and 0.5 becomes 0, which means never. The upper bound of 1000 keeps the
    // conversion within an int.
    double noFill = out.noFillEvery;
    if (!number("loadSeconds", out.loadSeconds, 0, 600) ||
        !number("timeoutSeconds", out.timeoutSeconds, 0, 600) || !number("noFillEvery", noFill, 0, 1000))
        return false;
    out.noFillEvery = int(noFill);
    if (const auto units = network.find("units"); units != network.end()) {
        if (!units->is_array()) return why = "\"units\" is not a list", false;
        for (const json& entry : *units) {
            AdUnitSettings unit;
            if (!ReadUnit(entry, unit, why)) return false;
            out.units.push_back(std::move(unit));
        }
    }
    return true;
}

}  // namespace

// The first unit that matches both id and kind wins, so an interstitial unit with the same id is
// passed over. The pointer leads into network.units and must not be kept once that list changes or
// this object is gone.
const AdUnitSettings* AdSettings::RewardedUnit() const {
    for (const AdUnitSettings& unit : network.units)
        if (unit.id == rewardedUnitId && unit.rewarded) return &unit;
    return nullptr;
}

AdSettings AdSettings::Parse(const std::string& text, const std::string& fileName, bool* ok) {
    AdSettings settings;
    // Cleared first and set only at the very end, so each early return reports failure.
    if (ok) *ok = false;
    std::string why;
    const json document = Json::Parse(text, &why);
    auto fail = [&](const std::string& reason) {
        LogError("Can not read the ad settings " + fileName + ": " + reason + "; no ads are served");
        return AdSettings{};
    };
    if (document.is_discarded()) return fail(why);
    if (!document.is_object()) return fail("not a JSON object");
    // Both ids are optional here: an absent one stays empty, but one of the wrong type rejects the
    // whole file.
    for (const char* key : {"interstitialUnitId", "rewardedUnitId"}) {
        const auto it = document.find(key);
        if (it == document.end()) continue;
        if (!it->is_string()) return fail(std::string("\"") + key + "\" is not a text");
        (std::string(key) == "rewardedUnitId" ? settings.rewardedUnitId : settings.interstitialUnitId) =
            it->get<std::string>();
    }
    if (const auto network = document.find("network"); network != document.end())
        if (!ReadNetwork(*network, settings.network, why)) return fail(why);
    if (ok) *ok = true;
    return settings;
}

AdSettings AdSettings::Load(const std::filesystem::path& file) {
    std::string why;
    const std::optional<std::string> text = ReadFile(file, &why);
    if (!text) {
        LogError("Can not read the ad settings " + file.string() + ": " + why + "; no ads are served");
        return {};
    }
    return Parse(*text, file.string());
}

std::filesystem::path AdSettings::FindFile(const Resources& resources) {
    const std::filesystem::path config = Configure::FindConfigFile(resources);
    if (config.empty()) return {};
    std::filesystem::path file = config.parent_path() / "ads.json";
    // With an error code the check does not throw, so a path that can not be examined reads as no
    // file.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path();
}

}  // namespace st
