#pragma once
// The ad set-up of the build, from assets/config/ads.json: the unit ids the ad
// controller asks for, and what the local test-mode network serves for them.
//
//   {"interstitialUnitId": "...", "rewardedUnitId": "...",
//    "network": {"loadSeconds": 1.5, "timeoutSeconds": 10, "noFillEvery": 0,
//                "units": [{"id": "...", "format": "interstitial", "seconds": 5},
//                          {"id": "...", "format": "rewarded", "seconds": 10,
//                           "reward": {"type": "coins", "amount": 15}}]}}
//
// A missing or broken file leaves no units (every load fails), with one error line.
#include <filesystem>
#include <string>
#include <vector>

#include "game/services/AdSdk.h"

namespace st {

class Resources;

struct AdUnitSettings {
    std::string id;
    bool rewarded = false;
    double seconds = 5;  // the card's countdown
    AdReward reward;     // rewarded units only
};

struct AdNetworkSettings {
    double loadSeconds = 1.5;
    double timeoutSeconds = 10;
    int noFillEvery = 0;  // every n-th load finds no ad; 0 never
    std::vector<AdUnitSettings> units;
};

struct AdSettings {
    std::string interstitialUnitId;
    std::string rewardedUnitId;
    AdNetworkSettings network;

    // The unit the controller asks rewarded videos of; none when it is not served.
    const AdUnitSettings* RewardedUnit() const;

    static AdSettings Parse(const std::string& text, const std::string& fileName, bool* ok = nullptr);
    static AdSettings Load(const std::filesystem::path& file);
    // ads.json beside the game's configure.json; empty when there is none.
    static std::filesystem::path FindFile(const Resources& resources);
};

}  // namespace st
