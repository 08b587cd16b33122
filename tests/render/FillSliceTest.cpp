/*
 * Checks the picture-cutting arithmetic behind sliced and filled images without drawing anything:
 * NineSlice splits a bordered picture, LinearFill trims a source and destination pair in place,
 * and RadialFillCoverage says how much of a pixel a sweep covers. The tests are tables of cases,
 * mostly with exact rectangles worked out by hand. Where a table can't show a property, a sum over
 * the pieces or over the whole picture stands in for it. Destinations and sample points are in
 * screen terms, with y running down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/DrawList.h"

namespace st {
namespace {

// Compares field by field with a small tolerance, since the expected edges come out of float
// arithmetic.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4);
    EXPECT_NEAR(got.y, want.y, 1e-4);
    EXPECT_NEAR(got.w, want.w, 1e-4);
    EXPECT_NEAR(got.h, want.h, 1e-4);
}

// Only the first and last pieces are spelled out. They are the top left and bottom right ones, so
// together with the count they pin both ends of the grid.
struct SliceCase {
    const char* what;
    Rect dest;
    SpriteBorder destBorder;
    size_t pieces;
    SlicePiece first, last;
};

TEST(FillSliceTest, NineSliceKeepsBordersAndTilesTheDestination) {
    const Rect src{0, 0, 48, 48};
    // The 10 belongs to the top edge and the 14 to the bottom: the first piece is 10 source pixels
    // high and the last one starts at 48 - 14 = 34.
    const SpriteBorder sb{12, 12, 10, 14};
    // In the narrow case the side borders want 24 + 24 = 48 in a width of 30, so each shrinks to
    // 15 and the zero-width middle column is dropped, leaving 2 x 3 pieces. Their source stays 12
    // wide, and the rows keep 20 and 28 because 100 is tall enough.
    const std::vector<SliceCase> cases = {
        {"stretched panel",
         {100, 100, 200, 100},
         {24, 24, 20, 28},
         9,
         {{0, 0, 12, 10}, {100, 100, 24, 20}},
         {{36, 34, 12, 14}, {276, 172, 24, 28}}},
        {"narrower than its borders: they shrink, the middle column goes",
         {0, 0, 30, 100},
         {24, 24, 20, 28},
         6,
         {{0, 0, 12, 10}, {0, 0, 15, 20}},
         {{36, 34, 12, 14}, {15, 72, 15, 28}}},
        {"no border on screen: only the middle shows",
         {0, 0, 50, 50},
         {0, 0, 0, 0},
         1,
         {{12, 10, 24, 24}, {0, 0, 50, 50}},
         {{12, 10, 24, 24}, {0, 0, 50, 50}}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto pieces = NineSlice(src, sb, tc.dest, tc.destBorder);
        // Must stop here on a mismatch, because front() and back() below need a piece to exist.
        ASSERT_EQ(pieces.size(), tc.pieces);
        ExpectRect(pieces.front().source, tc.first.source);
        ExpectRect(pieces.front().dest, tc.first.dest);
        ExpectRect(pieces.back().source, tc.last.source);
        ExpectRect(pieces.back().dest, tc.last.dest);
        // The areas have to add up to the destination, so a gap or an overlap in the unlisted
        // middle pieces shifts the total.
        float area = 0;
        for (const auto& p : pieces) area += p.dest.w * p.dest.h;
        EXPECT_NEAR(area, tc.dest.w * tc.dest.h, 1e-2);
    }
}

struct LinearCase {
    const char* what;
    FillKind kind;
    int origin;
    float amount;
    Rect source, dest;
};

TEST(FillSliceTest, LinearFillClipsSourceAndDestinationTogether) {
    // A quarter from the right keeps 16 of 64 source pixels and 32 of 128 on screen, so the starts
    // move to 64 - 16 = 48 and 10 + 128 - 32 = 106. Amounts are clamped to 0..1, and an empty fill
    // from the right collapses onto the right edge, at 64 and 138.
    const std::vector<LinearCase> cases = {
        {"from the left", FillKind::Horizontal, 0, 0.25f, {0, 0, 16, 16}, {10, 20, 32, 32}},
        {"from the right", FillKind::Horizontal, 1, 0.25f, {48, 0, 16, 16}, {106, 20, 32, 32}},
        {"up from the bottom", FillKind::Vertical, 0, 0.5f, {0, 8, 64, 8}, {10, 36, 128, 16}},
        {"down from the top", FillKind::Vertical, 1, 0.5f, {0, 0, 64, 8}, {10, 20, 128, 16}},
        {"more than full is full", FillKind::Horizontal, 0, 3, {0, 0, 64, 16}, {10, 20, 128, 32}},
        {"less than empty is empty", FillKind::Horizontal, 1, -1, {64, 0, 0, 16}, {138, 20, 0, 32}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        // Fresh copies for each case, since LinearFill changes both rectangles.
        Rect s{0, 0, 64, 16}, d{10, 20, 128, 32};
        LinearFill(tc.kind, tc.origin, tc.amount, s, d);
        ExpectRect(s, tc.source);
        ExpectRect(d, tc.dest);
    }
}

struct RadialCase {
    float amount;
    int origin;
    bool clockwise;
    std::vector<Vec2> filled, empty;  // sample points in a 64 × 64 picture
};

TEST(FillSliceTest, RadialFillSweepsFromItsOrigin) {
    // On screen (y down) clockwise from the top goes right first, like a clock.
    const Vec2 topRight{48, 16}, bottomRight{48, 48}, bottomLeft{16, 48}, topLeft{16, 16};
    // The eighth from the left turns up towards the top left corner, 45 degrees in all. Seen from
    // the centre, {8, 28} lies about 9 degrees into it and {28, 8} about 80, well past its end.
    const std::vector<RadialCase> cases = {
        {0.25f, FillOrigin::RadialTop, true, {topRight}, {bottomRight, bottomLeft, topLeft}},
        {0.25f, FillOrigin::RadialTop, false, {topLeft}, {topRight, bottomRight, bottomLeft}},
        {0.25f, FillOrigin::RadialBottom, true, {bottomLeft}, {topLeft, topRight, bottomRight}},
        {0.5f, FillOrigin::RadialRight, true, {bottomRight, bottomLeft}, {topLeft, topRight}},
        {0.75f, FillOrigin::RadialLeft, false, {bottomLeft, bottomRight, topRight}, {topLeft}},
        {0.125f, FillOrigin::RadialLeft, true, {{8, 28}}, {{28, 8}, bottomLeft}},
        {1, FillOrigin::RadialBottom, true, {topLeft, topRight, bottomLeft, bottomRight}, {}},
        {0, FillOrigin::RadialBottom, true, {}, {topLeft, topRight, bottomLeft, bottomRight}},
    };
    const Vec2 size{64, 64};
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message()
                     << tc.amount << " origin " << tc.origin << (tc.clockwise ? " cw" : " ccw"));
        // These points lie several pixels from the sweep's edges, so the soft edge can't reach
        // them and full or zero coverage is expected.
        for (Vec2 p : tc.filled)
            EXPECT_FLOAT_EQ(RadialFillCoverage(p, size, tc.amount, tc.origin, tc.clockwise), 1);
        for (Vec2 p : tc.empty)
            EXPECT_FLOAT_EQ(RadialFillCoverage(p, size, tc.amount, tc.origin, tc.clockwise), 0);
        // The covered share of the picture is the amount (these amounts end on a side or a corner).
        float sum = 0;
        // Samples pixel centres, hence the half. The tolerance of 0.005 allows about 20 of the
        // 4096 pixels.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                sum += RadialFillCoverage({x + 0.5f, y + 0.5f}, size, tc.amount, tc.origin, tc.clockwise);
        EXPECT_NEAR(sum / (64 * 64), tc.amount, 0.005);
    }
    // A soft edge one pixel wide, not a staircase.
    float edge = RadialFillCoverage({32.2f, 10}, size, 0.25f, FillOrigin::RadialTop, true);
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);
    // Filling more never uncovers a pixel.
    for (int i = 1; i <= 40; ++i)
        for (Vec2 p : {topLeft, bottomRight, Vec2{40, 3}, Vec2{2, 50}})
            EXPECT_GE(RadialFillCoverage(p, size, float(i) / 40, 1, false),
                      RadialFillCoverage(p, size, float(i - 1) / 40, 1, false));
}

}  // namespace
}  // namespace st
