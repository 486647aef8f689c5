// The tips pictures: one small farm scene per tip, shown in the message window with the tip's
// header and body written over its upper part. So each scene stands on a meadow in the lower
// half, under a pale sky that fades out toward the top where the text runs, and it is made of
// the farm's own finished pictures (the barn, the cow, the crops ...), stamped into place, with
// a few marks of its own: arrows from what goes in to what comes out, sparkles, drops.
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "tools/contentgen/art_compose.h"
#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_goods.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

constexpr double kW = 330, kH = 240;

enum class Sky { Day, Rain, Evening, Night };

// The pale sky and the meadow the scene stands on.
void Backdrop(cairo_t* cr, Sky sky = Sky::Day) {
    Rgb top{0.80, 0.92, 1.0}, low{0.93, 0.97, 1.0};
    if (sky == Sky::Rain) top = {0.70, 0.76, 0.84}, low = {0.84, 0.87, 0.92};
    if (sky == Sky::Evening) top = {1.0, 0.80, 0.55}, low = {1.0, 0.93, 0.78};
    if (sky == Sky::Night) top = {0.55, 0.55, 0.85}, low = {0.80, 0.78, 0.95};
    Ellipse(cr, kW / 2, 140, kW / 2 - 4, 118);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 20, 0, 200);
    cairo_pattern_add_color_stop_rgba(p, 0.0, top.r, top.g, top.b, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.55, top.r, top.g, top.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1.0, low.r, low.g, low.b, 0.9);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The meadow: a low mound with tufts.
    cairo_move_to(cr, 8, 214);
    cairo_curve_to(cr, 40, 166, 290, 166, 322, 214);
    cairo_curve_to(cr, 300, 238, 30, 238, 8, 214);
    cairo_close_path(cr);
    Lit(cr, sky == Sky::Rain ? Darker(kGrass, 0.1) : kGrass, LookOf(SizeClass::Large));
    std::uint32_t s = 77;
    for (int i = 0; i < 46; ++i) {
        s = s * 1664525u + 1013904223u;
        const double x = 24 + (s >> 8) % 282, y = 188 + (s >> 20) % 36;
        if (y > 226 - std::abs(x - kW / 2) * 0.12 || y < 184 + std::abs(x - kW / 2) * 0.2) continue;
        cairo_move_to(cr, x - 2, y);
        cairo_line_to(cr, x, y - 4);
        cairo_line_to(cr, x + 2, y);
        SetColour(cr, Darker(kGrass, 0.3), 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

// A fat curved arrow from (x0, y0) to (x1, y1), bowed up by `bow`: what goes in, what comes out.
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double bow = 14,
           Rgb colour = {1.0, 0.72, 0.22}) {
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2 - bow;
    const double dx = x1 - mx, dy = y1 - my, len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    const double hx = x1 - ux * 9, hy = y1 - uy * 9;
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, mx, my, mx, my, hx, hy);
    Tube(cr, colour, 5, LookOf(SizeClass::Small));
    cairo_move_to(cr, x1 + ux * 2, y1 + uy * 2);
    cairo_line_to(cr, hx - uy * 9, hy + ux * 9);
    cairo_line_to(cr, hx + uy * 9, hy - ux * 9);
    cairo_close_path(cr);
    Lit(cr, colour, LookOf(SizeClass::Small));
}

// Four-pointed sparkles scattered round (cx, cy): magic at work.
void Sparkles(cairo_t* cr, double cx, double cy, double r, int n, std::uint32_t seed,
              Rgb colour = kSpark) {
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double a = (seed >> 8) % 628 / 100.0, d = r * (0.3 + (seed >> 18) % 70 / 100.0);
        const double size = 3 + (seed >> 12) % 5;
        Star(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8, size, size * 0.3, 4, 0);
        SetColour(cr, colour);
        cairo_fill_preserve(cr);
        SetColour(cr, Darker(colour, 0.45));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// A round red "no" sign with a white bar across.
void NoSign(cairo_t* cr, double cx, double cy, double r) {
    Ellipse(cr, cx, cy, r, r);
    Lit(cr, {0.88, 0.22, 0.18}, LookOf(ClassOf(2 * r)));
    cairo_rectangle(cr, cx - r * 0.6, cy - r * 0.17, r * 1.2, r * 0.34);
    Flat(cr, kWhite);
}

// A green round "yes" sign with a tick.
void YesSign(cairo_t* cr, double cx, double cy, double r) {
    Ellipse(cr, cx, cy, r, r);
    Lit(cr, {0.35, 0.72, 0.25}, LookOf(ClassOf(2 * r)));
    cairo_move_to(cr, cx - r * 0.5, cy);
    cairo_line_to(cr, cx - r * 0.12, cy + r * 0.4);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.4);
    SetColour(cr, kWhite);
    cairo_set_line_width(cr, r * 0.28);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Sun(cairo_t* cr, double x, double y, double r) {
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6;
        cairo_move_to(cr, x + std::cos(a) * r * 1.25, y + std::sin(a) * r * 1.25);
        cairo_line_to(cr, x + std::cos(a) * r * 1.6, y + std::sin(a) * r * 1.6);
    }
    SetColour(cr, {1.0, 0.75, 0.2});
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    Ellipse(cr, x, y, r, r);
    Lit(cr, {1.0, 0.82, 0.25}, LookOf(ClassOf(2 * r)));
}

void Coin(cairo_t* cr, double x, double y, double r) {
    Ellipse(cr, x, y, r, r * 0.9);
    Lit(cr, {0.98, 0.78, 0.25}, LookOf(SizeClass::Tiny));
    Ellipse(cr, x, y, r * 0.55, r * 0.5);
    SetColour(cr, Darker({0.98, 0.78, 0.25}, 0.3));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A padlock; open, its shackle is lifted with one leg out of the body.
void Padlock(cairo_t* cr, double x, double y, double s, bool open) {
    const double lift = open ? s * 0.3 : 0, r = s * 0.3;
    cairo_arc(cr, x, y - s * 0.12 - lift, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + r, y + s * 0.05);
    cairo_move_to(cr, x - r, y - s * 0.12 - lift);
    cairo_line_to(cr, x - r, y - s * 0.12 - lift + s * 0.12);
    Tube(cr, {0.75, 0.76, 0.80}, s * 0.12, LookOf(SizeClass::Small));
    RoundedRect(cr, x - s * 0.5, y, s, s * 0.75, s * 0.12);
    Lit(cr, {0.98, 0.74, 0.22}, LookOf(ClassOf(s)));
    Ellipse(cr, x, y + s * 0.3, s * 0.09, s * 0.09);
    Flat(cr, kInk);
    cairo_rectangle(cr, x - s * 0.04, y + s * 0.3, s * 0.08, s * 0.22);
    Flat(cr, kInk);
}

// A grey rain cloud of overlapping puffs.
void RainCloud(cairo_t* cr, double x, double y, double w) {
    const double puffs[][3] = {
        {-0.32, 0.05, 0.2}, {-0.1, -0.12, 0.26}, {0.16, -0.06, 0.24}, {0.36, 0.07, 0.17}};
    for (const auto& p : puffs) Ellipse(cr, x + p[0] * w, y + p[1] * w, p[2] * w, p[2] * w * 0.85);
    RoundedRect(cr, x - w * 0.42, y, w * 0.84, w * 0.16, w * 0.08);
    // Outlined as one shape: the ink is stroked first and the fill covers its inner half.
    const Look look = LookOf(SizeClass::Medium);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2 * look.outline);
    cairo_stroke_preserve(cr);
    LitFill(cr, {0.72, 0.75, 0.82}, look);
}

// A five-pointed gold star.
void GoldStar(cairo_t* cr, double x, double y, double r) {
    Star(cr, x, y, r, r * 0.45, 5, -M_PI / 2);
    Lit(cr, {1.0, 0.8, 0.2}, LookOf(ClassOf(2 * r)));
}

// Slanted rain lines under a cloud.
void Rain(cairo_t* cr, double x0, double x1, double y0, double y1, std::uint32_t seed) {
    for (double x = x0; x < x1; x += 9) {
        seed = seed * 1664525u + 1013904223u;
        const double y = y0 + (seed >> 8) % int(std::max(1.0, y1 - y0 - 14));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 4, y + 12);
    }
    SetColour(cr, {0.35, 0.6, 0.95}, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A clock face whose hand has run round to `share` of its turn.
void Clock(cairo_t* cr, double x, double y, double r, double share) {
    Ellipse(cr, x, y, r, r);
    Lit(cr, kCream, LookOf(ClassOf(2 * r)));
    cairo_move_to(cr, x, y);
    cairo_arc(cr, x, y, r * 0.8, -M_PI / 2, -M_PI / 2 + share * 2 * M_PI);
    cairo_close_path(cr);
    Flat(cr, {0.95, 0.55, 0.2}, 0.8);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::sin(share * 2 * M_PI) * r * 0.8,
                  y - std::cos(share * 2 * M_PI) * r * 0.8);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A round gold badge over a thing in the heroine's queue, with one white pip for each place:
// one for what she does first, two for the next, three for the one after.
void QueueMark(cairo_t* cr, double x, double y, int place) {
    Ellipse(cr, x, y, 11, 11);
    Lit(cr, {1.0, 0.78, 0.25}, LookOf(SizeClass::Tiny));
    for (int k = 0; k < place; ++k) {
        Ellipse(cr, x + (k - (place - 1) / 2.0) * 6, y, 2.2, 2.2);
        Flat(cr, kWhite);
    }
}

// A crop field with its plant; `plant` empty leaves the soil bare.
void Field(cairo_t* cr, double x, double y, double width, const std::string& plant,
           bool watered = false, double plantHeight = 0) {
    const Box soil = Stamp(cr, watered ? "objSoilWater" : "objSoil", x, y, 0, {.width = width});
    if (!plant.empty()) {
        // The plant stands in the middle of its bed, as on the farm.
        const double base = soil.y0 + (soil.y1 - soil.y0) * 0.62;
        Stamp(cr, plant, x, base, plantHeight > 0 ? plantHeight : width * 0.45);
    }
}

using Scene = std::function<void(cairo_t*)>;

std::map<std::string, Scene> Scenes() {
    std::map<std::string, Scene> s;
    // Sow a field, then water it from the well.
    s["tips01"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "objWell", 74, 204, 86);
        Field(cr, 218, 214, 88, "objWheat0", true, 26);
        Stamp(cr, "pointerWheat", 262, 172, 36);
        Arrow(cr, 112, 150, 188, 176, 22, {0.4, 0.7, 1.0});
    };
    // Her queue: each click on the farm waits its turn, and she walks from one to the next.
    s["tips02"] = [](cairo_t* cr) {
        Backdrop(cr);
        const double stops[][2] = {{118, 206}, {206, 206}, {282, 208}};
        double x0 = 70, y0 = 204;
        for (const auto& stop : stops) {  // the way she will walk, a dotted trail
            for (double t = 0.15; t < 0.9; t += 0.14) {
                Ellipse(cr, x0 + (stop[0] - x0) * t, y0 + (stop[1] - y0) * t + 8, 2.6, 1.8);
                Flat(cr, Darker(kGrass, 0.5), 0.9);
            }
            x0 = stop[0], y0 = stop[1];
        }
        Stamp(cr, "objSheepIdle1.png", 122, 214, 50);
        Stamp(cr, "objWell", 206, 206, 64);
        Stamp(cr, "objCowIdle", 284, 214, 50);
        Stamp(cr, "playeranimwalkright1.png", 52, 216, 84);
        const double marks[][2] = {{122, 148}, {206, 128}, {284, 148}};
        for (int k = 0; k < 3; ++k) QueueMark(cr, marks[k][0], marks[k][1], k + 1);
    };
    // Cows eat wheat and give milk.
    s["tips18"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "iconWheat", 50, 180, 38);
        Stamp(cr, "objCowIdle", 160, 214, 82);
        Stamp(cr, "containerMilkCan", 276, 206, 46);
        Arrow(cr, 62, 150, 104, 150, 10);
        Arrow(cr, 222, 150, 262, 164, 10);
    };
    // The knitting machine: wool in, a sweater out.
    s["tips17"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "containerWool", 46, 196, 42);
        Stamp(cr, "objSweaterKnitting1.png", 162, 214, 98, {.frame = 4});
        Stamp(cr, "containerSweater", 282, 200, 44);
        Arrow(cr, 56, 158, 104, 150, 12);
        Arrow(cr, 222, 150, 270, 158, 12);
    };
    // Wheat: a bag of seeds sown, a ripe field, a crate of wheat.
    s["tips11"] = [](cairo_t* cr) {
        Backdrop(cr);
        Field(cr, 82, 214, 94, "objWheat0", false, 22);
        Stamp(cr, "pointerWheat", 108, 168, 40);
        Arrow(cr, 136, 176, 178, 178, 12);
        Field(cr, 226, 216, 104, "objWheat3", false, 56);
        Stamp(cr, "containerBoxWheat", 296, 214, 40);
    };
    // A full barn: deliver before the crates pile up.
    s["tips06"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "objBarn", 118, 212, 112);
        Stamp(cr, "objCratesAnimShake1.png", 244, 214, 56, {.frame = 1});
        Stamp(cr, "containerBoxCorn", 226, 164, 30);
        Stamp(cr, "containerBoxWheat", 258, 162, 30);
        Stamp(cr, "containerBoxMelon", 242, 136, 30);
        Stamp(cr, "containerBoxStrawberry", 296, 212, 30);
    };
    // The cauldron brews the magic powder.
    s["tips08"] = [](cairo_t* cr) {
        Backdrop(cr, Sky::Night);
        Stamp(cr, "objCaldron1.png", 130, 214, 96, {.frame = 6});
        Stamp(cr, "containerPowder", 256, 204, 46);
        Sparkles(cr, 130, 110, 40, 7, 8, kMagic);
        Arrow(cr, 186, 150, 240, 168, 14, kMagic);
    };
    // A new valley: bigger farms, plan the fields first.
    s["tips05"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "objIceCreamMaker", 62, 204, 84);
        Field(cr, 160, 194, 66, "objStrawberry2", false, 30);
        Field(cr, 236, 194, 66, "objCorn2", false, 34);
        Field(cr, 198, 226, 66, "");
        Stamp(cr, "pointerShovel", 296, 222, 32);
    };
    // Watermelons grow slowly, but pay well.
    s["tips16"] = [](cairo_t* cr) {
        Backdrop(cr);
        for (int k = 0; k < 4; ++k) {
            const double x = 48 + k * 78;
            Field(cr, x, 214, 56, "objMelon" + std::to_string(k), false, 14 + k * 9);
        }
        for (int k = 0; k < 3; ++k) Coin(cr, 282 + k * 6, 150 - k * 9, 8);
        for (int k = 0; k < 3; ++k) Arrow(cr, 64 + k * 78, 168, 110 + k * 78, 168, 6);
    };
    // Thirsty fields: take water from the well to the field.
    s["tips03"] = [](cairo_t* cr) {
        Backdrop(cr);
        Sun(cr, 290, 118, 14);
        Stamp(cr, "objWellAnimGetWater1.png", 74, 206, 82, {.frame = 1});
        Field(cr, 228, 216, 92, "objWheat1", false, 34);
        Stamp(cr, "iconNeedWater", 230, 150, 34);
        Stamp(cr, "containerBucket", 150, 214, 34);
        Arrow(cr, 160, 176, 196, 158, 12, {0.4, 0.7, 1.0});
    };
    // A woolly friend: grain to its trough, wool from its back.
    s["tips12"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "containerBoxWheat", 44, 196, 40);
        Stamp(cr, "objSheepIdle1.png", 160, 214, 88);
        Stamp(cr, "containerWool", 280, 200, 42);
        Arrow(cr, 58, 160, 106, 168, 12);
        Arrow(cr, 214, 150, 264, 160, 12);
    };
    // Hens lay eggs when fed with corn.
    s["tips19"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "objChickenCoop1", 80, 210, 92);
        Stamp(cr, "objChickenIdleRight.png", 178, 214, 46);
        Stamp(cr, "iconCorn", 176, 148, 28);
        Stamp(cr, "objChickenNest4", 266, 214, 34);
        Stamp(cr, "containerEggs", 280, 170, 34);
        Arrow(cr, 204, 190, 244, 196, 8);
    };
    // Pie time: eggs and corn go into the oven.
    s["tips21"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "iconEggs", 40, 166, 30);
        Stamp(cr, "iconCorn", 52, 206, 30);
        Stamp(cr, "objPieSmoke1.png", 164, 216, 120, {.frame = 3});
        Stamp(cr, "containerPie", 282, 202, 42);
        Arrow(cr, 72, 170, 110, 174, 8);
        Arrow(cr, 220, 170, 266, 170, 10);
    };
    // Corn grows stage by stage into a crate of corn.
    s["tips14"] = [](cairo_t* cr) {
        Backdrop(cr);
        const char* stages[] = {"objCorn1", "objCorn2", "objCorn3"};
        for (int k = 0; k < 3; ++k) Field(cr, 58 + k * 88, 216, 76, stages[k], false, 26 + k * 13);
        for (int k = 0; k < 2; ++k) Arrow(cr, 82 + k * 88, 160, 122 + k * 88, 160, 6);
        Stamp(cr, "containerBoxCorn", 300, 150, 30);
    };
    // Heavy rain: no watering, but the mice come out.
    s["tips44"] = [](cairo_t* cr) {
        Backdrop(cr, Sky::Rain);
        Rain(cr, 120, 244, 118, 166, 16);
        RainCloud(cr, 180, 92, 130);
        Field(cr, 176, 218, 98, "objCorn1", true, 32);
        Stamp(cr, "rodentanimrunleft1.png", 290, 216, 24, {.frame = 2});
        Stamp(cr, "puddle", 54, 216, 14);
    };
    // Mice nibble at the crops: click them away.
    s["tips04"] = [](cairo_t* cr) {
        Backdrop(cr);
        Field(cr, 144, 216, 105, "objStrawberry3", false, 52);
        Stamp(cr, "rodentanimrunleft1.png", 248, 214, 30, {.frame = 5});
        Stamp(cr, "iconRodent", 140, 130, 30);
        Stamp(cr, "pointerRemove", 284, 194, 34);
    };
    // Ice cream from milk and strawberries.
    s["tips09"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "containerMilkCan", 40, 170, 34);
        Stamp(cr, "containerBoxStrawberry", 54, 212, 34);
        Stamp(cr, "objIceCreamSmoke1.png", 164, 214, 104, {.frame = 2});
        Stamp(cr, "containerIceCream", 282, 202, 44);
        Arrow(cr, 72, 172, 112, 170, 8);
        Arrow(cr, 220, 168, 266, 170, 10);
    };
    // The magic cloud waters every field it drifts over.
    s["tips34"] = [](cairo_t* cr) {
        Backdrop(cr);
        Field(cr, 100, 218, 82, "objFlower2", true, 36);
        Field(cr, 232, 218, 82, "objWheat2", false, 36);
        Stamp(cr, "magicCloudRain1.png", 108, 182, 94, {.frame = 10});
        Arrow(cr, 152, 118, 212, 122, 12, kMagic);
        Stamp(cr, "pointerMagic", 286, 156, 32);
    };
    // The cat chases mice as long as it has food.
    s["tips20"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "catanimrunright1.png", 130, 214, 50, {.frame = 1});
        Stamp(cr, "rodentanimrunright1.png", 250, 212, 28, {.frame = 3});
        Stamp(cr, "iconCatFood", 56, 196, 34);
        Sparkles(cr, 194, 196, 20, 3, 20, kWhite);
    };
    // Strawberries: sown from the bag, picked into a crate.
    s["tips15"] = [](cairo_t* cr) {
        Backdrop(cr);
        Sun(cr, 292, 120, 12);
        Stamp(cr, "pointerStrawberry", 52, 208, 50);
        Field(cr, 160, 216, 110, "objStrawberry3", false, 54);
        Stamp(cr, "containerBoxStrawberry", 284, 210, 40);
        Arrow(cr, 214, 164, 268, 178, 12);
    };
    // A mouse sets off toward the crops.
    s["tips22"] = [](cairo_t* cr) {
        Backdrop(cr);
        Field(cr, 226, 216, 99, "objCorn3", false, 56);
        Stamp(cr, "rodentanimrunright1.png", 76, 214, 32, {.frame = 6});
        Stamp(cr, "iconRodent", 226, 130, 30);
        Arrow(cr, 106, 184, 160, 196, 8, {0.9, 0.35, 0.3});
    };
    // Harvest: a ripe field fills a box.
    s["tips23"] = [](cairo_t* cr) {
        Backdrop(cr);
        Field(cr, 116, 216, 105, "objOrange3", false, 58);
        Stamp(cr, "containerBoxOrange", 262, 206, 48);
        Arrow(cr, 180, 150, 240, 172, 14);
    };
    // The powder jar is used up.
    s["tips24"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "objPowder", 130, 214, 84);
        Stamp(cr, "noMorePowder", 214, 150, 40);
        Stamp(cr, "containerPowder", 272, 212, 38, {.alpha = 0.45});
    };
    // A machine's powder runs out.
    s["tips25"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "objSweaterMaker", 132, 214, 104);
        Stamp(cr, "noMorePowder", 232, 128, 40);
        Stamp(cr, "containerPowder", 274, 212, 38);
        Arrow(cr, 262, 178, 196, 168, 12, kMagic);
    };
    // The last seed bag is sown.
    s["tips26"] = [](cairo_t* cr) {
        Backdrop(cr);
        Field(cr, 110, 216, 98, "objMelon0", false, 18);
        Stamp(cr, "pointerMelon", 236, 206, 64);
        NoSign(cr, 270, 140, 15);
    };
    // A field dried up in the sun and its plant was lost.
    s["tips27"] = [](cairo_t* cr) {
        Backdrop(cr, Sky::Evening);
        Sun(cr, 268, 116, 18);
        Field(cr, 150, 218, 112, "objPlantWithered", false, 52);
        NoSign(cr, 240, 168, 13);
    };
    // The cauldron is on the farm: stir it.
    s["tips28"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "objCaldron1.png", 120, 214, 66, {.frame = 3});
        Stamp(cr, "playeranimstirringcaldron1.png", 178, 218, 116, {.frame = 5});
        Sparkles(cr, 170, 120, 44, 8, 28, kMagic);
    };
    // Big goods count double.
    s["tips41"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "iconPie", 70, 196, 38);
        Stamp(cr, "iconBigPie", 196, 206, 74);
        GoldStar(cr, 266, 136, 16);
        GoldStar(cr, 290, 168, 11);
        Arrow(cr, 96, 168, 148, 168, 10);
    };
    // A wave of the wand ripens every sown field.
    s["tips33"] = [](cairo_t* cr) {
        Backdrop(cr, Sky::Evening);
        Field(cr, 92, 216, 96, "objOrange3", false, 52);
        Field(cr, 238, 216, 96, "objWheat3", false, 52);
        Stamp(cr, "pointerMagic", 166, 176, 36);
        Sparkles(cr, 92, 166, 34, 5, 63, kMagic);
        Sparkles(cr, 238, 166, 34, 5, 64, kMagic);
    };
    // The last chapter: the whole farm at work.
    s["tips29"] = [](cairo_t* cr) {
        Backdrop(cr, Sky::Evening);
        Stamp(cr, "objBarn", 90, 206, 100);
        Stamp(cr, "playeranimwand1.png", 186, 218, 92, {.frame = 10});
        Stamp(cr, "objSheepIdle1.png", 276, 214, 52);
        Sparkles(cr, 200, 110, 40, 6, 31);
    };
    // The feed spell fills every trough at once.
    s["tips32"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "objCowTrough4", 70, 206, 34);
        Stamp(cr, "objChickenBowl4", 168, 210, 26);
        Stamp(cr, "objCowTrough4", 262, 206, 34);
        Stamp(cr, "pointerMagic", 168, 154, 38);
        Sparkles(cr, 70, 166, 26, 4, 32, kMagic);
        Sparkles(cr, 168, 186, 20, 3, 33, kMagic);
        Sparkles(cr, 262, 166, 26, 4, 34, kMagic);
    };
    // The stock spell keeps the goods in the bar fresh.
    s["tips31"] = [](cairo_t* cr) {
        Backdrop(cr, Sky::Night);
        const char* goods[] = {"containerIceCream", "containerMilkCan", "containerPie",
                               "containerEggs"};
        for (int k = 0; k < 4; ++k) Stamp(cr, goods[k], 62 + k * 68, 204, 46);
        Sparkles(cr, 165, 150, 130, 12, 35, kMagic);
        Clock(cr, 290, 126, 14, 0.25);
    };
    // Quick Shoes: she hurries on magic shoes, so the customer waits less.
    s["tips30"] = [](cairo_t* cr) {
        Backdrop(cr);
        for (int k = 0; k < 3; ++k) {  // speed streaks behind her
            cairo_move_to(cr, 28 + k * 8, 166 + k * 16);
            cairo_line_to(cr, 84 - k * 4, 166 + k * 16);
            Tube(cr, Lighter(kMagic, 0.55), 4, LookOf(SizeClass::Small));
        }
        Stamp(cr, "playeranimwalkright1.png", 126, 216, 96, {.frame = 2});
        Sparkles(cr, 124, 208, 28, 6, 41, kMagic);
        Clock(cr, 206, 150, 16, 0.1);
        Stamp(cr, "character04h", 270, 214, 90);
    };
    // A farm of one's own: barn, field and sheep, and the calendar of its five months.
    s["tipsfreemode"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "objBarn", 78, 212, 104);
        Field(cr, 176, 218, 76, "objWheat3", false, 46);
        Stamp(cr, "objSheepIdle1.png", 268, 214, 50);
        // The calendar: a sheet with a red top and five months, the first crossed off.
        RoundedRect(cr, 222, 104, 86, 58, 5);
        Lit(cr, kCream, LookOf(SizeClass::Small));
        cairo_rectangle(cr, 224, 106, 82, 14);
        Flat(cr, {0.86, 0.26, 0.22});
        for (int k = 0; k < 5; ++k) {
            const double x = 229 + k * 15.5, y = 130;
            cairo_rectangle(cr, x, y, 12, 22);
            Flat(cr, k == 0 ? Rgb{0.62, 0.84, 0.45} : Rgb{0.93, 0.88, 0.74});
            if (k != 0) continue;
            cairo_move_to(cr, x + 2, y + 12);
            cairo_line_to(cr, x + 5, y + 17);
            cairo_line_to(cr, x + 10, y + 5);
            SetColour(cr, kInk);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
        for (int k = 0; k < 3; ++k) Coin(cr, 150 + k * 13, 160 - k * 4, 9);
    };
    // The spell book open on the meadow, the heroine's wand raised over it.
    s["tipsspellbook"] = [](cairo_t* cr) {
        Backdrop(cr, Sky::Night);
        Stamp(cr, "playeranimwand1.png", 74, 216, 90, {.frame = 10});
        Stamp(cr, "spellbook", 200, 212, 84);
        Sparkles(cr, 200, 136, 40, 7, 29, kMagic);
        Stamp(cr, "pointerMagic", 292, 170, 30);
    };
    // A new mode opens on the title screen.
    s["tips35"] = [](cairo_t* cr) {
        Backdrop(cr, Sky::Evening);
        Stamp(cr, "player", 96, 216, 92);
        Padlock(cr, 214, 160, 48, true);
        GoldStar(cr, 270, 128, 14);
        Sparkles(cr, 214, 170, 50, 6, 36);
    };
    // The cat sits down and asks for milk.
    s["tips37"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "catanimmeow1.png", 136, 214, 62, {.frame = 8});
        Stamp(cr, "iconCatFood", 136, 132, 32);
        Stamp(cr, "containerMilkCan", 262, 210, 44);
        Arrow(cr, 248, 170, 184, 176, 12);
    };
    // A planted field is thirsty.
    s["tips38"] = [](cairo_t* cr) {
        Backdrop(cr);
        Field(cr, 140, 218, 112, "objFlower1", false, 42);
        Stamp(cr, "iconNeedWater", 140, 140, 36);
        for (int k = 0; k < 3; ++k) Drop(cr, 246 + k * 22, 176 - (k % 2) * 14, 7);
    };
    // A field with no harvests left is cleared.
    s["tips39"] = [](cairo_t* cr) {
        Backdrop(cr);
        Field(cr, 112, 218, 112, "");
        for (int k = 0; k < 3; ++k) {
            Stamp(cr, "iconStrawberry", 222 + k * 34, 170, 26, {.alpha = k == 2 ? 0.35 : 1.0});
        }
        YesSign(cr, 222, 140, 9);
        YesSign(cr, 256, 140, 9);
        NoSign(cr, 290, 140, 9);
    };
    // The carry bar is full: no room for more.
    s["tips40"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "playeranimidle1.png", 70, 218, 92);
        const char* goods[] = {"containerBoxWheat", "containerWool", "containerEggs",
                               "containerMilkCan"};
        for (int k = 0; k < 4; ++k) Stamp(cr, goods[k], 150 + k * 40, 204, 34);
        NoSign(cr, 300, 160, 14);
    };
    // Market day: many customers at once.
    s["tips10"] = [](cairo_t* cr) {
        Backdrop(cr);
        const char* people[] = {"character02h", "character05h", "character09h", "character12h"};
        for (int k = 0; k < 4; ++k) Stamp(cr, people[k], 58 + k * 72, 216 - (k % 2) * 8, 90);
    };
    // An animal's water runs out.
    s["tips42"] = [](cairo_t* cr) {
        Backdrop(cr);
        Sun(cr, 60, 120, 13);
        Stamp(cr, "objSheepIdle1.png", 156, 214, 82);
        Stamp(cr, "iconAnimalNeedWater", 210, 122, 38);
        Stamp(cr, "containerBucket", 278, 210, 40);
        Arrow(cr, 270, 160, 222, 166, 12, {0.4, 0.7, 1.0});
    };
    // A peacock asks for water after shedding a feather.
    s["tips43"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "birdanimshed1.png", 130, 214, 84, {.frame = 2});
        Stamp(cr, "objfeather.png", 224, 214, 14);
        Stamp(cr, "iconAnimalNeedWater", 134, 118, 36);
        Stamp(cr, "containerBucket", 284, 210, 38);
        Arrow(cr, 276, 162, 188, 150, 14, {0.4, 0.7, 1.0});
    };
    // Peacocks drop fine feathers that customers love.
    s["tips13"] = [](cairo_t* cr) {
        Backdrop(cr);
        Stamp(cr, "bird.png", 90, 214, 72);
        Stamp(cr, "objfeather.png", 176, 212, 18);
        Stamp(cr, "character10h", 268, 214, 96);
        Stamp(cr, "heart", 214, 128, 22);
        Arrow(cr, 188, 188, 220, 164, 10);
    };
    return s;
}

ArtFamily MakeTips() {
    ArtFamily f;
    f.name = "tips";
    f.finished = true;
    // The scenes are made of the other families' pictures, so a change to one redraws them.
    f.sources = {"art_tips.cpp",     "art_compose.cpp",     "art_compose.h",     "art_barn.cpp",
                 "art_cow.cpp",      "art_sheep.cpp",       "art_chicken.cpp",   "art_peacock.cpp",
                 "art_cat.cpp",      "art_cat_rig.cpp",     "art_cat_rig.h",     "art_rodent.cpp",
                 "art_machines.cpp", "art_goods.cpp",       "art_goods.h",       "art_icons.cpp",
                 "art_fields.cpp",   "art_fields.h",        "art_stands.cpp",    "art_cloud.cpp",
                 "art_heroine.cpp",  "art_heroine_rig.cpp", "art_heroine_rig.h", "art_people.cpp",
                 "art_person.h"};
    for (const auto& item : Scenes()) {
        f.names.push_back(item.first);
        f.recipes[item.first] = [scene = item.second](Canvas& c, const PictureShape&) {
            scene(c.cr());
        };
    }
    f.sizeRule = [](const std::string&, int width, int height) -> std::string {
        if (width != kW || height != kH) return "a tips scene is drawn for 330 x 240";
        return {};
    };
    return f;
}

[[maybe_unused]] const bool kTipsRegistered = RegisterFamily(MakeTips());

}  // namespace

}  // namespace gen::art
