/*
 * Runs the preferences store against real files: typed reads with defaults, the dirty flag, the
 * limits of what may be stored, and loading of damaged files. The fixture gives each test its own
 * temporary directory, and most tests load a store from it, change values in memory and save. A
 * second store loaded from the same directory then shows what reached prefs.json rather than what
 * the first one still holds in memory. Where logged errors matter, a LogCapture is created before
 * the step that may log, and its list is checked afterwards. The last test covers the process-wide
 * current store instead.
 */
#include "engine/Preferences.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "engine/FileUtil.h"
#include "engine/Log.h"

namespace st {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
  protected:
    // mkdtemp overwrites the XXXXXX in place, so it needs the writable buffer of a local string.
    // dir_ is set only once the directory exists; if the assertion fails, the test body is
    // skipped.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sugartide-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // The error_code overload keeps a failed cleanup from throwing out of the fixture.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path File() const { return dir_ / "prefs.json"; }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and a
    // following Load sees the whole text. Binary mode writes the bytes unchanged, which the
    // byte-for-byte comparison of kept files relies on.
    void PutFile(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }

    fs::path dir_;
};

TEST_F(PreferencesTest, MissingKeyOrOtherTypeReadsAsDefault) {
    Preferences p;
    p.SetInt("i", 7);
    p.SetFloat("f", 2.5f);
    p.SetString("s", "text");

    EXPECT_EQ(p.GetInt("i", -1), 7);
    EXPECT_EQ(p.GetFloat("f", -1), 2.5f);
    EXPECT_EQ(p.GetString("s", "d"), "text");

    EXPECT_EQ(p.GetInt("missing", 42), 42);
    // There is no conversion between types: "f" holds 2.5, yet GetInt gives the default -1, not 2.
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetInt("s", -1), -1);
    EXPECT_EQ(p.GetFloat("i", -1), -1);
    EXPECT_EQ(p.GetFloat("s", -1), -1);
    EXPECT_EQ(p.GetString("i", "d"), "d");
    EXPECT_EQ(p.GetString("f", "d"), "d");
    // HasKey ignores the type, so it is true even where a getter of another type has just returned
    // its default.
    EXPECT_TRUE(p.HasKey("f"));

    // Setting another type replaces the value and its type.
    p.SetFloat("i", 1.0f);
    EXPECT_EQ(p.GetInt("i", -1), -1);
    EXPECT_EQ(p.GetFloat("i", -1), 1.0f);
}

TEST_F(PreferencesTest, ValuesAndTypesSurviveSaveAndLoad) {
    // Holds UTF-8 sequences of two, three and four bytes, plus a quote, a newline and a backslash,
    // which JSON can carry only in escaped form.
    const std::string utf8 = "Zo\xc3\xab \xe2\x9d\xa4 \xf0\x9f\x8d\xaa \"quoted\"\n\\";
    {
        Preferences p;
        ASSERT_TRUE(p.Load(dir_));
        p.SetInt("max", std::numeric_limits<int>::max());
        p.SetInt("min", std::numeric_limits<int>::min());
        p.SetInt("one", 1);
        // A whole float is the case where the type is easily lost, because a bare 1 in the file
        // could be either kind of number.
        p.SetFloat("whole", 1.0f);
        p.SetFloat("tenth", 0.1f);
        // The smallest and largest magnitudes of float show up any loss of digits in the text
        // form: the one could turn into zero, the other could round past the range.
        p.SetFloat("tiny", -std::numeric_limits<float>::denorm_min());
        p.SetFloat("big", std::numeric_limits<float>::max());
        p.SetString("utf8", utf8);
        p.SetString("empty", "");
        ASSERT_TRUE(p.Save());
    }
    // A fresh store has nothing in memory, so each value below must have come from the file.
    Preferences q;
    ASSERT_TRUE(q.Load(dir_));
    EXPECT_EQ(q.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(q.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(q.GetInt("one"), 1);
    EXPECT_EQ(q.GetInt("whole", -1), -1) << "a float stays a float";
    EXPECT_EQ(q.GetFloat("whole"), 1.0f);
    EXPECT_EQ(q.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(q.GetFloat("tiny"), -std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(q.GetFloat("big"), std::numeric_limits<float>::max());
    EXPECT_EQ(q.GetString("utf8"), utf8);
    EXPECT_TRUE(q.HasKey("empty"));
    EXPECT_EQ(q.GetString("empty", "d"), "");
    EXPECT_FALSE(q.IsDirty());
}

TEST_F(PreferencesTest, DeletionsAreSavedToo) {
    Preferences p;
    ASSERT_TRUE(p.Load(dir_));
    p.SetInt("a", 1);
    p.SetInt("b", 2);
    p.SetString("c", "3");
    p.DeleteKey("b");
    // Deleting a key that was never set is allowed and leaves the other keys alone.
    p.DeleteKey("never there");
    EXPECT_FALSE(p.HasKey("b"));
    ASSERT_TRUE(p.Save());

    Preferences q;
    q.Load(dir_);
    EXPECT_TRUE(q.HasKey("a"));
    EXPECT_FALSE(q.HasKey("b"));
    // Clears a store whose values came from the file, then saves, so that r can show that the
    // emptied state replaced the old contents.
    q.DeleteAll();
    EXPECT_FALSE(q.HasKey("a"));
    ASSERT_TRUE(q.Save());

    Preferences r;
    r.Load(dir_);
    EXPECT_FALSE(r.HasKey("a"));
    EXPECT_FALSE(r.HasKey("c"));
}

TEST_F(PreferencesTest, ChangesStayInMemoryUntilSaved) {
    Preferences p;
    ASSERT_TRUE(p.Load(dir_));
    EXPECT_FALSE(p.IsDirty());
    // With nothing to write the call still returns true: false is reserved for a save that was
    // tried and failed.
    EXPECT_TRUE(p.SaveIfDirty());
    EXPECT_FALSE(fs::exists(File())) << "nothing changed, nothing written";

    p.SetInt("a", 1);
    EXPECT_TRUE(p.IsDirty());
    EXPECT_FALSE(fs::exists(File()));
    EXPECT_TRUE(p.SaveIfDirty());
    EXPECT_FALSE(p.IsDirty());
    EXPECT_TRUE(fs::exists(File()));

    // Every kind of change marks the store dirty; a no-op does not.
    p.DeleteKey("missing");
    EXPECT_FALSE(p.IsDirty());
    p.DeleteKey("a");
    EXPECT_TRUE(p.IsDirty());
    // The saves in between lower the flag again, so the last check sees the effect of DeleteAll
    // alone. "s" is set because "a" is already gone and DeleteAll needs something to remove.
    p.Save();
    p.SetString("s", "x");
    p.Save();
    p.DeleteAll();
    EXPECT_TRUE(p.IsDirty());
}

TEST_F(PreferencesTest, BrokenFileIsKeptAsideAndStoreStartsEmpty) {
    // Deep enough that printing or walking it recursively would overflow the stack.
    const std::string deep = "{\"ints\":" + std::string(70000, '[') + std::string(70000, ']') + "}";
    // One bad entry condemns the whole document. Several of these hold a valid "a" beside the
    // fault, and even that value must not survive the load.
    const std::string documents[] = {
        deep,
        "",
        "garbage",
        "{\"ints\":{\"a\":1}",                        // cut off
        "[1,2]",                                      // not an object
        "{\"ints\":[]}",                              // section of the wrong kind
        "{\"ints\":{\"a\":1.5}}",                     // float among the ints
        "{\"ints\":{\"a\":\"1\"}}",                   // text among the ints
        "{\"ints\":{\"a\":2147483648}}",              // out of range
        "{\"ints\":{\"a\":-2147483649}}",             // out of range
        "{\"floats\":{\"a\":\"x\"}}",                 // not a number
        "{\"floats\":{\"a\":1e300}}",                 // past float
        "{\"strings\":{\"a\":1}}",                    // not a text
        "{\"colours\":{}}",                           // unknown member
        "{\"ints\":{\"a\":1},\"floats\":{\"a\":2}}",  // one key twice
        // Past the limits, each by one.
        [] {
            // k0 is written here and the loop adds k1 to k(kMaxKeys), which makes kMaxKeys + 1
            // keys in all.
            std::string many = "{\"ints\":{\"k0\":0";
            for (size_t i = 1; i <= Preferences::kMaxKeys; ++i) many += ",\"k" + std::to_string(i) + "\":0";
            return many + "}}";
        }(),
        "{\"ints\":{\"" + std::string(Preferences::kMaxKeyChars + 1, 'k') + "\":1}}",
        "{\"strings\":{\"a\":\"" + std::string(Preferences::kMaxTextChars + 1, 'x') + "\"}}",
    };
    for (const std::string& document : documents) {
        // The trace is cut to 60 characters because the nested document alone is over 140,000
        // long.
        SCOPED_TRACE(document.substr(0, 60));
        // Starting from an empty directory removes the file kept in the previous round, so the
        // name ending in broken-1 is right for every document.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        PutFile(document);

        LogCapture capture;
        Preferences p;
        // A value set before Load shows that a failed load also discards what was in memory,
        // instead of leaving old and new state mixed.
        p.SetInt("stale", 1);
        EXPECT_FALSE(p.Load(dir_));
        EXPECT_FALSE(p.HasKey("stale"));
        EXPECT_FALSE(p.HasKey("a"));

        const fs::path kept = dir_ / "prefs.json.broken-1";
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_NE(capture.Errors()[0].find(kept.string()), std::string::npos) << capture.Errors()[0];
        // The bound matters for the oversized documents, whose keys or texts would otherwise flood
        // the log.
        EXPECT_LT(capture.Errors()[0].size(), 300u) << "no value is quoted whole";
        EXPECT_EQ(ReadFile(kept), document);

        // The store carries on and saves a file of its own beside the kept one.
        p.SetInt("b", 2);
        ASSERT_TRUE(p.Save());
        Preferences q;
        EXPECT_TRUE(q.Load(dir_));
        EXPECT_EQ(q.GetInt("b"), 2);
        // Checked a second time because saving and loading again must not touch the kept copy.
        EXPECT_EQ(ReadFile(kept), document);
    }
}

TEST_F(PreferencesTest, AcceptsSectionsThatAreMissingOrWrittenByHand) {
    // The "strings" section is absent, and "whole" is written as 3 without a decimal point, which
    // still counts as a float in that section. The two ints are the exact ends of the range; one
    // step further is refused in the test above.
    PutFile(" {\"floats\": {\"whole\": 3}, \"ints\": {\"big\": 2147483647, \"neg\": -2147483648}} ");
    Preferences p;
    LogCapture capture;
    ASSERT_TRUE(p.Load(dir_));
    EXPECT_TRUE(capture.Errors().empty());
    EXPECT_EQ(p.GetFloat("whole"), 3.0f);
    EXPECT_EQ(p.GetInt("big"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    EXPECT_EQ(p.GetInt("neg"), -2147483647 - 1);
}

// A refused value logs one error and leaves the earlier one in place. JSON has no notation for NaN
// or infinity, and its text has to be valid UTF-8, so the check comes when the value is set and
// not at the save.
TEST_F(PreferencesTest, RefusesValuesTheFileCanNotHold) {
    Preferences p;
    p.SetFloat("f", 1.5f);
    p.SetString("s", "ok");
    LogCapture capture;
    p.SetFloat("f", std::nanf(""));
    p.SetFloat("f", std::numeric_limits<float>::infinity());
    // The byte 0xff occurs nowhere in valid UTF-8.
    p.SetString("s", "bad \xff byte");
    p.SetString("s", "\xc0\xaf");      // overlong
    p.SetString("s", "\xed\xa0\x80");  // surrogate
    p.SetString("s", "cut \xe2\x9d");  // cut off
    EXPECT_EQ(capture.Errors().size(), 6u);
    EXPECT_EQ(p.GetFloat("f"), 1.5f);
    EXPECT_EQ(p.GetString("s"), "ok");
}

TEST_F(PreferencesTest, FailedSaveKeepsValuesInMemory) {
    std::ofstream(dir_ / "plain") << "x";
    Preferences p;
    // Load succeeds although the path is a regular file: finding no preferences there means an
    // empty store, not a broken one. Only the save runs into the obstacle.
    ASSERT_TRUE(p.Load(dir_ / "plain"));  // a data directory that can never be made
    p.SetInt("lives", 3);
    LogCapture capture;
    EXPECT_FALSE(p.Save());
    EXPECT_FALSE(p.SaveIfDirty());  // failing the same way again says nothing new
    EXPECT_FALSE(p.Save());
    // Three failed attempts give a single error, so a save that is retried over and over does not
    // fill the log.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("Not a directory"), std::string::npos) << capture.Errors()[0];
    // The flag stays up after the failure, so a later SaveIfDirty tries again.
    EXPECT_TRUE(p.IsDirty());
    EXPECT_EQ(p.GetInt("lives"), 3);
}

TEST_F(PreferencesTest, LeftoverTemporaryIsIgnored) {
    {
        Preferences p;
        p.Load(dir_);
        p.SetInt("a", 5);
        p.Save();
    }
    // Imitates a save that was interrupted half way: a truncated temporary beside a complete
    // prefs.json. Load has to take the 5 from the complete file and report nothing.
    std::ofstream(dir_ / "prefs.json.tmp") << "{\"ints\":{\"a\":";
    Preferences q;
    LogCapture capture;
    ASSERT_TRUE(q.Load(dir_));
    EXPECT_EQ(q.GetInt("a"), 5);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(PreferencesTest, CurrentStoreFallsBackToAnInMemoryOne) {
    // A null pointer selects the fallback store. It has no file path, and its Save reports success
    // without one.
    SetCurrentPreferences(nullptr);
    Preferences& fallback = Prefs();
    EXPECT_TRUE(fallback.FilePath().empty());
    fallback.SetInt("x", 1);
    EXPECT_TRUE(fallback.Save());

    Preferences mine;
    mine.Load(dir_);
    SetCurrentPreferences(&mine);
    EXPECT_EQ(&Prefs(), &mine);
    EXPECT_FALSE(Prefs().HasKey("x"));
    // The current store is held by address, so it has to be reset before mine goes out of scope.
    SetCurrentPreferences(nullptr);
    EXPECT_EQ(&Prefs(), &fallback);
    // The fallback is the same object at each use, so "x" would otherwise stay visible to whatever
    // uses it next in this process.
    fallback.DeleteAll();
}

}  // namespace
}  // namespace st
