#include <gtest/gtest.h>

#include "engine/TextLayout.h"

namespace st {
namespace {

struct ParseCase {
    const char* text;
    std::vector<TextSpan> spans;
};

// Tags nest, and a closing tag returns to the size around it: in the nested row "d" is back at 20
// and "e" at the default 40. A closing tag pairs with the nearest open one, so in
// "<size=30><size=20>a</size>" the outer tag is left without a partner and shows as text.
TEST(TextTest, SizeTagsSplitTheText) {
    const std::vector<ParseCase> cases = {
        {"plain", {{"plain", 40}}},
        {"", {}},
        {"<size=70>x</size>15", {{"x", 70}, {"15", 40}}},
        {"a<size=20>b<size=10>c</size>d</size>e", {{"a", 40}, {"b", 20}, {"c", 10}, {"d", 20}, {"e", 40}}},
        {"<size=12.5>half</size>", {{"half", 12.5f}}},
        {"<size=\"30\">quoted</size>", {{"quoted", 30}}},
        {"<size=30>two\nlines</size>", {{"two\nlines", 30}}},
        // Tags without a partner show as written.
        {"<size=30>open", {{"<size=30>open", 40}}},
        {"close</size>", {{"close</size>", 40}}},
        {"<size=30>a</size></size>", {{"a", 30}, {"</size>", 40}}},
        {"<size=30><size=20>a</size>", {{"<size=30>", 40}, {"a", 20}}},
        // Not size tags at all.
        {"<b>bold</b> 3 < 4 > 2", {{"<b>bold</b> 3 < 4 > 2", 40}}},
        {"<size=0>zero</size>", {{"<size=0>zero</size>", 40}}},
        {"<size=abc>x</size>", {{"<size=abc>x", 40}, {"</size>", 40}}},
        {"<size=20></size>", {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.text);
        auto spans = ParseRichText(tc.text, 40);
        // Adjacent runs of one size are one span.
        std::vector<TextSpan> merged;
        // Lets the table list neighbouring runs separately: "<size=abc>x" and "</size>", both at
        // 40, are joined into one span before the comparison.
        for (auto& s : tc.spans) {
            if (!merged.empty() && merged.back().size == s.size)
                merged.back().text += s.text;
            else
                merged.push_back(s);
        }
        EXPECT_EQ(spans, merged);
    }
    // With the last argument false the tags are not read at all, and the whole string is one span
    // at the default size.
    EXPECT_EQ(ParseRichText("<size=70>x</size>15", 40, false),
              (std::vector<TextSpan>{{"<size=70>x</size>15", 40}}));
}

// Every character is half the size wide; lines are the size tall with the baseline at 0.8.
class FixedMeasurer : public TextMeasurer {
  public:
    // Steps from character to character with NextUtf8, so a two-byte letter counts once: at size
    // 10 it is 5 wide, not 10. Widths simply add up, so splitting a string does not change its
    // total.
    float Width(std::string_view s, float size) override {
        size_t chars = 0;
        for (size_t i = 0; i < s.size(); i = NextUtf8(s, i)) ++chars;
        return float(chars) * size * 0.5f;
    }
    float Ascent(float size) override { return size * 0.8f; }
    float LineHeight(float size) override { return size; }
};

struct LayoutCase {
    const char* what;
    std::vector<TextSpan> spans;
    float width;
    bool wrap;
    std::vector<std::string> lines;
};

// Joins the pieces of each line back into a string. The result is sized by lineWidths and not by
// the pieces, so an empty line still appears as "".
std::vector<std::string> Lines(const TextLayoutResult& r) {
    std::vector<std::string> out(r.lineWidths.size());
    for (const auto& p : r.pieces) out[size_t(p.line)] += p.text;
    return out;
}

// The exact fit is 9 characters * 5 = 45, equal to the width, so the limit itself is allowed. In
// the row with mixed sizes, "aa " takes 15 and "x" and "15" take 10 each, 35 in all against 30.
// The break falls at the space and not between "x" and "15", since a change of size does not end a
// word.
TEST(TextTest, LinesWrapAtSpacesWithinTheWidth) {
    // At size 10 each character is 5 wide.
    const std::vector<LayoutCase> cases = {
        {"fits", {{"one two", 10}}, 100, true, {"one two"}},
        {"wraps at the space, which goes", {{"one two three", 10}}, 30, true, {"one", "two", "three"}},
        {"exact fit stays on the line", {{"abcd efgh", 10}}, 45, true, {"abcd efgh"}},
        {"explicit breaks, empty lines kept", {{"a\n\nb", 10}}, 100, true, {"a", "", "b"}},
        {"CR LF is one break", {{"a\r\nb", 10}}, 100, true, {"a", "b"}},
        {"a word too long breaks between characters", {{"abcdefghij", 10}}, 20, true, {"abcd", "efgh", "ij"}},
        {"no wrapping runs past the box", {{"one two three", 10}}, 20, false, {"one two three"}},
        {"a word across sizes stays whole", {{"aa ", 10}, {"x", 20}, {"15", 10}}, 30, true, {"aa", "x15"}},
        {"leading spaces of the text stay", {{"  a", 10}}, 100, true, {"  a"}},
        {"utf-8 counts characters, not bytes",
         {{"\xC3\xA9\xC3\xA9\xC3\xA9", 10}},
         10,
         true,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
    };
    FixedMeasurer m;
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        TextLayoutOptions o;
        o.width = tc.width;
        o.height = 100;
        o.wrap = tc.wrap;
        EXPECT_EQ(Lines(LayoutText(tc.spans, o, m)), tc.lines);
    }
}

TEST(TextTest, CentredTextThatWrapsGetsLinesOfEvenLength) {
    // At size 10: "one" and "two" are 15 wide, "three" 25, "four" 20, a space 5.
    struct Case {
        const char* what;
        TextAnchor anchor;
        bool balance;
        float width;
        std::vector<std::string> lines;
    };
    // At width 75 filling greedily gives "one two three" (65) and "four" (20), as all four words
    // need 90. Balancing keeps two lines but picks the break with the shortest longest line: "one
    // two" (35) and "three four" (50).
    const std::vector<Case> cases = {
        {"no word alone on the last line", TextAnchor::MiddleCenter, true, 75, {"one two", "three four"}},
        {"upper and lower centre too", TextAnchor::LowerCenter, true, 75, {"one two", "three four"}},
        {"left-aligned text fills its lines", TextAnchor::MiddleLeft, true, 75, {"one two three", "four"}},
        {"balancing switched off", TextAnchor::MiddleCenter, false, 75, {"one two three", "four"}},
        {"a line that fits stays one line", TextAnchor::MiddleCenter, true, 100, {"one two three four"}},
        {"never more lines than greedy", TextAnchor::MiddleCenter, true, 30, {"one", "two", "three", "four"}},
    };
    FixedMeasurer m;
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        TextLayoutOptions o;
        o.width = tc.width;
        o.height = 100;
        o.alignment = tc.anchor;
        o.balance = tc.balance;
        const TextLayoutResult r = LayoutText({{"one two three four", 10}}, o, m);
        EXPECT_EQ(Lines(r), tc.lines);
        // Each line is still centred in the whole box, not in the narrower limit.
        if (tc.anchor == TextAnchor::MiddleCenter && !r.pieces.empty()) {
            // For the balanced row this is (75 - 35) / 2 = 20; centring in a width of 50, that of
            // the longest line, would give 7.5.
            EXPECT_FLOAT_EQ(r.pieces[0].x, (tc.width - r.lineWidths[0]) * 0.5f);
        }
    }
}

struct AlignCase {
    TextAnchor anchor;
    float x, y;  // of the first piece
};

// The free space is 100 - 20 = 80 across and 50 - 10 = 40 down. Left or upper uses none of it,
// centre or middle half, right or lower all of it.
TEST(TextTest, AlignmentPlacesTheBlockInTheBox) {
    // "abcd" at 10: 20 wide, 10 tall, in a 100 × 50 box.
    const std::vector<AlignCase> cases = {
        {TextAnchor::UpperLeft, 0, 0},      {TextAnchor::UpperCenter, 40, 0},
        {TextAnchor::UpperRight, 80, 0},    {TextAnchor::MiddleLeft, 0, 20},
        {TextAnchor::MiddleCenter, 40, 20}, {TextAnchor::MiddleRight, 80, 20},
        {TextAnchor::LowerLeft, 0, 40},     {TextAnchor::LowerCenter, 40, 40},
        {TextAnchor::LowerRight, 80, 40},
    };
    FixedMeasurer m;
    for (const auto& tc : cases) {
        SCOPED_TRACE(int(tc.anchor));
        TextLayoutOptions o;
        o.width = 100;
        o.height = 50;
        o.alignment = tc.anchor;
        auto r = LayoutText({{"abcd", 10}}, o, m);
        ASSERT_EQ(r.pieces.size(), 1u);
        EXPECT_FLOAT_EQ(r.pieces[0].x, tc.x);
        EXPECT_FLOAT_EQ(r.pieces[0].y, tc.y);
    }
}

// Pieces on a line are lowered until their baselines meet, and the tallest piece sets the line's
// height. Three pieces come from two spans because the line break splits the second.
TEST(TextTest, MixedSizesShareTheBaselineAndEachLineCentres) {
    FixedMeasurer m;
    TextLayoutOptions o;
    o.width = 100;
    o.height = 100;
    o.alignment = TextAnchor::UpperCenter;
    auto r = LayoutText({{"x", 40}, {"15\nab", 10}}, o, m);
    ASSERT_EQ(r.pieces.size(), 3u);
    // Line one: "x" (20 wide, ascent 32) then "15" (10 wide, ascent 8); baseline at 32.
    EXPECT_FLOAT_EQ(r.pieces[0].x, 35);
    EXPECT_FLOAT_EQ(r.pieces[0].y, 0);
    // The first line is 20 + 10 = 30 wide and starts at (100 - 30) / 2 = 35, so "15" follows at 35
    // + 20 = 55. Its top is the baseline less its own ascent, 32 - 8 = 24.
    EXPECT_FLOAT_EQ(r.pieces[1].x, 55);
    EXPECT_FLOAT_EQ(r.pieces[1].y, 24);
    // Line two starts one line height (the tallest, 40) lower.
    EXPECT_EQ(r.pieces[2].text, "ab");
    EXPECT_FLOAT_EQ(r.pieces[2].x, 45);
    EXPECT_FLOAT_EQ(r.pieces[2].y, 40);
    // The line heights add up, 40 + 10; the second line holds only size 10 text and does not
    // inherit the height of the first.
    EXPECT_FLOAT_EQ(r.height, 50);
}

}  // namespace
}  // namespace st
