// Any bytes as the player's data file ("cookie.dat"): the stream around the
// document, then the store's tolerant reader, all in memory (the store is given
// the bytes, no file). Mutations mostly go to the document inside the stream,
// which is then wrapped again: a byte added to the text alone would only break
// the stream's length. Besides the sanitizers, the reader's promises are checked:
// unreadable bytes change no field and say why; readable ones leave every value
// in range with at most one error line; and what the store then saves reads back
// the same with nothing left to fix.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "game/core/ConfigureKeys.h"
#include "game/core/LevelFile.h"
#include "game/progress/GameData.h"
#include "game/progress/GameDataStream.h"

namespace {

using namespace st;

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "game data fuzzer: %s\n", what);
    std::abort();
}

struct Values {
    int coin, opened, total;
    int boosters[8];
    std::vector<LevelStatistics> records;
    bool operator==(const Values&) const = default;
};

Values ValuesOf(const GameData& g) {
    return {g.playerCoin,
            g.openedLevel,
            g.totalLevelsScore,
            {g.singleBreaker, g.rowBreaker, g.columnBreaker, g.rainbowBreaker, g.ovenBreaker,
             g.beginFiveMoves, g.beginRainbow, g.beginBombBreaker},
            g.levelStatistics};
}

// Values no reader would produce, so a field touched by a refused file shows.
void FillUnlikely(GameData& g) {
    g.playerCoin = -7;
    g.openedLevel = -7;
    g.totalLevelsScore = -7;
    for (int* f : {&g.singleBreaker, &g.rowBreaker, &g.columnBreaker, &g.rainbowBreaker, &g.ovenBreaker,
                   &g.beginFiveMoves, &g.beginRainbow, &g.beginBombBreaker})
        *f = -7;
    g.levelStatistics = {{-7, -7, -7}};
}

void RequireInRange(const GameData& g) {
    const Values v = ValuesOf(g);
    Require(v.coin >= 0 && v.opened >= 1, "coins or the opened level out of range after loading");
    for (int b : v.boosters) Require(b >= 0, "a booster stock is negative after loading");
    for (const LevelStatistics& s : v.records)
        Require(s.levelNumber >= 1 && s.levelScore >= 0 && s.levelStar >= 0 && s.levelStar <= 3,
                "a level record out of range after loading");
}

// A counter given as text loads only when it is a decimal integer with white space
// around it at most, as .NET's integer parsing takes them: a sign and digits.
bool DecimalWithSpace(std::string_view text) {
    auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && white(text.front())) text.remove_prefix(1);
    while (!text.empty() && white(text.back())) text.remove_suffix(1);
    int n = 0;
    return LevelFile::ParseDecimal(text, n);
}

void RequireStrictText(const std::string& document) {
    using K = ConfigureKeys;
    const auto doc = nlohmann::json::parse(document, nullptr, false);
    auto check = [](const nlohmann::json& object, const char* key) {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string()) return;
        Require(DecimalWithSpace(it->get_ref<const std::string&>()),
                "a text counter that is no decimal integer loaded");
    };
    for (const char* key : {K::player_coin, K::opened_level, K::single_breaker, K::row_breaker,
                            K::column_breaker, K::rainbow_breaker, K::oven_breaker, K::begin_five_moves,
                            K::begin_rainbow, K::begin_bomb_breaker, K::total_level_score})
        check(doc, key);
    for (const auto& record : doc[K::level_statistics])
        for (const char* key : {K::level_number, K::level_score, K::level_star}) check(record, key);
}

// A document the store writes must read back as the same values, fixing nothing.
void RequireReadsBack(const GameData& from, const std::string& document) {
    GameData again;
    again.maxLevel = from.maxLevel;
    LogCapture log;
    std::string error;
    const auto text = again.ReadGameData(GameDataStream::Encode(document), &error);
    Require(text && *text == document, "a saved document does not read back");
    Require(log.Errors().empty(), "a saved document needed fixing");
    Require(ValuesOf(again) == ValuesOf(from), "a saved document reads back as other values");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LogCapture log;

    std::string why;
    const auto text = GameDataStream::Decode(bytes, &why);
    if (text)
        Require(GameDataStream::Decode(GameDataStream::Encode(*text)) == text,
                "the stream does not round-trip");
    else
        Require(!why.empty(), "a refused stream without a reason");

    GameData g;
    FillUnlikely(g);
    const Values before = ValuesOf(g);
    std::string error;
    const auto document = g.ReadGameData(bytes, &error);
    if (!document) {
        Require(!error.empty(), "refused player data without a reason");
        Require(ValuesOf(g) == before, "refused player data changed a field");
        Require(log.Entries().empty(), "refused player data wrote a line (the caller writes it)");
        return 0;
    }
    Require(text && *document == *text, "the document read is not the one in the stream");
    Require(log.Errors().size() <= 1, "the fixes took more than one error line");
    if (g.totalLevelsScore == -7) g.totalLevelsScore = 0;  // the file had no total: the caller's stays
    RequireInRange(g);
    RequireStrictText(*document);
    RequireReadsBack(g, g.PrepareGameData());
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    // Header, string record, the longest length and the end record.
    constexpr size_t kWrapping = 17 + 5 + 5 + 1;
    std::minstd_rand pick(seed);
    const auto text = GameDataStream::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!text || maxSize <= kWrapping || pick() % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    std::string inner = *text;
    const size_t room = maxSize - kWrapping;
    const size_t used = std::min(inner.size(), room);
    inner.resize(room);
    inner.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(inner.data()), used, room));
    const std::string wrapped = GameDataStream::Encode(inner);
    if (wrapped.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, wrapped.data(), wrapped.size());
    return wrapped.size();
}
