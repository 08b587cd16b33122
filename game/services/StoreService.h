#pragma once
// The store that sells the coin packs. Screens reach it through the runtime
// (runtime.GetService<StoreService>()); the game installs LocalStoreService
// until a platform store is wired in. The store glue (InAppsIntegration) is the
// only caller.
//
// A store answers asynchronously, on the game thread (from the frame loop, never
// from inside the call that asked).
#include <string>
#include <vector>

namespace st {

struct StoreProduct {
    std::string id;
    std::string localizedPrice;  // "$4.99", "4,99 €"
    std::string title;           // what the store's own screens call it: "350 coins"
    bool availableToPurchase = true;
};

enum class PurchaseFailureReason : int32_t {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* ReasonName(PurchaseFailureReason reason);

class StoreListener {
  public:
    virtual ~StoreListener() = default;
    // Products in the store's own order.
    virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    // A paid purchase to grant. True once it is granted (the store then forgets
    // it); false keeps it pending, offered again after the next start.
    virtual bool ProcessPurchase(const std::string& productId) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
};

class StoreService {
  public:
    virtual ~StoreService() = default;
    // Registers the consumable products and starts talking to the store; the
    // listener hears the answer (and any purchase still to grant afterwards).
    virtual void Initialize(const std::vector<std::string>& productIds, StoreListener* listener) = 0;
    // The listener goes away (null) or changes.
    virtual void SetListener(StoreListener* listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::vector<StoreProduct> Products() const = 0;
    // Starts buying a listed product: the store asks the player, then calls
    // ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // A platform store is out of reach offline; the local one never is.
    virtual bool NeedsNetwork() const = 0;
};

}  // namespace st
