/*
 * Gives ParseCommandLine argument lists it must accept or refuse, then checks the parsed fields or
 * the error text. A refusal comes back as a false result, with the reason in the string passed by
 * pointer.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace st {
namespace {

TEST(CommandLineTest, GoodArguments) {
    std::string error;
    // Switches and value options are mixed: --headless and --show-fps take nothing after them, so
    // the next item must be read as an option again.
    auto cl = ParseCommandLine(
        {"--headless", "--frames",   "120",     "--screenshot", "out.png",    "--seed",   "7",
         "--data-dir", "/tmp/x",     "--scene", "Play",         "--level",    "12",       "--size",
         "720x1560",   "--step-fps", "30",      "--show-fps",   "--snapshot", "bug.json", "--save-snapshot",
         "end.json"},
        &error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(*cl->frames, 120);
    EXPECT_EQ(cl->screenshot, "out.png");
    EXPECT_EQ(*cl->seed, 7u);
    EXPECT_EQ(cl->dataDir, "/tmp/x");
    EXPECT_EQ(cl->scene, "Play");
    EXPECT_EQ(*cl->level, 12);
    EXPECT_EQ(cl->width, 720);
    EXPECT_EQ(cl->height, 1560);
    EXPECT_EQ(cl->stepFps, 30);
    EXPECT_TRUE(cl->showFps);
    EXPECT_EQ(cl->snapshot, "bug.json");
    EXPECT_EQ(cl->saveSnapshot, "end.json");
    auto none = ParseCommandLine({}, &error);
    // An empty list is valid, and an option that was not given stays unset, so a missing level can
    // be told from level 0.
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless);
    EXPECT_FALSE(none->level);
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "12x"},
        {"--seed", "-1"},
        {"--level", "abc"},
        {"--size", "100"},
        {"--size", "10x10"},
        {"--screenshot"},
        {"--bogus"},
        {"--step-fps", "0"},
        {"--data-dir"},
        {"--snapshot"},
        {"--save-snapshot"},
        {"--snapshot", "bug.json", "--scene", "Map"},
        // One past the limits: a screen side whose pixels would overflow, a frame rate past any.
        {"--size", "8193x64"},
        {"--size", "64x8193"},
        {"--step-fps", "10001"},
        {std::string(100000, 'x')},
        {"--snapshot", "bug.json", "--scene", std::string(100000, 'x')},
    };
    for (const auto& args : cases) {
        // Declared inside the loop, so a reason left by one case cannot pass for the next. The
        // 100000-character arguments give the length check below its force.
        std::string error;
        EXPECT_FALSE(ParseCommandLine(args, &error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
        EXPECT_LT(error.size(), 100u) << "no argument is quoted whole";
    }
    std::string error;
    // The largest accepted values, 8192 and 10000, pin the limits exactly against the refused 8193
    // and 10001 above.
    EXPECT_TRUE(ParseCommandLine({"--size", "8192x8192", "--step-fps", "10000"}, &error)) << error;
    EXPECT_NE(Usage().find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace st
