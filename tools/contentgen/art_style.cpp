/*
 * Draws lit, outlined shapes with Cairo and supplies the size, timing and strip helpers used
 * around them. The filling and stroking helpers work on the path the caller has already built on
 * the context and clear it, while the highlight, shadow and eye build their own paths. Colours,
 * line widths, caps and joins set along the way mostly stay on the context, so later strokes must
 * set their own. Greying rewrites finished pixels, so it has to come after the drawing.
 */
#include "tools/contentgen/art_style.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gen::art {

// Each limit belongs to the class above it: 24 is Small, 60 is Medium and 140 is Large.
SizeClass ClassOf(double figureHeight) {
    if (figureHeight < 24) return SizeClass::Tiny;
    if (figureHeight < 60) return SizeClass::Small;
    if (figureHeight < 140) return SizeClass::Medium;
    return SizeClass::Large;
}

Look LookOf(SizeClass size) {
    switch (size) {
        case SizeClass::Tiny:
            return {0.9, 0.18, 0.10};
        case SizeClass::Small:
            return {1.2, 0.24, 0.16};
        case SizeClass::Medium:
            return {1.6, 0.30, 0.22};
        case SizeClass::Large:
            // Large leaves the switch for the final return, which also serves any value outside
            // the enum.
            break;
    }
    return {2.6, 0.34, 0.26};
}

namespace {

// Keeps the path so that Lit can stroke the same shape afterwards; LitFill has to clear it itself.
void FillLitPreserve(cairo_t* cr, Rgb base, const Look& look) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    // A path with no area has no diagonal to shade along. Lit still strokes such a path, so a bare
    // line gets its ink.
    if (x1 <= x0 || y1 <= y0) return;
    // Light from the top left: the gradient runs along the diagonal of the extents.
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Rgb lit = Lighter(base, look.light), shaded = Darker(base, look.shade);
    cairo_pattern_add_color_stop_rgb(p, 0.0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, shaded.r, shaded.g, shaded.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so only this function's reference is
    // dropped here.
    cairo_pattern_destroy(p);
}

}  // namespace

void Lit(cairo_t* cr, Rgb base, const Look& look) {
    FillLitPreserve(cr, base, look);
    SetColour(cr, kInk);
    // The stroke is centred on the path, so half of this width lies outside the shape.
    cairo_set_line_width(cr, look.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void LitFill(cairo_t* cr, Rgb base, const Look& look) {
    FillLitPreserve(cr, base, look);
    cairo_new_path(cr);
}

void Flat(cairo_t* cr, Rgb colour, double alpha) {
    SetColour(cr, colour, alpha);
    cairo_fill(cr);
}

void Tube(cairo_t* cr, Rgb colour, double width, const Look& look) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, kInk);
    // Width 10 with an outline of 1.6 lays down 13.2 of ink; the 10 of colour on top leaves 1.6
    // showing on each side.
    cairo_set_line_width(cr, width + 2 * look.outline);
    cairo_stroke_preserve(cr);
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Shine(cairo_t* cr, double cx, double cy, double r, double alpha) {
    Ellipse(cr, cx, cy, r, r * 0.75);
    Flat(cr, {1, 1, 1}, alpha);
}

void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    // A zero scale would put the Cairo context into an error state and stop all later drawing on
    // it.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The unit circle and its radial gradient are stretched together, so the fade reaches zero
    // exactly at the ellipse's edge.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, kShadow.r, kShadow.g, kShadow.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.7, kShadow.r, kShadow.g, kShadow.b, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1.0, kShadow.r, kShadow.g, kShadow.b, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Eye(cairo_t* cr, double cx, double cy, double r, double blink, double lookX, double lookY) {
    blink = std::clamp(blink, 0.0, 1.0);
    // Past this point the open eye would be under a fifth of r in half-height, so a sagging lid
    // line replaces it.
    if (blink > 0.85) {
        cairo_move_to(cr, cx - r, cy);
        cairo_curve_to(cr, cx - r * 0.4, cy + r * 0.5, cx + r * 0.4, cy + r * 0.5, cx + r, cy);
        SetColour(cr, kEye);
        cairo_set_line_width(cr, std::max(0.8, r * 0.35));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        return;
    }
    // With r = 4 and blink 0.5 the half-height is 2.5; the pupil's height and vertical shift
    // shrink with it.
    const double ry = r * 1.25 * (1 - blink);
    Ellipse(cr, cx, cy, r, ry);
    Flat(cr, kWhite);
    Ellipse(cr, cx + lookX * r * 0.35, cy + lookY * ry * 0.3, r * 0.68, ry * 0.75);
    Flat(cr, kEye);
    Ellipse(cr, cx + lookX * r * 0.35 - r * 0.25, cy - ry * 0.3, r * 0.24, r * 0.24);
    Flat(cr, {1, 1, 1}, 0.9);
}

void Greyed(Canvas& canvas, double grey, double darken) {
    cairo_surface_t* surface = canvas.surface();
    // Pending drawing must reach the pixel memory before it is read directly; marking the surface
    // dirty afterwards makes Cairo notice the edits.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const double keep = 1 - std::clamp(darken, 0.0, 1.0);
    grey = std::clamp(grey, 0.0, 1.0);
    for (int y = 0; y < canvas.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t p = row[x];
            // Premultiplied, so greying and darkening leave the cover as it was.
            const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            const double lum = 0.30 * r + 0.59 * g + 0.11 * b;
            // For channels 200, 100, 50 the luminance is 124.5; full grey with darken 0.2 gives
            // 99.6, stored as 100 in all three. The clamped factors keep a channel from exceeding
            // its alpha or spilling into neighbouring bits.
            auto channel = [&](double c) {
                return static_cast<std::uint32_t>(std::lround((c + (lum - c) * grey) * keep));
            };
            row[x] = (p & 0xff000000u) | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void PaintCells(Canvas& canvas, int fw, int fh, int count,
                const std::function<void(cairo_t*, const Cell&)>& frame) {
    cairo_t* cr = canvas.cr();
    // A canvas 200 wide with frames of 64 has 3 columns, so frame 4 lands in column 1 of row 1.
    // The inner max avoids dividing by zero, the outer one keeps a column when the frame is wider
    // than the canvas.
    const int columns = std::max(1, canvas.width() / std::max(fw, 1));
    for (int k = 0; k < count; ++k) {
        // Save and restore undo the shift, the clip and any settings the callback changes before
        // the next cell.
        cairo_save(cr);
        cairo_translate(cr, (k % columns) * fw, (k / columns) * static_cast<double>(fh));
        cairo_rectangle(cr, 0, 0, fw, fh);
        cairo_clip(cr);
        frame(cr, Cell{k, count, fw, fh});
        cairo_restore(cr);
    }
}

// Smoothstep: the slope is zero at both ends, and 0.25 gives about 0.156.
double Ease(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double Ramp(double t, double a, double b) {
    // An empty or reversed interval becomes a step at b, which also avoids dividing by zero.
    if (b <= a) return t >= b ? 1.0 : 0.0;
    return std::clamp((t - a) / (b - a), 0.0, 1.0);
}

}  // namespace gen::art
