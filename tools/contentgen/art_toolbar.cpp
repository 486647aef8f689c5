// The level screen's tool bar along the bottom edge: the menu, shop and spell-book buttons on
// the left, the move, remove and dig check buttons and the seeds button on the right. Each is
// as large as its place on the bar allows (content/buttons.txt gives the sizes), so the
// captions stand readable inside their faces and the check buttons carry their tool's picture.
#include <cmath>
#include <set>
#include <string>

#include "tools/contentgen/art_goods.h"
#include "tools/contentgen/art_style.h"
#include "tools/contentgen/pictures.h"

namespace gen {

namespace {

using art::kInk;

// The captions' em size: their capitals stand about 13 px high.
constexpr double kToolCaptionSize = 20;

const std::set<std::string> kBarButtons = {"menu", "shop", "spellbook"};
const std::set<std::string> kCheckButtons = {"move",     "moveon", "remove",
                                             "removeon", "shovel", "shovelon"};

void InkOutline(cairo_t* cr, double width) {
    SetColour(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A rounded square tile filling the picture but for a 2 px margin, which holds the warm ring
// of the look under the pointer. A raised tile stands on a dark edge; a pressed one sits lower,
// shaded under its top rim.
void Tile(cairo_t* cr, double w, double h, Rgb colour, bool pressed, bool hover) {
    const double m = 2, r = 9;
    if (hover) {
        RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, r + 2);
        SetColour(cr, {1.0, 0.85, 0.3}, 0.95);
        cairo_fill(cr);
    }
    const double top = pressed ? m + 2 : m;
    if (!pressed) {
        RoundedRect(cr, m, m + 3, w - 2 * m, h - 2 * m - 3, r);  // the edge it stands on
        SetColour(cr, Darker(colour, 0.6), 0.95);
        cairo_fill(cr);
    }
    RoundedRect(cr, m, top, w - 2 * m, h - m - top - (pressed ? 0 : 3), r);
    FillVertical(cr, top, h - m, pressed ? Darker(colour, 0.12) : Lighter(colour, 0.3),
                 pressed ? Lighter(colour, 0.15) : Darker(colour, 0.1));
    InkOutline(cr, 2);
    if (pressed) {  // the shade the rim casts into a pressed tile
        RoundedRect(cr, m + 2, top + 1.5, w - 2 * m - 4, 4, 2);
        SetColour(cr, Darker(colour, 0.7), 0.35);
    } else {  // the shine of a raised one
        RoundedRect(cr, m + 5, top + 3, w - 2 * m - 10, (h - 2 * m) * 0.22, 3);
        SetColour(cr, {1, 1, 1}, 0.4);
    }
    cairo_fill(cr);
}

// The caption of a tool-bar button, white on the button's colour as on every button, as large
// as the room allows up to kToolCaptionSize.
void Caption(cairo_t* cr, const std::string& text, double cx, double cy, double room, Rgb colour,
             bool hover) {
    const double size = FitTextSize(cr, text, room, kToolCaptionSize);
    TextCentred(cr, text, cx, cy, size, hover ? Rgb{1, 1, 0.85} : Rgb{1, 1, 1}, Darker(colour, 0.6),
                std::max(2.0, size / 6));
}

// ---- the pictures beside the bar buttons' captions, about 20 px high round (x, y) ----

void PauseBars(cairo_t* cr, double x, double y) {
    for (const double dx : {-4.5, 4.5}) {
        RoundedRect(cr, x + dx - 3, y - 8, 6, 16, 2.5);
        art::Lit(cr, art::kSpark, art::LookOf(art::SizeClass::Small));
    }
}

void SpellStar(cairo_t* cr, double x, double y) {
    Star(cr, x, y, 10, 4.2, 5, -M_PI / 2);
    art::Lit(cr, art::kSpark, art::LookOf(art::SizeClass::Small));
    Star(cr, x + 8, y - 7, 3.5, 1.3, 4, 0.3);  // a spark off its tip
    art::Flat(cr, art::kSpark);
}

// A stack of gold coins seen from the side, the top one's face lit.
void CoinStack(cairo_t* cr, double x, double y) {
    const Rgb gold{0.95, 0.6, 0.12};
    const art::Look look = art::LookOf(art::SizeClass::Tiny);
    for (int k = 0; k < 3; ++k) {
        RoundedRect(cr, x - 8, y + 4 - k * 4.5, 16, 5.5, 2.5);
        art::Lit(cr, Darker(gold, 0.12), look);
    }
    Ellipse(cr, x, y - 5, 8, 3);
    art::Lit(cr, Lighter(gold, 0.2), look);
}

// A tied sack of seed with a sprout from its mouth, about 24 px high round (x, y).
void SeedSack(cairo_t* cr, double x, double y) {
    const art::Look look = art::LookOf(art::SizeClass::Small);
    for (const double side : {-1.0, 1.0}) {  // the two leaves
        cairo_move_to(cr, x, y - 4);
        cairo_curve_to(cr, x + side * 3, y - 13, x + side * 10, y - 13, x + side * 10, y - 11);
        cairo_curve_to(cr, x + side * 9, y - 6, x + side * 4, y - 4, x, y - 4);
        cairo_close_path(cr);
        art::Lit(cr, Lighter(art::kLeaf, 0.15), look);
    }
    cairo_move_to(cr, x - 6, y - 3);
    cairo_curve_to(cr, x - 13, y + 3, x - 11, y + 12, x, y + 12);
    cairo_curve_to(cr, x + 11, y + 12, x + 13, y + 3, x + 6, y - 3);
    cairo_close_path(cr);
    art::Lit(cr, {0.86, 0.72, 0.5}, look);
    RoundedRect(cr, x - 7, y - 5, 14, 4, 2);  // the tie round its neck
    art::Lit(cr, {0.7, 0.35, 0.2}, look);
}

// An arrow pointing down, the way the seed menu slides shut, about 14 px high round (x, y).
void DownArrow(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 4, y - 7);
    cairo_line_to(cr, x + 4, y - 7);
    cairo_line_to(cr, x + 4, y);
    cairo_line_to(cr, x + 9, y);
    cairo_line_to(cr, x, y + 8);
    cairo_line_to(cr, x - 9, y);
    cairo_line_to(cr, x - 4, y);
    cairo_close_path(cr);
    art::Lit(cr, art::kSpark, art::LookOf(art::SizeClass::Small));
}

// The small green badge with a tick that a check button shows while its mode is on.
void OnBadge(cairo_t* cr, double x, double y) {
    Ellipse(cr, x, y, 6.5, 6.5);
    art::Lit(cr, Darker(art::kLeaf, 0.15), art::LookOf(art::SizeClass::Small));
    cairo_move_to(cr, x - 3.2, y + 0.2);
    cairo_line_to(cr, x - 0.8, y + 2.8);
    cairo_line_to(cr, x + 3.4, y - 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, art::kWhite);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void PaintBarButton(Canvas& c, const std::string& base, const ButtonRecipe& b, bool hover) {
    cairo_t* cr = c.cr();
    const Rgb colour = hover ? Lighter(Hsv(b.hue, 0.62, 0.95), 0.15) : Hsv(b.hue, 0.62, 0.86);
    const double mx = 3, my = 2, w = c.width(), cy = c.height() / 2.0 - 1;
    ButtonFace(cr, mx, my, w - 2 * mx, c.height() - 2 * my, colour, hover ? 1.0 : 0.0);
    const double iconX = mx + 17;
    if (base == "menu") PauseBars(cr, iconX, cy);
    if (base == "shop") CoinStack(cr, iconX, cy);
    if (base == "spellbook") SpellStar(cr, iconX, cy + 1);
    const double left = iconX + 12, right = w - mx - 8;
    Caption(cr, b.caption, (left + right) / 2, cy, right - left, colour, hover);
}

void PaintCheckButton(Canvas& c, const std::string& base, bool hover) {
    cairo_t* cr = c.cr();
    const bool on = base.ends_with("on");
    const std::string tool = on ? base.substr(0, base.size() - 2) : base;
    const Rgb face = on ? Lighter(art::kLeaf, 0.45) : Mix(art::kCream, art::kWood, 0.3);
    const double w = c.width(), h = c.height();
    Tile(cr, w, h, hover ? Lighter(face, 0.2) : face, on, hover);
    const double s = (w - 4) / 36.0, x = w / 2, y = h / 2 + (on ? 0.5 : -1);
    if (tool == "move") art::MoveArrows(cr, x, y, 0.92 * s);
    if (tool == "remove") art::RemoveCross(cr, x, y, 0.95 * s);
    if (tool == "shovel") art::Shovel(cr, x + 1, y - 1, 1.0 * s);
    if (on) OnBadge(cr, w - 9.5, h - 10);
}

// The seeds button, and its other face while the seed menu is open, which slides the menu
// shut: a tile of the check buttons' kind with its caption under a picture.
void PaintSeedsButton(Canvas& c, const ButtonRecipe& b, bool closes, bool hover) {
    cairo_t* cr = c.cr();
    const Rgb colour = hover ? Lighter(Hsv(b.hue, 0.62, 0.95), 0.15) : Hsv(b.hue, 0.62, 0.86);
    const double w = c.width(), h = c.height();
    Tile(cr, w, h, colour, false, hover);
    if (closes) {
        DownArrow(cr, w / 2, h * 0.3);
    } else {
        SeedSack(cr, w / 2, h * 0.3);
    }
    Caption(cr, b.caption, w / 2, h - 16, w - 10, colour, hover);
}

}  // namespace

bool PaintToolBarButton(Canvas& c, const std::string& base, const ButtonRecipe& recipe,
                        const std::string& look) {
    if (look != "" && look != "mo") return false;
    const bool hover = look == "mo";
    if (kBarButtons.count(base)) {
        PaintBarButton(c, base, recipe, hover);
    } else if (kCheckButtons.count(base)) {
        PaintCheckButton(c, base, hover);
    } else if (base == "btncrops" || base == "btncropsclose") {
        PaintSeedsButton(c, recipe, base == "btncropsclose", hover);
    } else {
        return false;
    }
    return true;
}

}  // namespace gen
