/*
 * Provides the colour arithmetic, path builders, text drawing and picture writers that recipes use
 * on a cairo context. A Canvas owns a surface and its context; recipes draw through that context
 * and then have the Canvas write the surface out as PNG or JPEG. Shape helpers mostly add to the
 * current path and leave filling or stroking to the caller, so what is already in the path
 * matters. Text goes through one process-wide face, loaded on first use from the path given to
 * SetFontFile, while the count of drawn texts is kept per thread.
 */
#include "tools/contentgen/canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace gen {

namespace {

// The generator's one text face, shared by the drawing threads: cairo font faces are
// thread-safe, and the FreeType face is only read through cairo after it is made.
struct TextFace {
    std::once_flag once;
    // Plain unguarded string: it has to be set before any thread can reach CairoFace, and a change
    // after the face has loaded has no effect.
    std::string path;
    FT_Library library = nullptr;
    // Has to stay alive as long as cairoFace, which refers to it rather than copying it; neither
    // is released during the run.
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
};

TextFace& Face() {
    static TextFace face;
    return face;
}

cairo_font_face_t* CairoFace() {
    TextFace& f = Face();
    // If the lambda throws, call_once leaves the flag unset, so the next caller tries to load
    // again instead of receiving a null face.
    std::call_once(f.once, [&f] {
        if (FT_Init_FreeType(&f.library) != 0 ||
            FT_New_Face(f.library, f.path.c_str(), 0, &f.face) != 0) {
            throw std::runtime_error("cannot open font " + f.path);
        }
        f.cairoFace = cairo_ft_font_face_create_for_ft_face(f.face, 0);
    });
    return f.cairoFace;
}

}  // namespace

Rgb Hsv(double h, double s, double v) {
    // The double fmod brings any finite hue, negative ones included, into 0 to 360 before it is
    // split into six sectors. For example, -30 becomes 330, then 5.5: sector 5 with f = 0.5, which
    // at full saturation and value gives {1, 0, 0.5}.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    const int i = static_cast<int>(h);
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

// Linear per channel: t = 0 gives a and t = 1 gives b. t is not clamped, so values outside that
// range can leave 0 to 1.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Darker(Rgb c, double amount) {
    return Mix(c, {0, 0, 0}, amount);
}
Rgb Lighter(Rgb c, double amount) {
    return Mix(c, {1, 1, 1}, amount);
}

// 32-bit FNV-1a: XOR first, then multiply, with unsigned wrap-around. An empty name returns the
// starting constant. Changing either constant or the order changes every value derived from a
// name.
std::uint32_t NameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char ch : name) {
        // The cast keeps bytes above 127 from being sign-extended, so the hash does not depend on
        // whether char is signed.
        h ^= static_cast<std::uint8_t>(ch);
        h *= 16777619u;
    }
    return h;
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // cairo reports failure through an error surface rather than a null pointer, so the status has
    // to be asked for; a size cairo refuses ends up here.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot make a picture of " + std::to_string(width) + "x" +
                                 std::to_string(height));
    }
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::WritePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

void Canvas::WriteJpeg(const std::string& path, int quality) const {
    // The loop below reads the pixel memory directly, so pending drawing has to reach it first.
    cairo_surface_flush(surface_);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path);
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    // The error handler must be in place before jpeg_create_compress, which already reports
    // through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after,
    // because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> row(static_cast<std::size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        // Rows are found by stride, in bytes, since cairo may pad them. Each pixel is a
        // native-endian 32-bit word with alpha on top, so 0xFF336699 yields the bytes 0x33, 0x66,
        // 0x99 on either byte order.
        const auto* px = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            // Opaque pictures only: premultiplication does not matter at alpha 255.
            row[x * 3 + 0] = static_cast<unsigned char>((px[x] >> 16) & 0xFF);
            row[x * 3 + 1] = static_cast<unsigned char>((px[x] >> 8) & 0xFF);
            row[x * 3 + 2] = static_cast<unsigned char>(px[x] & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so the corners cannot overlap: a 100 by 20 box
    // asked for radius 16 gets 10, and its ends become half circles.
    r = std::min({r, w / 2, h / 2});
    // Starts afresh so that no line is drawn from an earlier current point. The straight sides
    // need no calls, because each cairo_arc joins itself to the end of the previous one.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    // Keeps the path so the caller can still stroke the same shape; the gradient also stays behind
    // as the current source. Above y0 and below y1 the end colours simply continue.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into a lasting error state, so an empty ellipse adds
    // nothing to the path.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The path survives the restore but the scaling does not, so a later stroke has an even width
    // instead of one stretched by rx and ry.
    cairo_restore(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius, half a point apart; five points make
        // ten corners 36 degrees apart. Subtracting a quarter turn puts the first tip straight up
        // when rotation is 0.
        const double a = rotation + M_PI * i / points - M_PI / 2;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void SetFontFile(const std::string& path) {
    Face().path = path;
}

// Measures the advance, including side bearings, not the inked width. The face and size set here
// remain on the context.
double TextWidth(cairo_t* cr, std::string_view text, double size) {
    cairo_set_font_face(cr, CairoFace());
    cairo_set_font_size(cr, size);
    const std::string s(text);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    return ext.x_advance;
}

double FitTextSize(cairo_t* cr, std::string_view text, double maxWidth, double maxSize) {
    double size = maxSize;
    const double w = TextWidth(cr, text, size);
    // Assumes width grows in proportion to size: text 200 wide at size 20 comes out at 10 for a
    // maxWidth of 100. Empty text has width 0 and keeps maxSize.
    if (w > maxWidth && w > 0) size *= maxWidth / w;
    // The floor of 4 wins over maxWidth, so very long text can still be wider than asked.
    return std::max(size, 4.0);
}

namespace {
thread_local int textDrawCount = 0;
}  // namespace

int TextDrawCount() {
    return textDrawCount;
}

void TextCentred(cairo_t* cr, std::string_view text, double cx, double cy, double size, Rgb fill,
                 Rgb outline, double outlineWidth) {
    // Empty strings are not counted, so a blank label does not mark a picture as carrying words.
    if (!text.empty()) ++textDrawCount;
    cairo_save(cr);
    cairo_set_font_face(cr, CairoFace());
    cairo_set_font_size(cr, size);
    const std::string s(text);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_font_extents_t fext;
    cairo_font_extents(cr, &fext);
    const double x = cx - ext.x_advance / 2;
    // Centres the font's line box, not the ink, so labels with and without descenders share a
    // baseline. With ascent 15, descent 5 and cy 50 the baseline is 55 and the box runs from 40 to
    // 60.
    const double y = cy + (fext.ascent - fext.descent) / 2;
    cairo_move_to(cr, x, y);
    // Glyph outlines are added to the current path, so anything the caller left there would be
    // stroked and filled with them.
    cairo_text_path(cr, s.c_str());
    if (outlineWidth > 0) {
        SetColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke straddles the glyph edge and the fill then covers its inner half, leaving
        // about half of outlineWidth visible. Filling first would thin the letters.
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace gen
