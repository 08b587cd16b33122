#pragma once
// Prefab entries of the economy's screens and the set-up of the store.
//   {"type":"Life"}, {"type":"LifePopup"}, {"type":"DailyRewards"},
//   {"type":"DailyRewardsInterface"}, {"type":"FortuneWheelManager"},
//   {"type":"ShopManager","playScene":true}, {"type":"Package"}
#include <filesystem>

namespace st {

class ComponentRegistry;
class Runtime;

void RegisterEconomyComponents(ComponentRegistry& registry);

// The local store (it keeps its pending purchases in `dataDirectory`; empty: in
// memory), priced from the configured packs, and the store glue that lives for
// the whole run. Needs Configure to be up.
void InstallLocalStore(Runtime& runtime, const std::filesystem::path& dataDirectory);

}  // namespace st
