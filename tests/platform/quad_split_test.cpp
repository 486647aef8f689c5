// Drawing a large blended picture in pieces: against a sampling of every pixel, the
// pieces leave out only pixels whose texels are all transparent, copy only pixels
// whose texels are all opaque, never overlap and stay in the clip.
#include "platform/graphics/quad_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/support/cover_picture.h"

namespace plat {
namespace {

TEST(CoverRows, FindTheSeenTexelsAndTheLongestOpaqueRun) {
    PixmapPtr p = Pixmap::Create(8, 3);
    p->ClearPixels(0);
    const std::uint8_t row1[8] = {0, 9, 255, 255, 0, 255, 255, 255};
    // Alpha is the top byte; the colour bytes stay zero, so cover must come from alpha alone.
    for (int x = 0; x < 8; ++x) p->WritePixel(x, 1, std::uint32_t(row1[x]) << 24);
    for (int x = 0; x < 8; ++x) p->WritePixel(x, 2, 0xff000000u);
    const std::vector<RowCover> rows = CoverRows(*p);
    ASSERT_EQ(rows.size(), 3u);
    // An empty range has its start at or past its end; the exact values are left open.
    EXPECT_GE(rows[0].seen0, rows[0].seen1);
    EXPECT_GE(rows[0].solid0, rows[0].solid1);
    // Ranges are half-open. Seen runs from the first to the last texel that is not transparent,
    // [1, 8), and so spans the hole at 4. Of the opaque runs [2, 4) and [5, 8), the longer is
    // kept.
    EXPECT_EQ(rows[1].seen0, 1);
    EXPECT_EQ(rows[1].seen1, 8);
    EXPECT_EQ(rows[1].solid0, 5);
    EXPECT_EQ(rows[1].solid1, 8);
    EXPECT_EQ(rows[2].seen0, 0);
    EXPECT_EQ(rows[2].seen1, 8);
    EXPECT_EQ(rows[2].solid0, 0);
    EXPECT_EQ(rows[2].solid1, 8);
}

// The cover an upload uses: opaque or not, and the rows only for a large picture
// that is not opaque; measured once on the pixels as they are, dropped by any write.
TEST(MeasureCover, OpaqueOrNotAndRowsOnlyForLargePicturesThatAreNot) {
    struct Case {
        const char* what;
        int w, h;
        // oneTexel is written to the bottom right corner over the fill; where both are equal, the
        // picture stays uniform.
        std::uint32_t fill, oneTexel;
        bool opaque;
        std::size_t rows;
    };
    // The last two sizes sit on either side of the limit: 128 x 128 is 16384 texels and gets rows,
    // 127 x 129 is 16383 and gets none.
    const Case cases[] = {
        {"small opaque", 20, 10, 0xff102030u, 0xff102030u, true, 0},
        {"small, one texel a little transparent", 20, 10, 0xff102030u, 0xfe102030u, false, 0},
        {"large opaque", 128, 128, 0xff102030u, 0xff102030u, true, 0},
        {"large, one texel transparent", 128, 128, 0xff102030u, 0x00000000u, false, 128},
        {"just under large", 127, 129, 0x80102030u, 0x80102030u, false, 0},
    };
    for (const Case& c : cases) {
        PixmapPtr p = Pixmap::Create(c.w, c.h);
        p->ClearPixels(c.fill);
        p->WritePixel(c.w - 1, c.h - 1, c.oneTexel);
        const PixelCover cover = MeasureCover(*p);
        EXPECT_EQ(cover.opaque, c.opaque) << c.what;
        ASSERT_EQ(cover.rows.size(), c.rows) << c.what;
        if (c.rows > 0) {
            // The clear corner shortens the last row's opaque run to [0, 127), while the first row
            // keeps [0, 128).
            EXPECT_EQ(cover.rows.back().solid1, c.w - 1) << c.what;
            EXPECT_EQ(cover.rows.front().solid1, c.w) << c.what;
        }
    }

    PixmapPtr p = Pixmap::Create(4, 4);
    // Attaches a fresh cover. It is called again before each check below, because taking the cover
    // or writing to the picture drops it, and a null left from the step before would prove
    // nothing.
    auto measured = [&] { p->SetCover(std::make_shared<PixelCover>(MeasureCover(*p))); };
    measured();
    EXPECT_NE(p->TakeCover(), nullptr);
    EXPECT_EQ(p->TakeCover(), nullptr) << "taken once";
    measured();
    p->Touch();  // a lock's write
    EXPECT_EQ(p->TakeCover(), nullptr);
    measured();
    p->ClearPixels(0xffffffffu);
    EXPECT_EQ(p->TakeCover(), nullptr);
    measured();
    EXPECT_EQ(p->Window(1, 1, 2, 2)->TakeCover(), nullptr) << "a window's pixels are not all";
}

struct Placement {
    const char* what;
    // Screen corners x0, y0, x1, y1 come first, then the texel corners u0, v0, u1, v1 that map
    // onto them.
    QuadSpan q;
    ClipRect clip;
    bool solidAllowed;
};

// The texels a nearest or a linear sample at a pixel's centre reads, clamped to the
// picture as the texture's edge is.
template <typename F>
void EachTexel(double s, double t, int w, int h, F f) {
    // Texel centres lie at .5, so a linear sample blends the two texels around s - 0.5. For s =
    // 2.3 the nearest is 2 and the linear pair 1 and 2; for s = 0.2 the pair is -1 and 0, and -1
    // clamps to 0.
    const int cols[3] = {int(std::floor(s)), int(std::floor(s - 0.5)),
                         int(std::floor(s - 0.5)) + 1};
    const int rows[3] = {int(std::floor(t)), int(std::floor(t - 0.5)),
                         int(std::floor(t - 0.5)) + 1};
    // Texels repeat among the nine calls, so f must not count them; the caller only combines them
    // with "or" and "and".
    for (int r : rows)
        for (int c : cols) f(std::clamp(c, 0, w - 1), std::clamp(r, 0, h - 1));
}

TEST(SplitQuad, PiecesAgreeWithEveryPixelsSamples) {
    const int w = 300, h = 200;
    PixmapPtr p = Pixmap::Create(w, h);
    bwdtest::PaintCoverPicture(*p);
    const std::vector<RowCover> rows = CoverRows(*p);
    const ClipRect screen{0, 0, 1024, 768};
    const Placement placements[] = {
        {"one to one", {100, 50, 400, 250, 0, 0, 300, 200}, screen, true},
        {"fractional position", {100.37f, 50.5f, 400.37f, 250.5f, 0, 0, 300, 200}, screen, true},
        {"enlarged", {10, 20, 460.5f, 320, 0, 0, 300, 200}, screen, true},
        {"shrunk", {600, 400, 780, 520, 0, 0, 300, 200}, screen, true},
        {"part of the picture", {0, 0, 512, 256, 50.5f, 10, 250, 180}, screen, true},
        {"off the screen's edge and clipped",
         {-120, 650, 180, 850, 0, 0, 300, 200},
         {0, 0, 1024, 768},
         true},
        {"in a viewport", {100, 50, 400, 250, 0, 0, 300, 200}, {150, 50, 300, 200}, true},
        {"never copied", {100, 50, 400, 250, 0, 0, 300, 200}, screen, false},
    };
    for (const Placement& pl : placements) {
        SCOPED_TRACE(pl.what);
        std::vector<QuadPiece> pieces;
        ASSERT_TRUE(SplitQuad(rows, w, pl.q, pl.solidAllowed, pl.clip, pieces));
        // One entry for each screen pixel, 1024 to a row: how many pieces cover it, and whether
        // the piece there is copied without blending.
        std::vector<int> cover(1024 * 768, 0), solid(1024 * 768, 0);
        for (const QuadPiece& piece : pieces) {
            EXPECT_GE(piece.x, pl.clip.x0);
            EXPECT_GE(piece.y, pl.clip.y0);
            EXPECT_LE(piece.x + piece.w, pl.clip.x1);
            EXPECT_LE(piece.y + piece.h, pl.clip.y1);
            EXPECT_TRUE(pl.solidAllowed || !piece.solid);
            for (int y = piece.y; y < piece.y + piece.h; ++y)
                for (int x = piece.x; x < piece.x + piece.w; ++x) {
                    ++cover[std::size_t(y) * 1024 + std::size_t(x)];
                    solid[std::size_t(y) * 1024 + std::size_t(x)] = piece.solid;
                }
        }
        // Texels per screen pixel, across and down. The shrunk placement has 300 / 180, about
        // 1.67, so its samples step over some texels.
        const double bx = (pl.q.u1 - pl.q.u0) / (pl.q.x1 - pl.q.x0);
        const double by = (pl.q.v1 - pl.q.v0) / (pl.q.y1 - pl.q.y0);
        int overlaps = 0, lostSeen = 0, copiedSeeThrough = 0, left = 0, copied = 0, inside = 0;
        for (int y = pl.clip.y0; y < pl.clip.y1; ++y)
            for (int x = pl.clip.x0; x < pl.clip.x1; ++x) {
                const double cx = x + 0.5, cy = y + 0.5;
                // A pixel belongs to the quad when its centre lies in the half-open span. With y
                // from 50.5 to 250.5, row 50 is in, its centre being exactly 50.5, and row 250 is
                // out.
                if (cx < pl.q.x0 || cx >= pl.q.x1 || cy < pl.q.y0 || cy >= pl.q.y1) continue;
                ++inside;
                const double s = pl.q.u0 + (cx - pl.q.x0) * bx, t = pl.q.v0 + (cy - pl.q.y0) * by;
                bool anySeen = false, allOpaque = true;
                EachTexel(s, t, w, h, [&](int c, int r) {
                    const std::uint32_t a = p->ReadPixel(c, r) >> 24;
                    anySeen = anySeen || a != 0;
                    allOpaque = allOpaque && a == 255;
                });
                const std::size_t i = std::size_t(y) * 1024 + std::size_t(x);
                // Faults are tallied and checked after the loop, so a bad split reports one
                // number, not a failure for each pixel.
                overlaps += cover[i] > 1;
                // An uncovered pixel is an error only if some texel it could sample has alpha;
                // covering a fully transparent one is merely wasted work, which the check on left
                // bounds.
                lostSeen += cover[i] == 0 && anySeen;
                copiedSeeThrough += solid[i] && !allOpaque;
                left += cover[i] == 0;
                copied += solid[i] != 0;
            }
        EXPECT_EQ(overlaps, 0);
        EXPECT_EQ(lostSeen, 0);
        EXPECT_EQ(copiedSeeThrough, 0);
        // And the split does its work: much is left out, and much is copied when it may be.
        EXPECT_GT(left, inside / 8);
        // One to one, the quad holds 300 x 200 = 60000 pixels, so more than 7500 must be copied.
        // Without permission copied has to be 0, which the check on each piece has already
        // settled.
        if (pl.solidAllowed) {
            EXPECT_GT(copied, inside / 8);
        }
        // Cutting every pixel row separately could also meet the checks above; this limit, well
        // under the 200 rows of the one to one quad, demands that rows be grouped.
        EXPECT_LT(pieces.size(), 80u);
    }
}

TEST(SplitQuad, AQuadThatCannotBeSplitIsDrawnWhole) {
    const std::vector<RowCover> rows(10, RowCover{0, 10, 0, 10});
    const ClipRect screen{0, 0, 1024, 768};
    std::vector<QuadPiece> pieces;
    // Three refusals: x1 left of x0, u1 below u0 (a mirrored picture), and no row cover at all.
    // Each returns false and adds no pieces.
    EXPECT_FALSE(SplitQuad(rows, 10, {10, 10, 0, 20, 0, 0, 10, 10}, true, screen, pieces));
    EXPECT_FALSE(SplitQuad(rows, 10, {0, 0, 10, 10, 10, 0, 0, 10}, true, screen, pieces));
    EXPECT_FALSE(SplitQuad({}, 10, {0, 0, 10, 10, 0, 0, 10, 10}, true, screen, pieces));
    EXPECT_TRUE(pieces.empty());
    // Wholly off the screen: nothing to draw.
    EXPECT_TRUE(SplitQuad(rows, 10, {-50, -50, -20, -20, 0, 0, 10, 10}, true, screen, pieces));
    EXPECT_TRUE(pieces.empty());
}

}  // namespace
}  // namespace plat
