/*
 * Builds the effects library, a zip holding the effects description and a few small white images.
 * Each image is drawn on a Canvas, encoded to PNG in memory and added as a member straight from
 * there. The zip is first made under a temporary name and closed, then read back and handed on as
 * bytes for the final path, so a failure while adding members leaves the existing library
 * untouched.
 */
#include "tools/contentgen/effects.h"

#include <zip.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "tools/contentgen/canvas.h"
#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

// cairo delivers the PNG in several pieces, so each call appends to the string passed as closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Soft white shapes: the effects tint them through their colour graphs.
std::string DrawShape(const EffectShape& shape) {
    // Frames sit side by side in one strip: spark.png, with 4 frames of 64, is 256 by 64, and its
    // frame 2 is centred at x = 160.
    Canvas c(shape.width * shape.frames, shape.height);
    cairo_t* cr = c.cr();
    for (int f = 0; f < shape.frames; ++f) {
        const double cx = f * shape.width + shape.width / 2.0, cy = shape.height / 2.0;
        const double r = shape.width / 2.0;
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
        // Falling to 0.55 by about a third of the radius gives a bright core with a long fade. The
        // last stop is fully transparent at the frame's edge, so no hard rim shows.
        cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 1, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
        if (shape.file == "star.png") {
            // The frames together turn the star by one fifth of a circle, after which it looks the
            // same again, so a longer strip would loop without a jump. With one frame the angle is
            // 0.
            Star(cr, cx, cy, r * 0.95, r * 0.4, 5, f * 2 * M_PI / 5 / shape.frames);
            cairo_set_source(cr, glow);
            cairo_fill(cr);
        } else if (shape.file == "spark.png") {
            for (int arm = 0; arm < 4; ++arm) {
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                // Each ellipse crosses the centre, so four of them 45 degrees apart make eight
                // rays, long and short in turn. Every frame is turned 0.3 radians further than the
                // one before.
                cairo_rotate(cr, arm * M_PI / 4 + f * 0.3);
                Ellipse(cr, 0, 0, r * (arm % 2 ? 0.6 : 0.95), r * 0.12);
                cairo_restore(cr);
            }
            cairo_set_source(cr, glow);
            cairo_fill(cr);
        } else if (shape.file == "ring.png") {
            Ellipse(cr, cx, cy, r * 0.8, r * 0.8);
            // The stroke reaches 0.09 r to either side of 0.8 r, so the ring covers 0.71 r to 0.89
            // r and stays inside its frame.
            cairo_set_line_width(cr, r * 0.18);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
            cairo_stroke(cr);
        } else {  // glow
            // Any file name not matched above is drawn as a plain glow.
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            cairo_set_source(cr, glow);
            cairo_fill(cr);
        }
        cairo_pattern_destroy(glow);
    }
    cairo_surface_flush(c.surface());
    std::string png;
    cairo_surface_write_to_png_stream(c.surface(), AppendBytes, &png);
    return png;
}

void AddMember(zipFile zip, const std::string& name, const std::string& bytes) {
    zip_fileinfo info{};
    // A fixed date so that the same content makes the same archive.
    info.tmz_date.tm_year = 2024;
    // Months count from 0, so this is January.
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_BEST_COMPRESSION) != ZIP_OK ||
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK ||
        zipCloseFileInZip(zip) != ZIP_OK) {
        // The zip is left open here; WriteEffectsLibrary closes it and deletes the temporary file.
        throw std::runtime_error("cannot add " + name + " to the effects library");
    }
}

}  // namespace

std::vector<EffectShape> EffectShapes() {
    // DrawShape picks the drawing by these exact names, so renaming one here without changing it
    // there turns that shape into a glow.
    return {{"glow.png", 64, 64, 1},
            {"star.png", 64, 64, 1},
            {"spark.png", 64, 64, 4},
            {"ring.png", 64, 64, 1}};
}

void WriteEffectsLibrary(const std::string& contentDir, const std::string& path) {
    const std::string xml = ReadFile(contentDir + "/effects.xml");
    const std::string temp = path + ".tmp";
    zipFile zip = zipOpen(temp.c_str(), APPEND_STATUS_CREATE);
    if (!zip) throw std::runtime_error("cannot write " + temp);
    try {
        AddMember(zip, "DATA.XML", xml);
        for (const EffectShape& s : EffectShapes()) AddMember(zip, s.file, DrawShape(s));
    } catch (...) {
        // The handle is closed before the half-made file is removed, and the original exception
        // then goes on to the caller.
        zipClose(zip, nullptr);
        std::remove(temp.c_str());
        throw;
    }
    // Closing writes the zip's central directory, so the file is complete only after this and must
    // not be read back earlier.
    zipClose(zip, nullptr);
    WriteFileIfChanged(path, ReadFile(temp));
    std::remove(temp.c_str());
}

}  // namespace gen
