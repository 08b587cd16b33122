#pragma once
// A store that runs on this machine and never charges money, so the coin shop
// can be used end to end. It behaves as a platform store does:
// - it initialises a moment after it is asked, on a later frame;
// - it lists the registered products with price strings in the player's
//   currency (prices come from its own catalogue: the configured pack prices);
// - it asks the player to confirm every purchase in its own dialog (the
//   platform's two-button dialog, saying that nothing is charged);
// - it answers with the purchase or with a failure and its reason (cancelled,
//   or whatever FailNextPurchase set);
// - a confirmed purchase is written to "store_pending.json" in the data
//   directory until the game has granted it, so one interrupted by a crash or
//   a quit is handed over again after the next start.
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/services/StoreService.h"

namespace st {

class Runtime;

class LocalStoreService : public StoreService {
  public:
    // A pending list past these is not one this store wrote.
    static constexpr size_t kMaxPending = 100;
    static constexpr size_t kMaxProductIdChars = 200;
    struct Options {
        // Seconds of game time before the store reports that it is ready.
        double initSeconds = 0.5;
        // Where pending purchases are kept; empty: in memory only.
        std::filesystem::path dataDirectory;
        // How prices are written: "$" + amount (en-US) or amount + " €" (one decimal comma).
        std::string currency = "USD";
    };

    LocalStoreService(Runtime& runtime, Options options);

    // The price of each product the store sells, in dollars; products it does
    // not know are listed but not offered.
    void SetCatalogue(std::map<std::string, double> prices) { catalogue_ = std::move(prices); }
    // The names its dialog gives the products (without one: the product id).
    void SetTitles(std::map<std::string, std::string> titles) { titles_ = std::move(titles); }
    // The next confirmed purchase fails with this reason (a declined card, say).
    void FailNextPurchase(PurchaseFailureReason reason) { failNext_ = reason; }
    // The next initialisation fails (store unreachable).
    void FailInitialization(std::string reason) { failInit_ = std::move(reason); }

    void Initialize(const std::vector<std::string>& productIds, StoreListener* listener) override;
    void SetListener(StoreListener* listener) override { listener_ = listener; }
    bool IsInitialized() const override { return initialized_; }
    std::vector<StoreProduct> Products() const override { return products_; }
    void InitiatePurchase(const std::string& productId) override;
    bool NeedsNetwork() const override { return false; }

    // Purchases paid for but not granted yet.
    const std::vector<std::string>& Pending() const { return pending_; }
    std::string FormatPrice(double dollars) const;

  private:
    void OnFrame(double seconds);
    void FinishInitialization();
    void Deliver();
    void LoadPending();
    void SavePending() const;
    std::filesystem::path PendingFile() const;

    Runtime& runtime_;
    Options options_;
    std::map<std::string, double> catalogue_;
    std::map<std::string, std::string> titles_;
    std::vector<std::string> registered_;
    std::vector<StoreProduct> products_;
    StoreListener* listener_ = nullptr;
    std::optional<double> initIn_;
    bool initialized_ = false;
    bool purchaseOpen_ = false;
    std::optional<PurchaseFailureReason> failNext_;
    std::string failInit_;
    std::vector<std::string> pending_;
    // Answers for the listener, given out on the next frame.
    std::deque<std::pair<std::string, std::optional<PurchaseFailureReason>>> outbox_;
    // The frame hook outlives a store that is replaced: it checks this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace st
