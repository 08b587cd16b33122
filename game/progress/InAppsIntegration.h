#pragma once
// The glue between the coin shop and the store service: registers the packs'
// product ids, keeps the store's price strings, asks the store to buy, and
// grants what the store reports as bought. One for the whole run (`Instance`,
// also `THIS`); a later duplicate destroys its own object.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/services/StoreService.h"

namespace st {

class InAppsIntegration : public MonoBehaviour, public StoreListener {
  public:
    static inline InstanceSlot<InAppsIntegration> Instance;
    static inline InstanceSlot<InAppsIntegration> THIS;

    // The store's price string of each product it lists, in the store's order,
    // and the product each belongs to.
    std::vector<std::string> localPrices;
    std::vector<std::string> localPriceIds;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsInitialized() const;
    // The store's price of `productId`; empty when it reported none.
    std::string LocalPriceOf(const std::string& productId) const;
    // Asks the store to buy; dropped (logged) when the store is not ready or does not offer it.
    void BuyProductID(const std::string& productId);

    void OnInitialized(const std::vector<StoreProduct>& products) override;
    void OnInitializeFailed(const std::string& reason) override;
    bool ProcessPurchase(const std::string& productId) override;
    void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) override;

  private:
    StoreService* Store() const;
    bool duplicate_ = false;
};

}  // namespace st
