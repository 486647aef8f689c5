#include "tools/contentgen/art_compose.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "resources/picture_catalogue_data.h"
#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"
#include "tools/contentgen/pictures.h"
#include "tools/contentgen/text_util.h"

namespace gen::art {

namespace {

struct StillEntry {
    const char* name;
    int width, height;
};

// The stills the scenes draw, at their content/pictures.txt sizes.
const StillEntry kStills[] = {
    {"puddle", 96, 44},
    {"fieldclock", 124, 62},
    {"fieldcustomer", 92, 92},
    {"customer01", 40, 40},
    {"customer02", 40, 40},
    {"customer03", 40, 40},
    {"customer04", 40, 40},
    {"customer05", 40, 40},
    {"customer06", 40, 40},
    {"customer07", 40, 40},
    {"customer08", 40, 40},
    {"customer09", 40, 40},
    {"customer10", 40, 40},
    {"customer11", 40, 40},
    {"customer12", 40, 40},
    {"customer13", 40, 40},
    {"iconneedwater", 40, 44},
    {"nomorepowder", 44, 44},
    {"check", 32, 32},
    {"clockempty", 84, 84},
    {"clockfull", 84, 84},
    {"clockoverlay", 84, 84},
    {"infinite", 42, 24},
    {"containerboxcorn", 48, 48},
    {"containerboxflower", 48, 48},
    {"containerboxorange", 48, 48},
    {"containerboxstrawberry", 48, 48},
    {"containerboxmelon", 48, 48},
    {"containerboxwheat", 48, 48},
    {"containereggs", 48, 48},
    {"containericecream", 48, 48},
    {"containermilkcan", 48, 48},
    {"containerpie", 48, 48},
    {"containersweater", 48, 48},
    {"containerwool", 48, 48},
    {"containerbox", 48, 48},
    {"containerbroom", 48, 48},
    {"containerbucket", 48, 48},
    {"containerpowder", 48, 48},
    {"containerfeather", 48, 48},
    {"containerboxbigcorn", 64, 64},
    {"containerbigeggs", 64, 64},
    {"containerboxbigflower", 64, 64},
    {"containerbigicecream", 64, 64},
    {"containerbigmilkcan", 64, 64},
    {"containerboxbigorange", 64, 64},
    {"containerbigpie", 64, 64},
    {"containerboxbigstrawberry", 64, 64},
    {"containerbigsweater", 64, 64},
    {"containerboxbigmelon", 64, 64},
    {"containerboxbigwheat", 64, 64},
    {"containerbigwool", 64, 64},
    {"containerbigfeather", 64, 64},
    {"character01", 170, 210},
    {"character02", 170, 210},
    {"character03", 170, 210},
    {"character04", 170, 210},
    {"character05", 170, 210},
    {"character06", 170, 210},
    {"character07", 170, 210},
    {"character08", 170, 210},
    {"character09", 170, 210},
    {"character10", 170, 210},
    {"character11", 170, 210},
    {"character12", 170, 210},
    {"character13", 170, 210},
    {"character01h", 88, 108},
    {"character02h", 88, 108},
    {"character03h", 88, 108},
    {"character04h", 88, 108},
    {"character05h", 88, 108},
    {"character06h", 88, 108},
    {"character07h", 88, 108},
    {"character08h", 88, 108},
    {"character09h", 88, 108},
    {"character10h", 88, 108},
    {"character11h", 88, 108},
    {"character12h", 88, 108},
    {"character13h", 88, 108},
    {"iconcorn", 40, 40},
    {"iconeggs", 40, 40},
    {"iconflower", 40, 40},
    {"iconicecream", 40, 40},
    {"iconmilk", 40, 40},
    {"iconorange", 40, 40},
    {"iconpie", 40, 40},
    {"iconstrawberry", 40, 40},
    {"iconsweater", 40, 40},
    {"iconwatermelon", 40, 40},
    {"iconwheat", 40, 40},
    {"iconwool", 40, 40},
    {"iconfeather", 40, 40},
    {"iconbigcorn", 58, 58},
    {"iconbigeggs", 58, 58},
    {"iconbigflower", 58, 58},
    {"iconbigicecream", 58, 58},
    {"iconbigmilk", 58, 58},
    {"iconbigorange", 58, 58},
    {"iconbigpie", 58, 58},
    {"iconbigstrawberry", 58, 58},
    {"iconbigsweater", 58, 58},
    {"iconbigwatermelon", 58, 58},
    {"iconbigwheat", 58, 58},
    {"iconbigwool", 58, 58},
    {"iconbigfeather", 58, 58},
    {"iconanimalneedwater", 40, 40},
    {"iconcatfood", 40, 40},
    {"iconrodent", 40, 40},
    {"iconsheepwool", 40, 40},
    {"iconmelting", 40, 40},
    {"heart", 28, 26},
    {"catidle", 62, 50},
    {"player", 82, 98},
    {"queuemark", 30, 30},
    {"pointershovel", 48, 48},
    {"pointerflower", 48, 48},
    {"pointerorange", 48, 48},
    {"pointercorn", 48, 48},
    {"pointerwheat", 48, 48},
    {"pointerstrawberry", 48, 48},
    {"pointermelon", 48, 48},
    {"pointermove", 48, 48},
    {"pointerremove", 48, 48},
    {"pointermagic", 48, 48},
    {"objcowidle", 120, 100},
    {"objcowplank1", 110, 30},
    {"objcowtrough1", 84, 44},
    {"objcowtrough2", 84, 44},
    {"objcowtrough3", 84, 44},
    {"objcowtrough4", 84, 44},
    {"objsheepplank2", 110, 30},
    {"objsheepfence1", 200, 70},
    {"objsheepshears", 40, 40},
    {"objchickencoop1", 120, 110},
    {"objchickennest4", 50, 36},
    {"objchickenbowl1", 44, 26},
    {"objchickenbowl4", 44, 26},
    {"objpiemaker", 150, 140},
    {"objicecreammaker", 140, 140},
    {"objsweatermaker", 140, 130},
    {"objbarn", 260, 230},
    {"objbarnground", 280, 120},
    {"objwell", 128, 130},
    {"objcrates", 110, 96},
    {"objbroom", 80, 110},
    {"objpowder", 70, 80},
    {"objsoil", 150, 104},
    {"objsoilwater", 150, 104},
    {"objflower0", 96, 96},
    {"objflower1", 96, 96},
    {"objflower2", 96, 96},
    {"objflower3", 96, 96},
    {"objorange0", 96, 96},
    {"objorange1", 96, 96},
    {"objorange2", 96, 96},
    {"objorange3", 96, 96},
    {"objcorn0", 96, 96},
    {"objcorn1", 96, 96},
    {"objcorn2", 96, 96},
    {"objcorn3", 96, 96},
    {"objmelon0", 96, 96},
    {"objmelon1", 96, 96},
    {"objmelon2", 96, 96},
    {"objmelon3", 96, 96},
    {"objstrawberry0", 96, 96},
    {"objstrawberry1", 96, 96},
    {"objstrawberry2", 96, 96},
    {"objstrawberry3", 96, 96},
    {"objwheat0", 96, 96},
    {"objwheat1", 96, 96},
    {"objwheat2", 96, 96},
    {"objwheat3", 96, 96},
    {"objplantwithered", 96, 80},
};

}  // namespace

void StillSize(std::string_view lowerName, int& width, int& height) {
    for (const StillEntry& e : kStills) {
        if (lowerName == e.name) {
            width = e.width;
            height = e.height;
            return;
        }
    }
    throw std::runtime_error("no size for the still " + std::string(lowerName) + " in a scene");
}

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
        const int columns = std::max(1, grid.width / shape.frameWidth);
        cellX = frame % columns * shape.frameWidth;
        cellY = frame / columns * shape.frameHeight;
    } else {
        StillSize(lower, canvasW, canvasH);
        shape = {canvasW, canvasH, 1, false};
    }
    Canvas source(canvasW, canvasH);
    // Only the wanted cell is kept, so the others need not be rasterised.
    cairo_rectangle(source.cr(), cellX, cellY, shape.frameWidth, shape.frameHeight);
    cairo_clip(source.cr());
    recipe->second(source, shape);
    cairo_surface_flush(source.surface());

    // The opaque part of the cell.
    const unsigned char* data = cairo_image_surface_get_data(source.surface());
    const int stride = cairo_image_surface_get_stride(source.surface());
    int x0 = shape.frameWidth, y0 = shape.frameHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < shape.frameHeight; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + (cellY + y) * stride);
        for (int xx = 0; xx < shape.frameWidth; ++xx) {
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
    const double s = options.width > 0 ? options.width / bw : height / bh;
    cairo_save(cr);
    cairo_translate(cr, x, baseY);
    cairo_scale(cr, options.flip ? -s : s, s);
    cairo_translate(cr, -(x0 + bw / 2), -(y0 + bh));
    cairo_rectangle(cr, 0, 0, shape.frameWidth, shape.frameHeight);
    cairo_clip(cr);
    cairo_set_source_surface(cr, source.surface(), -cellX, -cellY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, options.alpha);
    cairo_restore(cr);
    return {x - bw * s / 2, baseY - bh * s, x + bw * s / 2, baseY};
}

}  // namespace gen::art
