/*
 * Checks the social service that a Game provides by default, which has nobody logged in and turns
 * requests down. Requests are queued by the call and answered when a frame is stepped, so each
 * test compares the number of answers before and after StepFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "game/online/OnlineServices.h"

namespace st {
namespace {

struct Answer {
    bool ok;
    std::string message;
};

// Every request of the local social service fails with "not available", and only
// once the frame loop runs: a caller may change the scene from its callback.
TEST(LocalOnlineServicesTest, AnswerNotAvailableOnTheNextFrameNeverInsideTheCall) {
    Game game({});
    Runtime& rt = game.runtime();
    auto* social = rt.GetService<SocialService>();
    ASSERT_NE(social, nullptr);
    EXPECT_FALSE(social->IsLoggedIn());
    EXPECT_TRUE(social->UserId().empty());

    std::vector<Answer> answers;
    auto record = [&answers](bool ok, const std::string& message) { answers.push_back({ok, message}); };
    social->Login(record);
    social->ShareLink("", "Level Completed", "Completed Level 7 with score of 900!", "", record);
    social->AppRequest({"1002"}, "Lets play this awesome game !", "Sugar Tide", record);
    social->Api("/me?fields=first_name,id",
                [&answers](bool ok, const nlohmann::json&, const std::string& error) {
                    answers.push_back({ok, error});
                });
    // Nothing may have been answered yet; a callback run inside the call would already be in the
    // list.
    EXPECT_TRUE(answers.empty());

    rt.StepFrame();
    ASSERT_EQ(answers.size(), 4u);
    for (const Answer& a : answers) {
        EXPECT_FALSE(a.ok);
        EXPECT_EQ(a.message, "not available");
    }
    rt.StepFrame();
    EXPECT_EQ(answers.size(), 4u);  // each answer comes once
}

TEST(LocalOnlineServicesTest, AnAnswerThatAsksAgainIsAnsweredOnTheFollowingFrame) {
    Game game({});
    Runtime& rt = game.runtime();
    auto* social = rt.GetService<SocialService>();
    int answers = 0;
    // The second Login is made while the first is being answered. It has to wait for the next
    // frame, so the count is 1 after one frame and 2 after two; otherwise a callback that keeps
    // asking could hold up the frame.
    social->Login([&](bool, const std::string&) {
        if (++answers == 1) social->Login([&](bool, const std::string&) { ++answers; });
    });
    rt.StepFrame();
    EXPECT_EQ(answers, 1);
    rt.StepFrame();
    EXPECT_EQ(answers, 2);
}

}  // namespace
}  // namespace st
