#include "engine/FileUtil.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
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

TEST_F(FileUtilTest, ReadFileRefusesWhatIsNoSmallRegularFileAndSaysWhy) {
    Put(dir_ / "big", std::string(101, 'x'));
    ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);  // opening it for reading must not wait
    struct Case {
        const char* name;
        uintmax_t limit;
        const char* reason;
    };
    const Case cases[] = {
        {"big", 100, "101 bytes, more than the 100"},
        {"pipe", kMaxReadBytes, "not a regular file"},
        {"missing", kMaxReadBytes, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ReadFile(dir_ / c.name, &error, c.limit));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    EXPECT_EQ(ReadFile(dir_ / "big", nullptr, 101), std::string(101, 'x'));
}

TEST_F(FileUtilTest, WriteReplacesTheTargetAndLeavesNoTemporary) {
    const fs::path target = dir_ / "data.bin";
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(target, "first", &error)) << error;
    EXPECT_EQ(ReadFile(target), "first");
    // A stale temporary from an earlier crash is left alone: each write takes a fresh name.
    Put(dir_ / "data.bin.tmp", "half a wri");
    ASSERT_TRUE(WriteFileAtomic(target, std::string("se\0cond", 7), &error)) << error;
    EXPECT_EQ(ReadFile(target), std::string("se\0cond", 7));
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir_)) files += e.path().filename() != "data.bin.tmp";
    EXPECT_EQ(files, 1) << "only the target is left";
}

// A read-only folder or a full disk fails every save alike: the reason names the
// target, never the fresh temporary, so the store can say it once.
TEST_F(FileUtilTest, AFailedWriteNamesTheTargetWithTheSystemsReason) {
    // A name that fits, whose temporary does not (ENAMETOOLONG at the create).
    const fs::path target = dir_ / std::string(250, 'n');
    std::string first, second;
    EXPECT_FALSE(WriteFileAtomic(target, "a", &first));
    EXPECT_FALSE(WriteFileAtomic(target, "b", &second));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, "can not write " + target.string() + ": " + std::strerror(ENAMETOOLONG));
    EXPECT_TRUE(fs::is_empty(dir_));
}

// Whatever someone planted where the writer works, it writes only its own target.
TEST_F(FileUtilTest, WriteNeverFollowsOrReplacesWhatItFinds) {
    const fs::path victim = dir_ / "victim";
    Put(victim, "precious");
    // Links at every temporary name the next writes could pick, and at the old fixed name.
    for (int n = 0; n < 64; ++n)
        fs::create_symlink(victim,
                           dir_ / ("a.bin.tmp." + std::to_string(getpid()) + "." + std::to_string(n)));
    fs::create_symlink(victim, dir_ / "a.bin.tmp");
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(dir_ / "a.bin", "player data", &error)) << error;
    EXPECT_EQ(ReadFile(dir_ / "a.bin"), "player data");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "a.bin")));
    EXPECT_EQ(ReadFile(victim), "precious");

    // A target that is not a regular file stays what it is.
    fs::create_symlink(victim, dir_ / "link.bin");
    ASSERT_EQ(mkfifo((dir_ / "pipe.bin").c_str(), 0600), 0);
    for (const char* name : {"link.bin", "pipe.bin"}) {
        SCOPED_TRACE(name);
        const auto before = fs::symlink_status(dir_ / name).type();
        EXPECT_FALSE(WriteFileAtomic(dir_ / name, "player data", &error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
        EXPECT_EQ(fs::symlink_status(dir_ / name).type(), before);
    }
    EXPECT_EQ(ReadFile(victim), "precious");
}

// The analytics log grows line by line; it too writes only into a file of its own.
TEST_F(FileUtilTest, AppendAddsToARegularFileOnly) {
    const fs::path log = dir_ / "events.jsonl";
    std::string error;
    ASSERT_TRUE(AppendFile(log, "one\n", &error)) << error;
    ASSERT_TRUE(AppendFile(log, "two\n", &error)) << error;
    EXPECT_EQ(ReadFile(log), "one\ntwo\n");

    const fs::path victim = dir_ / "victim";
    Put(victim, "precious");
    fs::create_symlink(victim, dir_ / "link.jsonl");
    ASSERT_EQ(mkfifo((dir_ / "pipe.jsonl").c_str(), 0600), 0);
    EXPECT_FALSE(AppendFile(dir_ / "link.jsonl", "x", &error));
    EXPECT_EQ(error, "can not append to " + (dir_ / "link.jsonl").string() + ": " + std::strerror(ELOOP));
    EXPECT_FALSE(AppendFile(dir_ / "pipe.jsonl", "x", &error));
    EXPECT_NE(error.find("pipe.jsonl"), std::string::npos) << error;  // never waits for a reader
    EXPECT_EQ(ReadFile(victim), "precious");
}

TEST_F(FileUtilTest, StaleTemporariesOfGoneWritersAreRemoved) {
    // A child that is gone lends a pid that is surely not running.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), alive = std::to_string(getppid());
    const char* kept[] = {"cookie.dat", "cookie.dat.broken-1", "notes.tmp.x.1", "a.tmp.1"};
    for (const char* name : kept) Put(dir_ / name, "k");
    Put(dir_ / ("cookie.dat.tmp." + alive + ".0"), "being written by a live game");
    Put(dir_ / ("cookie.dat.tmp." + dead + ".3"), "h");
    Put(dir_ / "preferences.json.tmp", "h");
    fs::create_symlink(dir_ / "cookie.dat", dir_ / ("x.tmp." + dead + ".0"));
    fs::create_directory(dir_ / ("folder.tmp." + dead + ".0"));

    EXPECT_EQ(RemoveStaleTemporaries(dir_), 3);
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
    EXPECT_TRUE(fs::exists(dir_ / ("cookie.dat.tmp." + alive + ".0")));
    EXPECT_TRUE(fs::is_directory(dir_ / ("folder.tmp." + dead + ".0")));
    EXPECT_EQ(ReadFile(dir_ / "cookie.dat"), "k");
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
    int temporaries = 0;
    for (const auto& e : fs::directory_iterator(dir_))
        temporaries += e.path().string().find(".tmp") != std::string::npos;
    EXPECT_EQ(temporaries, 0) << "removed after the failed write";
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
