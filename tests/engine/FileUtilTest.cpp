#include "engine/FileUtil.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace st {
namespace {

namespace fs = std::filesystem;

class FileUtilTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sugartide-fileutil-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void Put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    fs::path dir_;
};

TEST_F(FileUtilTest, ReadFileReturnsExactBytesOrNone) {
    const std::string bytes("a\0b\xff\n\r\nend", 10);
    Put(dir_ / "f", bytes);
    EXPECT_EQ(ReadFile(dir_ / "f"), bytes);
    Put(dir_ / "empty", "");
    EXPECT_EQ(ReadFile(dir_ / "empty"), "");
    EXPECT_FALSE(ReadFile(dir_ / "missing"));
    EXPECT_FALSE(ReadFile(dir_));  // a directory is not a file
}

TEST_F(FileUtilTest, WriteReplacesTheTargetAndLeavesNoTemporary) {
    const fs::path target = dir_ / "data.bin";
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(target, "first", &error)) << error;
    EXPECT_EQ(ReadFile(target), "first");
    // A stale temporary from an earlier crash is simply written over.
    Put(dir_ / "data.bin.tmp", "half a wri");
    ASSERT_TRUE(WriteFileAtomic(target, std::string("se\0cond", 7), &error)) << error;
    EXPECT_EQ(ReadFile(target), std::string("se\0cond", 7));
    EXPECT_FALSE(fs::exists(dir_ / "data.bin.tmp"));
}

TEST_F(FileUtilTest, WriteCreatesAMissingDirectory) {
    const fs::path target = dir_ / "a" / "b" / "data.bin";
    ASSERT_TRUE(WriteFileAtomic(target, "x"));
    EXPECT_EQ(ReadFile(target), "x");
}

TEST_F(FileUtilTest, FailedWriteKeepsTheTargetAndSaysWhy) {
    struct Case {
        const char* name;
        void (*arrange)(const fs::path& dir);
        fs::path target;
    };
    const Case cases[] = {
        // The temporary can not be created.
        {"tmp is a directory", [](const fs::path& d) { fs::create_directory(d / "t.bin.tmp"); }, "t.bin"},
        // The rename can not replace the target.
        {"target is a directory", [](const fs::path& d) { fs::create_directories(d / "d.bin" / "x"); },
         "d.bin"},
        // The directory can not exist.
        {"parent is a file", [](const fs::path& d) { std::ofstream(d / "plain") << "p"; }, "plain/f.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(dir_);
        std::string error;
        EXPECT_FALSE(WriteFileAtomic(dir_ / c.target, "new", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_NE(ReadFile(dir_ / c.target), "new");
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "t.bin.tmp"));
    EXPECT_FALSE(fs::exists(dir_ / "d.bin.tmp"));  // removed after the failed rename
    EXPECT_EQ(ReadFile(dir_ / "plain"), "p");
}

// A process killed at any moment of a write leaves the old file or the new one,
// never a mix; anything half-written can only be the temporary.
TEST_F(FileUtilTest, KillDuringWriteLeavesOldOrNewFile) {
    const fs::path target = dir_ / "big.bin";
    const std::string oldBytes(3 << 20, 'o');
    const std::string newBytes(3 << 20, 'n');
    for (int delayUs : {0, 50, 200, 1000, 3000, 10000, 30000}) {
        SCOPED_TRACE(delayUs);
        ASSERT_TRUE(WriteFileAtomic(target, oldBytes));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteFileAtomic(target, newBytes);
            _exit(0);
        }
        usleep(delayUs);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const auto now = ReadFile(target);
        ASSERT_TRUE(now);
        EXPECT_TRUE(*now == oldBytes || *now == newBytes) << "target has " << now->size() << " mixed bytes";
    }
}

TEST_F(FileUtilTest, KeepAsidePicksTheFirstFreeName) {
    const fs::path file = dir_ / "cookie.dat";
    Put(file, "one");
    EXPECT_EQ(KeepAside(file), (dir_ / "cookie.dat.broken-1").string());
    Put(file, "two");
    Put(dir_ / "cookie.dat.broken-2", "someone else's");
    EXPECT_EQ(KeepAside(file), (dir_ / "cookie.dat.broken-3").string());

    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(dir_ / "cookie.dat.broken-1"), "one");
    EXPECT_EQ(ReadFile(dir_ / "cookie.dat.broken-2"), "someone else's");
    EXPECT_EQ(ReadFile(dir_ / "cookie.dat.broken-3"), "two");
    EXPECT_EQ(KeepAside(file), "");  // nothing to move
}

}  // namespace
}  // namespace st
