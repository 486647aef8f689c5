// Finished art for what this wave's screens show: loading screen, title scene, dialogs,
// buttons, check boxes, pointer, bubbles and planks. One style throughout: warm, rounded
// shapes with soft vertical gradients, a dark brown outline and a light top highlight.
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "resources/picture_catalogue_data.h"
#include "tools/contentgen/art_compose.h"
#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"
#include "tools/contentgen/pictures.h"
#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

// The front end's colours are the house palette's.
const Rgb kOutline = art::kInk;
using art::kCream;
using art::kLeaf;
using art::kWood;
const Rgb kSkyTop{0.36, 0.64, 0.93};
const Rgb kSkyBottom{0.80, 0.92, 1.0};

// Strokes the current path in the outline colour.
void Outline(cairo_t* cr, double width) {
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace

// A glossy rounded button face: gradient, top shine, outline.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, Rgb colour, double glow) {
    const double r = h * 0.42;
    if (glow > 0) {
        for (int i = 4; i >= 1; --i) {
            RoundedRect(cr, x - i * 1.0, y - i * 1.0, w + i * 2.0, h + i * 2.0, r + i);
            SetColour(cr, {1.0, 0.9, 0.4}, glow * 0.22);
            cairo_fill(cr);
        }
    }
    RoundedRect(cr, x + 1, y + 3, w - 2, h - 3, r);  // drop shade under the face
    SetColour(cr, Darker(colour, 0.55), 0.9);
    cairo_fill(cr);
    RoundedRect(cr, x + 1, y + 1, w - 2, h - 4, r);
    FillVertical(cr, y, y + h, Lighter(colour, 0.25), Darker(colour, 0.12));
    Outline(cr, 2);
    RoundedRect(cr, x + h * 0.25, y + 4, w - h * 0.5, h * 0.32, h * 0.16);
    SetColour(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

namespace {

// The buttons of the game-mode chooser: the title draws its padlock over them when locked.
const std::set<std::string> kLockableButtons = {"btnrelaxed", "btnnormal", "btnexpert",
                                                "btnfreemode", "btnextra"};
// The 36 px high buttons (the pause menu's column under its banner, the trophy room's row
// on its rug and the high scores' tabs) are slim: their captions fill more of the face, so
// they read at 18 px.
const std::set<std::string> kSlimButtons = {
    "competition", "resume",        "smalloptions", "trophyroom",
    "screenshot",  "tips",          "backtomenu",   "backtiny",
    "highscore",   "comicstrips",   "scorerelaxed", "scorerelaxedon",
    "scorenormal", "scorenormalon", "scoreexpert",  "scoreexperton"};
// How far the padlocks stand from the button's middle (the title draws them there).
constexpr double kLockSpan = 61;

// The caption's lines: a "|" in buttons.txt breaks it, for a button narrower than its words.
std::vector<std::string> CaptionLines(const std::string& caption) {
    std::vector<std::string> lines(1);
    for (char ch : caption) {
        if (ch == '|') {
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

Rgb CaptionFill(bool hover, bool disabled) {
    return disabled ? Rgb{0.93, 0.93, 0.93} : (hover ? Rgb{1, 1, 0.85} : Rgb{1, 1, 1});
}

// The caption's size: as large as the face allows, shrunk only where a line is too wide.
double CaptionSize(cairo_t* cr, const std::vector<std::string>& lines, double room,
                   double maxSize) {
    double size = maxSize;
    for (const std::string& line : lines) size = std::min(size, FitTextSize(cr, line, room, size));
    return size;
}

// The seed menu's buttons, 40 x 48, stack 48 px apart left of their gauges: each a
// tile with the crop it grows and its name under it.
const std::map<std::string, std::string> kSeedCrops = {
    {"btnflower", "iconflower"},         {"btnorange", "iconorange"},
    {"btnwheat", "iconwheat"},           {"btncorn", "iconcorn"},
    {"btnstrawberry", "iconstrawberry"}, {"btnmelon", "iconwatermelon"}};

void PaintSeedButton(Canvas& c, const std::string& crop, const ButtonRecipe& b, bool hover) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), m = 2;
    Rgb colour = Hsv(b.hue, 0.45, 0.9);
    if (hover) colour = Lighter(colour, 0.25);
    RoundedRect(cr, m, m + 1, w - 2 * m, h - 2 * m - 1, 8);  // drop shade
    SetColour(cr, Darker(colour, 0.55), 0.9);
    cairo_fill(cr);
    RoundedRect(cr, m, m, w - 2 * m, h - 2 * m - 1, 8);
    FillVertical(cr, m, h - m, Lighter(colour, 0.35), Darker(colour, 0.1));
    Outline(cr, hover ? 2.5 : 1.8);
    // The crop above, the name in the lower third.
    art::Stamp(cr, crop, w / 2, h - 16, h - 22);
    // The name keeps its height and is narrowed to fit, so it stays readable.
    const double size = 15, room = w - 2 * m - 2, wide = TextWidth(cr, b.caption, size);
    cairo_save(cr);
    cairo_translate(cr, w / 2, 0);
    if (wide > room) cairo_scale(cr, room / wide, 1);
    TextCentred(cr, b.caption, 0, h - 10, size, CaptionFill(hover, false), Darker(colour, 0.65),
                2.5);
    cairo_restore(cr);
}

// The small mark that throws a waiting letter away: a red badge with a white cross, too
// small for a button's face and caption.
void PaintThrowAwayMark(Canvas& c, bool hover) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2 - 1;
    Ellipse(cr, w / 2, h / 2, r, r);
    SetColour(cr, hover ? Rgb{0.95, 0.3, 0.25} : Rgb{0.78, 0.16, 0.14});
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb{0.35, 0.05, 0.05});
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const double a = r * 0.45;
    cairo_move_to(cr, w / 2 - a, h / 2 - a);
    cairo_line_to(cr, w / 2 + a, h / 2 + a);
    cairo_move_to(cr, w / 2 + a, h / 2 - a);
    cairo_line_to(cr, w / 2 - a, h / 2 + a);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_set_line_width(cr, std::max(1.8, r * 0.3));
    cairo_stroke(cr);
}

void PaintButton(Canvas& c, const std::string& base, const ButtonRecipe& b,
                 const std::string& look) {
    cairo_t* cr = c.cr();
    const bool hover = look == "mo", disabled = look == "dis";
    if (base == "questx") {
        PaintThrowAwayMark(c, hover);
        return;
    }
    if (const auto seed = kSeedCrops.find(base); seed != kSeedCrops.end()) {
        PaintSeedButton(c, seed->second, b, hover);
        return;
    }
    Rgb colour = Hsv(b.hue, 0.62, 0.86);
    if (hover) colour = Lighter(Hsv(b.hue, 0.62, 0.95), 0.15);
    if (disabled) colour = {0.56, 0.55, 0.53};
    const bool slim = kSlimButtons.count(base) != 0;
    // The mode chooser's rows stand 40 px apart: their faces fill all but 3 px of it at top
    // and bottom, so the buttons read as full buttons with a narrow gap between them.
    const bool modeButton = kLockableButtons.count(base) != 0;
    const double m = modeButton ? 3 : slim ? 4 : 5;  // a slim button's margin just fits the glow
    ButtonFace(cr, m, m, c.width() - 2 * m, c.height() - 2 * m, colour, hover ? 1.0 : 0.0);
    const std::vector<std::string> lines = CaptionLines(b.caption);
    const double face = c.height() - 2 * m;
    // Lines stacked on the face reach nearer its rounded ends than one line in its middle.
    double room = c.width() - 2 * m - (lines.size() > 1 ? 8 : c.height() * 0.5);
    // A locked mode shows a padlock either side of the caption, 61 px left and right of the
    // button's middle and up to 24 px wide, so the caption stays between them and readable.
    if (modeButton) room = std::min(room, 2 * (kLockSpan - 16.0));
    const double lineGap = face * 0.8 / static_cast<double>(lines.size());
    const double fill = slim ? 0.64 : 0.55;
    const double size = CaptionSize(cr, lines, room, std::min(face * fill, lineGap));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double cy = c.height() / 2.0 - 1 +
                          (static_cast<double>(i) - (lines.size() - 1) / 2.0) * size * 1.05;
        TextCentred(cr, lines[i], c.width() / 2.0, cy, size, CaptionFill(hover, disabled),
                    disabled ? Rgb{0.3, 0.3, 0.3} : Darker(colour, 0.6), std::max(2.0, size / 6));
    }
}

void PaintCheckBox(Canvas& c, bool on, bool hover) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), m = 3;
    if (hover) {  // a warm glow round the box under the pointer
        RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, w * 0.24);
        SetColour(cr, {1.0, 0.8, 0.25}, 0.9);
        cairo_fill(cr);
    }
    RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.2);
    FillVertical(cr, 0, h, hover ? Rgb{1, 1, 0.9} : kCream,
                 hover ? Rgb{1, 0.85, 0.45} : Rgb{0.9, 0.84, 0.7});
    Outline(cr, 2.5);
    if (on) {
        cairo_move_to(cr, w * 0.22, h * 0.52);
        cairo_line_to(cr, w * 0.42, h * 0.74);
        cairo_line_to(cr, w * 0.82, h * 0.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        SetColour(cr, Darker(kLeaf, 0.5));
        cairo_set_line_width(cr, w * 0.2);
        cairo_stroke_preserve(cr);
        SetColour(cr, kLeaf);
        cairo_set_line_width(cr, w * 0.12);
        cairo_stroke(cr);
    }
}

// ---- the title scene and the loading screen ----

void Cloud(cairo_t* cr, double x, double y, double w, double h, double alpha) {
    const double puffs[][3] = {{0.18, 0.62, 0.2},
                               {0.36, 0.42, 0.28},
                               {0.58, 0.38, 0.3},
                               {0.78, 0.56, 0.22},
                               {0.5, 0.68, 0.26}};
    for (const auto& p : puffs) Ellipse(cr, x + w * p[0], y + h * p[1], w * p[2], h * p[2] * 1.5);
    SetColour(cr, {0.78, 0.84, 0.94}, alpha);
    cairo_save(cr);
    cairo_translate(cr, 0, h * 0.06);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    for (const auto& p : puffs) Ellipse(cr, x + w * p[0], y + h * p[1], w * p[2], h * p[2] * 1.5);
    FillVertical(cr, y, y + h, {1, 1, 1}, {0.88, 0.92, 0.98}, alpha);
    cairo_new_path(cr);
}

void PaintSky(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    FillVertical(cr, 0, c.height() * 0.8, kSkyTop, kSkyBottom);
    cairo_new_path(cr);
    cairo_pattern_t* sun = cairo_pattern_create_radial(800, 130, 10, 800, 130, 260);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 1, 0.85, 1);
    cairo_pattern_add_color_stop_rgba(sun, 0.22, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.95, 0.7, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);
    Cloud(cr, 60, 90, 260, 90, 0.55);
    Cloud(cr, 420, 40, 200, 70, 0.45);
    Cloud(cr, 640, 250, 300, 100, 0.4);
}

// Height of a rolling hill line at x.
double HillY(double x, double w, double base, double amp, double phase) {
    const double t = x / w;
    return base - amp * std::sin(t * 2.3 * M_PI + phase) -
           amp * 0.4 * std::sin(t * 5.1 * M_PI + phase * 2);
}

void Hill(cairo_t* cr, double w, double h, double base, double amp, double phase, Rgb top,
          Rgb bottom) {
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= static_cast<int>(w); x += 8)
        cairo_line_to(cr, x, HillY(x, w, base, amp, phase));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    FillVertical(cr, base - amp * 1.5, h, top, bottom);
    cairo_new_path(cr);
}

void Tree(cairo_t* cr, double x, double y, double s) {
    cairo_rectangle(cr, x - s * 0.08, y - s * 0.5, s * 0.16, s * 0.5);
    SetColour(cr, {0.45, 0.28, 0.14});
    cairo_fill(cr);
    // The crown is one leafy shape: its puffs inked together first, twice the line wide, then
    // filled over, so only the crown's outer edge keeps a line and no puff shows its circle.
    for (const auto& p :
         {std::array<double, 3>{0, -0.85, 0.42}, {-0.28, -0.62, 0.3}, {0.28, -0.62, 0.3}}) {
        Ellipse(cr, x + p[0] * s, y + p[1] * s, p[2] * s, p[2] * s);
    }
    SetColour(cr, {0.15, 0.35, 0.12});
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    FillVertical(cr, y - s * 1.3, y - s * 0.3, {0.45, 0.78, 0.3}, {0.2, 0.5, 0.18});
    cairo_new_path(cr);
}

void Barn(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - s * 0.6);
    cairo_line_to(cr, x + s * 0.5, y - s);
    cairo_line_to(cr, x + s, y - s * 0.6);
    cairo_line_to(cr, x + s, y);
    cairo_close_path(cr);
    FillVertical(cr, y - s, y, {0.88, 0.3, 0.24}, {0.62, 0.16, 0.14});
    Outline(cr, 3);
    cairo_rectangle(cr, x + s * 0.32, y - s * 0.42, s * 0.36, s * 0.42);
    SetColour(cr, {0.98, 0.92, 0.8});
    cairo_fill_preserve(cr);
    SetColour(cr, kOutline);
    cairo_stroke(cr);
    cairo_move_to(cr, x + s * 0.32, y - s * 0.42);
    cairo_line_to(cr, x + s * 0.68, y);
    cairo_move_to(cr, x + s * 0.68, y - s * 0.42);
    cairo_line_to(cr, x + s * 0.32, y);
    cairo_stroke(cr);
    cairo_move_to(cr, x - s * 0.06, y - s * 0.56);  // roof edge
    cairo_line_to(cr, x + s * 0.5, y - s * 1.04);
    cairo_line_to(cr, x + s * 1.06, y - s * 0.56);
    SetColour(cr, {0.95, 0.92, 0.85});
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
}

void Flowers(cairo_t* cr, double w, double y0, double y1, std::uint32_t seed) {
    for (int i = 0; i < 70; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double x = (seed >> 8) % static_cast<unsigned>(w);
        const double y = y0 + ((seed >> 4) % 1000) / 1000.0 * (y1 - y0);
        const Rgb colours[] = {{1, 0.95, 0.4}, {1, 0.6, 0.75}, {1, 1, 1}, {0.7, 0.6, 1}};
        Ellipse(cr, x, y, 3.5, 3.5);
        SetColour(cr, colours[seed % 4]);
        cairo_fill(cr);
    }
}

void PaintHills(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Hill(cr, w, h, 470, 40, 0.5, {0.62, 0.82, 0.52}, {0.45, 0.7, 0.4});
    for (double x : {330.0, 370.0, 700.0, 880.0}) Tree(cr, x, HillY(x, w, 470, 40, 0.5) + 6, 50);
    Hill(cr, w, h, 560, 35, 2.1, {0.52, 0.8, 0.32}, {0.35, 0.62, 0.22});
    Barn(cr, 120, HillY(180, w, 560, 35, 2.1) + 12, 120);
    Hill(cr, w, h, 660, 28, 4.0, {0.45, 0.75, 0.25}, {0.28, 0.55, 0.15});
    Flowers(cr, w, 660, 768, 7);
}

// The drifting band is drawn twice side by side, so it is periodic: each cloud is painted again
// one band's width to the left and right, and the puffs keep clear of the top and bottom rows.
void PaintCloudBand(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    for (int copy = -1; copy <= 1; ++copy) {
        for (int i = 0; i < 5; ++i) {
            const double size = 1.0 - 0.08 * (i % 3);
            Cloud(cr, copy * w + i * w / 5 - 40, 20 + (i % 2) * 60, 300 * size, 120 * size, 0.9);
        }
    }
}

void PaintCloud(Canvas& c) {
    Cloud(c.cr(), 10, 10, c.width() - 20, c.height() - 20, 1.0);
}

// The title picture: foreground over the hills, transparent where the scene shows through.
void PaintTitleForeground(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Tree(cr, 940, 700, 190);
    // A fence along the front.
    for (double x = 0; x < w; x += 56) {
        RoundedRect(cr, x + 20, 650, 14, 90, 4);
        FillVertical(cr, 650, 740, {0.96, 0.9, 0.78}, {0.8, 0.7, 0.55});
        Outline(cr, 2);
    }
    for (double y : {672.0, 706.0}) {
        RoundedRect(cr, 0, y, w, 12, 4);
        FillVertical(cr, y, y + 12, {0.96, 0.9, 0.78}, {0.8, 0.7, 0.55});
        SetColour(cr, kOutline);
        cairo_stroke(cr);
    }
    Hill(cr, w, h, 745, 10, 1.0, {0.4, 0.72, 0.22}, {0.25, 0.5, 0.12});
}

void PaintLogo(Canvas& c, bool glowLayer) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    if (!glowLayer) {
        RoundedRect(cr, 30, 40, w - 60, 150, 40);  // wooden board behind the name
        FillVertical(cr, 40, 190, Lighter(kWood, 0.2), Darker(kWood, 0.2));
        Outline(cr, 5);
        for (double y = 70; y < 190; y += 32) {
            cairo_move_to(cr, 60, y);
            cairo_line_to(cr, w - 60, y);
        }
        SetColour(cr, Darker(kWood, 0.4), 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        const double size = FitTextSize(cr, "Bramblewick", w - 110, 88);
        TextCentred(cr, "Bramblewick", w / 2, 105, size, {1.0, 0.88, 0.3}, kOutline, 9);
        RoundedRect(cr, w / 2 - 90, 170, 180, 60, 28);
        FillVertical(cr, 170, 230, Lighter(kLeaf, 0.2), Darker(kLeaf, 0.25));
        Outline(cr, 4);
        TextCentred(cr, "Deza", w / 2, 199, 46, {1, 1, 1}, Darker(kLeaf, 0.6), 6);
    } else {
        // The glow layer: sparkles and a light rim that pulse over the logo.
        TextCentred(cr, "Bramblewick", w / 2, 105, FitTextSize(cr, "Bramblewick", w - 110, 88),
                    {1, 1, 0.8}, {1, 0.95, 0.6}, 3);
        const double stars[][3] = {{60, 40, 16},
                                   {w - 70, 60, 20},
                                   {w / 2 + 110, 175, 12},
                                   {120, 180, 10},
                                   {w - 140, 190, 14}};
        for (const auto& s : stars) {
            Star(cr, s[0], s[1], s[2], s[2] * 0.3, 4, 0);
            SetColour(cr, {1, 1, 0.85}, 0.95);
            cairo_fill(cr);
        }
    }
}

void Sign(Canvas& c, const char* line1, const char* line2) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    for (double x : {w * 0.22, w * 0.78}) {  // ropes it hangs from
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h * 0.3);
    }
    SetColour(cr, {0.55, 0.42, 0.25});
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    RoundedRect(cr, 12, h * 0.26, w - 24, h * 0.68, 30);
    FillVertical(cr, h * 0.26, h * 0.94, Lighter(kWood, 0.25), Darker(kWood, 0.2));
    Outline(cr, 5);
    RoundedRect(cr, 30, h * 0.3, w - 60, h * 0.6, 22);
    SetColour(cr, Lighter(kWood, 0.45), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextCentred(cr, line1, w / 2, h * 0.5, FitTextSize(cr, line1, w - 90, 60), kCream, kOutline, 6);
    TextCentred(cr, line2, w / 2, h * 0.75, FitTextSize(cr, line2, w - 120, 34), {1, 0.9, 0.45},
                kOutline, 4);
}

// A face peeking up from the bottom edge; eyes open (looking at the camera) or shut.
void Critter(Canvas& c, Rgb fur, bool cat, bool open) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double cx = w / 2, cy = h * 0.62, r = w * 0.4;
    if (cat) {
        for (int s = -1; s <= 1; s += 2) {  // ears
            cairo_move_to(cr, cx + s * r * 0.9, cy - r * 0.2);
            cairo_line_to(cr, cx + s * r * 0.75, cy - r * 1.25);
            cairo_line_to(cr, cx + s * r * 0.15, cy - r * 0.8);
            cairo_close_path(cr);
        }
    } else {
        Ellipse(cr, cx, cy - r * 1.0, r * 0.25, r * 0.3);  // comb
        Ellipse(cr, cx + r * 0.25, cy - r * 0.95, r * 0.2, r * 0.25);
        SetColour(cr, {0.9, 0.15, 0.15});
        cairo_fill(cr);
    }
    RoundedRect(cr, cx - r * 0.85, cy + r * 0.3, r * 1.7, h, r * 0.6);  // shoulders
    FillVertical(cr, cy, h, fur, Darker(fur, 0.2));
    Outline(cr, 3);
    Ellipse(cr, cx, cy, r, r * (cat ? 0.85 : 1.0));
    FillVertical(cr, cy - r, cy + r, Lighter(fur, 0.3), fur);
    SetColour(cr, kOutline);
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {
        const double ex = cx + s * r * 0.38, ey = cy - r * 0.12;
        if (open) {
            Ellipse(cr, ex, ey, r * 0.2, r * 0.24);
            SetColour(cr, {1, 1, 1});
            cairo_fill_preserve(cr);
            SetColour(cr, kOutline);
            cairo_stroke(cr);
            Ellipse(cr, ex + r * 0.04, ey + r * 0.03, r * 0.1, r * 0.13);
            SetColour(cr, {0.1, 0.1, 0.1});
            cairo_fill(cr);
        } else {
            cairo_arc(cr, ex, ey, r * 0.16, 0.15 * M_PI, 0.85 * M_PI);
            Outline(cr, 3);
        }
    }
    if (cat) {
        Star(cr, cx, cy + r * 0.2, r * 0.1, r * 0.08, 3, M_PI);
        SetColour(cr, {1, 0.55, 0.6});
        cairo_fill(cr);
        for (int s = -1; s <= 1; s += 2) {
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, cx + s * r * 0.25, cy + r * (0.28 + k * 0.08));
                cairo_line_to(cr, cx + s * r * 0.9, cy + r * (0.22 + k * 0.15));
            }
        }
        SetColour(cr, kOutline, 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    } else {
        cairo_move_to(cr, cx - r * 0.18, cy + r * 0.15);
        cairo_line_to(cr, cx, cy + r * 0.5);
        cairo_line_to(cr, cx + r * 0.18, cy + r * 0.15);
        cairo_close_path(cr);
        SetColour(cr, {1, 0.7, 0.15});
        cairo_fill_preserve(cr);
        Outline(cr, 2);
    }
}

// ---- windows and widgets ----

// The frame of the front end's small dialogs: a prompt's caption stands 20 px under the
// picture's top, on the paper inside it.
constexpr double kDialogFrame = 12;

// A parchment panel in a wooden frame: every window and dialog of the front end. The top
// rail may be broader than the frame's other sides (a board that carries the heading).
void Panel(Canvas& c, double frame, double topRail = -1) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) * 0.08;
    const double top = topRail < 0 ? frame : topRail;
    RoundedRect(cr, 4, 6, w - 8, h - 8, r);  // soft drop shade
    SetColour(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, w - 6, h - 8, r);
    FillVertical(cr, 0, h, Lighter(kWood, 0.15), Darker(kWood, 0.25));
    Outline(cr, 3);
    RoundedRect(cr, 2 + frame, 2 + top, w - 6 - 2 * frame, h - 8 - frame - top, r * 0.6);
    FillVertical(cr, top, h - frame, {1.0, 0.98, 0.9}, {0.96, 0.9, 0.74});
    SetColour(cr, Darker(kWood, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (const auto& p : {std::array<double, 2>{frame * 0.5 + 2, top * 0.5 + 2},
                          {w - frame * 0.5 - 4, top * 0.5 + 2},
                          {frame * 0.5 + 2, h - frame * 0.5 - 6},
                          {w - frame * 0.5 - 4, h - frame * 0.5 - 6}}) {  // nails
        Ellipse(cr, p[0], p[1], frame * 0.16, frame * 0.16);
        SetColour(cr, {0.75, 0.72, 0.65});
        cairo_fill_preserve(cr);
        Outline(cr, 1);
    }
}

// The player chooser's list: a sheet of paper in a thin wooden frame, whose inner edge is
// the list's box (10 px in), with corners tight enough for the chosen name's band.
void PlayerList(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), frame = 10;
    RoundedRect(cr, 1, 1, w - 2, h - 2, 9);
    FillVertical(cr, 0, h, Lighter(kWood, 0.1), Darker(kWood, 0.25));
    Outline(cr, 2);
    cairo_rectangle(cr, frame, frame, w - 2 * frame, h - 2 * frame);
    FillVertical(cr, frame, h - frame, {1.0, 0.97, 0.86}, {0.97, 0.92, 0.78});
    SetColour(cr, Darker(kWood, 0.4));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The name prompt's field: a dark wooden inset under the white typed name.
void NameField(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 1, 1, w - 2, h - 2, 6);
    FillVertical(cr, 0, h, Darker(kWood, 0.55), Darker(kWood, 0.35));
    Outline(cr, 2);
    RoundedRect(cr, 3, 3, w - 6, h - 6, 5);  // the sunk rim, shaded along the top
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(rim, 0.4, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(rim, 1, 1, 0.9, 0.7, 0.25);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
}

// The header ribbon. Its band sits in the upper part of the picture and its tails end above
// the bottom, so the mode chooser's first button stands clear below it (the title draws it at
// three quarters of its size, 119 px above the window's middle).
void Banner(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    for (int s = 0; s < 2; ++s) {  // ribbon tails
        const double x = s ? w - 70 : 0;
        cairo_move_to(cr, x, h * 0.2);
        cairo_line_to(cr, x + 70, h * 0.2);
        cairo_line_to(cr, x + 70, h * 0.74);
        cairo_line_to(cr, x, h * 0.74);
        cairo_line_to(cr, x + (s ? 50 : 20), h * 0.47);
        cairo_close_path(cr);
    }
    SetColour(cr, {0.62, 0.16, 0.14});
    cairo_fill_preserve(cr);
    Outline(cr, 2.5);
    RoundedRect(cr, 36, 4, w - 72, h * 0.58, 12);
    FillVertical(cr, 4, h * 0.62, {0.95, 0.35, 0.28}, {0.75, 0.2, 0.17});
    SetColour(cr, kOutline);
    cairo_stroke(cr);
    RoundedRect(cr, 46, 9, w - 92, h * 0.16, 8);
    SetColour(cr, {1, 1, 1}, 0.25);
    cairo_fill(cr);
}

void Plank(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 2, 2, w - 4, h - 4, h * 0.3);
    FillVertical(cr, 0, h, Lighter(kWood, 0.2), Darker(kWood, 0.2));
    Outline(cr, 2.5);
    cairo_move_to(cr, h * 0.4, h * 0.55);
    cairo_curve_to(cr, w * 0.3, h * 0.45, w * 0.6, h * 0.65, w - h * 0.4, h * 0.5);
    SetColour(cr, Darker(kWood, 0.4), 0.4);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void Tooltip(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 3, 3, w - 6, h - 6, 14);
    FillVertical(cr, 0, h, {1, 1, 0.92}, {0.97, 0.92, 0.76}, 0.96);
    Outline(cr, 2.5);
}

// The seed gauge's frame: an outline with a clear window, so the bars show through.
void GaugeFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 3);
    SetColour(cr, kWood);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// One bar of the seed gauge, in one of two greens, lit along its top row like every shape.
void GaugeBar(Canvas& c, bool light) {
    cairo_t* cr = c.cr();
    const Rgb green = light ? Rgb{0.62, 0.9, 0.38} : Rgb{0.42, 0.74, 0.26};
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    FillVertical(cr, 0, c.height(), Lighter(green, 0.2), Darker(green, 0.15));
}

void LoadingBar(Canvas& c, int look) {  // 0 empty, 1 filling, 2 finished
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    if (look == 0) {
        FillVertical(cr, 0, h, {0.3, 0.22, 0.14}, {0.5, 0.38, 0.25});
    } else {
        const Rgb a = look == 1 ? Rgb{0.55, 0.88, 0.3} : Rgb{1.0, 0.86, 0.3};
        FillVertical(cr, 0, h, Lighter(a, 0.2), Darker(a, 0.2));
        cairo_save(cr);
        cairo_clip_preserve(cr);
        for (double x = -h; x < w; x += h) {  // diagonal stripes
            cairo_move_to(cr, x, h);
            cairo_line_to(cr, x + h * 0.5, h);
            cairo_line_to(cr, x + h, 0);
            cairo_line_to(cr, x + h * 0.5, 0);
            cairo_close_path(cr);
        }
        SetColour(cr, {1, 1, 1}, 0.18);
        cairo_fill(cr);
        cairo_restore(cr);
        RoundedRect(cr, h * 0.4, 4, w - h * 0.8, h * 0.3, h * 0.15);
        SetColour(cr, {1, 1, 1}, 0.4);
        cairo_fill(cr);
        RoundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    }
    Outline(cr, 2.5);
}

void Pointer(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 3, 3);
    cairo_line_to(cr, 3, 34);
    cairo_line_to(cr, 11, 27);
    cairo_line_to(cr, 17, 40);
    cairo_line_to(cr, 23, 37);
    cairo_line_to(cr, 17, 25);
    cairo_line_to(cr, 28, 24);
    cairo_close_path(cr);
    FillVertical(cr, 0, 40, {1, 0.97, 0.7}, {1, 0.78, 0.25});
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    Star(cr, 31, 8, 6, 2, 4, 0);
    SetColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

void Slider(Canvas& c, bool full) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 2, h * 0.25, w - 4, h * 0.5, h * 0.25);
    if (full) {
        FillVertical(cr, h * 0.25, h * 0.75, {0.6, 0.9, 0.35}, {0.3, 0.62, 0.18});
    } else {
        FillVertical(cr, h * 0.25, h * 0.75, {0.35, 0.25, 0.15}, {0.55, 0.42, 0.28});
    }
    Outline(cr, 2);
}

void Marker(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    FillVertical(cr, 0, h, {1, 0.95, 0.6}, {0.95, 0.65, 0.15});
    Outline(cr, 2.5);
    Ellipse(cr, w / 2 - 3, h / 2 - 5, w * 0.18, h * 0.12);
    SetColour(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
}

// Speech bubble pieces: white with the dark outline on their outer side. The edges are one cell
// of the bubble long; the corners round off between the outer sides of the two edges they join.
void BubblePiece(Canvas& c, const std::string& part) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), line = 2.5;
    SetColour(cr, {1, 1, 1}, 0.97);
    if (part == "top" || part == "bottom" || part == "left" || part == "right") {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        if (part == "top") cairo_rectangle(cr, 0, 0, w, line);
        if (part == "bottom") cairo_rectangle(cr, 0, h - line, w, line);
        if (part == "left") cairo_rectangle(cr, 0, 0, line, h);
        if (part == "right") cairo_rectangle(cr, w - line, 0, line, h);
        SetColour(cr, kOutline);
        cairo_fill(cr);
        return;
    }
    if (part == "arrowleft" || part == "arrowright") {
        const bool left = part == "arrowleft";
        cairo_move_to(cr, left ? w * 0.7 : w * 0.3, 0);
        cairo_line_to(cr, left ? 4 : w - 4, h - 4);
        cairo_line_to(cr, left ? w : 0, h * 0.2);
        SetColour(cr, {1, 1, 1}, 0.97);
        cairo_fill_preserve(cr);
        Outline(cr, 2.5);
        return;
    }
    // Corners: a quarter ellipse round the corner of the bubble's inside, which lies 2 px in
    // from the picture's inner rows (the corner is centred 4 px out, the edges 5 px).
    const bool top = part.rfind("top", 0) == 0, leftSide = EndsWith(part, "left");
    const double cx = leftSide ? w : 0, cy = top ? h - 2 : 2;
    const double rx = w - line / 2, ry = h - 2 - line / 2;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    Outline(cr, line);
}

void Particle(Canvas& c, bool star) {
    cairo_t* cr = c.cr();
    const double s = c.width();
    cairo_pattern_t* glow = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.4, 1, 0.95, 0.7, 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.5, 0);
    if (star) {
        Star(cr, s / 2, s / 2, s / 2, s * 0.12, 4, 0);
    } else {
        cairo_arc(cr, s / 2, s / 2, s / 2, 0, 2 * M_PI);
    }
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

void Credits(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const char* lines[][2] = {{"Bramblewick Deza", "44"},
                              {"", "0"},
                              {"Game design and programming", "24"},
                              {"The Bramblewick team", "30"},
                              {"", "0"},
                              {"Pictures, sounds and music", "24"},
                              {"Made with our own content generator", "30"},
                              {"", "0"},
                              {"Text set in Carlito", "22"},
                              {"", "0"},
                              {"Thank you for playing!", "32"}};
    // The options window draws the page centred 228 px below its top, so the picture begins
    // 18 px down the window, inside a frame whose rim is 30 px: the title stands where the
    // options page's own title does (80 px down the window), well clear of the rim, and the
    // last line ends clear of the back button 392 px down.
    double y = 62;
    for (const auto& l : lines) {
        const double size = std::atof(l[1]);
        if (size > 0) {
            // The names stand out in gold; the roles above them are set in the windows' dark
            // ink, which reads on the paper where cream letters would not.
            const bool name = size >= 30;
            TextCentred(cr, l[0], w / 2, y, FitTextSize(cr, l[0], w - 40, size),
                        name ? Rgb{1, 0.88, 0.35} : Rgb{0.3, 0.1, 0.04}, name ? kOutline : kCream,
                        name ? size / 6 : 1.5);
        }
        y += size > 0 ? size * 1.35 : 10;
    }
}

// The padlock of a locked mode. The title draws two, "padlock" left and "padlock2" right of
// the caption, each centred 12 px below the button's top; the lock stands low in its picture,
// so that on the screen it is centred on the button's face, 20 px below the button's top.
void Padlock(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, mid = c.height() / 2.0 + 20 - 12;
    const double bodyW = 18, bodyH = 14, bodyTop = mid - 3.5, legY = bodyTop + 1;
    cairo_arc(cr, cx, bodyTop - 1.5, 5, M_PI, 2 * M_PI);  // the shackle
    cairo_line_to(cr, cx + 5, legY);
    cairo_move_to(cr, cx - 5, legY);
    cairo_line_to(cr, cx - 5, bodyTop - 1.5);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 3.6);
    cairo_stroke_preserve(cr);
    SetColour(cr, {0.8, 0.82, 0.88});
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    RoundedRect(cr, cx - bodyW / 2, bodyTop, bodyW, bodyH, 3);
    FillVertical(cr, bodyTop, bodyTop + bodyH, {1, 0.88, 0.4}, {0.82, 0.56, 0.12});
    Outline(cr, 1.6);
    const double hole = bodyTop + bodyH * 0.4;  // the keyhole
    cairo_move_to(cr, cx, hole);
    cairo_line_to(cr, cx, hole + 4.5);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    Ellipse(cr, cx, hole, 1.9, 1.9);
    cairo_fill(cr);
}

const std::map<std::string, std::function<void(Canvas&)>>& Scenes() {
    static const std::map<std::string, std::function<void(Canvas&)>> recipes = {
        {"titlesky.jpg", PaintSky},
        {"titlehills", PaintHills},
        {"titlescreen", PaintTitleForeground},
        {"comiccloud1", PaintCloud},
        {"comiccloud2", PaintCloudBand},
        {"titlelogo.png", [](Canvas& k) { PaintLogo(k, false); }},
        {"titlelogo2.png", [](Canvas& k) { PaintLogo(k, true); }},
        {"intrologo1", [](Canvas& k) { Sign(k, "Corvantis Games", "presents"); }},
        {"intrologo2", [](Canvas& k) { Sign(k, "A Bramblewick Story", "of farms and magic"); }},
        {"catcamera",
         [](Canvas& k) {
             Critter(k, {0.95, 0.6, 0.25}, true, true);
         }},
        {"catclosed",
         [](Canvas& k) {
             Critter(k, {0.95, 0.6, 0.25}, true, false);
         }},
        {"hencamera",
         [](Canvas& k) {
             Critter(k, {0.98, 0.96, 0.92}, false, true);
         }},
        {"henclosed",
         [](Canvas& k) {
             Critter(k, {0.98, 0.96, 0.92}, false, false);
         }},
        {"dialog", [](Canvas& k) { Panel(k, kDialogFrame); }},
        {"dialog2", [](Canvas& k) { Panel(k, kDialogFrame); }},
        {"playerlist", PlayerList},
        {"namefield", NameField},
        {"backgroundpopup", [](Canvas& k) { Panel(k, 28); }},
        {"backgroundpopup2", [](Canvas& k) { Panel(k, 24); }},
        {"backgroundlist", [](Canvas& k) { Panel(k, 24); }},
        {"backgroundshop",
         [](Canvas& k) {
             // The HUD's planks are drawn over the shop: its frame stands below them, from
             // y 62 of the screen down to y 704 over the tool bar, the picture clear above
             // and below. Its top rail is the shop's signboard, which carries the header.
             const ShopFrame at = ShopFrameRows(k);
             Canvas frame(k.width(), at.height);
             Panel(frame, 30, at.rail);
             cairo_set_source_surface(k.cr(), frame.surface(), 0, at.top);
             cairo_paint(k.cr());
             PaintShopShelves(k);
         }},
        {"banner", Banner},
        {"welcomebox", Plank},
        {"fieldplank", Plank},
        {"fieldplankfree", Plank},
        {"spellbooktooltip", Tooltip},
        {"tooltipui", Tooltip},
        {"tooltipcrops", Tooltip},
        {"cropsmeasurebox", GaugeFrame},
        {"cropsmeasure1", [](Canvas& k) { GaugeBar(k, false); }},
        {"cropsmeasure2", [](Canvas& k) { GaugeBar(k, true); }},
        {"loadingbar.png", [](Canvas& k) { LoadingBar(k, 1); }},
        {"loadingbarempty.png", [](Canvas& k) { LoadingBar(k, 0); }},
        {"loadingbarfinal.png", [](Canvas& k) { LoadingBar(k, 2); }},
        {"pointer", Pointer},
        {"paused",
         [](Canvas& k) {
             Panel(k, 16);
             TextCentred(k.cr(), "Paused", k.width() / 2.0, k.height() / 2.0, 56, {1, 0.88, 0.35},
                         kOutline, 7);
         }},
        {"slider", [](Canvas& k) { Slider(k, false); }},
        {"slider2", [](Canvas& k) { Slider(k, true); }},
        {"marker", Marker},
        {"particle1.png", [](Canvas& k) { Particle(k, true); }},
        {"particle2.png", [](Canvas& k) { Particle(k, false); }},
        {"credits.png", Credits},
        {"padlock", Padlock},
        {"padlock2", Padlock},
    };
    return recipes;
}

// The speech bubble's pieces, by the part each names after "bubble".
const char* const kBubbleParts[] = {"topleft",   "topright",  "bottomleft", "bottomright",
                                    "top",       "bottom",    "left",       "right",
                                    "arrowleft", "arrowright"};

bool PaintScene(const std::string& name, Canvas& c) {
    if (StartsWith(name, "bubble")) {
        BubblePiece(c, name.substr(6));
        return true;
    }
    const auto it = Scenes().find(name);
    if (it == Scenes().end()) return false;
    it->second(c);
    return true;
}

// The title's bird strip belongs with the other birds' art.
const std::set<std::string> kNotFrontEnd = {"animbirdflying.png"};

ArtFamily MakeFrontEnd() {
    ArtFamily f;
    f.name = "front end";
    f.finished = true;
    f.sources = {"art_frontend.cpp", "art_shop.cpp"};  // the shop's panel carries its shelves
    auto add = [&](const std::string& name) {
        f.names.push_back(name);
        f.recipes[name] = [name](Canvas& c, const PictureShape&) { PaintScene(name, c); };
    };
    for (const auto& [name, paint] : Scenes()) {
        if (!kNotFrontEnd.count(name)) add(name);
    }
    for (const char* part : kBubbleParts) add(std::string("bubble") + part);
    f.wordy = {"titlelogo.png", "titlelogo2.png", "intrologo1",
               "intrologo2",    "paused",         "credits.png"};
    return f;
}

// The shop's own cards, tabs and close button are the shop's art; the tool bar's "shop"
// button is a menu button like the others.
bool ShopsOwn(const std::string& lower) {
    if (StartsWith(lower, "spellbtn")) return true;  // the spell book's cards
    return StartsWith(lower, "shop") && lower != "shop" && lower != "shopmo";
}

// Layout limits the screens set on their buttons (the positions they stand at).
std::string ButtonSizeRule(const std::string& key, int width, int height) {
    std::string base = key.substr(std::string_view("menus/").size());
    for (const char* look : {"mo", "dis"}) {
        if (EndsWith(base, look)) {
            base.resize(base.size() - std::string_view(look).size());
            break;
        }
    }
    auto fault = [&](const char* why) {
        return key + " is " + std::to_string(width) + " x " + std::to_string(height) + ", " + why;
    };
    if (kLockableButtons.count(base) && height > 40) {
        return fault("but the mode chooser stands its buttons 40 px apart");
    }
    if ((base == "yes" || base == "no") && width > 130) {
        return fault("but Yes and No stand 130 px apart");
    }
    if ((base == "ok" || base == "continuesmall") && width > 120) {
        return fault("but it stands from x 452, centred on the window");
    }
    return {};
}

// A menu picture drawn from its button recipe in buttons.txt.
Recipe MenuButton(const std::string& key) {
    return [key](Canvas& c, const PictureShape& shape) {
        if (!shape.sources || !PaintFrontEnd(key, c, shape.sources->buttons)) {
            throw std::runtime_error("no button recipe for " + key);
        }
    };
}

ArtFamily MakeMenuButtons() {
    ArtFamily f;
    f.name = "menu buttons";
    f.finished = true;
    // The tool bar's buttons (art_toolbar.cpp) draw the farm's tools and goods (art_icons.cpp,
    // art_goods.cpp); the seed buttons show the goods' own icons.
    f.sources = {"art_frontend.cpp", "art_toolbar.cpp", "art_compose.cpp", "art_compose.h",
                 "art_icons.cpp",    "art_goods.cpp",   "art_goods.h",     "pictures.h"};
    for (std::string_view menu : res::kMenuPictures) {
        const std::string lower = Lower(menu);
        if (ShopsOwn(lower)) continue;
        const std::string key = "menus/" + lower;
        f.names.push_back(key);
        f.recipes[key] = MenuButton(key);
        // Every button carries its caption; the check boxes and the letter's mark carry none.
        if (!StartsWith(lower, "check") && !StartsWith(lower, "questx")) f.wordy.push_back(key);
    }
    // The studio's end-of-level and picture-tutorial buttons are drawn from buttons.txt too
    // ("backtomenu" is the pause menu's as well).
    for (const char* studio : {"nextpuzzle", "restartpuzzle", "tutprev", "tutclose", "tutnext"}) {
        for (const char* look : {"", "mo"}) {
            const std::string key = std::string("menus/") + studio + look;
            f.names.push_back(key);
            f.wordy.push_back(key);
            f.recipes[key] = MenuButton(key);
        }
    }
    f.sizeRule = ButtonSizeRule;
    return f;
}

[[maybe_unused]] const bool kFrontEndRegistered = RegisterFamily(MakeFrontEnd());
[[maybe_unused]] const bool kButtonsRegistered = RegisterFamily(MakeMenuButtons());

}  // namespace

bool PaintFrontEnd(const std::string& lowerName, Canvas& c,
                   const std::map<std::string, ButtonRecipe>& buttons) {
    if (!StartsWith(lowerName, "menus/")) return PaintScene(lowerName, c);
    const std::string name = lowerName.substr(6);
    // Menu pictures: the recipe name plus an optional "mo", "dis" or "disabled" ending.
    for (const char* look : {"", "mo", "dis", "disabled"}) {
        const std::string l = look;
        if (!EndsWith(name, l)) continue;
        const std::string base = name.substr(0, name.size() - l.size());
        if (base == "check" || base == "checkon") {
            if (l == "dis") continue;
            PaintCheckBox(c, base == "checkon", l == "mo");
            return true;
        }
        const auto it = buttons.find(base);
        if (it != buttons.end()) {
            if (!PaintToolBarButton(c, base, it->second, l)) PaintButton(c, base, it->second, l);
            return true;
        }
    }
    return false;
}

}  // namespace gen
