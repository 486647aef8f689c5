/*
 * Paints one registered picture into another at a chosen spot and size. Stamp looks the recipe up
 * by lower-cased name, runs it on a scratch canvas of the picture's own size, measures the opaque
 * pixels and paints the result, scaled, through the caller's context. Strip sizes come from the
 * catalogue, still sizes from the map that UseStillSizes fills, so that call must come before the
 * first still is stamped.
 */
#include "tools/contentgen/art_compose.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "resources/picture_catalogue_data.h"
#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"
#include "tools/contentgen/pictures.h"
#include "tools/contentgen/text_util.h"

namespace gen::art {

namespace {

// The still sizes of content/pictures.txt, handed over before any picture is drawn and only
// read while the pictures are drawn.
std::map<std::string, Size>& StillSizes() {
    static std::map<std::string, Size> sizes;
    return sizes;
}

}  // namespace

// Replaces the whole map; keys must be lower case, since Stamp searches with a lowered name.
void UseStillSizes(const std::map<std::string, Size>& sizes) {
    StillSizes() = sizes;
}

// The caller's context is first touched after the last check, so a throw leaves it as it was.
Box Stamp(cairo_t* cr, std::string_view name, double x, double baseY, double height,
          const StampOptions& options) {
    const std::string lower = Lower(name);
    const ArtFamily* family = FamilyOf(lower);
    if (!family || !family->finished) {
        throw std::runtime_error("a scene draws " + lower + ", which no finished family draws");
    }
    const auto recipe = family->recipes.find(lower);
    if (recipe == family->recipes.end()) {
        throw std::runtime_error("the finished family " + family->name + " has no recipe for " +
                                 lower);
    }
    PictureShape shape;
    int canvasW = 0, canvasH = 0, cellX = 0, cellY = 0;
    if (EndsWith(lower, ".png")) {
        const res::PictureEntry* strip = nullptr;
        for (const res::PictureEntry& e : res::kPictureCatalogue) {
            if (e.kind == res::PictureKind::Strip && Lower(e.name) == lower) strip = &e;
        }
        if (!strip) throw std::runtime_error("a scene draws " + lower + ", which is no strip");
        shape = {strip->frameWidth, strip->frameHeight, strip->frameCount, true};
        const int frame = std::clamp(options.frame, 0, shape.frameCount - 1);
        const Size grid = StripGrid(shape.frameWidth, shape.frameHeight, shape.frameCount);
        canvasW = grid.width;
        canvasH = grid.height;
        // Cells run row by row: with 4 columns of 100 by 80 cells, frame 6 lies at (200, 80).
        const int columns = std::max(1, grid.width / shape.frameWidth);
        cellX = frame % columns * shape.frameWidth;
        cellY = frame / columns * shape.frameHeight;
    } else {
        const auto size = StillSizes().find(lower);
        if (size == StillSizes().end()) {
            throw std::runtime_error("a scene draws " + lower + ", which has no size");
        }
        canvasW = size->second.width;
        canvasH = size->second.height;
        shape = {canvasW, canvasH, 1, false};
    }
    Canvas source(canvasW, canvasH);
    // Only the wanted cell is kept, so the others need not be rasterised.
    cairo_rectangle(source.cr(), cellX, cellY, shape.frameWidth, shape.frameHeight);
    cairo_clip(source.cr());
    recipe->second(source, shape);
    // Cairo needs pending drawing flushed before the pixels are read directly.
    cairo_surface_flush(source.surface());

    // The opaque part of the cell.
    const unsigned char* data = cairo_image_surface_get_data(source.surface());
    const int stride = cairo_image_surface_get_stride(source.surface());
    int x0 = shape.frameWidth, y0 = shape.frameHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < shape.frameHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + (cellY + y) * stride);
        for (int xx = 0; xx < shape.frameWidth; ++xx) {
            // The top byte is alpha; pixels at 24 or below, such as faint shadow edges, don't
            // stretch the box but are still painted.
            if ((row[cellX + xx] >> 24) > 24) {
                x0 = std::min(x0, xx);
                x1 = std::max(x1, xx);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) throw std::runtime_error("a scene draws " + lower + ", which is empty");
    const double bw = x1 - x0 + 1, bh = y1 - y0 + 1;
    // One factor serves both axes: an opaque part 40 by 80 at height 120 scales by 1.5 and lands
    // 60 wide.
    const double s = options.width > 0 ? options.width / bw : height / bh;
    cairo_save(cr);
    cairo_translate(cr, x, baseY);
    cairo_scale(cr, options.flip ? -s : s, s);
    // Applied to the picture first: its bottom centre goes to the origin, so scaling and mirroring
    // leave that point fixed on (x, baseY).
    cairo_translate(cr, -(x0 + bw / 2), -(y0 + bh));
    cairo_rectangle(cr, 0, 0, shape.frameWidth, shape.frameHeight);
    cairo_clip(cr);
    cairo_set_source_surface(cr, source.surface(), -cellX, -cellY);
    // The filter belongs to the source pattern, so it must follow the call that sets the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, options.alpha);
    cairo_restore(cr);
    return {x - bw * s / 2, baseY - bh * s, x + bw * s / 2, baseY};
}

}  // namespace gen::art
