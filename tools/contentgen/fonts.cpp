/*
 * Rasterises each font recipe with FreeType into a glyph picture and writes a BMFont text
 * description beside it. WriteBitmapFonts owns the FreeType library and lends it to WriteFont once
 * per recipe. WriteFont copies the glyphs out of FreeType, places them on shelves, paints them
 * into a canvas and then prints the same positions into the description, so picture and text
 * agree. FreeType failing to start or to open a font file ends the run with an exception.
 */
#include "tools/contentgen/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "tools/contentgen/canvas.h"
#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

struct FontRecipe {
    const char* name;  // file name on disk, lower-case
    int pixelSize;
    bool bold;
};

// The game asks for "font13" ... "fontPrice"; its loader lower-cases the picture path and the
// description is opened through the same lower-casing loader.
constexpr FontRecipe kFonts[] = {
    {"font13", 13, false}, {"font16", 16, false}, {"font20", 20, false},   {"font25", 25, false},
    {"font25b", 25, true}, {"font45", 45, true},  {"fontprice", 22, true},
};

// Latin-1 printable characters, Latin Extended-A (the letters of most European names) and
// a few typographic ones.
std::vector<unsigned> CharacterSet() {
    std::vector<unsigned> codes;
    for (unsigned c = 32; c < 127; ++c) codes.push_back(c);
    // The end is exclusive, so the last code is U+017F. Codes 127 to 159 are left out because they
    // are control characters.
    for (unsigned c = 160; c < 0x180; ++c) codes.push_back(c);
    for (unsigned c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u,
                       0x20ACu, 0x2122u}) {
        codes.push_back(c);
    }
    return codes;
}

// One rendered glyph, copied because the next FT_Load_Char overwrites FreeType's slot. left and
// top place the bitmap relative to the pen and the baseline, with top counted upwards; x and y
// mean nothing until the packing loop has run.
struct Glyph {
    unsigned code = 0;
    int width = 0, height = 0, left = 0, top = 0, advance = 0;
    std::vector<std::uint8_t> alpha;  // width x height coverage
    int x = 0, y = 0;                 // place in the picture
};

void WriteFont(FT_Library lib, const FontFiles& files, const FontRecipe& recipe,
               const std::string& dir) {
    FT_Face face = nullptr;
    const std::string& path = recipe.bold ? files.bold : files.regular;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        throw std::runtime_error("cannot open font " + path);
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(recipe.pixelSize));
    // FreeType gives these metrics in 1/64 pixel, so the shift yields whole pixels: 832 >> 6 = 13.
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);

    std::vector<Glyph> glyphs;
    for (unsigned code : CharacterSet()) {
        // Index 0 means the font has no glyph for this code. Skipping it keeps missing-glyph boxes
        // out of the picture.
        if (FT_Get_Char_Index(face, code) == 0) continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code = code;
        g.width = static_cast<int>(slot->bitmap.width);
        g.height = static_cast<int>(slot->bitmap.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        // Adding half a pixel (32/64) rounds to the nearest: 420 is 6.56 pixels, and (420 + 32) >>
        // 6 = 7.
        g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.alpha.resize(static_cast<std::size_t>(g.width) * g.height);
        // Rows are copied singly because FreeType's pitch can be larger than the width, while
        // alpha has no gaps. The space has no rows but stays in the list for its advance.
        for (int row = 0; row < g.height; ++row) {
            std::copy_n(slot->bitmap.buffer + row * slot->bitmap.pitch, g.width,
                        g.alpha.begin() + static_cast<std::ptrdiff_t>(row) * g.width);
        }
        glyphs.push_back(std::move(g));
    }
    FT_Done_Face(face);

    // Shelf packing into a power-of-two-wide picture, 2 px apart so filtering never bleeds.
    const int pictureWidth = recipe.pixelSize > 30 ? 1024 : 512;
    int x = 1, y = 1, shelf = 0;
    for (Glyph& g : glyphs) {
        // At width 512, a glyph 20 wide still fits at x = 490 (512), but at x = 491 (513) it opens
        // a new shelf below the tallest glyph of the current one.
        if (x + g.width + 2 > pictureWidth) {
            x = 1;
            y += shelf + 2;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.width + 2;
        shelf = std::max(shelf, g.height);
    }
    // Doubles until the last shelf and its margin fit: y = 61 with shelf = 12 needs 75, which
    // gives 128.
    int pictureHeight = 16;
    while (pictureHeight < y + shelf + 2) pictureHeight *= 2;

    Canvas canvas(pictureWidth, pictureHeight);
    // Cairo needs this flush before its pixels are touched directly, and the mark_dirty call
    // afterwards, or it may use stale contents.
    cairo_surface_flush(canvas.surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (const Glyph& g : glyphs) {
        for (int row = 0; row < g.height; ++row) {
            // The stride counts bytes, so the row offset is applied before the cast; g.x then
            // counts whole 32-bit pixels.
            auto* px = reinterpret_cast<std::uint32_t*>(data + (g.y + row) * stride) + g.x;
            for (int col = 0; col < g.width; ++col) {
                const std::uint32_t a = g.alpha[static_cast<std::size_t>(row) * g.width + col];
                px[col] = (a << 24) | (a << 16) | (a << 8) | a;  // white, premultiplied
            }
        }
    }
    cairo_surface_mark_dirty(canvas.surface());
    canvas.WritePng(dir + "/" + recipe.name + ".bin");

    // Fixed-width reading: id 5 characters, x and y 4, the rest 3; each value is followed by
    // a blank so that no value runs into the next key.
    std::string fnt;
    char line[256];
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=%d italic=0 charset=\"\" unicode=1 "
                  "stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\r\n",
                  recipe.bold ? "Carlito Bold" : "Carlito", recipe.pixelSize, recipe.bold ? 1 : 0);
    fnt += line;
    std::snprintf(line, sizeof line,
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\r\n",
                  lineHeight, ascent, pictureWidth, pictureHeight);
    fnt += line;
    std::snprintf(line, sizeof line, "page id=0 file=\"%s.bin\"\r\n", recipe.name);
    fnt += line;
    std::snprintf(line, sizeof line, "chars count=%zu\r\n", glyphs.size());
    fnt += line;
    for (const Glyph& g : glyphs) {
        // yoffset runs downwards from the top of the line, hence ascent - top: ascent 12 and top 9
        // give 3. A glyph taller than the ascent gets a negative value.
        std::snprintf(line, sizeof line,
                      "char id=%-5u x=%-4d y=%-4d width=%-3d height=%-3d xoffset=%-3d "
                      "yoffset=%-3d xadvance=%-3d page=0 chnl=15\r\n",
                      g.code, g.x, g.y, g.width, g.height, g.left, ascent - g.top, g.advance);
        fnt += line;
    }
    fnt += "kernings count=0\r\n";
    WriteFileIfChanged(dir + "/" + recipe.name + ".fnt", fnt);
}

}  // namespace

void WriteBitmapFonts(const FontFiles& files, const std::string& dataDir) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType did not start");
    // The library is released on the failure path too, which also frees a face that is still open.
    try {
        for (const FontRecipe& recipe : kFonts)
            WriteFont(lib, files, recipe, dataDir + "/resources");
    } catch (...) {
        FT_Done_FreeType(lib);
        throw;
    }
    FT_Done_FreeType(lib);
}

}  // namespace gen
