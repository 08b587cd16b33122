/*
 * Plays a platform store inside the game, from listing products to handing over purchases.
 * Initialize starts a countdown that OnFrame runs down, and FinishInitialization then builds the
 * product list and reports it. InitiatePurchase asks the player in a dialog and queues the result
 * in outbox_, which Deliver empties to the listener on a frame. A paid purchase also sits in
 * pending_, mirrored to a file, until ProcessPurchase returns true; that is how it survives a
 * restart.
 */
#include "game/services/LocalStoreService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"

namespace st {

const char* ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    // Reached only by a value outside the listed enumerators.
    return "Unknown";
}

LocalStoreService::LocalStoreService(Runtime& runtime, Options options)
    : runtime_(runtime), options_(std::move(options)) {
    // The hook holds a weak copy of its own, as reading the member alive_ through a destroyed
    // store would be invalid. Once the store is gone, lock() gives null and the hook does nothing.
    std::weak_ptr<bool> alive = alive_;
    runtime_.AddFrameHook([this, alive](Runtime& rt) {
        if (alive.lock()) OnFrame(rt.time().deltaTime());
    });
}

std::string LocalStoreService::FormatPrice(double dollars) const {
    char buf[32];
    // For 4.99 this gives "4,59 €" (4.99 * 0.92 = 4.5908). Any currency other than EUR takes the
    // dollar form, "$4.99".
    if (options_.currency == "EUR") {
        std::snprintf(buf, sizeof buf, "%.2f", dollars * 0.92);
        std::string s = buf;
        std::replace(s.begin(), s.end(), '.', ',');
        return s + " \u20ac";
    }
    std::snprintf(buf, sizeof buf, "$%.2f", dollars);
    return buf;
}

std::filesystem::path LocalStoreService::PendingFile() const {
    // An empty path means memory only; LoadPending and SavePending both return early on it.
    if (options_.dataDirectory.empty()) return {};
    return options_.dataDirectory / "store_pending.json";
}

void LocalStoreService::LoadPending() {
    const auto file = PendingFile();
    if (file.empty()) return;
    std::error_code ec;
    // symlink_status does not follow links, so a link to nothing counts as present and is not
    // mistaken for a first start.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
    // Also serves as the failure flag: any text in it stops the reading below and has the file set
    // aside.
    std::string why;
    auto text = ReadFile(file, &why);
    auto doc = text ? Json::Parse(*text, &why) : nlohmann::json(nlohmann::json::value_t::discarded);
    std::vector<std::string> ids;
    if (!doc.is_discarded()) {
        // A list of exactly kMaxPending ids is still accepted; one more refuses the whole file.
        if (!doc.is_array())
            why = "not a list of product ids";
        else if (doc.size() > kMaxPending)
            why = std::to_string(doc.size()) + " purchases, more than the " + std::to_string(kMaxPending) +
                  " this store keeps";
        for (const auto& id : doc) {
            if (!why.empty()) break;
            if (!id.is_string() || id.get_ref<const std::string&>().size() > kMaxProductIdChars)
                why = "a product id is not a short text: " + Json::Shown(id);
            else
                ids.push_back(id.get<std::string>());
        }
    }
    if (!why.empty()) {
        // Kept for a look by hand: the next purchase writes a fresh list.
        const std::string kept = KeepAside(file);
        LogError("Store: " + file.string() + " is unreadable (" + why +
                 "); its purchases are not handed over" +
                 (kept.empty() ? std::string() : "; kept it as " + kept));
        return;
    }
    // Set only after every id has passed, so a damaged file never yields part of its list.
    pending_ = std::move(ids);
}

// Rewrites the whole list after each purchase and each grant. A failed write is only logged;
// pending_ still holds the purchases for this run.
void LocalStoreService::SavePending() const {
    const auto file = PendingFile();
    if (file.empty()) return;
    std::string error;
    if (!WriteFileAtomic(file, nlohmann::json(pending_).dump(), &error))
        LogError("Store: can not keep the pending purchases in " + file.string() + ": " + error);
}

void LocalStoreService::Initialize(const std::vector<std::string>& productIds, StoreListener* listener) {
    listener_ = listener;
    registered_ = productIds;
    // A store that is already up answers within this call, without the delay, so the listener must
    // be ready for it.
    if (initialized_) {
        FinishInitialization();
        return;
    }
    initIn_ = options_.initSeconds;
}

void LocalStoreService::FinishInitialization() {
    // Cleared first, so that OnFrame goes on to deliver answers from the next frame.
    initIn_.reset();
    if (!failInit_.empty()) {
        // Taken out as it is used, so the failure happens once and a later Initialize can succeed.
        std::string reason = std::exchange(failInit_, {});
        if (listener_) listener_->OnInitializeFailed(reason);
        return;
    }
    products_.clear();
    // The store lists its products in its own order (here: cheapest first), not in the order asked.
    std::vector<std::string> ids = registered_;
    // Products without a price count as 1e9 and go last; equal prices keep the order asked. With a
    // at 4.99, b at 0.99 and c unknown, the list is b, a, c.
    std::stable_sort(ids.begin(), ids.end(), [&](const std::string& a, const std::string& b) {
        auto pa = catalogue_.find(a), pb = catalogue_.find(b);
        const double va = pa == catalogue_.end() ? 1e9 : pa->second;
        const double vb = pb == catalogue_.end() ? 1e9 : pb->second;
        return va < vb;
    });
    for (const auto& id : ids) {
        auto it = catalogue_.find(id);
        auto title = titles_.find(id);
        products_.push_back({.id = id,
                             .localizedPrice = it == catalogue_.end() ? "" : FormatPrice(it->second),
                             .title = title == titles_.end() ? id : title->second,
                             .availableToPurchase = it != catalogue_.end()});
    }
    // Set before the listener is told, so that it may start a purchase from within OnInitialized.
    initialized_ = true;
    // Purchases already in memory are kept; the file is read only when there are none.
    if (pending_.empty()) LoadPending();
    if (listener_) listener_->OnInitialized(products_);
    // Purchases paid for before a restart are handed over once the store is up.
    for (const auto& id : pending_) outbox_.emplace_back(id, std::nullopt);
}

void LocalStoreService::InitiatePurchase(const std::string& productId) {
    // Refusals are queued like every other answer, so the listener is not called from inside this
    // method.
    auto fail = [&](PurchaseFailureReason reason) { outbox_.emplace_back(productId, reason); };
    if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
    auto product = std::find_if(products_.begin(), products_.end(),
                                [&](const StoreProduct& p) { return p.id == productId; });
    if (product == products_.end() || !product->availableToPurchase)
        return fail(PurchaseFailureReason::ProductUnavailable);
    // One dialog at a time: a second request is refused until the first is answered.
    if (purchaseOpen_) return fail(PurchaseFailureReason::ExistingPurchasePending);
    Dialogs* dialogs = runtime_.GetService<Dialogs>();
    if (!dialogs) return fail(PurchaseFailureReason::PurchasingUnavailable);
    purchaseOpen_ = true;
    dialogs->ShowDialog(
        "Confirm Purchase",
        "Buy " + product->title + " for " + product->localizedPrice + "?\n\nTest store: no money is charged.",
        "Buy", "Cancel", [this, productId](bool confirmed) {
            // Cleared ahead of the outcomes below, so a cancelled or failed purchase does not
            // block the next one.
            purchaseOpen_ = false;
            if (!confirmed) {
                outbox_.emplace_back(productId, PurchaseFailureReason::UserCancelled);
                return;
            }
            // Checked after the cancel, so a cancelled dialog does not use up the failure that was
            // set.
            if (failNext_) {
                outbox_.emplace_back(productId, *std::exchange(failNext_, std::nullopt));
                return;
            }
            // Paid: kept until the game says it has granted it.
            pending_.push_back(productId);
            // Saved before the answer is queued: if the game stops in between, the next start
            // still finds the purchase.
            SavePending();
            outbox_.emplace_back(productId, std::nullopt);
        });
}

void LocalStoreService::OnFrame(double seconds) {
    if (initIn_) {
        *initIn_ -= seconds;
        // With 0.5 seconds to wait and frames of 0.25, the second frame finishes. Nothing is
        // delivered while the countdown runs.
        if (*initIn_ <= 0) FinishInitialization();
        return;
    }
    Deliver();
}

void LocalStoreService::Deliver() {
    while (!outbox_.empty()) {
        // Copied and removed before the listener is called, because the call may queue further
        // answers. Those are handed out in this same loop.
        auto [id, failure] = outbox_.front();
        outbox_.pop_front();
        // The answer is dropped, but a paid purchase stays in pending_ and is queued again when
        // initialisation next finishes.
        if (!listener_) continue;
        if (failure) {
            listener_->OnPurchaseFailed(id, *failure);
            continue;
        }
        auto it = std::find(pending_.begin(), pending_.end(), id);
        if (it == pending_.end()) continue;  // granted already
        // On false the purchase stays in pending_ and in the file, and is offered again after the
        // next initialisation.
        if (listener_->ProcessPurchase(id)) {
            // Searched anew because the listener's call may have changed pending_ and made `it`
            // invalid. One entry goes per grant, so a product bought twice is handed over twice.
            pending_.erase(std::find(pending_.begin(), pending_.end(), id));
            SavePending();
        }
    }
}

}  // namespace st
