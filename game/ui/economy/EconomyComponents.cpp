/*
 * Connects the economy's classes to the engine in two separate steps. Registration gives the
 * component registry a factory for each type name, which adds the component to the object it is
 * handed. The store set-up builds a local store, fills its catalogue from Configure and publishes
 * it as the StoreService.
 */
#include "game/ui/economy/EconomyComponents.h"

#include <map>
#include <memory>

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "game/core/Configure.h"
#include "game/progress/DailyRewards.h"
#include "game/progress/FortuneWheelManager.h"
#include "game/progress/InAppsIntegration.h"
#include "game/progress/Life.h"
#include "game/progress/ShopManager.h"
#include "game/services/LocalStoreService.h"
#include "game/ui/economy/DailyRewardsInterface.h"
#include "game/ui/economy/LifePopup.h"
#include "game/ui/economy/Package.h"

namespace st {

namespace {
// Factory for components that take no settings from their prefab entry; the JSON is ignored.
template <class T>
Component* Add(GameObject& target, const nlohmann::json&) {
    return target.AddComponent<T>();
}
}  // namespace

void RegisterEconomyComponents(ComponentRegistry& registry) {
    registry.Register("Life", Add<Life>);
    registry.Register("DailyRewards", Add<DailyRewards>);
    registry.Register("FortuneWheelManager", Add<FortuneWheelManager>);
    registry.Register("InAppsIntegration", Add<InAppsIntegration>);
    registry.Register("LifePopup", Add<LifePopup>);
    registry.Register("DailyRewardUI", Add<DailyRewardUI>);
    registry.Register("DailyRewardsInterface", Add<DailyRewardsInterface>);
    registry.Register("Package", Add<Package>);
    registry.Register("ShopManager", [](GameObject& target, const nlohmann::json& entry) -> Component* {
        auto* shop = target.AddComponent<ShopManager>();
        // The flag is taken only when the entry holds a real boolean; with a missing or
        // differently typed value the component keeps its own default.
        if (auto it = entry.find("playScene"); it != entry.end() && it->is_boolean())
            shop->playScene = it->get<bool>();
        return shop;
    });
}

void InstallLocalStore(Runtime& runtime, const std::filesystem::path& dataDirectory) {
    LocalStoreService::Options options;
    options.dataDirectory = dataDirectory;
    auto store = std::make_shared<LocalStoreService>(runtime, options);
    if (const Configure* c = Configure::instance) {
        std::map<std::string, double> prices;
        std::map<std::string, std::string> titles;
        // Ids count from 0 and packs from 1, so InAppIDs[0] gets the price and coins of pack 1. At
        // most five ids are read, fewer when the list is shorter.
        for (size_t i = 0; i < c->InAppIDs.size() && i < 5; ++i) {
            prices[c->InAppIDs[i]] = double(c->PackPrice(int(i) + 1));
            titles[c->InAppIDs[i]] = std::to_string(c->PackCoins(int(i) + 1)) + " coins";
        }
        store->SetCatalogue(std::move(prices));
        store->SetTitles(std::move(titles));
    }
    // The service is set before the component is made, so a lookup during its start already finds
    // the store.
    runtime.SetService<StoreService>(store);
    runtime.CreateObject("InAppsIntegration")->AddComponent<InAppsIntegration>();
}

}  // namespace st
