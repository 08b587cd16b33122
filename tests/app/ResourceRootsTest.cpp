/*
 * Checks the order in which ResourceRootsFor picks its folders: the environment's colon-separated
 * list, then the resource tree beside the installed program, then the two folders of the build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "tests/support/TempDir.h"

namespace st {
namespace {

namespace fs = std::filesystem;

// Where the game looks for its resources, from the environment and the program's place.
TEST(ResourceRootsTest, EnvironmentThenInstalledTreeThenBuild) {
    test::TempDir dir;
    const fs::path installed = dir.path() / "usr" / "games" / "sugartide";
    // The setting is a relative path that climbs out of the games folder; normalising removes the
    // dots so the string compares equal to the returned root.
    const fs::path resources = (installed.parent_path() / SUGARTIDE_INSTALLED_RESOURCES).lexically_normal();
    // The installed cases rest on this folder being there. Nothing is created beside `bare`, which
    // therefore falls back to the build.
    fs::create_directories(resources);
    const fs::path bare = dir.path() / "elsewhere" / "sugartide";  // no tree beside it
    const std::vector<std::string> build = {std::string(SUGARTIDE_ASSETS_DIR) + "/Resources",
                                            std::string(SUGARTIDE_GENERATED_DIR) + "/Resources"};
    struct Case {
        const char* name;
        const char* environment;
        fs::path program;
        std::vector<std::string> roots;
    };
    const Case cases[] = {
        {"the environment wins", "/a:/b", installed, {"/a", "/b"}},
        {"empty parts are skipped", ":/a::/b:", installed, {"/a", "/b"}},
        {"an installed program", nullptr, installed, {resources.string()}},
        {"an empty variable is unset", "", installed, {resources.string()}},
        {"a program with no tree beside it", nullptr, bare, build},
        {"no known program", nullptr, fs::path(), build},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResourceRootsFor(c.environment, c.program), c.roots);
    }
    // The table would hold wherever the setting pointed, since both sides use it, so the real
    // place is checked here.
    EXPECT_EQ(resources, dir.path() / "usr" / "share" / "sugartide" / "Resources");
}

}  // namespace
}  // namespace st
