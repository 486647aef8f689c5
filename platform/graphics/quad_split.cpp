#include "platform/graphics/quad_split.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plat {
namespace {

// How far, in pixels, a band's edges may wander before the next rows start a new band:
// a few pixels blended more, for fewer pieces.
constexpr int kWander = 8;
// Narrower opaque runs are blended with the rest: a piece of its own, and the bands
// that start and end with it, cost more than they spare.
constexpr int kMinSolid = 64;
// A band of seen texels takes in the rows after it until it is this high, whatever
// their edges: a piece drawn costs some work of its own.
constexpr int kMinBand = 32;

struct Span {
    int a = 0, b = 0;
    bool Empty() const { return a >= b; }
};

struct Band {
    int y0 = 0, y1 = 0;
    Span seen, solid;
};

bool Near(const Span& s, const Span& t) {
    return std::abs(s.a - t.a) <= kWander && std::abs(s.b - t.b) <= kWander;
}

}  // namespace

std::vector<RowCover> CoverRows(const Pixmap& pm) {
    std::vector<RowCover> rows(std::size_t(std::max(0, pm.Height())));
    for (int y = 0; y < pm.Height(); ++y) {
        const std::uint8_t* p = pm.PixelPtr(0, y);
        int first = -1, last = -1, best = 0, bestLength = 0, run = 0, runLength = 0;
        for (int x = 0; x < pm.Width(); ++x) {
            const std::uint8_t a = p[4 * x + 3];
            if (a != 0) {
                if (first < 0) first = x;
                last = x;
            }
            if (a == 255) {
                if (runLength++ == 0) run = x;
                if (runLength > bestLength) best = run, bestLength = runLength;
            } else {
                runLength = 0;
            }
        }
        rows[std::size_t(y)] = {first < 0 ? 0 : first, first < 0 ? 0 : last + 1, best,
                                best + bestLength};
    }
    return rows;
}

PixelCover MeasureCover(const Pixmap& pm) {
    PixelCover cover;
    for (int y = 0; y < pm.Height() && cover.opaque; ++y) {
        const std::uint8_t* row = pm.PixelPtr(0, y);
        for (int x = 0; x < pm.Width(); ++x) {
            if (row[4 * x + 3] != 255) {
                cover.opaque = false;
                break;
            }
        }
    }
    if (!cover.opaque && std::int64_t(pm.Width()) * pm.Height() >= kSplitTexels) {
        cover.rows = CoverRows(pm);
    }
    return cover;
}

bool SplitQuad(const std::vector<RowCover>& rows, int texW, const QuadSpan& q, bool solidAllowed,
               const ClipRect& clip, std::vector<QuadPiece>& pieces) {
    pieces.clear();
    const int texH = int(rows.size());
    if (texH == 0 || texW <= 0 || !(q.x1 > q.x0) || !(q.y1 > q.y0) || !(q.u1 > q.u0) ||
        !(q.v1 > q.v0)) {
        return false;
    }
    const double bx = (double(q.u1) - q.u0) / (double(q.x1) - q.x0);
    const double by = (double(q.v1) - q.v0) / (double(q.y1) - q.y0);
    // Every pixel the quad may touch, a pixel of room on each side.
    const int px0 = std::max(clip.x0, int(std::floor(q.x0)) - 1);
    const int px1 = std::min(clip.x1, int(std::ceil(q.x1)) + 1);
    const int py0 = std::max(clip.y0, int(std::floor(q.y0)) - 1);
    const int py1 = std::min(clip.y1, int(std::ceil(q.y1)) + 1);
    if (px0 >= px1 || py0 >= py1) return true;
    // The pixel column whose centre samples texel column s.
    auto column = [&](double s) { return (s - q.u0) / bx + q.x0 - 0.5; };
    auto clamp = [&](double px) { return int(std::clamp(px, double(px0), double(px1))); };

    auto emit = [&](const Band& band) {
        if (band.seen.Empty()) return;
        const int h = band.y1 - band.y0;
        auto piece = [&](int a, int b, bool solid) {
            if (b > a) pieces.push_back({a, band.y0, b - a, h, solid});
        };
        if (!band.solid.Empty()) {
            piece(band.seen.a, band.solid.a, false);
            piece(band.solid.a, band.solid.b, true);
            piece(band.solid.b, band.seen.b, false);
        } else {
            piece(band.seen.a, band.seen.b, false);
        }
    };

    Band band;
    bool open = false;
    for (int py = py0; py < py1; ++py) {
        // The texel rows a sample at this row's centre may read: nearest or linear.
        const int r = int(std::floor(q.v0 + (py + 0.5 - q.y0) * by));
        int seenL = texW, seenR = 0, solidL = 0, solidR = texW;
        for (int k = std::clamp(r - 1, 0, texH - 1); k <= std::clamp(r + 1, 0, texH - 1); ++k) {
            const RowCover& c = rows[std::size_t(k)];
            if (c.seen0 < c.seen1)
                seenL = std::min(seenL, c.seen0), seenR = std::max(seenR, c.seen1);
            solidL = std::max(solidL, c.solid0), solidR = std::min(solidR, c.solid1);
        }
        Span seen, solid;
        if (seenL < seenR) {
            // A texel of room around the sampling point, a pixel around the result.
            seen = {clamp(std::floor(column(seenL - 1.0)) - 1),
                    clamp(std::ceil(column(seenR + 1.0)) + 1)};
            if (solidAllowed && solidR - solidL > 2) {
                solid = {std::max(seen.a, clamp(std::ceil(column(solidL + 1.0)) + 1)),
                         std::min(seen.b, clamp(std::ceil(column(solidR - 1.0)) - 1))};
            }
            if (solid.b - solid.a < kMinSolid) solid = {};
        }
        const bool alike = Near(band.seen, seen) && band.solid.Empty() == solid.Empty() &&
                           (solid.Empty() || Near(band.solid, solid));
        const bool joins =
            open && (band.seen.Empty() ? seen.Empty()
                                       : !seen.Empty() && (alike || band.y1 - band.y0 < kMinBand));
        if (joins) {
            band.y1 = py + 1;
            if (!seen.Empty()) {
                band.seen = {std::min(band.seen.a, seen.a), std::max(band.seen.b, seen.b)};
                band.solid = {std::max(band.solid.a, solid.a), std::min(band.solid.b, solid.b)};
                if (band.solid.Empty()) band.solid = {};
            }
            continue;
        }
        if (open) emit(band);
        band = {py, py + 1, seen, solid};
        open = true;
    }
    if (open) emit(band);
    return true;
}

}  // namespace plat
