// The farm's windows and marks: the chapter map's parchment, the hover frame of the question
// which object to move, the trophy ribbon, the side quest's letter, the spell book, the note a
// spell's tip is written on, and the level windows' inner panel and rules. The texts are the
// game's, written over them; only the trophy ribbon, which the game draws alone, carries its
// own words.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

const Rgb kParchment{0.97, 0.9, 0.72};
const Rgb kTrimGold{1.0, 0.8, 0.3};
const Rgb kLeather{0.45, 0.25, 0.55};

// Paper with a soft, darker rim so the words sit on its light middle.
void Paper(cairo_t* cr, double x, double y, double w, double h, double r, Rgb colour) {
    RoundedRect(cr, x, y, w, h, r);
    Lit(cr, colour, LookOf(SizeClass::Medium));
    RoundedRect(cr, x + 6, y + 6, w - 12, h - 12, std::max(1.0, r - 4));
    SetColour(cr, Lighter(colour, 0.35), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The chapter text's scroll: a sheet between two rolled ends.
void Scroll(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Paper(cr, 18, 8, w - 36, h - 16, 6, kParchment);
    for (const double x : {14.0, w - 14.0}) {  // the rolls, lit from the top left
        RoundedRect(cr, x - 10, 2, 20, h - 4, 10);
        Lit(cr, Darker(kParchment, 0.08), LookOf(SizeClass::Medium));
        cairo_move_to(cr, x, 10);
        cairo_line_to(cr, x, h - 10);
        SetColour(cr, Darker(kParchment, 0.35), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        Shine(cr, x - 4, h * 0.25, 3, 0.5);
    }
}

// The hover frame round one of the two answers: a gold ring, open inside, with a sparkle at
// two corners, so the answer under it stays whole.
void Selection(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 6, 6, w - 12, h - 12, 16);
    SetColour(cr, kTrimGold, 0.35);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    RoundedRect(cr, 6, 6, w - 12, h - 12, 16);
    SetColour(cr, Lighter(kTrimGold, 0.4));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 8, 18);
    SetColour(cr, Darker(kTrimGold, 0.4), 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    for (const auto& [x, y] : {std::pair{12.0, 12.0}, std::pair{w - 12, h - 12}}) {
        Star(cr, x, y, 8, 2.5, 4, 0);
        Flat(cr, kSpark);
    }
}

// A gold cup on a foot, for the trophy ribbon and wherever a won trophy is shown small.
void Cup(cairo_t* cr, double cx, double top, double size) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, cx - size * 0.45, top);
    cairo_curve_to(cr, cx - size * 0.45, top + size * 0.6, cx - size * 0.15, top + size * 0.7,
                   cx - size * 0.08, top + size * 0.72);
    cairo_line_to(cr, cx + size * 0.08, top + size * 0.72);
    cairo_curve_to(cr, cx + size * 0.15, top + size * 0.7, cx + size * 0.45, top + size * 0.6,
                   cx + size * 0.45, top);
    cairo_close_path(cr);
    Lit(cr, kTrimGold, look);
    for (const double s : {-1.0, 1.0}) {  // handles, bowing outwards
        const double start = s > 0 ? -M_PI / 2 : M_PI / 2;
        cairo_new_path(cr);
        cairo_arc(cr, cx + s * size * 0.45, top + size * 0.22, size * 0.16, start, start + M_PI);
        Tube(cr, kTrimGold, size * 0.07, look);
    }
    cairo_rectangle(cr, cx - size * 0.06, top + size * 0.7, size * 0.12, size * 0.14);
    Lit(cr, Darker(kTrimGold, 0.1), look);
    RoundedRect(cr, cx - size * 0.28, top + size * 0.84, size * 0.56, size * 0.14, 2);
    Lit(cr, Darker(kTrimGold, 0.15), look);
    Shine(cr, cx - size * 0.22, top + size * 0.2, size * 0.08, 0.8);
}

// The ribbon that tells of a won trophy: a cream plate saying so between a gold cup on the left
// and a sprig of laurel on the right, on red ribbon tails. The game flies it in alone, once for
// every trophy won in one moment, so its words name no single trophy.
void TrophyRibbon(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Rgb red{0.85, 0.25, 0.22};
    for (const double s : {-1.0, 1.0}) {  // forked tails behind the plate
        const double x = s < 0 ? 4 : w - 4, in = s < 0 ? 48 : w - 48;
        cairo_move_to(cr, in, h * 0.3);
        cairo_line_to(cr, x, h * 0.3);
        cairo_line_to(cr, x - s * 14, h * 0.55);
        cairo_line_to(cr, x, h * 0.8);
        cairo_line_to(cr, in, h * 0.8);
        cairo_close_path(cr);
        Lit(cr, Darker(red, 0.15), LookOf(SizeClass::Medium));
    }
    RoundedRect(cr, 34, 10, w - 68, h - 20, 14);
    Lit(cr, red, LookOf(SizeClass::Medium));
    RoundedRect(cr, 44, 18, w - 88, h - 36, 9);
    Lit(cr, kCream, LookOf(SizeClass::Small));
    Cup(cr, 76, 24, 58);
    const char* const words = "Trophy Won!";
    const double left = 124, right = w - 98;  // between the cup's handle and the laurel
    TextCentred(cr, words, (left + right) / 2, h / 2,
                FitTextSize(cr, words, right - left, h * 0.42), Darker(red, 0.1), kInk, 3);
    // A sprig of laurel: a bowed stem with leaves on both sides, pointing up and out.
    const double sx = w - 80;
    cairo_move_to(cr, sx, h - 24);
    cairo_curve_to(cr, sx + 14, h * 0.6, sx + 10, h * 0.35, sx - 4, 22);
    Tube(cr, Darker(kLeaf, 0.3), 2, LookOf(SizeClass::Tiny));
    for (int k = 0; k < 5; ++k) {
        const double t = (k + 0.5) / 5.0;
        const double y = h - 24 - t * (h - 46), x = sx + 10 * std::sin(t * 3.0);
        for (const double side : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, x + side * 6, y);
            cairo_rotate(cr, side * 0.7);
            Ellipse(cr, 0, 0, 3.5, 7);
            cairo_restore(cr);
            Lit(cr, kLeaf, LookOf(SizeClass::Tiny));
        }
    }
}

// The side quest's letter: a closed envelope with a red wax seal; under the pointer it is
// lighter and lifts a little with a gold rim.
void Envelope(Canvas& c, bool hover) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const double lift = hover ? 2 : 0;
    GroundShadow(cr, w / 2, h - 5, w * 0.38, 3, hover ? 0.2 : 0.3);
    const double x = 6, y = 8 - lift, ew = w - 12, eh = h - 18;
    cairo_rectangle(cr, x, y, ew, eh);
    Lit(cr, hover ? Lighter(kCream, 0.3) : kCream, LookOf(SizeClass::Small));
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, w / 2, y + eh * 0.6);
    cairo_line_to(cr, x + ew, y);
    SetColour(cr, kInk, 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_move_to(cr, x, y + eh);
    cairo_line_to(cr, w * 0.4, y + eh * 0.5);
    cairo_move_to(cr, x + ew, y + eh);
    cairo_line_to(cr, w * 0.6, y + eh * 0.5);
    SetColour(cr, kInk, 0.3);
    cairo_stroke(cr);
    Ellipse(cr, w / 2, y + eh * 0.6, 7, 7);
    Lit(cr, {0.8, 0.15, 0.15}, LookOf(SizeClass::Tiny));
    if (hover) {
        cairo_rectangle(cr, x - 1.5, y - 1.5, ew + 3, eh + 3);
        SetColour(cr, kTrimGold);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// The open spell book: a purple leather cover, two pages either side of the fold and a
// ribbon marking the page. The spells' buttons and texts stand on the pages.
void Book(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 6, 10, w - 12, h - 16, 22);
    Lit(cr, kLeather, LookOf(SizeClass::Large));
    RoundedRect(cr, 14, 18, w - 28, h - 32, 16);  // the stitched cover rim
    SetColour(cr, Lighter(kLeather, 0.3), 0.8);
    cairo_set_line_width(cr, 1.5);
    const double dash[] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (const double s : {-1.0, 1.0}) {  // the pages, curving down into the fold
        const double outer = s < 0 ? 28 : w - 28, inner = w / 2;
        cairo_move_to(cr, inner, 40);
        cairo_curve_to(cr, inner + s * (-60), 22, outer - s * (-40), 26, outer, 34);
        cairo_line_to(cr, outer, h - 40);
        cairo_curve_to(cr, outer - s * (-40), h - 46, inner + s * (-60), h - 50, inner, h - 30);
        cairo_close_path(cr);
        Lit(cr, kParchment, LookOf(SizeClass::Large));
    }
    cairo_move_to(cr, w / 2, 40);
    cairo_line_to(cr, w / 2, h - 30);
    SetColour(cr, Darker(kParchment, 0.45), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, w / 2 + 6, h - 34);  // the ribbon hanging out of the fold at the foot
    cairo_curve_to(cr, w / 2 + 14, h - 20, w / 2 + 8, h - 12, w / 2 + 18, h - 2);
    Tube(cr, {0.85, 0.25, 0.22}, 8, LookOf(SizeClass::Small));
    for (const double x : {w * 0.15, w * 0.85}) {  // small stars embossed in the corners
        Star(cr, x, h - 22, 6, 2.5, 5, 0);
        Flat(cr, kSpark, 0.8);
    }
}

// The note a spell's tip is written on: parchment with a lilac rim and a star in a corner.
void SpellNote(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 3, 3, w - 6, h - 6, 10);
    Lit(cr, Lighter(kMagic, 0.2), LookOf(SizeClass::Small));
    Paper(cr, 8, 8, w - 16, h - 16, 7, kParchment);
    Star(cr, w - 16, 16, 7, 2.5, 5, 0);
    Flat(cr, kSpark);
}

// The level start's inner panel the portrait and the level's figures stand on: a lighter
// sheet sunk a little into the window, its rim shaded on the top and left.
void InnerPanel(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 3, 3, w - 6, h - 6, 12);
    FillVertical(cr, 0, h, Lighter(kParchment, 0.45), Lighter(kParchment, 0.2));
    RoundedRect(cr, 3, 3, w - 6, h - 6, 12);
    SetColour(cr, Darker(kParchment, 0.3), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRect(cr, 5, 5, w - 10, h - 10, 10);  // the sunk inner rim, darker above
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(rim, 0, 0.5, 0.35, 0.2, 0.35);
    cairo_pattern_add_color_stop_rgba(rim, 0.3, 0.5, 0.35, 0.2, 0);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
}

// A rule between a window's rows: a brown line that fades out at both ends, with a light
// edge under it, so it reads on cream whether drawn along or across.
void Rule(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.36, 0.2, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.12, 0.55, 0.36, 0.2, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.88, 0.55, 0.36, 0.2, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.36, 0.2, 0);
    cairo_rectangle(cr, 0, 0, w, h * 0.6);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, w * 0.1, h * 0.6, w * 0.8, h * 0.4);
    SetColour(cr, kWhite, 0.7);
    cairo_fill(cr);
}

ArtFamily MakeWindows() {
    ArtFamily f;
    f.name = "windows";
    f.finished = true;
    f.sources = {"art_windows.cpp"};
    auto add = [&](const std::string& name, std::function<void(Canvas&)> paint) {
        f.names.push_back(name);
        f.recipes[name] = [paint](Canvas& c, const PictureShape&) { paint(c); };
    };
    add("textbox", Scroll);
    add("msgbox1selection", Selection);
    add("gottrophy", TrophyRibbon);
    f.wordy = {"gottrophy"};
    add("questenv", [](Canvas& c) { Envelope(c, false); });
    add("questenvmo", [](Canvas& c) { Envelope(c, true); });
    add("spellbook", Book);
    add("spellbookspelltip", SpellNote);
    add("bonusarea", InnerPanel);
    add("bonusline", Rule);
    add("bonusline2", Rule);
    return f;
}

[[maybe_unused]] const bool kWindowsRegistered = RegisterFamily(MakeWindows());

}  // namespace

}  // namespace gen::art
