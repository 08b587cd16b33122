/*
 * Builds the service settings in layers: the struct's own defaults, then the JSON file in the data
 * directory, then environment variables, with later layers overriding earlier ones. Load drives
 * this and calls Read for the file. Read works on a copy and hands it back only when the whole
 * document is good, so a failure at a late key also undoes the earlier ones.
 */
#include "game/services/ServiceSettings.h"

#include <cstdlib>

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace st {

// `why` must point to a string, since the failure paths write through it without a test.
bool ServiceSettings::Read(const std::string& text, ServiceSettings& base, std::string* why) {
    const nlohmann::json document = Json::Parse(text, why);
    if (document.is_discarded()) return false;
    if (!document.is_object()) return *why = "not a JSON object", false;
    ServiceSettings read = base;
    for (const auto& [key, value] : document.items()) {
        // Hides the parameter of the same name, which has already been parsed by now. Null means
        // the key is not one of the string settings.
        std::string* text = key == "analyticsCollector" ? &read.analyticsCollector
                            : key == "remoteConfig"     ? &read.remoteConfig
                            : key == "backendServer"    ? &read.backendServer
                            : key == "backendAppId"     ? &read.backendAppId
                            : key == "backendRestKey"   ? &read.backendRestKey
                            : key == "socialServer"     ? &read.socialServer
                            : key == "socialAccount"    ? &read.socialAccount
                            : key == "shareLink"        ? &read.shareLink
                            : key == "sharePicture"     ? &read.sharePicture
                                                        : nullptr;
        if (text) {
            if (!value.is_string()) return *why = Json::Quoted(key) + " is not a text", false;
            *text = value.get<std::string>();
        } else if (key == "network") {
            if (!value.is_boolean()) return *why = "\"network\" is not true or false", false;
            read.network = value.get<bool>();
        } else if (key.rfind('_', 0) != 0) {
            // Keys that begin with an underscore get past the test above and are ignored, so
            // "_note" can hold a remark, while a misspelt "netwrok" rejects the whole file.
            return *why = "unknown setting " + Json::Quoted(key), false;
        }
    }
    base = read;
    return true;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& dataDir) {
    ServiceSettings settings;
    if (!dataDir.empty()) {
        const std::filesystem::path file = dataDir / kFileName;
        // With an error_code a failed lookup gives false instead of throwing, so it is treated
        // like a missing file and logs nothing.
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            std::string why;
            const std::optional<std::string> text = ReadFile(file, &why);
            if (!text || !Read(*text, settings, &why))
                LogError("Can not use " + file.string() + ": " + why + "; the services stay off");
        }
    }
    if (const char* v = std::getenv("SUGARTIDE_ANALYTICS_COLLECTOR")) settings.analyticsCollector = v;
    if (const char* v = std::getenv("SUGARTIDE_REMOTE_CONFIG")) settings.remoteConfig = v;
    if (const char* v = std::getenv("SUGARTIDE_BACKEND_SERVER")) settings.backendServer = v;
    if (const char* v = std::getenv("SUGARTIDE_BACKEND_APP_ID")) settings.backendAppId = v;
    if (const char* v = std::getenv("SUGARTIDE_BACKEND_REST_KEY")) settings.backendRestKey = v;
    if (const char* v = std::getenv("SUGARTIDE_SOCIAL_SERVER")) settings.socialServer = v;
    if (const char* v = std::getenv("SUGARTIDE_SOCIAL_ACCOUNT")) settings.socialAccount = v;
    if (const char* v = std::getenv("SUGARTIDE_SHARE_LINK")) settings.shareLink = v;
    if (const char* v = std::getenv("SUGARTIDE_SHARE_PICTURE")) settings.sharePicture = v;
    // Only exactly "1" turns the network on. Any other value, "true" included, turns it off even
    // when the file said true; an unset variable keeps the file's choice.
    if (const char* v = std::getenv("SUGARTIDE_NETWORK")) settings.network = std::string(v) == "1";
    return settings;
}

}  // namespace st
