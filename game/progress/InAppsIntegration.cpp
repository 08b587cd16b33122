/*
 * Connects the platform's store service to the game. Start hands this object to the service as its
 * listener, and the service's answers come back through the callbacks, which cache the local
 * prices, pass purchases on to Configure and report failures. Only the instance that won the claim
 * in Awake registers itself or detaches the listener.
 */
#include "game/progress/InAppsIntegration.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/Singleton.h"
#include "game/core/Configure.h"

namespace st {

void InAppsIntegration::Awake() {
    if (!ClaimInstance(Instance, this)) {
        duplicate_ = true;
        return;
    }
    THIS = this;
}

void InAppsIntegration::Start() {
    if (duplicate_) return;
    StoreService* store = Store();
    if (!store) return;
    // A service that is already initialized is not started again; it gets the new listener, and
    // the price lists are filled by calling the callback directly.
    if (store->IsInitialized()) {
        store->SetListener(this);
        OnInitialized(store->Products());
        return;
    }
    const std::vector<std::string> ids =
        Configure::instance ? Configure::instance->InAppIDs : std::vector<std::string>{};
    store->Initialize(ids, this);
}

void InAppsIntegration::OnDestroy() {
    // A duplicate leaves here, as detaching the listener would cut off the live instance.
    if (Instance != this) return;
    if (StoreService* store = Store()) store->SetListener(nullptr);
    ReleaseInstance(Instance, this);
    THIS = nullptr;
}

StoreService* InAppsIntegration::Store() const {
    return runtime().GetService<StoreService>();
}

bool InAppsIntegration::IsInitialized() const {
    const StoreService* store = Store();
    return store && store->IsInitialized();
}

void InAppsIntegration::OnInitialized(const std::vector<StoreProduct>& products) {
    // Cleared first so that a repeated call replaces the prices. The two lists run in parallel:
    // the same index means the same product.
    localPrices.clear();
    localPriceIds.clear();
    for (const auto& p : products) {
        localPrices.push_back(p.localizedPrice);
        localPriceIds.push_back(p.id);
    }
}

void InAppsIntegration::OnInitializeFailed(const std::string& reason) {
    LogLine("Billing failed to initialize!");
    LogLine("Error: " + reason);
}

std::string InAppsIntegration::LocalPriceOf(const std::string& productId) const {
    for (size_t i = 0; i < localPriceIds.size() && i < localPrices.size(); ++i)
        if (localPriceIds[i] == productId) return localPrices[i];
    // An empty text means the price is not known, for example before the store has initialized.
    return {};
}

void InAppsIntegration::BuyProductID(const std::string& productId) {
    StoreService* store = Store();
    if (!store || !store->IsInitialized()) {
        LogLine("BuyProductID FAIL. Not initialized.");
        return;
    }
    // Asks the service and not the cached prices, because availability is kept only there.
    const auto products = store->Products();
    auto it = std::find_if(products.begin(), products.end(),
                           [&](const StoreProduct& p) { return p.id == productId; });
    if (it == products.end() || !it->availableToPurchase) {
        LogLine(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        return;
    }
    LogLine("Purchasing product asychronously: '" + productId + "'");
    // Nothing is granted here; that happens in ProcessPurchase.
    store->InitiatePurchase(productId);
}

// True lets the store close the purchase, false keeps it pending. For a known product Configure's
// own result decides.
bool InAppsIntegration::ProcessPurchase(const std::string& productId) {
    Configure* c = Configure::instance;
    if (!c) return false;  // nobody to grant it to: keep it for later
    const auto& ids = c->InAppIDs;
    if (std::find(ids.begin(), ids.end(), productId) == ids.end()) {
        LogLine("ProcessPurchase: FAIL. Unrecognized product: '" + productId + "'");
        return true;  // not ours to grant; the store may forget it
    }
    return c->PurchaseSucceded(productId);
}

void InAppsIntegration::OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) {
    LogLine("OnPurchaseFailed: FAIL. Product: '" + productId +
            "', PurchaseFailureReason: " + ReasonName(reason));
    // The failure is logged in either case; the message box needs a Dialogs service.
    if (Dialogs* dialogs = runtime().GetService<Dialogs>())
        dialogs->ShowMessage("PURCHASE", std::string("Status - FAILED\n") + ReasonName(reason));
}

}  // namespace st
