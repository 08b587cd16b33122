#pragma once
// Text without fonts: the rich-text size tag, and line layout against a measurer
// the host provides (it knows the glyphs), so the rules are the same everywhere.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace st {

// Where text sits in its rectangle.
enum class TextAnchor : int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A run of text at one size.
struct TextSpan {
    std::string text;
    float size = 0;
    bool operator==(const TextSpan&) const = default;
};

// Splits "<size=70>x</size>15" into ("x", 70), ("15", base). Tags nest; a tag without
// its partner is shown as written. With richText off the text is one span.
std::vector<TextSpan> ParseRichText(std::string_view text, float baseSize, bool richText = true);

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Advance width of a UTF-8 run (no line breaks) at a size.
    virtual float Width(std::string_view utf8, float size) = 0;
    // From the top of a rendered run to its baseline.
    virtual float Ascent(float size) = 0;
    // Distance between the baselines of two lines.
    virtual float LineHeight(float size) = 0;
};

// A run placed in the box: (x, y) is the top left of the rendered run, box origin top left.
struct TextPiece {
    std::string text;
    float size = 0;
    float x = 0, y = 0;
    float width = 0;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    std::vector<float> lineWidths;
    float height = 0;  // of all lines
};

struct TextLayoutOptions {
    float width = 0, height = 0;  // the box
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;     // break lines at spaces to fit the width
    bool balance = true;  // centred text that wraps gets lines of even length
    float lineSpacing = 1;
};

TextLayoutResult LayoutText(const std::vector<TextSpan>& spans, const TextLayoutOptions& options,
                            TextMeasurer& measurer);

// Byte offset of the next UTF-8 character after `i`.
size_t NextUtf8(std::string_view s, size_t i);

}  // namespace st
