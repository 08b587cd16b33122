/*
 * Checks the player's save store from its fields down to the bytes of cookie.dat. PrepareGameData
 * writes the fields as JSON text, SaveGameData wraps that text in a GameDataStream and writes the
 * file, and LoadGameData goes the opposite way; ReadGameData does the same from bytes in memory.
 * At start-up Awake comes first and Start second, and together they load the file, replace a
 * broken one and bring the total score up to date. The tests work in their own temporary
 * directories and often read the file back with a second store, so they see what reached the disk
 * and not what memory holds.
 */
#include "game/progress/GameData.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/online/UserDataBackend.h"
#include "game/progress/GameDataStream.h"
#include "tests/support/TempDir.h"

namespace st {

// The test library finds this by the namespace of its argument, so it has to stand in st and not
// in the unnamed namespace below. Failures then show the three numbers.
void PrintTo(const LevelStatistics& s, std::ostream* os) {
    *os << "{" << s.levelNumber << ", " << s.levelScore << ", " << s.levelStar << "}";
}

namespace {

namespace fs = std::filesystem;
using Records = std::vector<LevelStatistics>;

// A state with every counter different, and the documents it makes.
void FillExample(GameData& g) {
    // Distinct values make a swapped pair of keys visible in the documents.
    g.playerCoin = 120;
    g.openedLevel = 3;
    g.singleBreaker = 1, g.rowBreaker = 2, g.columnBreaker = 3, g.rainbowBreaker = 4;
    g.ovenBreaker = 5, g.beginFiveMoves = 6, g.beginRainbow = 7, g.beginBombBreaker = 8;
    g.levelStatistics = {{1, 500, 2}, {2, 900, 3}};
    // The sum of the two scores, 500 + 900. With opened level 3 both records count, so a start-up
    // with this state has no grown total to save.
    g.totalLevelsScore = 1400;
}
const std::string kExampleRecords =
    R"("level_statistics":[{"level_number":1,"level_score":500,"level_star":2},)"
    R"({"level_number":2,"level_score":900,"level_star":3}])";
// The text is compared byte for byte, so the order of the keys matters: in this form the total
// comes last.
const std::string kExampleNormal =
    R"({"player_coin":120,"opened_level":3,"single_breaker":1,"row_breaker":2,"column_breaker":3,)"
    R"("rainbow_breaker":4,"oven_breaker":5,"begin_five_moves":6,"begin_rainbow":7,"begin_bomb_breaker":8,)" +
    kExampleRecords + R"(,"total_levels_score":1400})";
// The counters go back to 50 coins and 2 of each booster and the total to 0, while the opened
// level and the records are those in memory. The total stands before the records here, unlike in
// the normal document.
const std::string kExampleReset =
    R"({"player_coin":50,"opened_level":3,"single_breaker":2,"row_breaker":2,"column_breaker":2,)"
    R"("rainbow_breaker":2,"oven_breaker":2,"begin_five_moves":2,"begin_rainbow":2,"begin_bomb_breaker":2,)"
    R"("total_levels_score":0,)" +
    kExampleRecords + "}";

// A complete document with the given text in place of the counters (for the
// reader's tolerance cases).
std::string Document(const std::string& counters, const std::string& tail = R"("level_statistics":[])") {
    return "{" + counters + "," + tail + "}";
}
// The opened level is pasted in as raw text, so a test can pass a number, a quoted string or far
// too many digits.
std::string CounterText(const std::string& opened) {
    return R"("player_coin":10,"opened_level":)" + opened +
           R"(,"single_breaker":1,"row_breaker":1,"column_breaker":1,"rainbow_breaker":1,)"
           R"("oven_breaker":1,"begin_five_moves":1,"begin_rainbow":1,"begin_bomb_breaker":1)";
}
const std::string kCounters = CounterText("4");
std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// Five of the fields compared as one value, so that a single failure line shows them together. The
// remaining boosters are checked separately where they matter.
struct Counters {
    int coin, opened, single, rainbowBegin, total;
    bool operator==(const Counters&) const = default;
};
Counters CountersOf(const GameData& g) {
    return {g.playerCoin, g.openedLevel, g.singleBreaker, g.beginRainbow, g.totalLevelsScore};
}
// In the unnamed namespace, beside Counters, because that is where the test library looks for it.
void PrintTo(const Counters& c, std::ostream* os) {
    *os << "{coin " << c.coin << ", opened " << c.opened << ", single " << c.single << ", rainbowBegin "
        << c.rainbowBegin << ", total " << c.total << "}";
}

// The state of a new player. The loop takes the six boosters that Counters leaves out.
void ExpectResetValues(const GameData& g) {
    EXPECT_EQ(CountersOf(g), (Counters{50, 1, 2, 2, 0}));
    for (int stock : {g.rowBreaker, g.columnBreaker, g.rainbowBreaker, g.ovenBreaker, g.beginFiveMoves,
                      g.beginBombBreaker})
        EXPECT_EQ(stock, 2);
    EXPECT_TRUE(g.levelStatistics.empty());
}

// Stands in for the online backend and keeps the messages in the order they were sent.
class RecordingBackend : public UserDataBackend {
  public:
    void SendUserBoostDataInGame(const std::string& key, const std::string& value) override {
        sent.emplace_back(key, value);
    }
    std::vector<std::pair<std::string, std::string>> sent;
};

// The directory is declared before the store because the store is built from its path. Members are
// destroyed in the opposite order, so the store goes before the directory.
class GameDataTest : public ::testing::Test {
  protected:
    fs::path File() const { return dir_.path() / "cookie.dat"; }
    void WriteBytes(const std::string& bytes) { std::ofstream(File(), std::ios::binary) << bytes; }
    void WriteDocument(const std::string& json) { WriteBytes(GameDataStream::Encode(json)); }
    // Empty when the file is missing or does not decode. Tests that look inside the result rely on
    // the file being there.
    std::optional<std::string> FileDocument() const {
        auto bytes = ReadFile(File());
        return bytes ? GameDataStream::Decode(*bytes) : std::nullopt;
    }
    // A second store on the same directory, loaded without Awake or Start. It shows the file's
    // contents as read, with no total recomputed and no first-run file written.
    std::unique_ptr<GameData> Loaded() {
        auto g = std::make_unique<GameData>(dir_.path());
        g->LoadGameData();
        return g;
    }

    test::TempDir dir_{"sugartide-gamedata"};
    GameData data_{dir_.path()};
};

TEST_F(GameDataTest, WritesTheNormalAndTheResetDocumentByteExact) {
    FillExample(data_);
    EXPECT_EQ(data_.PrepareGameData(), kExampleNormal);
    // ResetGameDataValues makes text and does not touch the store; the check after it holds it to
    // that.
    EXPECT_EQ(data_.ResetGameDataValues(), kExampleReset);
    EXPECT_EQ(CountersOf(data_), (Counters{120, 3, 1, 7, 1400})) << "the reset document changes no field";

    // SaveGameData writes the text it is given. It does not build the text from the fields, which
    // is how a reset document can reach the file while memory still holds other values.
    ASSERT_TRUE(data_.SaveGameData(kExampleNormal));
    EXPECT_EQ(ReadFile(File()), GameDataStream::Encode(kExampleNormal));

    // Opened level 0 is written as 1, and stays 1.
    GameData fresh(dir_.path());
    const std::string start = fresh.PrepareGameData();
    EXPECT_EQ(start,
              R"({"player_coin":50,"opened_level":1,"single_breaker":2,"row_breaker":2,"column_breaker":2,)"
              R"("rainbow_breaker":2,"oven_breaker":2,"begin_five_moves":2,"begin_rainbow":2,)"
              R"("begin_bomb_breaker":2,"level_statistics":[],"total_levels_score":0})");
    // PrepareGameData has raised the field itself, not just the number in the text.
    EXPECT_EQ(fresh.openedLevel, 1);
    fresh.openedLevel = 0;
    // 34 characters reach just past the opened level's value, so the rest of the reset document is
    // left out of the comparison.
    EXPECT_EQ(fresh.ResetGameDataValues().substr(0, 34), R"({"player_coin":50,"opened_level":1)");
}

TEST_F(GameDataTest, SavedDataLoadsBackUnchanged) {
    FillExample(data_);
    // Enough records to need a three-byte length in the stream.
    data_.levelStatistics.clear();
    // The scores and stars vary from level to level, so records that were mixed up or dropped
    // would not compare equal.
    for (int level = 1; level <= 500; ++level)
        data_.levelStatistics.push_back({level, level * 1000 + 7, level % 4});
    data_.openedLevel = 500;
    // This also writes the file. The total does not match the records' sum, which shows below that
    // loading alone does not recompute it.
    data_.SaveTotalScores(123456789);
    // 16383 is the largest length that fits in two bytes of seven bits.
    ASSERT_GT(data_.PrepareGameData().size(), 16383u);

    auto loaded = std::make_unique<GameData>(dir_.path());
    LogCapture capture;
    // A load returns the document it read, here the same text the first store would write.
    EXPECT_EQ(loaded->LoadGameData(), data_.PrepareGameData());
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(CountersOf(*loaded), CountersOf(data_));
    EXPECT_EQ(loaded->beginBombBreaker, 8);
    EXPECT_EQ(loaded->levelStatistics, data_.levelStatistics);
}

// A missing file is no error: the load returns nothing, the fields stay as they were and no file
// is made. Writing the first file is left to Start.
TEST_F(GameDataTest, MissingFileLoadsAsNothingAndChangesNothing) {
    FillExample(data_);
    EXPECT_EQ(data_.LoadGameData(), std::nullopt);
    EXPECT_EQ(data_.PrepareGameData(), kExampleNormal);
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(GameDataTest, ReadsBytesInMemoryAndSaysWhyItRefusesThem) {
    LogCapture capture;
    GameData fromBytes(dir_.path());
    EXPECT_EQ(fromBytes.ReadGameData(GameDataStream::Encode(kExampleNormal)), kExampleNormal);
    FillExample(data_);
    EXPECT_EQ(CountersOf(fromBytes), CountersOf(data_));
    EXPECT_EQ(fromBytes.levelStatistics, data_.levelStatistics);

    struct Case {
        std::string bytes;
        const char* error;
    };
    // The expected texts are beginnings of the messages. The last row holds 1 + 10000 = 10001
    // empty records; it is refused for their number and not for their missing members, so the
    // count is checked before the records are read.
    const Case cases[] = {
        {"", "truncated"},
        {kExampleNormal, "wrong header"},
        {GameDataStream::Encode("{\"player_coin\":"), "not JSON: "},
        {GameDataStream::Encode(Document(kCounters, "\"x\":1")), "no \"level_statistics\""},
        // Printing or walking such a value recursively overflowed the stack.
        {GameDataStream::Encode(std::string(70000, '[') + std::string(70000, ']')), "nested deeper than 64"},
        {GameDataStream::Encode(Document(
             kCounters, "\"level_statistics\":[" + std::string(70000, '[') + std::string(70000, ']') + "]")),
         "nested deeper than 64"},
        {GameDataStream::Encode(Document(CounterText(std::string("\"").append(100000, '9').append("\"")))),
         "\"opened_level\" is not a decimal integer: \"9999999999"},
        // One record past the limit, each as small as a record can be written.
        {GameDataStream::Encode(Document(kCounters, "\"level_statistics\":[{}" + Repeat(",{}", 10000) + "]")),
         "10001 level records, more than the 10000 this game reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        EXPECT_EQ(data_.ReadGameData(c.bytes, &error), std::nullopt);
        // Finding the text at position 0 means the message begins with it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        // Matters for the row with 100000 digits, where the message may quote just the beginning
        // of the value.
        EXPECT_LT(error.size(), 200u) << "no value is quoted whole";
        // A refused document must not leave the store half filled, even when its counters were
        // readable and the fault lies in the records behind them.
        EXPECT_EQ(data_.PrepareGameData(), kExampleNormal) << "a refused file changes no field";
    }
    EXPECT_TRUE(capture.Entries().empty()) << "the caller says what becomes of the file";
    EXPECT_TRUE(fs::is_empty(dir_.path())) << "no file is read or written";
}

// Numbers may be written as digit strings, keys may come in any order and unknown keys are passed
// over. The one key that may be absent is the total, which older documents lack.
TEST_F(GameDataTest, ReaderToleratesTypesOrderAndOldDocuments) {
    struct Case {
        const char* name;
        std::string document;
        Counters expected;
        Records records;
    };
    const Case cases[] = {
        {"numbers", Document(kCounters + R"(,"total_levels_score":5)"), {10, 4, 1, 1, 5}, {}},
        {"digit strings",
         Document(R"("player_coin":"10","opened_level":"4","single_breaker":"+3","row_breaker":1,)"
                  R"("column_breaker":1,"rainbow_breaker":1,"oven_breaker":1,"begin_five_moves":1,)"
                  R"("begin_rainbow":"-0","begin_bomb_breaker":1,"total_levels_score":"900")",
                  R"("level_statistics":[{"level_number":"2","level_score":"12","level_star":"3"}])"),
         {10, 4, 3, 0, 900},
         {{2, 12, 3}}},
        // As the platform's integer parsing reads text: white space around, one sign.
        {"digits with white space",
         Document(R"("player_coin":" 10","opened_level":"\t4\n","single_breaker":"+3 ","row_breaker":1,)"
                  R"("column_breaker":1,"rainbow_breaker":1,"oven_breaker":1,"begin_five_moves":1,)"
                  R"("begin_rainbow":"\r\n-0 ","begin_bomb_breaker":1,"total_levels_score":"\u000b900\f")",
                  R"("level_statistics":[{"level_number":" 2","level_score":"12 ","level_star":"\t3"}])"),
         {10, 4, 3, 0, 900},
         {{2, 12, 3}}},
        {"reset order", kExampleReset, {50, 3, 2, 2, 0}, {{1, 500, 2}, {2, 900, 3}}},
        {"total missing keeps the total in memory", Document(kCounters), {10, 4, 1, 1, 77}, {}},
        {"keys in any order, spaced out, with extras",
         "{ \"level_statistics\" : [ { \"level_star\" : 1 , \"level_score\" : 5 , \"level_number\" : 9 } ] "
         ",\n" +
             kCounters + ", \"total_levels_score\": 3, \"future_key\": [true] }",
         {10, 4, 1, 1, 3},
         {{9, 5, 1}}},
        {"opened 0 loads as 1", Document(CounterText("0")), {10, 1, 1, 1, 77}, {}},
        {"opened -4 loads as 1", Document(CounterText("-4")), {10, 1, 1, 1, 77}, {}},
        {"opened \"1\" stays 1", Document(CounterText("\"1\"")), {10, 1, 1, 1, 77}, {}},
        {"records in file order, duplicates too",
         Document(kCounters, R"("level_statistics":[{"level_number":3,"level_score":1,"level_star":1},)"
                             R"({"level_number":1,"level_score":2,"level_star":2},)"
                             R"({"level_number":3,"level_score":3,"level_star":3}])"),
         {10, 4, 1, 1, 77},
         {{3, 1, 1}, {1, 2, 2}, {3, 3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDocument(c.document);
        GameData g(dir_.path());
        // Left-over values from before the load. The total of 77 has to survive a document without
        // a total, while the record of level 40 must give way to the document's list, even an
        // empty one.
        g.totalLevelsScore = 77;
        g.levelStatistics = {{40, 40, 1}};
        LogCapture capture;
        // The text comes back as it stood in the file, with its own spacing and key order, not
        // written anew from the fields.
        EXPECT_EQ(g.LoadGameData(), c.document);
        EXPECT_TRUE(capture.Entries().empty());
        EXPECT_EQ(CountersOf(g), c.expected);
        EXPECT_EQ(g.levelStatistics, c.records);
    }
    // The opened level that loaded as 1 is written back as 1.
    WriteDocument(Document(CounterText("0")));
    auto reloaded = Loaded();
    reloaded->SaveGameData(reloaded->PrepareGameData());
    // The file said 0 before, so this 1 comes from the save.
    EXPECT_NE(FileDocument()->find(R"("opened_level":1,)"), std::string::npos);
}

// Score and stars are improved separately. A result of 1000 with 1 star followed by 800 with 3
// stars leaves 1000 and 3, a pair that no single game reached.
TEST_F(GameDataTest, KeepTheBestAndOverwriteStayInMemory) {
    data_.SaveLevelStatistics(5, 1000, 1);
    data_.SaveLevelStatistics(5, 800, 3);
    EXPECT_EQ(data_.GetLevelScore(5), 1000);
    EXPECT_EQ(data_.GetLevelStar(5), 3);
    data_.SaveLevelStatistics(2, 10, 1);
    // A better score with 0 stars raises the score and leaves the 3 stars.
    data_.SaveLevelStatistics(5, 1200, 0);
    EXPECT_EQ(data_.levelStatistics, (Records{{5, 1200, 3}, {2, 10, 1}})) << "new records go at the end";

    // This one overwrites without comparing, so it can lower a result. The record stays in the
    // list with zeros, and a level that has none gets one at the end.
    data_.SaveLevelStatisticsRemove(5, 0, 0);
    EXPECT_EQ(data_.GetLevelScore(5), 0);
    EXPECT_EQ(data_.GetLevelStar(5), 0);
    data_.SaveLevelStatisticsRemove(7, 70, 2);
    EXPECT_EQ(data_.levelStatistics, (Records{{5, 0, 0}, {2, 10, 1}, {7, 70, 2}}));

    // A level without a record reads as 0 and not as an error.
    EXPECT_EQ(data_.GetLevelScore(99), 0);
    EXPECT_EQ(data_.GetLevelStar(99), 0);
    EXPECT_FALSE(fs::exists(File())) << "the caller saves";
}

TEST_F(GameDataTest, ResetZeroesOpenedLevelsAndWritesTheResetDocument) {
    FillExample(data_);
    // Levels 1 to 7 are opened, so the reset reaches these and leaves the results of 8 and 9
    // alone.
    data_.openedLevel = 7;
    data_.playerCoin = 300;
    data_.levelStatistics.clear();
    for (int level = 1; level <= 9; ++level) {
        if (level == 4) continue;  // a level without a record gets a zero one
        data_.levelStatistics.push_back({level, level * 100, 3});
    }
    RecordingBackend backend;
    data_.backend = &backend;

    data_.ResetData();

    // Existing records are zeroed in place, and the new one for level 4 goes to the end of the
    // list.
    EXPECT_EQ(data_.levelStatistics, (Records{{1, 0, 0},
                                              {2, 0, 0},
                                              {3, 0, 0},
                                              {5, 0, 0},
                                              {6, 0, 0},
                                              {7, 0, 0},
                                              {8, 800, 3},
                                              {9, 900, 3},
                                              {4, 0, 0}}));
    EXPECT_EQ(data_.openedLevel, 1);
    EXPECT_EQ(CountersOf(data_), (Counters{300, 1, 1, 7, 1400}))
        << "memory keeps the counters until reloaded";
    // A reset is not passed on as counter messages, although the file now holds other counters.
    EXPECT_TRUE(backend.sent.empty());
    // The opened level is already 1 in memory and the records are already zeroed, so the same call
    // gives the same text as the one that was saved.
    EXPECT_EQ(FileDocument(), data_.ResetGameDataValues());

    auto reloaded = Loaded();
    // From the file the coins are 50 again, where memory still had 300.
    EXPECT_EQ(CountersOf(*reloaded), (Counters{50, 1, 2, 2, 0}));
    EXPECT_EQ(reloaded->ovenBreaker, 2);
    EXPECT_EQ(reloaded->GetLevelScore(8), 800);
    EXPECT_EQ(reloaded->GetLevelScore(3), 0);
}

TEST_F(GameDataTest, TotalIsRecomputedOverOpenedLevelsAndNeverLowered) {
    data_.openedLevel = 3;
    // Levels 1 to 3 give 100 + 300 + 200 = 600. Level 4 is not opened, so its 5000 does not count,
    // and the order of the records makes no difference.
    data_.levelStatistics = {{1, 100, 1}, {3, 300, 1}, {2, 200, 1}, {4, 5000, 3}};
    data_.totalLevelsScore = 100;
    data_.Update_All_Scores();
    EXPECT_EQ(data_.GetTotalScores(), 600);
    EXPECT_EQ(Loaded()->GetTotalScores(), 600);

    // With the file gone, a save that should not happen would show as a new file.
    fs::remove(File());
    // The sum is still 600, below 1000, so the total stays and nothing is written.
    data_.totalLevelsScore = 1000;
    data_.Update_All_Scores();
    EXPECT_EQ(data_.GetTotalScores(), 1000);
    EXPECT_FALSE(fs::exists(File())) << "nothing to save";
}

// Values set before Awake are the starting values of a new player. With no file to load they stay,
// and Start writes them out.
TEST_F(GameDataTest, FirstRunWritesTheConfiguredStartingValues) {
    data_.playerCoin = 120;
    data_.beginRainbow = 5;
    data_.Awake();
    data_.Start();
    EXPECT_EQ(data_.GetOpendedLevel(), 1);
    EXPECT_EQ(data_.GetLevelScore(1), 0);
    EXPECT_EQ(CountersOf(*Loaded()), (Counters{120, 1, 2, 5, 0}));
}

// The opened level is 2, so the sum is 100 + 500 = 600 and level 6 is left out. Start raises a
// smaller or absent total to 600 and saves; an equal or larger one is kept without writing.
TEST_F(GameDataTest, LaterRunsSaveOnlyAGrownTotal) {
    const std::string records =
        R"("level_statistics":[{"level_number":1,"level_score":100,"level_star":1},)"
        R"({"level_number":2,"level_score":500,"level_star":1},{"level_number":6,"level_score":9000,"level_star":3}])";
    const std::string opened = CounterText("2");
    struct Case {
        const char* name;
        std::string document;
        int total;
        bool saved;
    };
    const Case cases[] = {
        {"no total in the file", Document(opened, records), 600, true},
        {"smaller total", Document(opened + R"(,"total_levels_score":550)", records), 600, true},
        {"equal total", Document(opened + R"(,"total_levels_score":600)", records), 600, false},
        {"larger total", Document(opened + R"(,"total_levels_score":7000)", records), 7000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteDocument(c.document);
        GameData g(dir_.path());
        g.Awake();
        g.Start();
        EXPECT_EQ(g.GetTotalScores(), c.total);
        // The total stands before the records in these documents, and a save would put it last. So
        // even a needless save with the same numbers would change the text and be noticed.
        EXPECT_EQ(FileDocument() != c.document, c.saved);
        EXPECT_EQ(Loaded()->GetTotalScores(), c.total);
    }
}

TEST_F(GameDataTest, UnreadableFileIsKeptAsideAndTheGameStartsAfresh) {
    const std::string good = GameDataStream::Encode(kExampleNormal);
    std::string noRowBreaker = kExampleNormal;
    // 16 is the length of the removed text, comma included, so what remains is valid JSON with one
    // key missing.
    noRowBreaker.erase(noRowBreaker.find(R"("row_breaker":2,)"), 16);
    // Changes the first place where the text occurs. The text has to be there, otherwise replace
    // throws.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Broken at one layer after another: the stream, the JSON, the keys and the single values.
    // 2147483648 is one more than a 32-bit int can hold.
    const Case cases[] = {
        {"empty file", ""},
        {"garbage", "\x13\x37 not a save file at all"},
        {"plain JSON without the stream", kExampleNormal},
        {"wrong header", replaced(good, std::string("\x00\x01", 2), std::string("\x00\x02", 2))},
        {"truncated", good.substr(0, good.size() - 20)},
        {"not JSON", GameDataStream::Encode("{\"player_coin\":50,")},
        {"JSON array", GameDataStream::Encode("[1,2,3]")},
        {"missing key", GameDataStream::Encode(noRowBreaker)},
        {"missing statistics", GameDataStream::Encode(Document(kCounters, R"("total_levels_score":1)"))},
        {"\"abc\" value",
         GameDataStream::Encode(replaced(kExampleNormal, "\"player_coin\":120", "\"player_coin\":\"abc\""))},
        {"fraction",
         GameDataStream::Encode(replaced(kExampleNormal, "\"oven_breaker\":5", "\"oven_breaker\":5.5"))},
        {"too large", GameDataStream::Encode(replaced(kExampleNormal, ":1400", ":2147483648"))},
        {"two signs",
         GameDataStream::Encode(replaced(kExampleNormal, "\"oven_breaker\":5", "\"oven_breaker\":\"+-5\""))},
        {"null",
         GameDataStream::Encode(replaced(kExampleNormal, "\"row_breaker\":2", "\"row_breaker\":null"))},
        {"record member missing", GameDataStream::Encode(replaced(kExampleNormal, ",\"level_star\":2", ""))},
        {"record not an object", GameDataStream::Encode(replaced(kExampleNormal, "[{", "[7,{"))},
        {"statistics not a list", GameDataStream::Encode(Document(kCounters, R"("level_statistics":{})"))},
        {"invalid UTF-8", GameDataStream::Encode(replaced(kExampleNormal, "}]", "}],\"x\":\"\xff\""))},
        {"white space inside the digits",
         GameDataStream::Encode(replaced(kExampleNormal, "\"oven_breaker\":5", "\"oven_breaker\":\"1 2\""))},
        {"nested too deep",
         GameDataStream::Encode(
             replaced(kExampleNormal, "}]", "}],\"x\":" + std::string(100, '[') + std::string(100, ']')))},
        {"larger than any player file", good + std::string(kMaxReadBytes, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory for each case, so the kept copy gets the number 1 each time.
        test::TempDir dir("sugartide-broken");
        const fs::path file = dir.path() / "cookie.dat";
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // the store looks.
        std::ofstream(file, std::ios::binary) << c.bytes;

        GameData g(dir.path());
        FillExample(g);  // configured values must not win over the reset values
        LogCapture capture;
        g.Awake();
        g.Start();

        const std::string kept = (dir.path() / "cookie.dat.broken-1").string();
        // One message for the whole event, and it has to name the copy so that the player's data
        // can be found.
        ASSERT_EQ(capture.Errors().size(), 1u);
        EXPECT_NE(capture.Errors()[0].find(kept), std::string::npos) << capture.Errors()[0];
        // The limit is raised because one case is larger than ReadFile accepts by default.
        // Comparing inside EXPECT_TRUE also keeps a failure from printing that whole file.
        EXPECT_TRUE(ReadFile(kept, nullptr, UINTMAX_MAX) == c.bytes) << "the broken file is kept as it was";
        ExpectResetValues(g);

        // A fresh file was saved, and it loads cleanly.
        capture.Clear();
        // A separate store, so these values come from the new file and not from the first store's
        // memory.
        GameData again(dir.path());
        EXPECT_TRUE(again.LoadGameData());
        EXPECT_TRUE(capture.Entries().empty());
        ExpectResetValues(again);
    }
}

TEST_F(GameDataTest, OutOfRangeValuesAreFixedOnLoadWithOneErrorLine) {
    // Readable, but with values out of range. Negative counters, scores and stars become 0, a star
    // count of 7 becomes 3, and the record for level 0 is dropped because there is no such level.
    WriteDocument(
        R"({"player_coin":-5,"opened_level":3,"single_breaker":1,"row_breaker":-1,"column_breaker":1,)"
        R"("rainbow_breaker":1,"oven_breaker":1,"begin_five_moves":1,"begin_rainbow":1,)"
        R"("begin_bomb_breaker":-2147483648,"level_statistics":[)"
        R"({"level_number":0,"level_score":1,"level_star":1},)"
        R"({"level_number":2,"level_score":-10,"level_star":-1},)"
        R"({"level_number":21,"level_score":1,"level_star":1},)"
        R"({"level_number":3,"level_score":30,"level_star":7},)"
        R"({"level_number":20,"level_score":20,"level_star":3}],"total_levels_score":-3})");
    // Taken before the load, to compare with the copy kept aside.
    const auto original = ReadFile(File());
    // With 20 levels the record for level 21 lies just above the last and the one for level 20 on
    // it.
    data_.maxLevel = 20;
    LogCapture capture;
    ASSERT_TRUE(data_.LoadGameData());
    // The fixes, and the copy kept before the record of no level goes.
    ASSERT_EQ(capture.Errors().size(), 2u);
    EXPECT_NE(capture.Errors()[0].find("cookie.dat"), std::string::npos);
    EXPECT_NE(capture.Errors()[1].find("cookie.dat.broken-1"), std::string::npos) << capture.Errors()[1];
    // Dropping a record loses data, so the file is first copied unchanged.
    EXPECT_EQ(ReadFile(dir_.path() / "cookie.dat.broken-1"), original);
    EXPECT_EQ(CountersOf(data_), (Counters{0, 3, 1, 1, 0}));
    EXPECT_EQ(data_.rowBreaker, 0);
    EXPECT_EQ(data_.beginBombBreaker, 0);
    // A level above maxLevel is progress from a build with more levels: kept.
    EXPECT_EQ(data_.levelStatistics, (Records{{2, 0, 0}, {21, 1, 1}, {3, 30, 3}, {20, 20, 3}}));

    // The next save writes the fixed values, which then load without complaint.
    data_.SaveOpendedLevel(4);
    capture.Clear();
    auto reloaded = Loaded();
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(reloaded->levelStatistics, data_.levelStatistics);
}

// A score of -1 and 9 stars make two fixes for each record, 10000 in all. The message spells out
// five of them and counts the other 9995, so its length does not grow with the damage.
TEST_F(GameDataTest, ThousandsOfFixesMakeOneShortLine) {
    std::string records;
    for (int level = 1; level <= 5000; ++level)
        records += (level > 1 ? "," : "") + std::string("{\"level_number\":") + std::to_string(level) +
                   ",\"level_score\":-1,\"level_star\":9}";
    LogCapture capture;
    ASSERT_TRUE(data_.ReadGameData(
        GameDataStream::Encode(Document(kCounters, "\"level_statistics\":[" + records + "]"))));
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_LT(capture.Errors()[0].size(), 400u);
    EXPECT_NE(capture.Errors()[0].find("and 9995 more"), std::string::npos) << capture.Errors()[0];
    // Corrected records stay in the list; none is dropped here.
    EXPECT_EQ(data_.levelStatistics.size(), 5000u);
    EXPECT_EQ(data_.levelStatistics.back(), (LevelStatistics{5000, 0, 3}));
}

// Extra bytes behind a complete stream do not make the file broken: the values are used and no
// fresh start follows. The copy is there because the next save writes a file without those bytes.
TEST_F(GameDataTest, BytesAfterTheStreamAreKeptInACopyAndTheFileIsRead) {
    const std::string bytes = GameDataStream::Encode(kExampleNormal) + "xyz";
    WriteBytes(bytes);
    LogCapture capture;
    data_.Awake();
    data_.Start();
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("3 bytes after the end"), std::string::npos) << capture.Errors()[0];
    EXPECT_EQ(CountersOf(data_), (Counters{120, 3, 1, 7, 1400}));
    // The copy holds the three extra bytes as well.
    EXPECT_EQ(ReadFile(dir_.path() / "cookie.dat.broken-1"), bytes);
    data_.SavePlayerCoin(121);
    EXPECT_EQ(FileDocument()->find(R"({"player_coin":121,)"), 0u);
}

// An opened level far past the game's levels took start-up into a loop of
// billions of look-ups and an overflowing counter.
TEST_F(GameDataTest, AnOpenedLevelPastTheLastIsHeldInMemoryAndWrittenBackAsItWas) {
    std::string records = R"("level_statistics":[)";
    // 500 records of 10 points, far more than the 15 levels set below.
    for (int level = 1; level <= 500; ++level)
        records += (level > 1 ? "," : "") + std::string(R"({"level_number":)") + std::to_string(level) +
                   R"(,"level_score":10,"level_star":1})";
    records += "]";
    WriteDocument(Document(CounterText("2147483647"), records + R"(,"total_levels_score":0)"));
    data_.maxLevel = 15;
    LogCapture capture;
    data_.Awake();
    data_.Start();
    EXPECT_TRUE(capture.Errors().empty());
    // Callers get the last level there is, while the store still remembers the file's number for
    // writing.
    EXPECT_EQ(data_.GetOpendedLevel(), 15);
    EXPECT_EQ(data_.GetTotalScores(), 5000) << "every record up to the file's opened level counts";
    // The total grew from 0 to 5000, so Start has rewritten the file by now. The large number
    // therefore came through a save.
    EXPECT_NE(FileDocument()->find(R"("opened_level":2147483647,)"), std::string::npos);

    // The reset covers the records up to the file's opened level, not just the first 15. It must
    // not add records for the levels in between, which the unchanged count of 500 shows.
    data_.ResetData();
    EXPECT_EQ(data_.levelStatistics.size(), 500u);
    for (const LevelStatistics& s : data_.levelStatistics) EXPECT_EQ(s.levelScore, 0) << s.levelNumber;
    EXPECT_NE(FileDocument()->find(R"("opened_level":1,)"), std::string::npos);
}

TEST_F(GameDataTest, LeftoverTemporaryFromAnInterruptedSaveIsIgnored) {
    WriteDocument(kExampleNormal);
    // The first 40 bytes do not make a complete stream, so reading either temporary as the save
    // would fail.
    const std::string half = GameDataStream::Encode(kExampleReset).substr(0, 40);
    std::ofstream(dir_.path() / "cookie.dat.tmp", std::ios::binary) << half;
    const fs::path ofAGoneGame = dir_.path() / "cookie.dat.tmp.999999999.0";
    std::ofstream(ofAGoneGame, std::ios::binary) << half;

    LogCapture capture;
    data_.Awake();
    data_.Start();
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_EQ(CountersOf(data_), (Counters{120, 3, 1, 7, 1400}));

    // A save must also work with such files lying beside it.
    data_.SavePlayerCoin(121);
    EXPECT_EQ(Loaded()->GetPlayerCoin(), 121);
    // The game clears them away when it starts.
    EXPECT_EQ(RemoveStaleTemporaries(dir_.path()), 2);
    EXPECT_FALSE(fs::exists(dir_.path() / "cookie.dat.tmp"));
    EXPECT_FALSE(fs::exists(ofAGoneGame));
}

// A child process saves without pause and is killed at various moments. Whatever the moment, the
// file has to be a complete one, either the old or the new.
TEST_F(GameDataTest, KilledWhileSavingLeavesALoadableFile) {
    FillExample(data_);
    // Together with the two example records this makes 500, a large enough file to be caught in
    // the middle of writing.
    for (int level = 3; level <= 500; ++level) data_.levelStatistics.push_back({level, level, 1});
    // Puts a good file in place first. With a delay of 0 the child may die before its first save.
    data_.SavePlayerCoin(0);
    for (int delayUs : {0, 100, 300, 1000, 3000, 10000}) {
        SCOPED_TRACE(delayUs);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no end, so the child cannot run on into the rest of the test and report
            // results of its own.
            for (int coin = 1;; ++coin) data_.SavePlayerCoin(coin);
        }
        usleep(delayUs);
        kill(child, SIGKILL);
        // Waits until the child is really gone. Until then it could still change the file being
        // read below.
        waitpid(child, nullptr, 0);

        LogCapture capture;
        auto loaded = Loaded();
        EXPECT_TRUE(capture.Entries().empty());
        // How many saves the child managed depends on timing, so the exact number of coins is not
        // fixed.
        EXPECT_GE(loaded->GetPlayerCoin(), 0);
        // The full number of records shows that the file was whole.
        EXPECT_EQ(loaded->levelStatistics.size(), 500u);
    }
}

TEST_F(GameDataTest, FailedSaveLogsAndKeepsTheValues) {
    // A plain file stands where a directory is needed, so the saves cannot succeed. This works for
    // a privileged user too, whom missing permissions would not stop.
    std::ofstream(dir_.path() / "plain") << "not a directory";
    GameData g(dir_.path() / "plain" / "data");
    RecordingBackend backend;
    g.backend = &backend;
    LogCapture capture;
    g.SavePlayerCoin(70);
    g.SaveRowBreaker(3);  // the same failure again is not logged again
    g.SavePlayerCoin(71);
    // Three saves failed for the same reason and one line was logged.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("Not a directory"), std::string::npos) << capture.Errors()[0];
    EXPECT_EQ(g.GetPlayerCoin(), 71);
    // The backend hears of each new value even though the file could not be written.
    EXPECT_EQ(backend.sent.size(), 3u);
}

TEST_F(GameDataTest, CounterSettersSaveThenTellTheBackend) {
    RecordingBackend backend;
    data_.backend = &backend;
    using Setter = void (GameData::*)(int);
    // Each setter is paired with its key, which is the same in the file and in the message to the
    // backend.
    const std::pair<Setter, const char*> setters[] = {
        {&GameData::SavePlayerCoin, "player_coin"},
        {&GameData::SaveSingleBreaker, "single_breaker"},
        {&GameData::SaveRowBreaker, "row_breaker"},
        {&GameData::SaveColumnBreaker, "column_breaker"},
        {&GameData::SaveRainbowBreaker, "rainbow_breaker"},
        {&GameData::SaveOvenBreaker, "oven_breaker"},
        {&GameData::SaveBeginFiveMoves, "begin_five_moves"},
        {&GameData::SaveBeginRainbow, "begin_rainbow"},
        {&GameData::SaveBeginBombBreaker, "begin_bomb_breaker"},
    };
    // Raised before each call, so the setters get 101 to 109 and a setter that writes the wrong
    // field is found out by its value.
    int value = 100;
    for (auto [setter, key] : setters) {
        SCOPED_TRACE(key);
        (data_.*setter)(++value);
        // An ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(backend.sent.empty());
        EXPECT_EQ(backend.sent.back(), std::make_pair(std::string(key), std::to_string(value)));
        EXPECT_NE(
            FileDocument()->find(std::string("\"").append(key).append("\":").append(std::to_string(value))),
            std::string::npos);
    }
    // One message for each setter, with no repeats.
    EXPECT_EQ(backend.sent.size(), 9u);

    auto loaded = Loaded();
    EXPECT_EQ(loaded->GetPlayerCoin(), 101);
    EXPECT_EQ(loaded->GetSingleBreaker(), 102);
    EXPECT_EQ(loaded->GetRowBreaker(), 103);
    EXPECT_EQ(loaded->GetColumnBreaker(), 104);
    EXPECT_EQ(loaded->GetRainbowBreaker(), 105);
    EXPECT_EQ(loaded->GetOvenBreaker(), 106);
    EXPECT_EQ(loaded->GetBeginFiveMoves(), 107);
    EXPECT_EQ(loaded->GetBeginRainbow(), 108);
    EXPECT_EQ(loaded->GetBeginBombBreaker(), 109);

    // Levels and scores travel to the backend by other ways.
    backend.sent.clear();
    data_.SaveOpendedLevel(3);
    data_.SaveTotalScores(10);
    data_.SaveLevelStatistics(1, 5, 1);
    data_.Update_All_Scores();
    data_.ResetData();
    EXPECT_TRUE(backend.sent.empty());

    // A store without a backend is normal for an offline game; the value is saved all the same.
    data_.backend = nullptr;
    data_.SavePlayerCoin(1);  // nobody to tell
    EXPECT_EQ(Loaded()->GetPlayerCoin(), 1);
}

TEST_F(GameDataTest, OnlyTheFirstStoreIsTheInstance) {
    // The instance is shared by the whole process, so stores from earlier tests must have cleared
    // it when they were destroyed.
    ASSERT_EQ(GameData::instance, nullptr);
    {
        data_.Awake();
        EXPECT_EQ(GameData::instance, &data_);
        GameData duplicate(dir_.path());
        duplicate.Awake();
        // Awake on the second store leaves the instance alone and marks the newcomer as a
        // duplicate, which Start then respects by doing nothing.
        EXPECT_TRUE(duplicate.IsDuplicate());
        duplicate.Start();
        EXPECT_FALSE(fs::exists(File())) << "a duplicate does not start";
        EXPECT_EQ(GameData::instance, &data_);
    }
    EXPECT_EQ(GameData::instance, &data_);
    // Destroying a store that is not the instance must not clear the pointer to the one that is.
    auto other = std::make_unique<GameData>(dir_.path());
    other->Awake();
    other.reset();
    EXPECT_EQ(GameData::instance, &data_);
}

TEST_F(GameDataTest, InTheGameTheFirstStoreLivesAcrossScenesAndLaterOnesGo) {
    {
        Runtime runtime;
        // The scene makes a store of its own at each load, so returning to it brings a second
        // store beside the surviving one.
        runtime.RegisterScene(
            "Map", [this](Runtime& rt) { rt.CreateObject("GameData")->AddComponent<GameData>(dir_.path()); });
        // A store already marked for destruction may still be among the root objects and is not
        // counted.
        auto storesAlive = [&runtime] {
            int count = 0;
            for (GameObject* root : runtime.RootObjects())
                if (root->GetComponent<GameData>() && !root->IsPendingDestroy()) ++count;
            return count;
        };
        runtime.LoadScene("Map");
        runtime.StepSeconds(1.0 / 60);
        GameData* first = GameData::instance;
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(fs::exists(File())) << "started: the first run wrote the file";
        // Used to ask later whether the object is still alive, which a plain pointer could not
        // tell.
        Ref<GameObject> firstObject = first->gameObject()->ref();

        first->SavePlayerCoin(77);
        // Two visits show that it works repeatedly. The frames after the load give the duplicate
        // time to start and go away.
        for (int visit = 0; visit < 2; ++visit) {
            runtime.LoadScene("Map");
            runtime.StepSeconds(1.0 / 60);
            runtime.StepSeconds(1.0 / 60);
        }
        EXPECT_TRUE(firstObject);
        EXPECT_EQ(GameData::instance, first);
        EXPECT_EQ(storesAlive(), 1);
        // A duplicate that had saved would have replaced the 77 coins with its starting values.
        EXPECT_EQ(Loaded()->GetPlayerCoin(), 77) << "a duplicate never touches the file";
    }
    // Destroying the runtime takes the surviving store with it, and the instance is free for the
    // next game.
    EXPECT_EQ(GameData::instance, nullptr);
}

}  // namespace
}  // namespace st

namespace st {
namespace {

// The test level 999 and the benchmark levels once wrote their results among
// the player's.
TEST(GameDataLevels, OnlyTheGamesOwnLevelsKeepResults) {
    GameData data;
    data.maxLevel = 15;
    // Results are kept for levels 1 to maxLevel, both included: 15 is kept and 16 is not. This is
    // stricter than loading, which leaves records above maxLevel in place.
    const std::pair<int, bool> cases[] = {{1, true},    {15, true}, {16, false}, {990, false},
                                          {999, false}, {0, false}, {-3, false}};
    for (auto [level, kept] : cases) EXPECT_EQ(data.KeepsResultsOf(level), kept) << level;
}

}  // namespace
}  // namespace st
