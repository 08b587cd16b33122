/*
 * Fixes the byte layout in which the save text is wrapped and the reasons for which a stream is
 * refused. Encode puts a header, a string record and a length before the text and one end byte
 * after it; Decode takes these off again and gives back the text, or nothing and a reason. The
 * tests build the expected bytes by hand, so a change that Encode and Decode agree on is still
 * caught.
 */
#include "game/progress/GameDataStream.h"

#include <gtest/gtest.h>

#include <string>

namespace st {
namespace {

// Takes ints so that values above 0x7F need no cast in the lists, and zero bytes do not end the
// string.
std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s.push_back(static_cast<char>(b));
    return s;
}

// 17 bytes. With the 5 of the string record the text's length starts at offset 22, and the offsets
// in the tests below count on that.
const std::string kHeader = Bytes(
    {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
const std::string kStringRecord = Bytes({0x06, 0x01, 0x00, 0x00, 0x00});

TEST(GameDataStreamTest, EncodesTheExactLayout) {
    EXPECT_EQ(GameDataStream::Encode("{}"), kHeader + kStringRecord + Bytes({0x02}) + "{}" + Bytes({0x0B}));
    EXPECT_EQ(GameDataStream::Encode(""), kHeader + kStringRecord + Bytes({0x00, 0x0B}));
}

// Seven bits to a byte, lowest first, with the top bit set while more follow. 300 is 2 * 128 + 44,
// so 44 + 0x80 gives 0xAC and then comes 0x02. The lengths sit on both sides of the steps from one
// byte to two and from two to three.
TEST(GameDataStreamTest, LengthIsASevenBitVarintOfTheByteCount) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    const Case cases[] = {
        {1, Bytes({0x01})},
        {127, Bytes({0x7F})},
        {128, Bytes({0x80, 0x01})},
        {300, Bytes({0xAC, 0x02})},
        {16383, Bytes({0xFF, 0x7F})},
        {16384, Bytes({0x80, 0x80, 0x01})},
        {2097152, Bytes({0x80, 0x80, 0x80, 0x01})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'x');
        // Scattered letters make shifted or repeated blocks show up in the comparison.
        for (size_t i = 0; i < text.size(); i += 97) text[i] = static_cast<char>('a' + i % 26);
        const std::string encoded = GameDataStream::Encode(text);
        EXPECT_EQ(encoded, kHeader + kStringRecord + c.prefix + text + Bytes({0x0B}));
        EXPECT_EQ(GameDataStream::Decode(encoded), text);
    }
}

TEST(GameDataStreamTest, Utf8LengthCountsBytesNotCharacters) {
    // 43 four-byte cookies and a two-byte letter: 174 bytes, a two-byte length.
    std::string text;
    for (int i = 0; i < 43; ++i) text += "\xf0\x9f\x8d\xaa";
    text += "\xc3\xa9";
    const std::string encoded = GameDataStream::Encode(text);
    // 174 is 128 + 46, so 0x80 + 46 = 0xAE and then 0x01. Counting characters would give 44 and a
    // single byte.
    EXPECT_EQ(encoded.substr(22, 2), Bytes({0xAE, 0x01}));
    EXPECT_EQ(GameDataStream::Decode(encoded), text);
}

TEST(GameDataStreamTest, RejectsAnythingElseWithAReason) {
    const std::string good = GameDataStream::Encode("{\"a\":1}");
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The cut-and-join rows change a valid stream at one place: offset 9 lies in the header, 17
    // begins the string record. The 0x40 row promises 64 bytes where 3 follow.
    const Case cases[] = {
        {"empty", "", "truncated"},
        {"text", "{\"player_coin\":50}", "wrong header"},
        {"wrong version", kHeader.substr(0, 9) + Bytes({0x02}) + good.substr(10), "wrong header"},
        {"not a string", kHeader + Bytes({0x07}) + good.substr(18), "the root object is not a string"},
        {"other object id", kHeader + Bytes({0x06, 0x02}) + good.substr(19),
         "the root object is not a string"},
        {"length past the end", kHeader + kStringRecord + Bytes({0x40}) + "{}" + Bytes({0x0B}), "truncated"},
        {"six-byte length", kHeader + kStringRecord + Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
         "bad string length"},
        {"length above 2^31", kHeader + kStringRecord + Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
         "bad string length"},
        {"no end record", good.substr(0, good.size() - 1) + "x", "no end record after the string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(GameDataStream::Decode(c.bytes, &error));
        EXPECT_EQ(error, c.reason);
    }
}

TEST(GameDataStreamTest, BytesAfterTheEndRecordAreCountedAndLeftUnread) {
    const std::string good = GameDataStream::Encode("{\"a\":1}");
    struct Case {
        const char* name;
        std::string bytes;
        size_t trailing;
    };
    const Case cases[] = {
        {"none", good, 0},
        {"garbage", good + "junk", 4},
        {"two end records", good + Bytes({0x0B}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at 99 so that a 0 must have come from Decode.
        size_t trailing = 99;
        EXPECT_EQ(GameDataStream::Decode(c.bytes, nullptr, &trailing), "{\"a\":1}");
        EXPECT_EQ(trailing, c.trailing);
    }
}

TEST(GameDataStreamTest, EveryCutOffPrefixIsTruncated) {
    // 200 bytes need a two-byte length, so one of the cuts falls inside the length itself. The
    // longest prefix lacks just the end byte.
    const std::string good = GameDataStream::Encode(std::string(200, 'z'));
    for (size_t n = 0; n < good.size(); ++n) {
        std::string error;
        ASSERT_FALSE(GameDataStream::Decode(good.substr(0, n), &error)) << n;
        ASSERT_EQ(error, "truncated") << n;
    }
}

}  // namespace
}  // namespace st
