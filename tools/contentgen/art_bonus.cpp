// The bonus sale's pieces and the title's bird. The sale runs at a market stall: its three
// announcements (the round starts, the time is over, the stall is sold out) are boards under
// the stall's striped awning, each with its own colour and sign so they are told apart before
// they are read; a buyer's sign is a blank board for the goods drawn on it, and a buyer's ball
// a glossy ball that lights up under the pointer. The bird flies over the title's sky in a
// wing beat of four frames that loops without a jump.
#include <cairo.h>

#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

const Rgb kAwningRed{0.88, 0.25, 0.22};
const Rgb kBoardWood{0.8, 0.55, 0.3};

// The stall's awning along the top of a board: red and cream stripes ending in scallops.
void Awning(cairo_t* cr, double x0, double x1, double top, double depth) {
    const Look look = LookOf(SizeClass::Medium);
    const int stripes = 10;
    const double sw = (x1 - x0) / stripes;
    for (int k = 0; k < stripes; ++k) {
        const double a = x0 + k * sw;
        cairo_move_to(cr, a, top);
        cairo_line_to(cr, a + sw, top);
        cairo_line_to(cr, a + sw, top + depth);
        cairo_arc(cr, a + sw / 2, top + depth, sw / 2, 0, M_PI);
        cairo_close_path(cr);
        Lit(cr, k % 2 ? kCream : kAwningRed, look);
    }
}

// A board under an awning with words and a sign at its left; returns nothing, draws all.
void Announcement(Canvas& c, Rgb board, const char* words, Rgb wordsColour,
                  const std::function<void(cairo_t*, double, double)>& sign) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Look look = LookOf(SizeClass::Medium);
    RoundedRect(cr, 8, 24, w - 14, h - 28, 14);
    Flat(cr, kShadow, 0.3);
    RoundedRect(cr, 4, 20, w - 14, h - 28, 14);
    Lit(cr, board, look);
    RoundedRect(cr, 14, 34, w - 34, h - 52, 9);
    SetColour(cr, Darker(board, 0.35), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    Awning(cr, 2, w - 8, 4, 18);
    sign(cr, 62, h / 2 + 12);
    const double cx = (110 + w - 18) / 2;
    TextCentred(cr, words, cx, h / 2 + 12, FitTextSize(cr, words, w - 150, 48), wordsColour, kInk,
                5);
}

void Bell(cairo_t* cr, double x, double y) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x - 20, y + 16);
    cairo_curve_to(cr, x - 16, y + 6, x - 18, y - 22, x, y - 22);
    cairo_curve_to(cr, x + 18, y - 22, x + 16, y + 6, x + 20, y + 16);
    cairo_close_path(cr);
    Lit(cr, {0.98, 0.78, 0.28}, look);
    Ellipse(cr, x, y + 19, 5, 5);
    Lit(cr, {0.8, 0.55, 0.2}, look);
    Shine(cr, x - 8, y - 10, 3.5);
    for (int side : {-1, 1}) {  // the ring
        cairo_move_to(cr, x + side * 26, y - 14);
        cairo_line_to(cr, x + side * 32, y - 20);
        cairo_move_to(cr, x + side * 28, y);
        cairo_line_to(cr, x + side * 35, y);
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Hourglass(cairo_t* cr, double x, double y) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x - 15, y - 22);
    cairo_line_to(cr, x + 15, y - 22);
    cairo_curve_to(cr, x + 15, y - 6, x + 3, y - 4, x + 3, y);
    cairo_curve_to(cr, x + 3, y + 4, x + 15, y + 6, x + 15, y + 22);
    cairo_line_to(cr, x - 15, y + 22);
    cairo_curve_to(cr, x - 15, y + 6, x - 3, y + 4, x - 3, y);
    cairo_curve_to(cr, x - 3, y - 4, x - 15, y - 6, x - 15, y - 22);
    Lit(cr, {0.85, 0.93, 1.0}, look);
    // All the sand has run down.
    cairo_move_to(cr, x - 13, y + 21);
    cairo_curve_to(cr, x - 8, y + 8, x + 8, y + 8, x + 13, y + 21);
    cairo_close_path(cr);
    Lit(cr, {0.95, 0.78, 0.4}, look);
    for (double yy : {y - 24.0, y + 24.0}) {
        RoundedRect(cr, x - 19, yy - 3, 38, 6, 2);
        Lit(cr, {0.55, 0.34, 0.18}, look);
    }
}

void EmptyCrate(cairo_t* cr, double x, double y) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x - 24, y - 8);
    cairo_line_to(cr, x - 14, y - 18);
    cairo_line_to(cr, x + 28, y - 18);
    cairo_line_to(cr, x + 22, y - 8);
    cairo_close_path(cr);
    Lit(cr, Darker(kBoardWood, 0.45), look);  // the empty inside
    cairo_rectangle(cr, x - 24, y - 8, 46, 30);
    Lit(cr, kBoardWood, look);
    for (double yy : {y + 2.0, y + 12.0}) {
        cairo_move_to(cr, x - 24, yy);
        cairo_line_to(cr, x + 22, yy);
    }
    SetColour(cr, Darker(kBoardWood, 0.4));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // A price tag hanging off it, turned over.
    cairo_move_to(cr, x + 22, y - 4);
    cairo_line_to(cr, x + 30, y + 14);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    RoundedRect(cr, x + 24, y + 12, 14, 10, 2);
    Lit(cr, kCream, look);
}

// A buyer's sign: a blank board on two posts, for the goods drawn over it.
void BuyerSign(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Look look = LookOf(SizeClass::Medium);
    for (double x : {w * 0.3, w * 0.7}) {
        cairo_rectangle(cr, x - 4, h * 0.6, 8, h * 0.4 - 2);
        Lit(cr, Darker(kBoardWood, 0.25), look);
    }
    RoundedRect(cr, 5, 5, w - 8, h * 0.72 - 2, 8);
    Flat(cr, kShadow, 0.3);
    RoundedRect(cr, 3, 3, w - 8, h * 0.72 - 4, 8);
    Lit(cr, kBoardWood, look);
    RoundedRect(cr, 11, 10, w - 24, h * 0.72 - 18, 5);
    Lit(cr, kCream, LookOf(SizeClass::Small));
    for (double x : {9.0, w - 13}) {  // the nails
        for (double y : {9.0, h * 0.72 - 9}) {
            Ellipse(cr, x, y, 1.8, 1.8);
            Flat(cr, kInk);
        }
    }
}

// A buyer's ball; under the pointer it glows and brightens.
void Ball(Canvas& c, bool hover) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2;
    const double r = std::min(w, h) / 2 - 5;
    if (hover) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, r * 0.8, cx, cy, r + 5);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.92, 0.45, 0.9);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.92, 0.45, 0);
        cairo_arc(cr, cx, cy, r + 5, 0, 2 * M_PI);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    } else {
        GroundShadow(cr, cx + 2, cy + r * 0.75, r * 0.8, 4, 0.3);
    }
    const Rgb base = hover ? Rgb{1.0, 0.5, 0.35} : Rgb{0.86, 0.3, 0.25};
    Ellipse(cr, cx, cy, r, r);
    Lit(cr, base, LookOf(SizeClass::Medium));
    // A band round the ball, as on a beach ball.
    cairo_save(cr);
    Ellipse(cr, cx, cy, r - 1, r - 1);
    cairo_clip(cr);
    Ellipse(cr, cx, cy + r * 0.1, r * 1.2, r * 0.36);
    LitFill(cr, hover ? Rgb{1.0, 0.95, 0.6} : kCream, LookOf(SizeClass::Medium));
    cairo_restore(cr);
    Shine(cr, cx - r * 0.42, cy - r * 0.5, r * 0.2, hover ? 0.9 : 0.65);
}

// ---- the title's bird ----

// A bluebird seen from the side, flying right; beat 0 is wings up, 1 level going down, 2 down,
// 3 level going up. The body rises a little as the wings beat down.
void Bird(cairo_t* cr, const Cell& cell) {
    const Look look = LookOf(SizeClass::Small);
    const double phase = 2 * M_PI * cell.index / cell.count;
    const double lift = std::cos(phase);  // 1 wings up, -1 wings down
    const double cx = cell.width / 2.0, cy = cell.height / 2.0 + 2 + 2 * std::sin(phase);
    const Rgb blue{0.3, 0.5, 0.85}, back = Darker(blue, 0.2);
    // The far wing, behind the body.
    auto wing = [&](double side, Rgb colour) {
        if (std::abs(lift) < 0.5) {
            // Level: the wing lies spread back along the body, seen edge-on as a long leaf.
            cairo_save(cr);
            cairo_translate(cr, cx - 5, cy - 3 + side * 0.5);
            cairo_rotate(cr, -0.12);
            Ellipse(cr, 0, 0, 14, 4.5);
            cairo_restore(cr);
            Lit(cr, colour, look);
            return;
        }
        const double tipY = cy - 4 - lift * 20 * side, tipX = cx - 6 + side * 2;
        cairo_move_to(cr, cx - 8, cy - 2);
        cairo_curve_to(cr, cx - 10, cy - 4 - lift * 8 * side, tipX - 8, tipY, tipX - 2, tipY);
        cairo_curve_to(cr, tipX + 8, tipY + lift * 4, cx + 6, cy - 4 - lift * 6 * side, cx + 6,
                       cy - 2);
        cairo_close_path(cr);
        Lit(cr, colour, look);
    };
    wing(0.7, back);
    // Tail.
    cairo_move_to(cr, cx - 12, cy);
    cairo_line_to(cr, cx - 25, cy - 5);
    cairo_line_to(cr, cx - 23, cy + 4);
    cairo_close_path(cr);
    Lit(cr, back, look);
    // Body, belly and head.
    Ellipse(cr, cx - 2, cy + 1, 13, 8);
    Lit(cr, blue, look);
    Ellipse(cr, cx, cy + 4, 8, 4);
    LitFill(cr, {1.0, 0.68, 0.42}, look);
    Ellipse(cr, cx + 11, cy - 3, 7, 6.5);
    Lit(cr, blue, look);
    cairo_move_to(cr, cx + 17, cy - 5);
    cairo_line_to(cr, cx + 24, cy - 2);
    cairo_line_to(cr, cx + 17, cy);
    cairo_close_path(cr);
    Lit(cr, {0.98, 0.78, 0.3}, look);
    Eye(cr, cx + 13, cy - 5, 1.6, 0, 1, 0);
    wing(1.0, Lighter(blue, 0.1));
}

ArtFamily MakeBonus() {
    ArtFamily f;
    f.name = "bonus sale";
    f.finished = true;
    f.sources = {"art_bonus.cpp"};
    auto add = [&](const std::string& name, std::function<void(Canvas&)> paint) {
        f.names.push_back(name);
        f.recipes[name] = [paint](Canvas& c, const PictureShape&) { paint(c); };
    };
    add("bonusstart", [](Canvas& c) {
        Announcement(c, {0.55, 0.78, 0.35}, "Start selling!", {1.0, 0.9, 0.4}, Bell);
    });
    add("bonustimeover", [](Canvas& c) {
        Announcement(c, {0.45, 0.55, 0.8}, "Time over!", kWhite, Hourglass);
    });
    add("bonussoldout", [](Canvas& c) {
        Announcement(c, {0.95, 0.7, 0.3}, "Sold out!", {1.0, 0.4, 0.3}, EmptyCrate);
    });
    add("bonussign", BuyerSign);
    add("bonusball", [](Canvas& c) { Ball(c, false); });
    add("bonusballmo", [](Canvas& c) { Ball(c, true); });
    // The three announcements are read: they say what happened to the round.
    f.wordy = {"bonusstart", "bonustimeover", "bonussoldout"};
    return f;
}

ArtFamily MakeTitleBird() {
    ArtFamily f;
    f.name = "title bird";
    f.finished = true;
    f.sources = {"art_bonus.cpp"};
    f.names = {"animbirdflying.png"};
    f.recipes["animbirdflying.png"] = [](Canvas& c, const PictureShape& shape) {
        PaintCells(c, shape.frameWidth, shape.frameHeight, shape.frameCount, Bird);
    };
    return f;
}

[[maybe_unused]] const bool kBonus = RegisterFamily(MakeBonus());
[[maybe_unused]] const bool kBird = RegisterFamily(MakeTitleBird());

}  // namespace

}  // namespace gen::art
