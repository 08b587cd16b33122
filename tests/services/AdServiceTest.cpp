/*
 * Checks the ad service that the game set-up installs by default, run on the headless platform: it
 * has no ads to offer, so a video request ends in a message and pays nothing.
 */
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "game/core/Configure.h"
#include "game/services/AdService.h"
#include "platform/headless/HeadlessPlatform.h"

namespace st {
namespace {

TEST(LocalAdServiceTest, AVideoRequestExplainsWhyAndPaysNothing) {
    struct Case {
        bool online;
        const char* title;
        const char* text;
    };
    const Case cases[] = {{false, "Network", "No Internet Access"}, {true, "Video", "No Ads Available"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Game game(GameSetupOptions{});
        Runtime& rt = game.runtime();
        HeadlessPlatformOptions po;
        po.networkReachable = c.online;
        // Installed before the request, because the dialogs read below are collected by this
        // platform object; networkReachable decides which of the two messages comes up.
        HeadlessPlatform platform = InstallHeadlessPlatform(rt, po);
        AdService* ads = rt.GetService<AdService>();
        ASSERT_NE(ads, nullptr);  // the game set-up installs one
        EXPECT_FALSE(ads->isRewardedVideoAvailable());
        EXPECT_FALSE(ads->isInterstitialAvailable());

        int paid = 0;
        ads->ShowRewardBasedVideo(AD_REWARD::BOOSTER_COINS, [&](double) { return ++paid > 0; });
        // Five frames give a late payment or a second dialog time to turn up before the counts are
        // read.
        for (int i = 0; i < 5; ++i) rt.StepFrame();
        EXPECT_EQ(paid, 0);
        ASSERT_EQ(platform.dialogs->shown.size(), 1u);
        EXPECT_EQ(platform.dialogs->shown[0].title, c.title);
        EXPECT_EQ(platform.dialogs->shown[0].text, c.text);
        ASSERT_NE(Configure::instance, nullptr);
        EXPECT_EQ(Configure::instance->currentReward, AD_REWARD::NONE);  // nothing owed later

        // With no interstitial to show, the call must leave adShowned false.
        ads->ShowInterstitial();
        EXPECT_FALSE(ads->adShowned());
    }
}

}  // namespace
}  // namespace st
