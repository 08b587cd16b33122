/*
 * Rich text becomes spans of one size, and LayoutText turns spans into positioned runs. On the
 * way, spans are split into words, spaces and breaks, a greedy breaker packs those into lines, and
 * each line is merged into runs, measured and placed on a shared baseline. Glyph sizes come from
 * the measurer alone. Centred text may go through the breaker many times while a narrower limit is
 * searched for, so the breaker resets its state on each pass.
 */
#include "engine/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace st {

// Steps over continuation bytes, those of the form 10xxxxxx: from 0 in the two bytes C3 A9 it
// returns 2. It advances by at least one byte even on malformed text, so loops built on it end.
size_t NextUtf8(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// ---------------------------------------------------------------- rich text

namespace {

// Views into the caller's text, which must outlive the tokens.
struct Token {
    enum Kind { Literal, Open, Close } kind = Literal;
    std::string_view text;  // as written
    float size = 0;         // of an opening tag
    bool matched = false;
};

// "<size=N>" with N a positive number (quotes allowed), or none.
std::optional<float> ParseSizeTag(std::string_view tag) {
    constexpr std::string_view kPrefix = "<size=";
    // The shortest tag accepted has one character between the prefix and '>', so "<size=>" is
    // refused here.
    if (tag.size() < kPrefix.size() + 2 || tag.substr(0, kPrefix.size()) != kPrefix || tag.back() != '>')
        return std::nullopt;
    std::string_view value = tag.substr(kPrefix.size(), tag.size() - kPrefix.size() - 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    float v = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The number must use up the whole value, so "12px" is no tag; the negated comparison refuses
    // NaN as well as zero and negatives.
    if (ec != std::errc() || end != value.data() + value.size() || !(v > 0)) return std::nullopt;
    return v;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t literalStart = 0;
    auto flush = [&](size_t end) {
        if (end > literalStart)
            tokens.push_back({Token::Literal, text.substr(literalStart, end - literalStart)});
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        size_t close = text.find('>', i);
        // With no '>' left, no later tag can be complete either, so the rest is literal.
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(i, close - i + 1);
        if (tag == "</size>") {
            flush(i);
            tokens.push_back({Token::Close, tag});
        } else if (auto size = ParseSizeTag(tag)) {
            flush(i);
            tokens.push_back({Token::Open, tag, *size});
        } else {
            // Moves on by one character instead of past the '>', so in "<<size=20>" the real tag
            // starting at the second '<' is still found.
            continue;
        }
        i = close;
        literalStart = close + 1;
    }
    flush(text.size());
    return tokens;
}

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, float baseSize, bool richText) {
    std::vector<TextSpan> spans;
    auto append = [&](std::string_view s, float size) {
        if (s.empty()) return;
        // Neighbours of equal size are joined, so tags that change nothing, or are shown as
        // written, do not split a span.
        if (!spans.empty() && spans.back().size == size)
            spans.back().text += s;
        else
            spans.push_back({std::string(s), size});
    };
    if (!richText) {
        append(text, baseSize);
        return spans;
    }
    std::vector<Token> tokens = Tokenize(text);
    // Pair the tags first: whatever stays unpaired is plain text.
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Close && !open.empty()) {
            // A closing tag takes the nearest open one. In "<size=20>a<size=30>b</size>" the pair
            // is the 30, and "<size=20>a" appears as written at the base size.
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
    std::vector<float> sizes{baseSize};
    for (const Token& t : tokens) {
        if (t.kind != Token::Literal && !t.matched) {
            append(t.text, sizes.back());
        } else if (t.kind == Token::Open) {
            sizes.push_back(t.size);
        } else if (t.kind == Token::Close) {
            // Matched tags come in pairs with the opening one first, so the base size at the
            // bottom is not popped.
            sizes.pop_back();
        } else {
            append(t.text, sizes.back());
        }
    }
    return spans;
}

// ---------------------------------------------------------------- layout

namespace {

struct Frag {
    enum Kind { Word, Space, Break } kind = Word;
    std::string text;
    float size = 0;
    float width = 0;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Cuts the spans into measured fragments. A span boundary also ends a fragment, so one word in two
// sizes gives two adjacent Word fragments, which PlaceWord joins again. Comparing single bytes is
// enough because spaces and breaks are ASCII, which does not occur inside a multi-byte UTF-8
// character.
std::vector<Frag> Fragment(const std::vector<TextSpan>& spans, TextMeasurer& m) {
    std::vector<Frag> out;
    for (const TextSpan& span : spans) {
        std::string_view s = span.text;
        size_t i = 0;
        while (i < s.size()) {
            size_t j = i;
            Frag f;
            f.size = span.size;
            if (s[i] == '\n' || s[i] == '\r') {
                f.kind = Frag::Break;
                j = i + 1;
                if (s[i] == '\r' && j < s.size() && s[j] == '\n') ++j;  // CR LF is one break
            } else if (IsSpace(s[i])) {
                f.kind = Frag::Space;
                while (j < s.size() && IsSpace(s[j])) ++j;
            } else {
                f.kind = Frag::Word;
                while (j < s.size() && !IsSpace(s[j]) && s[j] != '\n' && s[j] != '\r') ++j;
            }
            if (f.kind != Frag::Break) {
                f.text = std::string(s.substr(i, j - i));
                if (f.kind == Frag::Space) {
                    // Tabs become single spaces, so the measurer gets no tab characters.
                    std::string spaces(f.text.size(), ' ');
                    f.text = spaces;
                }
                f.width = m.Width(f.text, f.size);
            }
            out.push_back(std::move(f));
            i = j;
        }
    }
    return out;
}

struct Line {
    std::vector<Frag> frags;
    float emptySize = 0;  // line height of a line with no text
};

// Greedy line breaking at a width limit.
class LineBreaker {
  public:
    LineBreaker(const std::vector<Frag>& frags, float firstSize, bool wrap, TextMeasurer& m)
        : frags_(frags), firstSize_(firstSize), wrap_(wrap), m_(m) {}

    // Can be called repeatedly with different limits, since all per-pass state is reset here.
    // There is at least one line in the result, even for no fragments. Spaces wait in
    // `pendingSpaces_` until a word follows, so those before a break or at the end of the text are
    // dropped and do not count in a line's width, while spaces that open a paragraph are kept.
    std::vector<Line> Break(float limit) {
        limit_ = limit;
        lines_.assign(1, Line{});
        lines_.back().emptySize = firstSize_;
        lineWidth_ = 0;
        pendingSpaces_.clear();
        for (size_t i = 0; i < frags_.size();) {
            const Frag& f = frags_[i];
            if (f.kind == Frag::Break) {
                pendingSpaces_.clear();
                // The new line takes the break's size, which gives a blank line its height.
                NewLine(f.size);
                ++i;
            } else if (f.kind == Frag::Space) {
                pendingSpaces_.push_back(f);
                ++i;
            } else {
                i = PlaceWord(i);
            }
        }
        return std::move(lines_);
    }

  private:
    void NewLine(float size) {
        lines_.emplace_back();
        lines_.back().emptySize = size;
        lineWidth_ = 0;
    }
    void Place(const Frag& f) {
        lineWidth_ += f.width;
        lines_.back().frags.push_back(f);
    }

    // The word starting at fragment i, with the spaces before it; the index after it.
    size_t PlaceWord(size_t i) {
        // A word may run across spans ("x" at one size, "15" at another): keep it whole.
        size_t end = i;
        float wordWidth = 0;
        while (end < frags_.size() && frags_[end].kind == Frag::Word) wordWidth += frags_[end++].width;
        float spaceWidth = 0;
        for (const Frag& s : pendingSpaces_) spaceWidth += s.width;

        bool lineEmpty = lines_.back().frags.empty();
        // An empty line is not wrapped, as that would only leave a blank line above a word that
        // still does not fit.
        if (!lineEmpty && wrap_ && lineWidth_ + spaceWidth + wordWidth > limit_) {
            NewLine(frags_[i].size);
            pendingSpaces_.clear();  // the spaces at a wrap go
            lineEmpty = true;
        }
        // Leading spaces are placed before the next test, so they count towards whether the word
        // has to be cut.
        for (const Frag& s : pendingSpaces_) Place(s);
        pendingSpaces_.clear();
        if (wrap_ && lineWidth_ + wordWidth > limit_ && lineEmpty) {
            // Too long for any line: break it between characters.
            for (size_t k = i; k < end; ++k) CutAcrossLines(frags_[k]);
        } else {
            for (size_t k = i; k < end; ++k) Place(frags_[k]);
        }
        return end;
    }

    // One fragment of a word too long for any line, cut between characters.
    void CutAcrossLines(const Frag& frag) {
        std::string_view t = frag.text;
        const float size = frag.size;
        size_t start = 0;
        while (start < t.size()) {
            size_t cut = NextUtf8(t, start);  // at least one character per line
            float width = m_.Width(t.substr(start, cut - start), size);
            while (cut < t.size()) {
                size_t next = NextUtf8(t, cut);
                float w = m_.Width(t.substr(start, next - start), size);
                if (lineWidth_ + w > limit_) break;
                cut = next;
                width = w;
            }
            // Even one character does not fit after what the line holds, so it is retried on a new
            // line. There `lineWidth_` is 0 and this test fails, which ends the retry; a character
            // wider than the limit is then placed anyway.
            if (lineWidth_ > 0 && lineWidth_ + width > limit_) {
                NewLine(size);
                continue;
            }
            Place({Frag::Word, std::string(t.substr(start, cut - start)), size, width});
            start = cut;
            // Only between pieces: the last piece leaves its line open so the word's next
            // fragment, or the next word, can follow it.
            if (start < t.size()) NewLine(size);
        }
    }

    const std::vector<Frag>& frags_;
    const float firstSize_;
    const bool wrap_;
    TextMeasurer& m_;
    float limit_ = 0;
    std::vector<Line> lines_;
    float lineWidth_ = 0;
    std::vector<Frag> pendingSpaces_;
};

// The narrowest limit that breaks into no more than `lineCount` lines, never
// narrower than the longest word (which would then be cut).
float BalancedLimit(const std::vector<Frag>& frags, size_t lineCount, float fullLimit, LineBreaker& breaker) {
    float lo = 0, word = 0;
    for (const Frag& f : frags) {
        // Adjacent Word fragments add up to one word, and a space or break starts again from zero.
        word = f.kind == Frag::Word ? word + f.width : 0;
        lo = std::max(lo, word);
    }
    float hi = fullLimit;
    lo = std::min(lo, hi);
    // Bisection in which `hi` is a limit known to give `lineCount` lines, so returning it is
    // correct whenever the loop stops. Words 30 wide with spaces of 10 break as three and one at a
    // limit of 110; the search ends near 70, giving two and two. It stops within half a unit or
    // after 14 steps.
    for (int step = 0; step < 14 && hi - lo > 0.5f; ++step) {
        const float mid = (lo + hi) * 0.5f;
        if (breaker.Break(mid).size() == lineCount)
            hi = mid;
        else
            lo = mid;
    }
    return hi;
}

// A line's runs of one size merged and measured, placed from x = 0.
struct Placed {
    std::vector<TextPiece> pieces;
    float width = 0, ascent = 0, height = 0;
};

Placed MeasureLine(const Line& line, float lineSpacing, TextMeasurer& m) {
    Placed p;
    for (const Frag& f : line.frags) {
        if (!p.pieces.empty() && p.pieces.back().size == f.size)
            p.pieces.back().text += f.text;
        else
            p.pieces.push_back({f.text, f.size});
    }
    float x = 0;
    for (TextPiece& piece : p.pieces) {
        // The merged run is measured afresh, since its width can differ from the sum of its
        // fragments.
        piece.width = m.Width(piece.text, piece.size);
        piece.x = x;
        x += piece.width;
        p.ascent = std::max(p.ascent, m.Ascent(piece.size));
        p.height = std::max(p.height, m.LineHeight(piece.size));
    }
    if (p.pieces.empty()) {
        p.ascent = m.Ascent(line.emptySize);
        p.height = m.LineHeight(line.emptySize);
    }
    // Only the height is scaled, not the ascent, so extra spacing goes below the text of a line.
    p.height *= lineSpacing;
    p.width = x;
    return p;
}

}  // namespace

TextLayoutResult LayoutText(const std::vector<TextSpan>& spans, const TextLayoutOptions& opt,
                            TextMeasurer& m) {
    TextLayoutResult result;
    const std::vector<Frag> frags = Fragment(spans, m);
    // The same slack goes into the balancing search as its upper bound, so the search starts from
    // a limit already known to give this line count.
    const float fullLimit = opt.width + 0.01f;  // rounding must not push a fitting word to the next line

    LineBreaker breaker(frags, spans.empty() ? 0 : spans.front().size, opt.wrap, m);
    std::vector<Line> lines = breaker.Break(fullLimit);
    // Centred text that wraps is set in lines of even length: the narrowest limit
    // that still needs no more lines, so no word is left alone on the last line.
    const bool centred = int(opt.alignment) % 3 == 1;
    if (opt.wrap && opt.balance && centred && lines.size() > 1)
        lines = breaker.Break(BalancedLimit(frags, lines.size(), fullLimit, breaker));

    std::vector<Placed> placed;
    for (const Line& line : lines) placed.push_back(MeasureLine(line, opt.lineSpacing, m));

    float total = 0;
    for (const Placed& p : placed) total += p.height;
    // The anchors run row by row, three to a row: MiddleRight is 5, so column 2 and row 1.
    int column = int(opt.alignment) % 3, row = int(opt.alignment) / 3;
    // Text taller than the box gives a negative top for the middle and lower rows, so it overflows
    // upwards too.
    float top = row == 0 ? 0 : row == 1 ? (opt.height - total) * 0.5f : opt.height - total;
    for (size_t li = 0; li < placed.size(); ++li) {
        Placed& p = placed[li];
        float left = column == 0 ? 0 : column == 1 ? (opt.width - p.width) * 0.5f : opt.width - p.width;
        float baseline = top + p.ascent;
        for (TextPiece& piece : p.pieces) {
            piece.x += left;
            // Runs of different sizes share the baseline: with ascents of 40 and 10, the smaller
            // run starts 30 lower.
            piece.y = baseline - m.Ascent(piece.size);
            piece.line = int(li);
            result.pieces.push_back(std::move(piece));
        }
        result.lineWidths.push_back(p.width);
        top += p.height;
    }
    result.height = total;
    return result;
}

}  // namespace st
