// The barn: its building, the yard it stands in, its double doors shut and swinging open for the
// goods, and the rooster weather vane on its ridge.
//
// Offsets from the barn's point, where the game draws each part: the building and the yard
// centred on it; the shut doors centred at (-48, 39) and the swinging ones at (-48, 52); the vane
// centred at (-29, -70), so its pole stands on the ridge at y -39. The walk mask covers the
// building's base, x -100..100, y -47..85; the door opening is x -88..-8, y 16..83.
#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

const Rgb kBarnRed{0.78, 0.22, 0.17};
const Rgb kRoof{0.46, 0.27, 0.22};
const Rgb kTrim{0.98, 0.94, 0.84};
const Rgb kDark{0.22, 0.13, 0.08};
const Rgb kYard{0.72, 0.6, 0.4};

// The door opening in the building's picture coordinates (its centre is the barn's point).
constexpr double kOpenLeft = 130 - 88, kOpenRight = 130 - 8, kOpenTop = 115 + 16,
                 kOpenBottom = 115 + 83;

void Planks(cairo_t* cr, double x0, double x1, double y0, double y1, double step, Rgb colour) {
    for (double x = x0 + step; x < x1 - 1; x += step) {
        cairo_move_to(cr, x, y0 + 1);
        cairo_line_to(cr, x, y1 - 1);
    }
    SetColour(cr, Darker(colour, 0.35), 0.55);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void Building(Canvas& c) {
    cairo_t* cr = c.cr();
    const Look look = LookOf(SizeClass::Large);
    GroundShadow(cr, 130, 198, 104, 14, 0.3);
    // The walls, eaves at y 118, foot at y 200.
    cairo_rectangle(cr, 32, 116, 196, 84);
    Lit(cr, kBarnRed, look);
    Planks(cr, 32, 228, 116, 200, 12, kBarnRed);
    // The door opening: the dark inside with a glimpse of hay.
    cairo_rectangle(cr, kOpenLeft, kOpenTop, kOpenRight - kOpenLeft, kOpenBottom - kOpenTop);
    Lit(cr, kDark, look);
    cairo_move_to(cr, kOpenLeft + 4, kOpenBottom - 1);
    cairo_curve_to(cr, kOpenLeft + 20, kOpenBottom - 22, kOpenRight - 24, kOpenBottom - 26,
                   kOpenRight - 4, kOpenBottom - 1);
    cairo_close_path(cr);
    LitFill(cr, {0.85, 0.7, 0.3}, look);
    // The white frame round the opening and the corners of the walls.
    cairo_rectangle(cr, kOpenLeft - 3, kOpenTop - 4, kOpenRight - kOpenLeft + 6,
                    kOpenBottom - kOpenTop + 4);
    SetColour(cr, kTrim);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (double x : {34.0, 226.0}) {
        cairo_move_to(cr, x, 118);
        cairo_line_to(cr, x, 199);
    }
    SetColour(cr, kTrim);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // A window with a cross on the right of the wall, hay showing through.
    RoundedRect(cr, 160, 136, 44, 36, 4);
    Lit(cr, kDark, look);
    Ellipse(cr, 182, 170, 20, 10);
    LitFill(cr, {0.9, 0.75, 0.32}, look);
    RoundedRect(cr, 160, 136, 44, 36, 4);
    SetColour(cr, kTrim);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 182, 137);
    cairo_line_to(cr, 182, 171);
    cairo_move_to(cr, 161, 154);
    cairo_line_to(cr, 203, 154);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The roof: ridge at y 76, eaves overhanging the walls at y 122.
    cairo_move_to(cr, 44, 76);
    cairo_line_to(cr, 216, 76);
    cairo_line_to(cr, 244, 122);
    cairo_line_to(cr, 16, 122);
    cairo_close_path(cr);
    Lit(cr, kRoof, look);
    for (int row = 1; row < 4; ++row) {  // rows of shingles
        const double t = row / 4.0, y = 76 + 46 * t;
        cairo_move_to(cr, 44 - 28 * t + 2, y);
        cairo_line_to(cr, 216 + 28 * t - 2, y);
    }
    SetColour(cr, Darker(kRoof, 0.4), 0.6);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (int k = 0; k < 14; ++k) {  // shingle joints, staggered by row
        for (int row = 0; row < 4; ++row) {
            const double t = (row + 0.5) / 4.0, y = 76 + 46 * t;
            const double x0 = 44 - 28 * t, x1 = 216 + 28 * t;
            const double x = x0 + (x1 - x0) * (k + (row % 2) * 0.5) / 14;
            if (x <= x0 + 3 || x >= x1 - 3) continue;
            cairo_move_to(cr, x, y - 5.5);
            cairo_line_to(cr, x, y + 5.5);
        }
    }
    SetColour(cr, Darker(kRoof, 0.35), 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, 14, 123);  // the white barge board along the eaves
    cairo_line_to(cr, 246, 123);
    cairo_move_to(cr, 42, 75);
    cairo_line_to(cr, 218, 75);
    SetColour(cr, kTrim);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // A hayloft hatch in the roof.
    RoundedRect(cr, 150, 84, 30, 22, 3);
    Lit(cr, kBarnRed, look);
    RoundedRect(cr, 150, 84, 30, 22, 3);
    SetColour(cr, kTrim);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The trodden yard round the barn's foot: it shows either side of the walls, so it lies in the
// picture's lower part (the building hides the rest).
void Yard(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.7);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, w / 2 - 3, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h * 0.7, 10, w / 2, h * 0.7, w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, kYard.r, kYard.g, kYard.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.8, kYard.r, kYard.g, kYard.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, kYard.r * 0.9, kYard.g * 0.9, kYard.b * 0.9, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    std::uint32_t s = 11;
    for (int i = 0; i < 40; ++i) {  // gravel and tufts round the edge
        s = s * 1664525u + 1013904223u;
        const double a = (s >> 8 & 0xffff) / 65535.0 * 2 * M_PI;
        const double r = 0.75 + (s >> 4 & 0xff) / 255.0 * 0.18;
        const double x = w / 2 + std::cos(a) * (w / 2 - 8) * r;
        const double y = h * 0.7 + std::sin(a) * (h * 0.3 - 6) * r;
        if (i % 3 == 0) {
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + k * 3, y - 6);
            }
            SetColour(cr, Darker(kGrass, 0.1));
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        } else {
            Ellipse(cr, x, y, 2.2, 1.4);
            Flat(cr, Lighter(kYard, 0.35));
        }
    }
}

// The two leaves of the doors, each open by `open` (0 shut, 1 flat against the wall), in a
// picture whose opening spans x 13..93 from y top to top + 67.
void Doors(cairo_t* cr, double top, double open) {
    const Look look = LookOf(SizeClass::Medium);
    const double left = 13, right = 93, mid = 53, bottom = top + 67;
    for (int side = 0; side < 2; ++side) {
        const double hinge = side ? right : left;
        const double full = mid - hinge;  // signed width of the shut leaf
        const double width = full * std::cos(open * M_PI / 2 * 0.92);
        const double swing = std::abs(full) * std::sin(open * M_PI / 2) * 0.12;
        cairo_move_to(cr, hinge, top);
        cairo_line_to(cr, hinge + width, top - swing);
        cairo_line_to(cr, hinge + width, bottom + swing);
        cairo_line_to(cr, hinge, bottom);
        cairo_close_path(cr);
        Lit(cr, Mix(kBarnRed, kDark, 0.25 * open), look);
        // The white cross brace on each leaf.
        cairo_move_to(cr, hinge + width * 0.1, top + 4);
        cairo_line_to(cr, hinge + width * 0.9, bottom - 4);
        cairo_move_to(cr, hinge + width * 0.9, top + 4);
        cairo_line_to(cr, hinge + width * 0.1, bottom - 4);
        cairo_move_to(cr, hinge + width * 0.05, top + 3);
        cairo_line_to(cr, hinge + width * 0.95, top + 3);
        cairo_move_to(cr, hinge + width * 0.05, bottom - 3);
        cairo_line_to(cr, hinge + width * 0.95, bottom - 3);
        SetColour(cr, kTrim, 0.95);
        cairo_set_line_width(cr, std::max(1.0, 3.5 * std::abs(width / full)));
        cairo_stroke(cr);
    }
}

// The shut doors picture: the opening 22 px from its top (it is drawn at y 39).
void ShutDoors(Canvas& c) {
    Doors(c.cr(), 22, 0);
}

// The doors swing open and shut again while the goods fly in: frames 0 and 20 are shut, 10 wide
// open (this strip is drawn at y 52, so the opening is 9 px from the frame's top).
void DoorSwing(Canvas& c, const PictureShape& s, int firstFrame, int totalFrames) {
    PaintCells(c, s.frameWidth, s.frameHeight, s.frameCount, [&](cairo_t* cr, const Cell& cell) {
        const double t = double(firstFrame + cell.index) / (totalFrames - 1);
        Doors(cr, 9, Ease(1 - std::abs(2 * t - 1)));
    });
}

// The weather vane turning: frame k of the 61 faces 360 k / 61 degrees round, so the last frame
// runs on into the first. The cock is seen side on at frame 0 and turns about the pole.
void Vane(Canvas& c, const PictureShape& s, int firstFrame) {
    constexpr int kFrames = 61;
    PaintCells(c, s.frameWidth, s.frameHeight, s.frameCount, [&](cairo_t* cr, const Cell& cell) {
        const Look look = LookOf(SizeClass::Small);
        const double angle = 2 * M_PI * (firstFrame + cell.index) / kFrames;
        const double face = std::cos(angle);  // 1 side on facing right, -1 facing left
        const double cx = cell.width / 2.0, foot = cell.height;
        // The pole and the compass cross, fixed.
        cairo_move_to(cr, cx, foot);
        cairo_line_to(cr, cx, 12);
        Tube(cr, {0.35, 0.32, 0.3}, 2.2, look);
        cairo_move_to(cr, cx - 14, 44);
        cairo_line_to(cr, cx + 14, 44);
        cairo_move_to(cr, cx - 7, 48);
        cairo_line_to(cr, cx + 7, 40);
        Tube(cr, {0.35, 0.32, 0.3}, 1.4, look);
        // The cock, squeezed by how far it has turned from side on.
        cairo_save(cr);
        cairo_translate(cr, cx, 24);
        cairo_scale(cr, std::abs(face) < 0.12 ? (face < 0 ? -0.12 : 0.12) : face, 1);
        cairo_move_to(cr, -22, 4);  // tail
        cairo_curve_to(cr, -26, -10, -18, -16, -12, -6);
        cairo_curve_to(cr, -8, 2, 2, 4, 8, -2);        // back to the neck
        cairo_curve_to(cr, 8, -10, 12, -14, 16, -12);  // head
        cairo_line_to(cr, 22, -9);                     // beak
        cairo_line_to(cr, 16, -7);
        cairo_curve_to(cr, 14, 2, 10, 8, 2, 9);  // breast
        cairo_curve_to(cr, -8, 10, -16, 10, -22, 4);
        cairo_close_path(cr);
        cairo_restore(cr);
        Lit(cr, Mix({0.2, 0.2, 0.22}, {0.45, 0.43, 0.42}, 0.5 + 0.5 * std::sin(angle)), look);
        cairo_save(cr);
        cairo_translate(cr, cx, 24);
        cairo_scale(cr, std::abs(face) < 0.12 ? 0.12 : std::abs(face), 1);
        Ellipse(cr, (face >= 0 ? 1 : -1) * 14, -15, 3, 2.5);  // the comb
        cairo_restore(cr);
        Flat(cr, {0.85, 0.2, 0.15});
        // The sun's glint slides along the metal as it turns.
        cairo_save(cr);
        cairo_translate(cr, cx, 24);
        cairo_scale(cr, std::abs(face) < 0.12 ? 0.12 : std::abs(face), 1);
        Ellipse(cr, 14 * std::sin(angle), 0, 3, 2.2);
        cairo_restore(cr);
        Flat(cr, {1, 1, 0.9}, 0.85);
    });
}

ArtFamily MakeBarn() {
    ArtFamily f;
    f.name = "barn";
    f.finished = true;
    f.sources = {"art_barn.cpp"};
    auto still = [&](const std::string& name, std::function<void(Canvas&)> paint) {
        f.names.push_back(name);
        f.recipes[name] = [paint](Canvas& c, const PictureShape&) { paint(c); };
    };
    auto strip = [&](const std::string& name, Recipe recipe) {
        f.names.push_back(name);
        f.recipes[name] = std::move(recipe);
    };
    still("objbarn", Building);
    still("objbarnground", Yard);
    still("objbarndoors", ShutDoors);
    strip("objbarnanimdoorsswing1.png",
          [](Canvas& c, const PictureShape& s) { DoorSwing(c, s, 0, 21); });
    strip("objbarnanimdoorsswing2.png",
          [](Canvas& c, const PictureShape& s) { DoorSwing(c, s, 20, 21); });
    strip("objbarnanimrooster1.png", [](Canvas& c, const PictureShape& s) { Vane(c, s, 0); });
    strip("objbarnanimrooster2.png", [](Canvas& c, const PictureShape& s) { Vane(c, s, 56); });
    return f;
}

[[maybe_unused]] const bool kBarnRegistered = RegisterFamily(MakeBarn());

}  // namespace

}  // namespace gen::art
