// The chapter map: the country seen from above with a winding road through the eight places
// where the chapters stand, and each chapter's picture, an island of its own land carrying what
// the chapter brings to the farm; the "d" form is the same island greyed and misted over, for
// a chapter the player has not reached yet.
//
// The places on the backdrop (the chapter pictures' centres, 250 x 190 each) run from the top
// left along the road to the bottom left:
//   1 (150, 150)  2 (400, 118)  3 (640, 170)  4 (880, 135)
//   5 (875, 430)  6 (625, 470)  7 (385, 415)  8 (145, 470)
// leaving the band below y 600 for the chapter's text box and the buttons.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/contentgen/art_cat_rig.h"
#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_goods.h"
#include "tools/contentgen/art_scenery.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

constexpr double kPlaces[8][2] = {{150, 150}, {400, 118}, {640, 170}, {880, 135},
                                  {875, 430}, {625, 470}, {385, 415}, {145, 470}};

// ---- the backdrop ----

void Road(cairo_t* cr) {
    cairo_move_to(cr, kPlaces[0][0], kPlaces[0][1]);
    for (int i = 1; i < 8; ++i) {
        const double* a = kPlaces[i - 1];
        const double* b = kPlaces[i];
        // Each leg bends: out along x first, then into the next place.
        cairo_curve_to(cr, a[0] + (b[0] - a[0]) * 0.5, a[1] + 70 * ((i % 2) ? 1 : -1),
                       b[0] - (b[0] - a[0]) * 0.3, b[1] + (a[1] - b[1]) * 0.5, b[0], b[1]);
    }
}

void MapBackdrop(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Look look = LookOf(SizeClass::Large);
    // The land: a meadow lit from the top left.
    cairo_rectangle(cr, 0, 0, w, h);
    LitFill(cr, {0.58, 0.78, 0.38}, look);
    // Patches of lighter and darker field, scattered over it.
    for (int i = 0; i < 26; ++i) {
        const double x = std::fmod(i * 389.7, w), y = std::fmod(i * 211.3, h);
        Ellipse(cr, x, y, 60 + (i % 4) * 18, 34 + (i % 3) * 12);
        Flat(cr, i % 2 ? Rgb{0.70, 0.84, 0.44} : Rgb{0.46, 0.68, 0.30}, 0.45);
    }
    // A river from the top right corner down to the lake at the bottom right.
    cairo_move_to(cr, w * 0.70, -4);
    cairo_curve_to(cr, w * 0.74, h * 0.2, w * 0.62, h * 0.36, w * 0.76, h * 0.58);
    cairo_curve_to(cr, w * 0.82, h * 0.68, w * 0.86, h * 0.74, w * 0.92, h * 0.86);
    Tube(cr, {0.42, 0.68, 0.92}, 16, look);
    Ellipse(cr, w * 0.93, h * 0.90, 90, 46);
    Lit(cr, {0.42, 0.68, 0.92}, look);
    Shine(cr, w * 0.90, h * 0.87, 20, 0.4);
    // The road of the story through every chapter's place.
    Road(cr);
    Tube(cr, {0.90, 0.78, 0.55}, 14, look);
    Road(cr);
    const double dash[] = {6, 10};
    cairo_set_dash(cr, dash, 2, 0);
    SetColour(cr, {0.99, 0.94, 0.80});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // The clearings where the chapters stand.
    for (const auto& p : kPlaces) {
        Ellipse(cr, p[0], p[1] + 40, 110, 42);
        Flat(cr, {0.78, 0.70, 0.46}, 0.55);
        Ellipse(cr, p[0], p[1] + 40, 110, 42);
        SetColour(cr, kInk, 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Woods between the places and round the edges, kept off the clearings and the road's
    // text band.
    // The river's course, to keep the woods off its water.
    const double river[2][4][2] = {
        {{w * 0.70, -4}, {w * 0.74, h * 0.2}, {w * 0.62, h * 0.36}, {w * 0.76, h * 0.58}},
        {{w * 0.76, h * 0.58}, {w * 0.82, h * 0.68}, {w * 0.86, h * 0.74}, {w * 0.92, h * 0.86}}};
    auto nearRiver = [&](double x, double y) {
        for (const auto& b : river) {
            for (int i = 0; i <= 30; ++i) {
                const double t = i / 30.0, s = 1 - t;
                const double k[4] = {s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t};
                double px = 0, py = 0;
                for (int j = 0; j < 4; ++j) {
                    px += k[j] * b[j][0];
                    py += k[j] * b[j][1];
                }
                if (std::hypot(x - px, y - py) < 24) return true;
            }
        }
        return false;
    };
    std::vector<std::pair<double, double>> trees;
    std::uint32_t r = 88172645u;
    auto next = [&r] {
        r ^= r << 13;
        r ^= r >> 17;
        r ^= r << 5;
        return (r & 0xffff) / 65535.0;
    };
    for (int i = 0; i < 400; ++i) {
        const double x = next() * w, y = next() * (h + 30);
        bool clear = y > 600 && x > 150 && x < 860;
        for (const auto& p : kPlaces) {
            if (std::abs(x - p[0]) < 128 && std::abs(y - p[1] - 20) < 100) clear = true;
        }
        if (std::abs(x - w * 0.93) < 110 && std::abs(y - h * 0.9) < 60) clear = true;
        if (!clear && !nearRiver(x, y)) trees.push_back({y, x});
    }
    // Back to front, so a nearer tree stands before the one behind it.
    std::sort(trees.begin(), trees.end());
    for (std::size_t i = 0; i < trees.size(); ++i) {
        Tree(cr, trees[i].second, trees[i].first, 0.55 + 0.1 * (i % 3),
             i % 3 ? Rgb{0.30, 0.58, 0.24} : Rgb{0.42, 0.62, 0.2}, look);
    }
    // A soft frame, darker toward the edges, that holds the map together.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2, h / 2, h * 0.45, w / 2, h / 2, w * 0.7);
    cairo_pattern_add_color_stop_rgba(v, 0, kInk.r, kInk.g, kInk.b, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, kInk.r, kInk.g, kInk.b, 0.45);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    cairo_pattern_destroy(v);
}

// ---- the chapters ----

struct Chapter {
    Rgb land;                                                           // the island's grass
    std::function<void(cairo_t*, double, double, const Look&)> things;  // round its middle
};

void Orange(cairo_t* cr, double x, double y, double r, const Look& look) {
    Ellipse(cr, x, y, r, r);
    Lit(cr, {1.0, 0.60, 0.12}, look);
    Ellipse(cr, x + 1, y - r, r * 0.35, r * 0.2);
    Flat(cr, kLeaf);
}

void Melon(cairo_t* cr, double x, double y, double s, const Look& look) {
    Ellipse(cr, x, y, 20 * s, 14 * s);
    Lit(cr, {0.25, 0.55, 0.22}, look);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, x + i * 7 * s, y - 13 * s);
        cairo_curve_to(cr, x + i * 10 * s, y - 4 * s, x + i * 10 * s, y + 4 * s, x + i * 7 * s,
                       y + 13 * s);
    }
    SetColour(cr, {0.55, 0.80, 0.35});
    cairo_set_line_width(cr, 2 * s);
    cairo_stroke(cr);
}

void Cauldron(cairo_t* cr, double x, double y, double s, const Look& look) {
    GroundShadow(cr, x, y + 16 * s, 26 * s, 4 * s);
    Ellipse(cr, x, y, 24 * s, 18 * s);
    Lit(cr, {0.25, 0.22, 0.28}, look);
    Ellipse(cr, x, y - 12 * s, 21 * s, 6 * s);
    Lit(cr, {0.45, 0.85, 0.40}, look);
    for (int i = 0; i < 3; ++i) {
        Ellipse(cr, x - 8 * s + i * 8 * s, y - 22 * s - i * 5 * s, 3.5 * s, 3.5 * s);
        Lit(cr, {0.60, 0.92, 0.55}, look);
    }
}

void Cat(cairo_t* cr, double x, double y, double s) {
    CatPose p;
    p.turn = -0.5;
    p.sit = 1;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    DrawCat(cr, 0, 0, p);
    cairo_restore(cr);
}

Chapter ChapterOf(int n) {
    switch (n) {
        case 1:  // flowers and oranges by the farmhouse
            return {{0.55, 0.80, 0.32}, [](cairo_t* cr, double x, double y, const Look& l) {
                        House(cr, x + 40, y + 14, 0.5, false, l);
                        Tree(cr, x - 52, y + 22, 0.8, {0.30, 0.58, 0.22}, l);
                        Orange(cr, x - 60, y - 12, 5, l);
                        Orange(cr, x - 44, y - 20, 5, l);
                        FlowerBunch(cr, x - 14, y + 30, 1.1);
                    }};
        case 2:  // wool, the peacock's feathers and the broom
            return {{0.62, 0.82, 0.40}, [](cairo_t* cr, double x, double y, const Look& l) {
                        WoolBall(cr, x - 40, y + 14, 1.4);
                        WoolBall(cr, x - 14, y + 24, 1.1);
                        for (int i = 0; i < 3; ++i) {
                            cairo_move_to(cr, x + 40, y + 28);
                            cairo_curve_to(cr, x + 30 + i * 12, y + 4, x + 28 + i * 14, y - 14,
                                           x + 26 + i * 14, y - 26);
                            Tube(cr, {0.20, 0.55, 0.55}, 3, l);
                            Ellipse(cr, x + 26 + i * 14, y - 28, 6, 8);
                            Lit(cr, {0.15, 0.45, 0.75}, l);
                            Ellipse(cr, x + 26 + i * 14, y - 28, 2.5, 3);
                            Flat(cr, kSpark);
                        }
                    }};
        case 3:  // the sweater maker's sweaters, milk and corn
            return {{0.72, 0.80, 0.36}, [](cairo_t* cr, double x, double y, const Look&) {
                        Sweater(cr, x - 40, y + 8, 1.5, {0.85, 0.30, 0.35});
                        MilkCan(cr, x + 8, y + 20, 1.4);
                        WheatSheaf(cr, x + 50, y + 6, 1.4);
                    }};
        case 4:  // the farm cat, eggs and strawberries
            return {{0.50, 0.74, 0.36}, [](cairo_t* cr, double x, double y, const Look&) {
                        Eggs(cr, x + 46, y + 20, 1.3);
                        Strawberries(cr, x - 50, y + 18, 1.4);
                        Cat(cr, x, y + 34, 1.5);
                    }};
        case 5:  // pies, watermelons and the rain cloud
            return {{0.56, 0.76, 0.44}, [](cairo_t* cr, double x, double y, const Look& l) {
                        Cloud(cr, x - 10, y - 40, 0.42, {0.84, 0.88, 0.95}, l);
                        for (int i = 0; i < 4; ++i) {
                            cairo_move_to(cr, x - 24 + i * 9, y - 28);
                            cairo_line_to(cr, x - 27 + i * 9, y - 14);
                        }
                        SetColour(cr, {0.35, 0.55, 0.95});
                        cairo_set_line_width(cr, 2);
                        cairo_stroke(cr);
                        Pie(cr, x + 44, y + 18, 1.5);
                        Melon(cr, x - 40, y + 22, 1.0, l);
                    }};
        case 6:  // ice cream on a frosty hill
            return {{0.70, 0.84, 0.80}, [](cairo_t* cr, double x, double y, const Look& l) {
                        Cloud(cr, x + 52, y + 22, 0.3, {0.88, 0.94, 0.98}, l);
                        Cone(cr, x - 30, y + 12, 1.6, {0.98, 0.70, 0.80});
                        Cone(cr, x + 6, y + 18, 1.6, {0.99, 0.95, 0.82});
                        Cone(cr, x + 34, y + 6, 1.4, {0.62, 0.42, 0.30});
                    }};
        case 7:  // the cauldron in the dark wood
            return {{0.40, 0.58, 0.42}, [](cairo_t* cr, double x, double y, const Look& l) {
                        Tree(cr, x - 56, y + 24, 0.8, {0.22, 0.42, 0.30}, l);
                        Tree(cr, x + 60, y + 20, 0.7, {0.22, 0.42, 0.30}, l);
                        Cauldron(cr, x, y + 12, 1.2, l);
                    }};
        default:  // the whole farm's wealth under the stars of the last spell
            return {{0.78, 0.76, 0.40}, [](cairo_t* cr, double x, double y, const Look& l) {
                        Basket(cr, x - 34, y + 22, 1.4, [=] {
                            Orange(cr, x - 40, y + 10, 5, l);
                            Orange(cr, x - 30, y + 8, 5, l);
                        });
                        Pie(cr, x + 10, y + 24, 1.2);
                        Cone(cr, x + 46, y + 14, 1.3, {0.98, 0.70, 0.80});
                        for (int i = 0; i < 5; ++i) {
                            Star(cr, x - 50 + i * 25, y - 34 + (i % 2) * 12, 8, 3.4, 5, i);
                            Lit(cr, kSpark, l);
                        }
                    }};
    }
}

// The island: a shaped piece of land with its earth showing below the grass, and the
// chapter's things on it.
void ChapterIsland(Canvas& c, int n, bool ahead) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Look look = LookOf(SizeClass::Medium);
    const Chapter ch = ChapterOf(n);
    const double cx = w / 2, cy = h * 0.56;
    const double rx = w * 0.44, ry = h * 0.30;
    auto outline = [&](double dy) {
        const int steps = 40;
        for (int i = 0; i <= steps; ++i) {
            const double a = i * 2 * M_PI / steps;
            const double wob = 1 + 0.06 * std::sin(a * 3 + n) + 0.04 * std::sin(a * 5 + 2 * n);
            const double x = cx + rx * wob * std::cos(a), y = cy + dy + ry * wob * std::sin(a);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
    };
    GroundShadow(cr, cx + 6, cy + ry + 12, rx * 0.9, 9, 0.3);
    outline(14);  // the earth under the grass
    Lit(cr, {0.66, 0.46, 0.28}, look);
    outline(0);
    Lit(cr, ch.land, look);
    Shine(cr, cx - rx * 0.5, cy - ry * 0.5, 14, 0.25);
    // The chapter's things, drawn large enough to read at the map's size.
    cairo_save(cr);
    cairo_translate(cr, cx, cy - 8);
    cairo_scale(cr, 1.4, 1.4);
    ch.things(cr, 0, 0, look);
    cairo_restore(cr);
    if (!ahead) return;
    // Not reached yet: veiled in mist, greyed and dimmed; the chapter's things still show
    // through, so the island is the same place.
    for (int i = 0; i < 3; ++i) {
        const double mx = cx - 62 + i * 62, my = cy - 22 + (i % 2) * 26;
        cairo_pattern_t* mist = cairo_pattern_create_radial(mx, my, 0, mx, my, 46);
        cairo_pattern_add_color_stop_rgba(mist, 0, 0.92, 0.92, 0.94, 0.55);
        cairo_pattern_add_color_stop_rgba(mist, 1, 0.92, 0.92, 0.94, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source(cr, mist);
        Ellipse(cr, mx, my, 46, 30);
        cairo_fill(cr);
        cairo_pattern_destroy(mist);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    Greyed(c, 0.9, 0.38);
}

ArtFamily MakeChapterMaps() {
    ArtFamily f;
    f.name = "chapter maps";
    f.finished = true;
    f.sources = {"art_chapter_maps.cpp", "art_scenery.cpp", "art_scenery.h", "art_goods.cpp",
                 "art_goods.h",          "art_cat_rig.cpp", "art_cat_rig.h"};
    auto add = [&](const std::string& name, std::function<void(Canvas&)> paint) {
        f.names.push_back(name);
        f.recipes[name] = [paint](Canvas& c, const PictureShape&) { paint(c); };
    };
    for (int n = 1; n <= 8; ++n) {
        add("map" + std::to_string(n), [n](Canvas& c) { ChapterIsland(c, n, false); });
        add("map" + std::to_string(n) + "d", [n](Canvas& c) { ChapterIsland(c, n, true); });
    }
    add("backgroundmap", MapBackdrop);
    return f;
}

[[maybe_unused]] const bool kChapterMapsRegistered = RegisterFamily(MakeChapterMaps());

}  // namespace

}  // namespace gen::art
