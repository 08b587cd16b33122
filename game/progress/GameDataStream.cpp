/*
 * Wraps a text in a fixed binary envelope and takes it out again. Encode writes the parts without
 * checking the text; Decode walks the same parts in the same order with one moving offset and
 * stops at the first mismatch. Both use the same constants, so changing one alters what is written
 * and what is accepted, and existing files would no longer load.
 */
#include "game/progress/GameDataStream.h"

#include <cstdint>
#include <cstring>

namespace st::GameDataStream {

namespace {

constexpr unsigned char kHeader[17] = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                       0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr unsigned char kStringRecord[5] = {0x06, 0x01, 0x00, 0x00, 0x00};
constexpr unsigned char kEndRecord = 0x0B;

// Returns nullopt so that a failed check in Decode is a single return statement.
std::nullopt_t Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

// Compares what is there of a fixed record; tells a cut-off file from a wrong one.
enum class Match { kYes, kNo, kShort };
// A wrong byte wins over a short input: a two-byte file with a bad second byte gives kNo, an empty
// one kShort.
Match MatchFixed(std::string_view bytes, size_t at, const unsigned char* expected, size_t n) {
    // The comparison keeps the unsigned subtraction from wrapping when `at` lies past the end.
    const size_t have = at < bytes.size() ? bytes.size() - at : 0;
    const size_t cmp = have < n ? have : n;
    if (cmp > 0 && std::memcmp(bytes.data() + at, expected, cmp) != 0) return Match::kNo;
    return have < n ? Match::kShort : Match::kYes;
}

}  // namespace

std::string Encode(std::string_view text) {
    std::string out;
    out.reserve(sizeof kHeader + sizeof kStringRecord + 5 + text.size() + 1);
    out.append(reinterpret_cast<const char*>(kHeader), sizeof kHeader);
    out.append(reinterpret_cast<const char*>(kStringRecord), sizeof kStringRecord);
    uint32_t length = static_cast<uint32_t>(text.size());
    // Seven bits per byte, lowest first, with the high bit meaning that more follow: 300 becomes
    // AC 02.
    while (length >= 0x80) {
        out.push_back(static_cast<char>((length & 0x7F) | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
    out.append(text);
    out.push_back(static_cast<char>(kEndRecord));
    return out;
}

std::optional<std::string> Decode(std::string_view bytes, std::string* error, size_t* trailingBytes) {
    switch (MatchFixed(bytes, 0, kHeader, sizeof kHeader)) {
        case Match::kNo:
            return Fail(error, "wrong header");
        case Match::kShort:
            return Fail(error, "truncated");
        case Match::kYes:
            break;
    }
    size_t at = sizeof kHeader;
    switch (MatchFixed(bytes, at, kStringRecord, sizeof kStringRecord)) {
        case Match::kNo:
            return Fail(error, "the root object is not a string");
        case Match::kShort:
            return Fail(error, "truncated");
        case Match::kYes:
            break;
    }
    at += sizeof kStringRecord;

    // A 32-bit length takes at most five bytes; the fifth may carry four bits.
    uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
        if (at >= bytes.size()) return Fail(error, "truncated");
        const auto b = static_cast<unsigned char>(bytes[at++]);
        // At the fifth byte this also refuses the continuation bit, so the loop can not go on to a
        // sixth.
        if (shift == 28 && (b & 0xF0) != 0) return Fail(error, "bad string length");
        length |= static_cast<uint64_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    if (length > INT32_MAX) return Fail(error, "bad string length");
    // `at` is never past the end here, so the subtraction can not wrap, whereas adding an untested
    // length could.
    if (bytes.size() - at < length) return Fail(error, "truncated");
    std::string text(bytes.substr(at, length));
    at += length;

    if (at >= bytes.size()) return Fail(error, "truncated");
    if (static_cast<unsigned char>(bytes[at]) != kEndRecord)
        return Fail(error, "no end record after the string");
    if (trailingBytes) *trailingBytes = bytes.size() - (at + 1);
    return text;
}

}  // namespace st::GameDataStream
