/*
 * Shows the streak kept by the DailyRewards singleton and passes the player's clicks back to it.
 * Awake finds the prefab's parts and binds the buttons; Start then refreshes the keeper, registers
 * the claim callback and builds the cards. The keeper holds the state: a click handler changes it
 * first, and UpdateUI then makes new cards from it. While no reward waits, Update runs the
 * countdown and asks for a rebuild when it ends.
 */
#include "game/ui/economy/DailyRewardsInterface.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/progress/DailyRewards.h"
#include "game/ui/economy/EconomyParts.h"

namespace st {

using namespace EconomyParts;

void DailyRewardUI::Awake() {
    GameObject& root = *gameObject();
    txtDay = Find<Text>(root, "Day");
    txtReward = Find<Text>(root, "Reward");
    imgBackground = Find<Image>(root, "Background");
    Tick = root.FindInChildren("Tick");
}

// The order decides which picture wins: available or locked is set first, and claimed goes over it
// at the end. With lastReward 2 and availableReward 3, day 2 gets the claimed sprite and its tick,
// day 3 the available sprite and the "Today" text, and day 4 the locked sprite.
void DailyRewardUI::Refresh() {
    if (Text* t = txtDay.get()) t->text = " Day " + std::to_string(day) + " ";
    if (Text* t = txtReward.get()) t->text = std::to_string(reward);
    Image* background = imgBackground.get();
    if (isAvailable) {
        if (background) background->SetSprite(availablesprite);
        if (Text* t = txtDay.get()) t->text = " Today ";
    } else if (background) {
        background->SetSprite(lockedsprite);
    }
    if (GameObject* tick = Tick.get()) tick->SetActive(isClaimed);
    if (isClaimed && background) background->SetSprite(claimedsprite);
}

bool DailyRewardsInterface::TestButtonsEnabled() {
#ifndef NDEBUG
    return true;
#else
    const char* env = std::getenv("SUGARTIDE_TEST_BUTTONS");
    return env && std::string(env) == "1";
#endif
}

void DailyRewardsInterface::Awake() {
    GameObject& root = *gameObject();
    dailyRewardsGroup = root.FindInChildren("Cards");
    btnClaim = root.FindInChildren("ClaimButton");
    panelReward = root.FindInChildren("PanelReward");
    testButtons = root.FindInChildren("TestButtons");
    txtTimeDue = Find<Text>(root, "TimeDue");
    txtReward = Find<Text>(root, "RewardText");
    Ref<DailyRewardsInterface> self(this);
    // Turns a member function into a click handler. The handler holds a Ref and tests it on each
    // click, so a click that comes after this component is gone does nothing.
    auto call = [self](void (DailyRewardsInterface::*f)()) {
        return [self, f] {
            if (DailyRewardsInterface* p = self.get()) (p->*f)();
        };
    };
    Bind(root, "ClaimButton", call(&DailyRewardsInterface::OnClaimClick));
    Bind(root, "RewardOk", call(&DailyRewardsInterface::OnCloseRewardsClick));
    Bind(root, "ResetButton", call(&DailyRewardsInterface::OnResetClick));
    Bind(root, "AdvanceDayButton", call(&DailyRewardsInterface::OnAdvanceDayClick));
    Bind(root, "AdvanceHourButton", call(&DailyRewardsInterface::OnAdvanceHourClick));
    BindClose(root);
    if (GameObject* p = panelReward.get()) p->SetActive(false);
    if (GameObject* t = testButtons.get()) t->SetActive(TestButtonsEnabled());
}

void DailyRewardsInterface::Start() {
    DailyRewards* keeper = DailyRewards::instance();
    if (!keeper) return;
    keeper->CheckRewards();
    Ref<DailyRewardsInterface> self(this);
    // The keeper is shared, so its callback also goes through the Ref, and OnDestroy clears it
    // again rather than leave a closed popup's handler behind.
    keeper->onClaimPrize = [self](int day) {
        if (DailyRewardsInterface* p = self.get()) p->OnClaimPrize(day);
    };
    keeper->onPrizeAlreadyClaimed = nullptr;
    UpdateUI();
}

void DailyRewardsInterface::OnDestroy() {
    if (DailyRewards* keeper = DailyRewards::instance()) {
        keeper->onClaimPrize = nullptr;
        keeper->onPrizeAlreadyClaimed = nullptr;
    }
}

void DailyRewardsInterface::UpdateUI() {
    DailyRewards* keeper = DailyRewards::instance();
    GameObject* group = dailyRewardsGroup.get();
    if (!keeper || !group) return;
    std::vector<GameObject*> old;
    // The children are listed first, so destroying them can not disturb the loop that walks the
    // group.
    for (const auto& child : group->children()) old.push_back(child.get());
    for (GameObject* child : old) runtime().Destroy(child);
    cards_.clear();
    const int count = int(keeper->rewards.size());
    // Four cards on the first row, the rest on the second, centred.
    for (int d = 1; d <= count; ++d) {
        GameObject* card = runtime().Instantiate(cardPrefab, group);
        if (!card) return;
        const int row = d <= 4 ? 0 : 1;
        // With seven rewards, day 1 is column 0 of 4, so x = (0 - 1.5) * 205 = -307.5; day 5 opens
        // the second row as column 0 of 3, so x = (0 - 1) * 205 = -205.
        const int inRow = row == 0 ? std::min(count, 4) : count - 4;
        const int col = row == 0 ? d - 1 : d - 5;
        card->SetLocalScale({1, 1, 1});
        if (RectTransform* rt = card->GetComponent<RectTransform>())
            rt->SetAnchoredPosition(
                {(float(col) - (inRow - 1) / 2.0f) * 205.0f, row == 0 ? 140.0f : -130.0f});
        auto* ui = card->GetComponent<DailyRewardUI>();
        if (!ui) continue;
        ui->day = d;
        ui->reward = keeper->RewardOf(d);
        ui->isAvailable = d == keeper->availableReward;
        ui->isClaimed = d <= keeper->lastReward;
        ui->Refresh();
        cards_.emplace_back(ui);
    }
    // An availableReward of 0 means that nothing can be claimed. Button and time text take turns,
    // and Update reads the text's active state to know whether it has to count.
    const bool claimable = keeper->availableReward != 0;
    if (GameObject* b = btnClaim.get()) b->SetActive(claimable);
    if (Text* t = txtTimeDue.get()) t->gameObject()->SetActive(!claimable);
}

void DailyRewardsInterface::Update() {
    DailyRewards* keeper = DailyRewards::instance();
    Text* due = txtTimeDue.get();
    if (!keeper || !due || !due->gameObject()->activeSelf()) return;
    keeper->CheckRewards();
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(keeper->TimeToNextReward()).count();
    // 3661 seconds left read as 01:01:01. Once a reward is available, UpdateUI hides the text, and
    // the test at the top of this method then ends the countdown.
    if (left > 0 && keeper->availableReward == 0) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "Return in %02lld:%02lld:%02lld to claim your reward",
                      (long long)(left / 3600), (long long)(left / 60 % 60), (long long)(left % 60));
        due->text = buf;
    } else {
        UpdateUI();
    }
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    if (GameObject* p = panelReward.get()) p->SetActive(true);
    // The coins won (the panel used to show an empty text here).
    if (DailyRewards* keeper = DailyRewards::instance())
        if (Text* t = txtReward.get()) t->text = Prefixed("+", keeper->RewardOf(day));
}

void DailyRewardsInterface::OnClaimClick() {
    DailyRewards* keeper = DailyRewards::instance();
    if (!keeper) return;
    ButtonClickAudio();
    keeper->ClaimPrize(keeper->availableReward);
    UpdateUI();
}

void DailyRewardsInterface::OnCloseRewardsClick() {
    ButtonClickAudio();
    if (GameObject* p = panelReward.get()) p->SetActive(false);
}

void DailyRewardsInterface::OnResetClick() {
    DailyRewards* keeper = DailyRewards::instance();
    if (!keeper) return;
    keeper->Reset();
    keeper->lastRewardTime = {};
    // UpdateUI only reads availableReward and lastReward, so the keeper has to work them out again
    // from the cleared state before the cards are made.
    keeper->CheckRewards();
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceDayClick() {
    if (DailyRewards* keeper = DailyRewards::instance()) {
        keeper->AdvanceClock(std::chrono::hours(24));
        keeper->CheckRewards();
    }
    UpdateUI();
}

void DailyRewardsInterface::OnAdvanceHourClick() {
    if (DailyRewards* keeper = DailyRewards::instance()) {
        keeper->AdvanceClock(std::chrono::hours(1));
        keeper->CheckRewards();
    }
    UpdateUI();
}

void DailyRewardsInterface::ButtonClickAudio() {
    if (AudioManager* audio = AudioManager::instance) audio->ButtonClickAudio();
}

}  // namespace st
