// Large pictures drawn over the screen (hills, cloud bands, scenery overlays, dialog
// backgrounds) are in large part fully transparent or fully opaque. A software
// renderer reads and mixes every pixel of a blended quad; where the texels under a
// pixel are all transparent the mix leaves the pixel as it was, and where they are
// all opaque it gives the texel itself. So the quad is drawn in pieces of screen: the
// transparent ones not at all, the opaque ones copied without blending, only the rest
// blended. Each piece draws the whole quad under a scissor, so every pixel drawn gets
// exactly the value the whole quad would give it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/pixmap.h"

namespace plat {

// One texel row of a picture: its texels that are not fully transparent lie in
// [seen0, seen1) (none when seen0 >= seen1); [solid0, solid1) is its longest run of
// fully opaque texels (none when solid0 >= solid1).
struct RowCover {
    std::int32_t seen0 = 0, seen1 = 0, solid0 = 0, solid1 = 0;
};

// The rows of a pixmap of 32-bit pixels with alpha in the fourth byte.
std::vector<RowCover> CoverRows(const Pixmap& pm);

// Pictures of at least this many texels that are not opaque keep the cover of their
// rows, so that large quads of them can be drawn in pieces.
constexpr int kSplitTexels = 128 * 128;

// What the drawing back end needs to know of a picture's pixels when it uploads them:
// whether every one is opaque and, for a large picture that is not, its rows.
struct PixelCover {
    bool opaque = true;
    std::vector<RowCover> rows;  // empty when opaque or under kSplitTexels
};
PixelCover MeasureCover(const Pixmap& pm);

// A rectangle of whole screen pixels, drawn copied (solid) or as the quad's blend.
struct QuadPiece {
    int x = 0, y = 0, w = 0, h = 0;
    bool solid = false;
};

// An axis-aligned quad: the screen rectangle [x0, x1) x [y0, y1) shows the texels
// [u0, u1) x [v0, v1) of a picture of texW columns and rows.size() rows, neither axis
// mirrored. Pixels left out of every piece sample (nearest or linear, a texel of room
// around the sampling point) only fully transparent texels; solid pieces, when
// solidAllowed, only fully opaque ones. Pieces lie inside the clip rectangle
// [clipX0, clipX1) x [clipY0, clipY1) and do not overlap. False, with no pieces, for a
// quad that cannot be split (empty or mirrored, or no rows): draw it whole.
struct QuadSpan {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
};
struct ClipRect {
    int x0, y0, x1, y1;
};
bool SplitQuad(const std::vector<RowCover>& rows, int texW, const QuadSpan& q, bool solidAllowed,
               const ClipRect& clip, std::vector<QuadPiece>& pieces);

}  // namespace plat
