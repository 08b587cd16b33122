#pragma once
// Where the outside services are, and whether the network counts as up. Off by
// default: no address, no network. Read from "services.json" in the data
// directory,
//   {"analyticsCollector": "http://127.0.0.1:8090/events",
//    "remoteConfig": "http://127.0.0.1:8090/config", "network": true,
//    "backendServer": "https://example.org/parse", "backendAppId": "...",
//    "backendRestKey": "...", "socialServer": "https://social.example.org",
//    "socialAccount": "1001", "shareLink": "https://...", "sharePicture": "https://..."}
// and from the environment, which wins: SUGARTIDE_ANALYTICS_COLLECTOR,
// SUGARTIDE_REMOTE_CONFIG, SUGARTIDE_NETWORK (1 or 0), SUGARTIDE_BACKEND_SERVER,
// SUGARTIDE_BACKEND_APP_ID, SUGARTIDE_BACKEND_REST_KEY, SUGARTIDE_SOCIAL_SERVER,
// SUGARTIDE_SOCIAL_ACCOUNT, SUGARTIDE_SHARE_LINK, SUGARTIDE_SHARE_PICTURE. No
// backend server: the game stays offline; no social server: nobody logs in.
#include <filesystem>
#include <optional>
#include <string>

namespace st {

struct ServiceSettings {
    static constexpr const char* kFileName = "services.json";

    std::string analyticsCollector;
    std::string remoteConfig;
    bool network = false;
    std::string backendServer;
    std::string backendAppId;
    std::string backendRestKey;
    std::string socialServer;   // a Graph-style social network
    std::string socialAccount;  // the account the desktop's login asks for
    std::string shareLink;      // what a shared level links to, and its picture
    std::string sharePicture;

    // The file (when there is one; a broken one is named in one error line and
    // changes nothing), then the environment.
    static ServiceSettings Load(const std::filesystem::path& dataDir);
    // The file's settings over `base`; false (with `why`) when it is broken.
    static bool Read(const std::string& text, ServiceSettings& base, std::string* why);
};

}  // namespace st
