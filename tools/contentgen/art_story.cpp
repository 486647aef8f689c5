// The story's own pictures besides its people: the comics' backdrops (the hills, the farmhouse,
// a flash of magic light), their props (the dynamite, "The End"), the fades the comic screen
// lays over its top and bottom edges, and the gallery of the ten comics: a thumbnail of each
// comic's scene, composed from the comics' cast, its locked form and the frame drawn over the
// thumbnail under the pointer.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "tools/contentgen/art_cat_rig.h"
#include "tools/contentgen/art_comic_cast.h"
#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_heroine_rig.h"
#include "tools/contentgen/art_person.h"
#include "tools/contentgen/art_scenery.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

// ---- the backdrops ----

// The country behind the comics' figures: sky, sun, clouds, hills and trees; the lower third is
// meadow, where the figures stand.
void Country(cairo_t* cr, double w, double h, Daylight when, int seed, const Look& look) {
    const double horizon = h * 0.42;
    Sky(cr, 0, 0, w, horizon + h * 0.2, when);
    const double u = w / 1024;
    if (when == Daylight::Night) {
        for (int i = 0; i < 40; ++i) {
            const double x = std::fmod(i * 263.7 + seed * 91, w);
            const double y = std::fmod(i * 71.3, horizon * 0.9);
            Star(cr, x, y, (1.5 + i % 3) * u, 0.7 * u, 4, 0.3 * i);
            Flat(cr, kCream, 0.8);
        }
        Ellipse(cr, w * 0.78, h * 0.14, 34 * u, 34 * u);
        Lit(cr, {0.98, 0.95, 0.80}, look);
    } else {
        const double sx = when == Daylight::Dusk ? w * 0.7 : w * 0.18;
        const double sy = when == Daylight::Dusk ? horizon * 0.95 : h * 0.14;
        Ellipse(cr, sx, sy, 46 * u, 46 * u);
        cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, 40 * u, sx, sy, 120 * u);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.5);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0);
        cairo_set_source(cr, glow);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(glow);
        Lit(cr, when == Daylight::Dusk ? Rgb{1.0, 0.72, 0.35} : Rgb{1.0, 0.88, 0.40}, look);
        Cloud(cr, w * 0.45, h * 0.12, 1.3 * u, kWhite, look);
        Cloud(cr, w * 0.82, h * 0.2, 1.0 * u, kWhite, look);
    }
    Hills(cr, 0, w, horizon, h, seed, when, look);
    const Rgb crown = when == Daylight::Night ? Rgb{0.16, 0.30, 0.30} : Rgb{0.30, 0.60, 0.24};
    Tree(cr, w * 0.08, horizon + h * 0.16, 1.4 * u, crown, look);
    Tree(cr, w * 0.93, horizon + h * 0.12, 1.1 * u, crown, look);
    Tree(cr, w * 0.6, horizon + h * 0.06, 0.7 * u, Mix(crown, kGrass, 0.3), look);
    if (when != Daylight::Night) {
        const Rgb petals[] = {{0.98, 0.55, 0.65}, kWhite, {0.70, 0.55, 0.95}, {1.0, 0.75, 0.3}};
        // Flowers scattered over the meadow, from a fixed sequence so each run draws the same.
        std::uint32_t r = 2463534242u + std::uint32_t(seed);
        auto next = [&r] {
            r ^= r << 13;
            r ^= r >> 17;
            r ^= r << 5;
            return (r & 0xffff) / 65535.0;
        };
        for (int i = 0; i < 40; ++i) {
            const double x = next() * w, y = h * (0.68 + 0.3 * next());
            Blossom(cr, x, y, (3 + i % 3) * u * (0.8 + 0.6 * (y / h - 0.68) / 0.3), petals[i % 4]);
        }
    }
}

void BackHills(Canvas& c) {
    Country(c.cr(), c.width(), c.height(), Daylight::Noon, 1, LookOf(SizeClass::Large));
}

void BackHouse(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Look look = LookOf(SizeClass::Large);
    Country(cr, w, h, Daylight::Morning, 3, look);
    // The path from the door down out of the picture.
    cairo_move_to(cr, w * 0.58, h * 0.62);
    cairo_curve_to(cr, w * 0.56, h * 0.75, w * 0.40, h * 0.86, w * 0.36, h + 2);
    cairo_line_to(cr, w * 0.62, h + 2);
    cairo_curve_to(cr, w * 0.64, h * 0.86, w * 0.64, h * 0.75, w * 0.63, h * 0.62);
    cairo_close_path(cr);
    LitFill(cr, {0.86, 0.74, 0.52}, look);
    House(cr, w * 0.6, h * 0.63, 2.6, false, look);
    Fence(cr, w * 0.02, w * 0.40, h * 0.66, 1.6, look);
    Fence(cr, w * 0.80, w * 0.99, h * 0.66, 1.6, look);
}

// A flash of magic light laid over a scene: rays from a bright core, sparkles round it.
void MagicLight(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double cx = w / 2, cy = h * 0.42;
    for (int i = 0; i < 18; ++i) {
        const double a = i * 2 * M_PI / 18 + 0.1;
        const double spread = i % 2 ? 0.07 : 0.11;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 900 * std::cos(a - spread), cy + 900 * std::sin(a - spread));
        cairo_line_to(cr, cx + 900 * std::cos(a + spread), cy + 900 * std::sin(a + spread));
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 640);
        cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.97, 0.80, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 1, kMagic.r, kMagic.g, kMagic.b, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // The core: white at its heart through gold to the magic's violet.
    cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 210);
    cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 0.97, 1);
    cairo_pattern_add_color_stop_rgba(core, 0.35, kSpark.r, kSpark.g, kSpark.b, 0.95);
    cairo_pattern_add_color_stop_rgba(core, 0.7, kMagic.r, kMagic.g, kMagic.b, 0.45);
    cairo_pattern_add_color_stop_rgba(core, 1, kMagic.r, kMagic.g, kMagic.b, 0);
    cairo_arc(cr, cx, cy, 210, 0, 2 * M_PI);
    cairo_set_source(cr, core);
    cairo_fill(cr);
    cairo_pattern_destroy(core);
    const Look look = LookOf(SizeClass::Small);
    for (int i = 0; i < 14; ++i) {
        const double a = i * 2.39996;
        const double r = 160 + 37 * (i % 5);
        Star(cr, cx + r * std::cos(a), cy + r * 0.8 * std::sin(a), 9 + 3 * (i % 3), 3.5, 4, a);
        Lit(cr, i % 3 ? kSpark : kCream, look);
    }
}

// A bundle of dynamite, its fuse unlit or burning.
void Dynamite(Canvas& c, bool burning) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Look look = LookOf(SizeClass::Medium);
    const double cx = w * 0.42, gy = h - 8;
    GroundShadow(cr, cx, gy, 52, 6);
    const Rgb red{0.86, 0.20, 0.16};
    // Three sticks lying, two below and one on top.
    const double sticks[][2] = {{-22, 0}, {22, 0}, {0, -24}};
    for (const auto& s : sticks) {
        RoundedRect(cr, cx + s[0] - 44, gy - 28 + s[1], 88, 26, 11);
        Lit(cr, red, look);
        Ellipse(cr, cx + s[0] + 40, gy - 15 + s[1], 6, 12);
        Lit(cr, {0.96, 0.86, 0.70}, look);
        Shine(cr, cx + s[0] - 30, gy - 23 + s[1], 5, 0.45);
    }
    // The band round them.
    cairo_rectangle(cr, cx - 8, gy - 54, 16, 54);
    Lit(cr, {0.90, 0.80, 0.50}, look);
    // The fuse curling up from the top stick's end.
    const double fx = cx + 44, fy = gy - 42;
    const double tipX = burning ? fx + 30 : fx + 42, tipY = burning ? fy - 34 : fy - 58;
    cairo_move_to(cr, fx, fy);
    cairo_curve_to(cr, fx + 22, fy - 4, fx + 6, fy - 30, tipX, tipY);
    Tube(cr, {0.35, 0.30, 0.25}, 3, look);
    if (burning) {
        // The spark eating the fuse, and a puff of its smoke.
        Cloud(cr, tipX + 6, tipY - 30, 0.32, {0.82, 0.80, 0.78}, look);
        Star(cr, tipX, tipY, 17, 6, 8, 0.2);
        Lit(cr, {1.0, 0.62, 0.18}, look);
        Star(cr, tipX, tipY, 9, 4, 6, 0.5);
        Flat(cr, kSpark);
    }
}

void TheEnd(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Look look = LookOf(SizeClass::Large);
    const Rgb ribbon{0.84, 0.22, 0.24};
    // The ribbon's tails behind its band.
    for (int side = -1; side <= 1; side += 2) {
        const double x = w / 2 + side * 250;
        cairo_move_to(cr, x, h * 0.42);
        cairo_line_to(cr, x + side * 42, h * 0.42);
        cairo_line_to(cr, x + side * 24, h * 0.57);
        cairo_line_to(cr, x + side * 42, h * 0.72);
        cairo_line_to(cr, x - side * 20, h * 0.72);
        cairo_close_path(cr);
        Lit(cr, Darker(ribbon, 0.2), look);
    }
    cairo_move_to(cr, w / 2 - 240, h * 0.30);
    cairo_curve_to(cr, w / 2 - 80, h * 0.22, w / 2 + 80, h * 0.22, w / 2 + 240, h * 0.30);
    cairo_line_to(cr, w / 2 + 240, h * 0.66);
    cairo_curve_to(cr, w / 2 + 80, h * 0.58, w / 2 - 80, h * 0.58, w / 2 - 240, h * 0.66);
    cairo_close_path(cr);
    Lit(cr, ribbon, look);
    TextCentred(cr, "The End", w / 2, h * 0.45, 92, kCream, kInk, 5);
    for (int i = 0; i < 6; ++i) {
        const double x = w * (0.08 + 0.168 * i), y = i % 2 ? h * 0.12 : h * 0.86;
        Star(cr, x, y, 20, 8, 5, 0.3 * i);
        Lit(cr, kSpark, look);
    }
}

// The fades: a storybook page's cream, solid at the screen's edge and clear toward its middle,
// so the top fade laid at y 0 and the bottom one ending at the screen's last row frame the scene
// alike and leave no line where they end. Light, as the page round a picture is: a dark band
// over the sky would read as soot on it. Most of the cream lies on the outer rows, so the sky
// and the grass keep their colours a little way in.
constexpr Rgb kFadeEdge{0.95, 0.89, 0.76}, kFadeInner{1.0, 0.98, 0.93};

void Fade(Canvas& c, bool top) {
    cairo_t* cr = c.cr();
    const double h = c.height();
    // From the first row's centre to the last's, so the edge row is solid and the inner one
    // clear exactly; the page's edge a shade deeper than its paler inner rim.
    cairo_pattern_t* p =
        cairo_pattern_create_linear(0, top ? 0.5 : h - 0.5, 0, top ? h - 0.5 : 0.5);
    const Rgb mid = Mix(kFadeEdge, kFadeInner, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, kFadeEdge.r, kFadeEdge.g, kFadeEdge.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.12, mid.r, mid.g, mid.b, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0.45, kFadeInner.r, kFadeInner.g, kFadeInner.b, 0.2);
    cairo_pattern_add_color_stop_rgba(p, 1, kFadeInner.r, kFadeInner.g, kFadeInner.b, 0);
    cairo_rectangle(cr, 0, 0, c.width(), h);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// ---- the gallery ----

constexpr double kPanelInset = 7;

HeroinePose Small(int k, double scale) {
    HeroinePose p = ComicHeroine(k);
    p.scale = scale;
    return p;
}

void Bust(cairo_t* cr, const Person& who, double cx, double headY, double r, double bottom, int k) {
    DrawPerson(cr, who, cx, headY, r, bottom, ComicMood(k));
}

void Cat(cairo_t* cr, double x, double y, double s, double mouth) {
    CatPose p;
    p.turn = 0.6;
    p.sit = 1;
    p.mouth = mouth;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    DrawCat(cr, 0, 0, p);
    cairo_restore(cr);
}

void Sparkles(cairo_t* cr, double cx, double cy, double r, int n, const Look& look) {
    for (int i = 0; i < n; ++i) {
        const double a = i * 2.39996 + 0.4;
        const double d = r * (0.4 + 0.6 * ((i * 7) % 5) / 4.0);
        Star(cr, cx + d * std::cos(a), cy + d * std::sin(a), 4 + i % 3, 1.6, 4, a);
        Lit(cr, i % 2 ? kSpark : kMagic, look);
    }
}

// The ten comics' scenes as the gallery shows them, drawn into the panel (w x h) whose ground
// line is at gy.
void DrawStoryScene(cairo_t* cr, int n, double w, double h) {
    const Look look = LookOf(SizeClass::Small);
    const double gy = h - 10;
    const Daylight when[] = {Daylight::Morning, Daylight::Noon, Daylight::Noon,  Daylight::Dusk,
                             Daylight::Noon,    Daylight::Dusk, Daylight::Night, Daylight::Noon,
                             Daylight::Morning, Daylight::Night};
    const Daylight light = when[(n - 1) % 10];
    Sky(cr, 0, 0, w, h * 0.7, light);
    if (light == Daylight::Night) {
        for (int i = 0; i < 14; ++i) {
            Star(cr, std::fmod(i * 47.3 + n * 13, w), std::fmod(i * 19.7, h * 0.4) + 3, 1.6, 0.6, 4,
                 i);
            Flat(cr, kCream, 0.9);
        }
        Ellipse(cr, w * 0.84, h * 0.18, 9, 9);
        Lit(cr, {0.98, 0.95, 0.80}, look);
    } else if (light != Daylight::Dusk) {
        Ellipse(cr, w * 0.14, h * 0.16, 10, 10);
        Lit(cr, {1.0, 0.88, 0.40}, look);
        Cloud(cr, w * 0.62, h * 0.15, 0.3, kWhite, look);
    }
    Hills(cr, 0, w, h * 0.42, h, n, light, look);
    switch (n) {
        case 1:  // she comes to the farm; her parents wave from the door
            House(cr, w * 0.70, gy - 16, 0.5, false, look);
            Bust(cr, kFather, w * 0.56, gy - 40, 8, h, 3);
            Bust(cr, kMother, w * 0.86, gy - 38, 7.5, h, 2);
            DrawHeroine(cr, w * 0.24, gy, Small(2, 0.78));
            break;
        case 2:  // the mayor brings the first orders
            Fence(cr, 0, w, gy - 18, 0.6, look);
            Bust(cr, kMayor, w * 0.68, gy - 52, 11, h, 1);
            cairo_rectangle(cr, w * 0.80, gy - 34, 16, 20);  // his list of orders
            Lit(cr, kCream, look);
            DrawHeroine(cr, w * 0.3, gy, Small(9, 0.8));
            break;
        case 3: {  // the worker delivers the knitting machine in its crate
            Bust(cr, kWorker, w * 0.72, gy - 50, 11, h, 1);
            RoundedRect(cr, w * 0.42, gy - 40, 46, 40, 3);
            Lit(cr, kWood, look);
            cairo_move_to(cr, w * 0.42, gy - 40);
            cairo_line_to(cr, w * 0.42 + 46, gy);
            cairo_move_to(cr, w * 0.42 + 46, gy - 40);
            cairo_line_to(cr, w * 0.42, gy);
            SetColour(cr, Darker(kWood, 0.4));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            DrawHeroine(cr, w * 0.18, gy, Small(3, 0.78));
            break;
        }
        case 4:  // the cat turns up at dusk
            Tree(cr, w * 0.82, gy - 14, 0.9, {0.36, 0.50, 0.26}, look);
            DrawHeroine(cr, w * 0.32, gy, Small(8, 0.8));
            Cat(cr, w * 0.62, gy, 1.35, 0.6);
            break;
        case 5:  // the wizard teaches her the rain cloud
            Cloud(cr, w * 0.48, h * 0.26, 0.42, {0.80, 0.84, 0.92}, look);
            for (int i = 0; i < 5; ++i) {
                cairo_move_to(cr, w * 0.40 + i * 7, h * 0.38);
                cairo_line_to(cr, w * 0.38 + i * 7, h * 0.50);
            }
            SetColour(cr, {0.35, 0.55, 0.95});
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
            Bust(cr, kWizard, w * 0.78, gy - 50, 11, h, 2);
            DrawHeroine(cr, w * 0.24, gy, Small(4, 0.78));
            Sparkles(cr, w * 0.46, h * 0.3, 24, 6, look);
            break;
        case 6:  // the villain spies over the fence at dusk
            Bust(cr, kEvil, w * 0.76, gy - 56, 11, gy - 34, 2);
            Fence(cr, w * 0.45, w, gy - 4, 0.9, look);
            DrawHeroine(cr, w * 0.22, gy, Small(5, 0.78));
            break;
        case 7: {  // at night he comes with dynamite
            House(cr, w * 0.28, gy - 20, 0.45, true, look);
            Bust(cr, kEvil, w * 0.72, gy - 50, 11, h, 1);
            RoundedRect(cr, w * 0.52, gy - 26, 26, 10, 4);
            Lit(cr, {0.86, 0.20, 0.16}, look);
            cairo_move_to(cr, w * 0.52 + 26, gy - 22);
            cairo_curve_to(cr, w * 0.52 + 34, gy - 26, w * 0.52 + 30, gy - 34, w * 0.52 + 36,
                           gy - 38);
            Tube(cr, {0.35, 0.30, 0.25}, 1.2, look);
            Star(cr, w * 0.52 + 36, gy - 38, 5, 2, 6, 0.2);
            Flat(cr, {1.0, 0.70, 0.25});
            break;
        }
        case 8: {  // the cartoon fight: a dust cloud with the villain's hat flying off
            const double cx = w * 0.5, cy = gy - 34;
            for (int pass = 0; pass < 2; ++pass) {
                for (int i = 0; i < 9; ++i) {
                    const double a = i * 0.785;
                    const double d = i == 8 ? 0 : 1;  // the last puff fills the middle
                    cairo_new_sub_path(cr);
                    const double r = 15 - (i % 3) * 2 + (pass == 0 ? look.outline : 0);
                    cairo_arc(cr, cx + 28 * d * std::cos(a), cy + 18 * d * std::sin(a),
                              i == 8 ? 22 : r, 0, 2 * M_PI);
                }
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                if (pass == 0) {
                    Flat(cr, kInk);
                } else {
                    LitFill(cr, {0.86, 0.80, 0.70}, look);
                }
            }
            cairo_move_to(cr, cx - 30, cy + 8);
            cairo_line_to(cr, cx - 52, cy + 20);
            Tube(cr, kSkin, 4, look);
            cairo_move_to(cr, cx + 30, cy - 6);
            cairo_line_to(cr, cx + 54, cy - 14);
            Tube(cr, {0.93, 0.58, 0.24}, 4, look);
            // The villain's top hat, knocked off and tumbling.
            cairo_save(cr);
            cairo_translate(cr, cx + 20, cy - 44);
            cairo_rotate(cr, 0.5);
            cairo_rectangle(cr, -6, -12, 12, 12);
            cairo_rectangle(cr, -10, -1, 20, 3);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            Lit(cr, kEvil.hatColour, look);
            cairo_restore(cr);
            for (int i = 0; i < 4; ++i) {
                Star(cr, cx - 40 + i * 26, cy - 30 - (i % 2) * 12, 5, 2, 5, i);
                Lit(cr, kSpark, look);
            }
            break;
        }
        case 9:  // everyone cheers: the farm is saved
            Bust(cr, kMayor, w * 0.57, gy - 56, 9, h, 2);
            Bust(cr, kFather, w * 0.77, gy - 50, 8.5, h, 2);
            Bust(cr, kMother, w * 0.92, gy - 46, 8, h, 2);
            DrawHeroine(cr, w * 0.17, gy, Small(8, 0.8));
            Cat(cr, w * 0.37, gy, 0.95, 1);
            Sparkles(cr, w * 0.62, h * 0.16, 40, 7, look);
            break;
        default:  // the epilogue: a quiet night on the farm, the two of them under the stars
            House(cr, w * 0.72, gy - 18, 0.5, true, look);
            DrawHeroine(cr, w * 0.28, gy, Small(1, 0.78));
            Cat(cr, w * 0.45, gy, 1.1, 0);
            break;
    }
}

// A thumbnail: the scene in a cream frame with an inked panel border, lit from the top left.
void Thumbnail(Canvas& c, int n, bool locked) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Look look = LookOf(SizeClass::Medium);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 9);
    Lit(cr, kCream, look);
    const double pw = w - 2 * kPanelInset, ph = h - 2 * kPanelInset;
    cairo_save(cr);
    cairo_translate(cr, kPanelInset, kPanelInset);
    RoundedRect(cr, 0, 0, pw, ph, 4);
    cairo_clip(cr);
    DrawStoryScene(cr, n, pw, ph);
    cairo_restore(cr);
    RoundedRect(cr, kPanelInset, kPanelInset, pw, ph, 4);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    if (!locked) return;
    // Locked: the scene greyed and dimmed, a padlock over it, drawn for a 184 px wide
    // strip and kept to the same share of a smaller one.
    Greyed(c, 0.85, 0.35);
    const double k = w / 184.0;
    const double cx = w / 2, cy = h / 2 + 4 * k;
    cairo_arc(cr, cx, cy - 12 * k, 11 * k, M_PI, 2 * M_PI);
    Tube(cr, {0.75, 0.76, 0.80}, 5 * k, look);
    RoundedRect(cr, cx - 17 * k, cy - 12 * k, 34 * k, 28 * k, 4 * k);
    Lit(cr, {0.95, 0.75, 0.30}, look);
    Ellipse(cr, cx, cy, 3.5 * k, 3.5 * k);
    Flat(cr, kInk);
    cairo_rectangle(cr, cx - 1.5 * k, cy, 3 * k, 8 * k);
    Flat(cr, kInk);
}

// The frame over the thumbnail under the pointer: a glowing gold rim on the cream frame, the
// panel left clear so the scene shows through.
void Over(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Look look = LookOf(SizeClass::Medium);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, 9);
    RoundedRect(cr, kPanelInset - 1, kPanelInset - 1, w - 2 * kPanelInset + 2,
                h - 2 * kPanelInset + 2, 4);
    Lit(cr, {1.0, 0.80, 0.30}, look);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 4; ++i) {
        const double x = i % 2 ? w - 6 : 6, y = i / 2 ? h - 6 : 6;
        Star(cr, x, y, 7, 2.8, 4, 0.78);
        Lit(cr, kSpark, look);
    }
}

ArtFamily MakeStoryPages() {
    ArtFamily f;
    f.name = "comic pages";
    f.finished = true;
    f.sources = {"art_story.cpp",     "art_scenery.cpp", "art_scenery.h", "art_comic_cast.h",
                 "art_comics.cpp",    "art_people.cpp",  "art_person.h",  "art_heroine_rig.cpp",
                 "art_heroine_rig.h", "art_cat_rig.cpp", "art_cat_rig.h"};
    auto add = [&](const std::string& name, std::function<void(Canvas&)> paint) {
        f.names.push_back(name);
        f.recipes[name] = [paint](Canvas& c, const PictureShape&) { paint(c); };
    };
    for (int n = 1; n <= 10; ++n) {
        const std::string stem = std::string(n < 10 ? "comic0" : "comic") + std::to_string(n);
        add(stem, [n](Canvas& c) { Thumbnail(c, n, false); });
        add(stem + "d", [n](Canvas& c) { Thumbnail(c, n, true); });
    }
    add("comicover", Over);
    add("comicbackhills1", BackHills);
    add("comicbackhouse1", BackHouse);
    add("comiclight1", MagicLight);
    add("comicdynamite1", [](Canvas& c) { Dynamite(c, false); });
    add("comicdynamite2", [](Canvas& c) { Dynamite(c, true); });
    add("comictheend1", TheEnd);
    add("comicfadetop", [](Canvas& c) { Fade(c, true); });
    add("comicfadebottom", [](Canvas& c) { Fade(c, false); });
    f.wordy = {"comictheend1"};
    return f;
}

[[maybe_unused]] const bool kStoryPagesRegistered = RegisterFamily(MakeStoryPages());

}  // namespace

}  // namespace gen::art
