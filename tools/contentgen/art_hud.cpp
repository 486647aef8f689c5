// The farm's ground and the play screen's bar: the meadow the farm lies on, the strip under it,
// the bar's end caps, its clock and next-customers sections, the customer cards and their piles,
// the percentage dial (two half discs, the face and the hand), the tool bar and its edge
// piece, the seed tray, the round-end stamp, the spell-point meter, the message box and the scroll
// arrows.
#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

const Rgb kBarWood{0.8, 0.55, 0.3};

std::uint32_t Next(std::uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

// ---- the meadow ----

// The farm's ground: the game shows it from its 100th row down (it is drawn centred 100 px
// above the screen's middle), so the top rows are sky-side grass no one sees and the bottom
// rows meet the bar at the screen's foot. Even grass everywhere objects may stand, with mown
// stripes, tufts and a few flowers, and a hedge along the bottom edge.
void Meadow(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, {0.5, 0.76, 0.3}, {0.4, 0.66, 0.24});
    for (int k = 0; k < 9; ++k) {  // mown stripes, faint
        cairo_rectangle(cr, k * w / 8 - w / 32, 0, w / 16, h);
        SetColour(cr, {1, 1, 0.8}, 0.05);
        cairo_fill(cr);
    }
    std::uint32_t s = 2024;
    for (int i = 0; i < 700; ++i) {  // tufts of grass
        const double x = Next(s) % int(w), y = 100 + Next(s) % int(h - 130);
        const double g = (Next(s) % 100) / 100.0;
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + k * 2.5, y - 4 - 2 * g);
        }
        SetColour(cr, Mix({0.34, 0.58, 0.18}, {0.62, 0.85, 0.36}, g), 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    const Rgb petals[] = {{1, 1, 1}, {1, 0.9, 0.4}, {1, 0.65, 0.8}, {0.75, 0.65, 1}};
    for (int i = 0; i < 90; ++i) {  // little flowers
        const double x = Next(s) % int(w), y = 100 + Next(s) % int(h - 140);
        Ellipse(cr, x, y, 2, 2);
        Flat(cr, petals[Next(s) % 4], 0.95);
        Ellipse(cr, x, y, 0.8, 0.8);
        Flat(cr, {1, 0.8, 0.2});
    }
    // The hedge along the bottom.
    for (double x = -10; x < w + 20; x += 22) {
        const double r = 16 + (Next(s) % 6);
        Ellipse(cr, x, h - 8, r, r * 0.8);
        Lit(cr, {0.28, 0.55, 0.2}, LookOf(SizeClass::Medium));
    }
    cairo_rectangle(cr, 0, h - 4, w, 4);
    Flat(cr, {0.2, 0.4, 0.14});
}

// The strip below the farm: the bar's planks run along it.
void BottomStrip(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, Darker(kWood, 0.1), Darker(kWood, 0.45));
    for (double y = 24; y < h; y += 32) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    SetColour(cr, Darker(kWood, 0.55), 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---- the bar ----

// A section of the wooden bar, h high, its ends rounded on the sides given.
void BarWood(cairo_t* cr, double x, double w, double h, bool roundLeft, bool roundRight) {
    const double r = h * 0.4;
    cairo_new_path(cr);
    cairo_move_to(cr, x + (roundLeft ? r : 0), 2);
    cairo_line_to(cr, x + w - (roundRight ? r : 0), 2);
    if (roundRight) {
        cairo_arc(cr, x + w - r, 2 + r, r, -M_PI / 2, 0);
        cairo_line_to(cr, x + w, h - 2 - r);
        cairo_arc(cr, x + w - r, h - 2 - r, r, 0, M_PI / 2);
    } else {
        cairo_line_to(cr, x + w, h - 2);
    }
    cairo_line_to(cr, x + (roundLeft ? r : 0), h - 2);
    if (roundLeft) {
        cairo_arc(cr, x + r, h - 2 - r, r, M_PI / 2, M_PI);
        cairo_line_to(cr, x, 2 + r);
        cairo_arc(cr, x + r, 2 + r, r, M_PI, 3 * M_PI / 2);
    } else {
        cairo_line_to(cr, x, 2);
    }
    cairo_close_path(cr);
    Lit(cr, kBarWood, LookOf(SizeClass::Medium));
    cairo_move_to(cr, x + 6, h * 0.55);
    cairo_curve_to(cr, x + w * 0.3, h * 0.45, x + w * 0.6, h * 0.65, x + w - 6, h * 0.5);
    SetColour(cr, Darker(kBarWood, 0.4), 0.4);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void Nail(cairo_t* cr, double x, double y) {
    Ellipse(cr, x, y, 2.6, 2.6);
    Lit(cr, {0.75, 0.72, 0.68}, LookOf(SizeClass::Tiny));
}

// The left end carries the clock's dial over most of it (in a level with a clock, the dial's
// middle 27 px from its left edge, half way down); its nail and leaves show without one.
void BarEnd(Canvas& c, bool left) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    BarWood(cr, 0, w, h, left, !left);
    Nail(cr, left ? w * 0.6 : w * 0.45, left ? h * 0.72 : h / 2);
    // A sprig of leaves on the end.
    const double x = left ? w * 0.25 : w * 0.7, dir = left ? -1 : 1;
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x, (left ? h * 0.62 : h * 0.3) + k * 5);
        cairo_rotate(cr, dir * (0.6 + k * 0.5));
        Ellipse(cr, 0, -6, 3, 6);
        cairo_restore(cr);
        Lit(cr, kLeaf, LookOf(SizeClass::Tiny));
    }
}

// A dark slate in its frame from the screen's top row down to `bottom`, between x0 and x1.
void ClockSlate(cairo_t* cr, double x0, double x1, double bottom) {
    RoundedRect(cr, x0 - 3, -8, x1 - x0 + 6, bottom + 12, 8);  // the frame
    Lit(cr, Darker(kBarWood, 0.35), LookOf(SizeClass::Small));
    RoundedRect(cr, x0, -8, x1 - x0, bottom + 8, 6);
    Lit(cr, {0.22, 0.3, 0.26}, LookOf(SizeClass::Small));
}

// The clock's section: a plank with a dark slate hanging from the screen's top, where the
// time or "Paused" is written (25 px letters on rows 6 to 23, up to 73 px wide), centred
// 61 px left of the plank's right end; the dial stands left of it, on the bar's end.
void ClockSection(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    BarWood(cr, 0, w, h, false, false);
    ClockSlate(cr, w - 61 - 44, w - 61 + 44, 29);
    for (double x : {6.0, w - 6}) Nail(cr, x, h * 0.7);
}

// The free mode's calendar, drawn centred where the clock plank stands (its wood is as wide
// as the plank, kClockPlankWidth) while no side quest runs: the year and month are written
// centred 28 px left of the plank's middle in the 16 px font (rows 9 to 23), up to 174 px
// wide, so the slate reaches out over the bar's left end; "Paused" in its place.
constexpr double kClockPlankWidth = 124;

void CalendarSection(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), x0 = (w - kClockPlankWidth) / 2;
    BarWood(cr, x0, kClockPlankWidth, h, false, false);
    const double middle = w / 2 - 28;
    ClockSlate(cr, middle - 92, middle + 92, 30);
    Nail(cr, x0 + kClockPlankWidth - 6, h * 0.7);
}

// The section of the customers still to come: a plank with a small shelf for their cards.
void NextSection(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    BarWood(cr, 0, w, h, false, false);
    RoundedRect(cr, 6, h - 16, w - 12, 7, 3);
    Lit(cr, Darker(kBarWood, 0.2), LookOf(SizeClass::Small));
}

// A customer's card: a round cream tile the portrait stands on; the game draws it 12 px above
// the bar's middle, so the tile sits in the picture's lower middle. Under the pointer it glows.
void Card(cairo_t* cr, double cx, double cy, double r, bool glow) {
    if (glow) {
        Ellipse(cr, cx, cy, r + 4, r + 4);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r, cx, cy, r + 5);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.3, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    Ellipse(cr, cx, cy, r, r);
    Lit(cr, glow ? Rgb{1, 0.97, 0.8} : kCream, LookOf(SizeClass::Small));
    Ellipse(cr, cx, cy, r - 3, r - 3);
    SetColour(cr, Darker(kBarWood, 0.1), 0.6);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void CustomerCard(Canvas& c, bool glow) {
    Card(c.cr(), c.width() / 2.0, c.height() / 2.0 + 12, 22, glow);
}

// Cards piled behind the front one: more waiting, more cards peeking out.
void Pile(Canvas& c, int cards, bool glow) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    for (int k = cards - 1; k >= 0; --k) {
        Card(cr, cx + 3 * k - 3, cy - 3 * k + 2, 19, glow && k == 0);
    }
}

// ---- the percentage dial ----

// The dial is a round clock whose hand sweeps its lower half from the right (the level's
// start) down to the left (its end); the upper half is capped. The game lays three half
// discs turned about their middles under the face: the empty one turned by half and three
// quarters of a turn, the full one by the hand's angle (and by half a turn after half time).
// With the empty half above the middle and the full half left of it, that leaves the lower
// half full from the start's side up to the hand and empty beyond it, at every angle; what
// the halves turn into the upper half lies under the cap.
void HalfDisc(Canvas& c, Rgb colour, bool upper) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 0.5;
    if (upper) {
        cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
    } else {
        cairo_arc(cr, cx, cy, r, M_PI / 2, 3 * M_PI / 2);
    }
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 8, cy - 8, 2, cx, cy, r + 1);
    const Rgb light = Lighter(colour, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, colour.r, colour.g, colour.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The face over the halves: a brass ring round the whole dial, whose turning point lies
// 3 px left of and 14 px above the picture's middle (the halves turn up to 3 px beside it,
// so the ring is wide enough to hide their edges), the cap over the ring's upper half with
// the rail along its lower edge, and the marks of the start, the quarters and the end.
void DialFace(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0 - 3, cy = c.height() / 2.0 - 14;
    const double inner = 14, outer = 21;
    const Rgb brass{0.95, 0.78, 0.35};
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, inner + 1, M_PI, 2 * M_PI);  // the cap
    cairo_close_path(cr);
    Lit(cr, Darker(brass, 0.2), LookOf(SizeClass::Small));
    Ellipse(cr, cx, cy - 7, 3, 3);  // a sun on the cap
    Flat(cr, {1, 0.92, 0.55});
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, outer, 0, 2 * M_PI);
    cairo_arc_negative(cr, cx, cy, inner, 2 * M_PI, 0);
    cairo_close_path(cr);
    Lit(cr, brass, LookOf(SizeClass::Small));
    for (int k = 0; k <= 4; ++k) {  // start, quarters and end
        const double a = k * M_PI / 4;
        cairo_move_to(cr, cx + 9 * std::cos(a), cy + 9 * std::sin(a));
        cairo_line_to(cr, cx + 13 * std::cos(a), cy + 13 * std::sin(a));
    }
    SetColour(cr, kInk, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    RoundedRect(cr, cx - inner - 1, cy - 2, 2 * inner + 2, 5, 2);  // the rail
    Lit(cr, brass, LookOf(SizeClass::Tiny));
}

// The hand: from the turning point in the picture's middle up to its tip, inside the ring.
void DialHand(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    cairo_move_to(cr, cx, cy + 2);
    cairo_line_to(cr, cx, 4);
    Tube(cr, {0.85, 0.2, 0.15}, 2.4, LookOf(SizeClass::Tiny));
    Ellipse(cr, cx, cy, 3, 3);
    Lit(cr, kInk, LookOf(SizeClass::Tiny));
}

// ---- panels ----

// The tool bar along the screen's foot, drawn centred at (512, 744), so its top edge lies
// just under the meadow's hedge: a long plank with a lit top rail, seams between boards and
// a sunk plate in the middle where the money is written. The slice from x0 on is the bar's
// edge piece, drawn again over the seed tray's foot so the tray slides out from behind it;
// both come from this one drawing, so the piece matches the bar under it to the pixel. The
// piece reaches from the tray's left edge to the screen's right and holds only the bar's front
// lip and what lies below it, so the tray's foot slides behind the lip and every seed button
// above it stays in sight.
constexpr double kEdgeSliceX = 989 - 35;
constexpr double kLipY = 728 - (744 - 84);  // picture row of screen row 728

void BottomBar(Canvas& c, double x0) {
    cairo_t* cr = c.cr();
    const double w = 1024, h = c.height();
    cairo_translate(cr, -x0, 0);
    cairo_rectangle(cr, 0, 6, w, h - 6);
    FillVertical(cr, 6, h, Lighter(kBarWood, 0.05), Darker(kBarWood, 0.35));
    for (double x = 128; x < w; x += 256) {  // seams between the boards
        cairo_move_to(cr, x, 16);
        cairo_line_to(cr, x, h);
    }
    SetColour(cr, Darker(kBarWood, 0.5), 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (double y : {40.0, 76.0}) {  // the grain
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= w; x += 32) cairo_line_to(cr, x, y + 2 * std::sin(x / 41.0));
        SetColour(cr, Darker(kBarWood, 0.3), 0.25);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    RoundedRect(cr, -10, 0, w + 20, 16, 7);  // the top rail, lit from above
    Lit(cr, Lighter(kBarWood, 0.1), LookOf(SizeClass::Medium));
    // The bar's front lip at screen row 728, just under the seed tray's last button: the tray
    // stands before the bar's upper boards and slides down behind the lip.
    cairo_rectangle(cr, 0, kLipY, w, 3);
    SetColour(cr, Darker(kBarWood, 0.55), 0.8);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, kLipY + 3, w, 2);
    SetColour(cr, Lighter(kBarWood, 0.3), 0.7);
    cairo_fill(cr);
    RoundedRect(cr, 512 - 90, 64, 180, 38, 10);  // the money plate
    Lit(cr, Darker(kBarWood, 0.45), LookOf(SizeClass::Small));
    RoundedRect(cr, 512 - 84, 68, 168, 10, 5);
    SetColour(cr, {1, 1, 1}, 0.08);
    cairo_fill(cr);
    if (x0 > 0) {  // the edge piece: only the lip and below
        cairo_identity_matrix(cr);
        cairo_rectangle(cr, 0, 0, c.width(), kLipY);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
}

// The seed tray: a tall plank the six seed buttons stand on, rounded at its top, sliding up
// from behind the tool bar at the screen's right.
void SeedTray(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 2, 2, w - 4, h + 20, 18);
    Lit(cr, kBarWood, LookOf(SizeClass::Medium));
    RoundedRect(cr, 8, 8, w - 16, h + 20, 13);
    SetColour(cr, Lighter(kBarWood, 0.35), 0.6);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_move_to(cr, w / 2, 14);  // the seam down the middle
    cairo_line_to(cr, w / 2, h);
    SetColour(cr, Darker(kBarWood, 0.4), 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The stamp that lands when a round is won: a red rosette with ribbons and stars, no words.
void RoundStamp(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), cx = w / 2, cy = h / 2 - 6;
    for (int s = -1; s <= 1; s += 2) {  // the ribbons
        cairo_move_to(cr, cx + s * 30, cy + 20);
        cairo_line_to(cr, cx + s * 62, cy + 64);
        cairo_line_to(cr, cx + s * 46, cy + 60);
        cairo_line_to(cr, cx + s * 40, cy + 70);
        cairo_line_to(cr, cx + s * 14, cy + 28);
        cairo_close_path(cr);
        Lit(cr, {0.3, 0.5, 0.9}, LookOf(SizeClass::Medium));
    }
    Star(cr, cx, cy, 62, 50, 24, 0);
    Lit(cr, {0.9, 0.2, 0.18}, LookOf(SizeClass::Large));
    Ellipse(cr, cx, cy, 44, 44);
    Lit(cr, {1.0, 0.82, 0.3}, LookOf(SizeClass::Large));
    Star(cr, cx, cy, 26, 11, 5, -M_PI / 2);
    Lit(cr, {0.95, 0.35, 0.2}, LookOf(SizeClass::Medium));
    for (int k = 0; k < 2; ++k) {
        Star(cr, cx + (k ? 120 : -120), cy - 20 + k * 30, 16, 6, 4, 0.2);
        Lit(cr, kSpark, LookOf(SizeClass::Small));
    }
}

// The spell points' frame and the bar the book draws from its top-left corner.
void MeterFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 2, 2, w - 4, h - 4, 14);
    Lit(cr, {0.4, 0.28, 0.5}, LookOf(SizeClass::Medium));
    // A pale trough: the book writes the percentage in dark ink across the bar and the
    // empty part alike.
    RoundedRect(cr, (w - 176) / 2, (h - 50) / 2, 176, 50, 10);
    Lit(cr, {0.9, 0.85, 0.93}, LookOf(SizeClass::Small));
}

void MeterBar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 1, 1, w - 2, h - 2, 9);
    FillVertical(cr, 0, h, Lighter(kMagic, 0.35), Darker(kMagic, 0.25));
    for (int k = 0; k < 9; ++k) {  // sparkles inside the bar
        Star(cr, 10 + k * 20, h / 2 + ((k % 3) - 1) * 9, 3, 1.1, 4, k);
        Flat(cr, kSpark, 0.9);
    }
    RoundedRect(cr, 6, 4, w - 12, h * 0.25, 5);
    Flat(cr, {1, 1, 1}, 0.3);
}

void ScrollArrow(Canvas& c, bool up) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double tip = up ? 4 : h - 4, base = up ? h - 8 : 8;
    cairo_move_to(cr, w / 2, tip);
    cairo_line_to(cr, w - 4, base);
    cairo_line_to(cr, w * 0.68, base);
    cairo_line_to(cr, w * 0.68, up ? h - 2 : 2);
    cairo_line_to(cr, w * 0.32, up ? h - 2 : 2);
    cairo_line_to(cr, w * 0.32, base);
    cairo_line_to(cr, 4, base);
    cairo_close_path(cr);
    Lit(cr, {1.0, 0.75, 0.25}, LookOf(SizeClass::Small));
}

ArtFamily MakeHud() {
    ArtFamily f;
    f.name = "play screen";
    f.finished = true;
    f.sources = {"art_hud.cpp"};
    auto add = [&](const std::string& name, std::function<void(Canvas&)> paint) {
        f.names.push_back(name);
        f.recipes[name] = [paint](Canvas& c, const PictureShape&) { paint(c); };
    };
    add("background", Meadow);
    add("backgroundbottom", BottomStrip);
    add("fieldleft", [](Canvas& c) { BarEnd(c, true); });
    add("fieldright", [](Canvas& c) { BarEnd(c, false); });
    add("fieldclock", ClockSection);
    add("clockfreemode", CalendarSection);
    add("fieldnext", NextSection);
    add("fieldcustomer", [](Canvas& c) { CustomerCard(c, false); });
    add("fieldcustomermo", [](Canvas& c) { CustomerCard(c, true); });
    for (int n = 2; n <= 4; ++n) {
        add("next" + std::to_string(n), [n](Canvas& c) { Pile(c, n, false); });
        add("next" + std::to_string(n) + "mo", [n](Canvas& c) { Pile(c, n, true); });
    }
    add("clockempty", [](Canvas& c) { HalfDisc(c, {0.96, 0.93, 0.82}, true); });
    add("clockfull", [](Canvas& c) { HalfDisc(c, {0.95, 0.55, 0.2}, false); });
    add("clockoverlay", DialFace);
    add("clockarrow", DialHand);
    add("cropsmenu", SeedTray);
    add("gamemenu", [](Canvas& c) { BottomBar(c, 0); });
    add("gamemenuedge", [](Canvas& c) { BottomBar(c, kEdgeSliceX); });
    add("roundend", RoundStamp);
    add("spellpointscontainer", MeterFrame);
    add("spellpointsmeter", MeterBar);
    add("arrowup", [](Canvas& c) { ScrollArrow(c, true); });
    add("arrowdown", [](Canvas& c) { ScrollArrow(c, false); });
    return f;
}

[[maybe_unused]] const bool kHudRegistered = RegisterFamily(MakeHud());

}  // namespace

}  // namespace gen::art
