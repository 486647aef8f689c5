// The magic cloud: asleep, a small cloud with shut eyes drifting over the farm; raining, a
// larger grey-violet cloud pouring a shower that falls through its frame in a loop of 51 frames
// over two strips.
#include <cmath>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

// The cloud's body of puffs round (cx, cy), w wide; `breath` swells it a little.
void CloudBody(cairo_t* cr, double cx, double cy, double w, Rgb colour, double breath,
               const Look& look) {
    const double puffs[][3] = {{-0.32, 0.1, 0.22},
                               {-0.12, -0.12, 0.28},
                               {0.14, -0.16, 0.3},
                               {0.34, 0.06, 0.22},
                               {0.02, 0.14, 0.3}};
    cairo_new_path(cr);
    for (const auto& p : puffs) {
        const double r = w * p[2] * (1 + 0.03 * breath);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + w * p[0], cy + w * p[1], r, 0, 2 * M_PI);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The outline of the whole: stroked wide under the fill, so the puffs' inner arcs vanish.
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2 * look.outline);
    cairo_stroke_preserve(cr);
    LitFill(cr, colour, look);
    Shine(cr, cx - w * 0.18, cy - w * 0.22, w * 0.08, 0.5);
}

void Sleeping(Canvas& c) {
    cairo_t* cr = c.cr();
    const Look look = LookOf(SizeClass::Small);
    const double cx = c.width() / 2.0, cy = c.height() / 2.0 + 4;
    CloudBody(cr, cx, cy, 40, {0.96, 0.94, 1.0}, 0, look);
    for (int s = -1; s <= 1; s += 2) {  // shut eyes
        cairo_arc(cr, cx + s * 6, cy, 2.6, 0.15 * M_PI, 0.85 * M_PI);
        SetColour(cr, kEye);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    Ellipse(cr, cx + 11, cy + 4, 2.2, 1.4);  // a cheek
    Flat(cr, kBlush, 0.6);
    // A little "z" of sleep, drawn as a zigzag.
    cairo_move_to(cr, cx + 12, cy - 19);
    cairo_line_to(cr, cx + 17, cy - 19);
    cairo_line_to(cr, cx + 12, cy - 14);
    cairo_line_to(cr, cx + 17, cy - 14);
    SetColour(cr, kMagic);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void Raining(Canvas& c, const PictureShape& s, int first) {
    constexpr int kFrames = 51;
    PaintCells(c, s.frameWidth, s.frameHeight, s.frameCount, [&](cairo_t* cr, const Cell& cell) {
        const Look look = LookOf(SizeClass::Medium);
        const double phase = double(first + cell.index) / kFrames;
        const double cx = cell.width / 2.0, cy = 46;
        // The rain: four drops to a column, falling the column's length once per loop, so the
        // loop closes.
        const double top = cy + 14, length = cell.height - 10 - top;
        for (int col = 0; col < 9; ++col) {
            const double x = cx - 40 + col * 10;
            for (int k = 0; k < 4; ++k) {
                const double y =
                    top + std::fmod(k * length / 4 + col * 7.3 + phase * length, length);
                cairo_move_to(cr, x - 1.5, y);
                cairo_line_to(cr, x - 2.5, y + 7);
                SetColour(cr, {0.55, 0.75, 1.0}, 0.9);
                cairo_set_line_width(cr, 2);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
        }
        CloudBody(cr, cx, cy, 88, {0.72, 0.7, 0.86}, std::sin(2 * M_PI * phase), look);
        for (int s = -1; s <= 1; s += 2) {  // eyes open, looking down at the field
            Eye(cr, cx + s * 12, cy - 2, 4, 0, 0, 0.8);
        }
        cairo_arc(cr, cx, cy + 8, 5, 0.1 * M_PI, 0.9 * M_PI);
        SetColour(cr, kEye);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        for (int k = 0; k < 3; ++k) {  // sparkles round it, twinkling round the loop
            const double a = 2 * M_PI * (phase + k / 3.0);
            Star(cr, cx - 44 + k * 44, cy - 26 + 4 * std::sin(a), 3 + std::sin(a), 1, 4, a);
            Flat(cr, kSpark, 0.9);
        }
    });
}

ArtFamily MakeCloud() {
    ArtFamily f;
    f.name = "magic cloud";
    f.finished = true;
    f.sources = {"art_cloud.cpp"};
    f.names = {"magiccloudidle.png", "magiccloudrain1.png", "magiccloudrain2.png"};
    f.recipes["magiccloudidle.png"] = [](Canvas& c, const PictureShape&) { Sleeping(c); };
    f.recipes["magiccloudrain1.png"] = [](Canvas& c, const PictureShape& s) { Raining(c, s, 0); };
    f.recipes["magiccloudrain2.png"] = [](Canvas& c, const PictureShape& s) { Raining(c, s, 42); };
    return f;
}

[[maybe_unused]] const bool kCloudRegistered = RegisterFamily(MakeCloud());

}  // namespace

}  // namespace gen::art
