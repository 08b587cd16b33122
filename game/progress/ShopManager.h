#pragma once
// The coin shop's logic, the same on the map ("ShopPopupMap") and in the play
// scene ("ShopPopupPlay"): five packs sold through the store, coins for a video,
// a bonus for logging in to the social network, and the store-page link. One
// per shop popup; `instance` is the first open one.
//
// Parts in the prefab: texts "VideoCoin", "Coin1".."Coin5", "Cost1".."Cost5",
// "CoinAmount" (play scene only); buttons "Buy1".."Buy5", "AdButton",
// "LoginButton".
#include <array>
#include <string>

#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class Text;

class ShopManager : public MonoBehaviour {
  public:
    static inline InstanceSlot<ShopManager> instance;

    bool clicking = false;
    // The shop of the play scene (refreshes its own coin label and the lose popup's).
    bool playScene = false;
    Ref<GameObject> AdButton;
    Ref<GameObject> LoginButton;
    Ref<Text> videocoin;
    Ref<Text> coinAmount;
    std::array<Ref<Text>, 5> coins;
    std::array<Ref<Text>, 5> costs;

    static constexpr const char* kNoNetworkTitle = "Network";
    static constexpr const char* kNoNetworkText = "No Internet Access";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Fills the labels: coins per pack, prices (the store's where it reported
    // one for that very product), the video button.
    void SetupLabels();
    void BuyButtonClick(int product);
    void WatchVideoForCoinButtonClick();
    void CoinsAdReward(int count);
    void DelayCoinsAdReward();
    void UpdateCoinAmountLabel();
    void FbLoginPlusCoin();
    // Logs in to the social network and pays the bonus when that worked.
    void LoginButtonClick();
    void GameLink(const std::string& OS_type);

    // "$" + the configured price: "$4.99".
    static std::string DollarText(float price);

  private:
    void Guard();
    void PlaceBottomButtons();
    float adX_ = 0, loginX_ = 0;  // the video and log-in buttons' places side by side
    bool rowRead_ = false;
    Coroutine DelayedReward();
};

}  // namespace st
