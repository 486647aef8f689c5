// The shop's item buttons: a wooden display card with the good on it and no caption
// (the shop writes the name and the price under it). The pointer-over look is lit and
// gently glowing; the disabled look is greyed (the shop's tooltip tells why). And the
// shelves of the shop's panel, under its rows of items.
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "tools/contentgen/pictures.h"
#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

const Rgb kInk{0.29, 0.17, 0.09};

void Stroke(cairo_t* cr, double width) {
    SetColour(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Fills the current path with the colour and outlines it.
void Blob(cairo_t* cr, Rgb colour, double outline = 2.0) {
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    Stroke(cr, outline);
}

void Circle(cairo_t* cr, double x, double y, double r, Rgb colour) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    Blob(cr, colour);
}

void Box(cairo_t* cr, double x, double y, double w, double h, Rgb colour, double r = 3) {
    cairo_new_path(cr);
    RoundedRect(cr, x, y, w, h, r);
    Blob(cr, colour);
}

void Line(cairo_t* cr, double x1, double y1, double x2, double y2, Rgb colour, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Every good is drawn about (0, 0) in a box of about 80 x 70 pixels.
void Flowers(cairo_t* cr) {
    for (int i = -1; i <= 1; ++i) Line(cr, i * 20, 8, i * 14, 34, {0.3, 0.6, 0.2}, 4);
    const Rgb petals[] = {{0.95, 0.4, 0.6}, {0.95, 0.85, 0.3}, {0.7, 0.45, 0.95}};
    for (int i = -1; i <= 1; ++i) {
        const double x = i * 20, y = i == 0 ? -12 : 0;
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            Circle(cr, x + 9 * std::cos(a), y + 9 * std::sin(a), 7, petals[i + 1]);
        }
        Circle(cr, x, y, 5, {1, 0.8, 0.2});
    }
}

void Oranges(cairo_t* cr) {
    Circle(cr, -16, 10, 17, {1, 0.6, 0.1});
    Circle(cr, 16, 10, 17, {1, 0.55, 0.05});
    Circle(cr, 0, -12, 17, {1, 0.65, 0.15});
    cairo_new_path(cr);
    Ellipse(cr, 8, -30, 9, 4);
    Blob(cr, {0.35, 0.65, 0.2}, 1.5);
}

void Wheat(cairo_t* cr) {
    for (int i = -1; i <= 1; ++i) {
        Line(cr, i * 14, 34, i * 16, -20, {0.75, 0.6, 0.2}, 3);
        for (int k = 0; k < 5; ++k) {
            cairo_new_path(cr);
            Ellipse(cr, i * 16 - 5, -22 + k * 9, 5, 3.5);
            Blob(cr, {0.95, 0.8, 0.35}, 1);
            cairo_new_path(cr);
            Ellipse(cr, i * 16 + 5, -22 + k * 9, 5, 3.5);
            Blob(cr, {0.95, 0.8, 0.35}, 1);
        }
    }
}

void Corn(cairo_t* cr) {
    cairo_new_path(cr);
    Ellipse(cr, 0, -2, 14, 30);
    Blob(cr, {1, 0.85, 0.2});
    for (int k = -3; k <= 3; ++k) Line(cr, -10, k * 8.0, 10, k * 8.0, {0.85, 0.65, 0.1}, 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -4, 30);
    cairo_curve_to(cr, -30, 10, -26, -10, -20, -24);
    cairo_curve_to(cr, -14, 0, -8, 14, -4, 30);
    Blob(cr, {0.4, 0.7, 0.25});
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 30);
    cairo_curve_to(cr, 30, 10, 26, -10, 20, -24);
    cairo_curve_to(cr, 14, 0, 8, 14, 4, 30);
    Blob(cr, {0.35, 0.65, 0.2});
}

void Strawberries(cairo_t* cr) {
    for (int i = -1; i <= 1; i += 2) {
        const double x = i * 16, y = 6;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + 26);
        cairo_curve_to(cr, x - 26, y + 4, x - 18, y - 18, x, y - 14);
        cairo_curve_to(cr, x + 18, y - 18, x + 26, y + 4, x, y + 26);
        Blob(cr, {0.9, 0.15, 0.2});
        for (int k = 0; k < 4; ++k)
            Circle(cr, x - 6 + (k % 2) * 10, y - 4 + (k / 2) * 12, 1.5, {1, 0.9, 0.5});
        cairo_new_path(cr);
        Star(cr, x, y - 15, 10, 4, 5, 0);
        Blob(cr, {0.3, 0.65, 0.2}, 1);
    }
}

void Watermelon(cairo_t* cr) {
    cairo_new_path(cr);
    Ellipse(cr, 0, 2, 34, 26);
    Blob(cr, {0.25, 0.6, 0.2});
    for (int k = -2; k <= 2; ++k) {
        cairo_new_path(cr);
        Ellipse(cr, k * 12, 2, 3, 24 - std::abs(k) * 4);
        SetColour(cr, {0.15, 0.4, 0.12});
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 0);
    cairo_arc(cr, 6, 0, 30, M_PI * 0.15, M_PI * 0.6);
    cairo_close_path(cr);
    Blob(cr, {0.95, 0.3, 0.35});
}

void Sheep(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) Line(cr, -18 + i * 12, 12, -18 + i * 12, 30, kInk, 4);
    for (int k = 0; k < 7; ++k) Circle(cr, -22 + (k % 4) * 13, -6 + (k / 4) * 14, 12, {1, 1, 0.96});
    cairo_new_path(cr);
    Ellipse(cr, 30, -8, 10, 12);
    Blob(cr, {0.3, 0.25, 0.25});
    Circle(cr, 33, -11, 2, {1, 1, 1});
}

void Peacock(cairo_t* cr) {
    for (int k = 0; k < 9; ++k) {
        const double a = M_PI * (1.05 + k * 0.11);
        Line(cr, 0, 12, 36 * std::cos(a), 12 + 36 * std::sin(a), {0.2, 0.55, 0.45}, 7);
        Circle(cr, 34 * std::cos(a), 12 + 34 * std::sin(a), 5, {0.2, 0.35, 0.8});
    }
    cairo_new_path(cr);
    Ellipse(cr, 0, 14, 10, 16);
    Blob(cr, {0.15, 0.35, 0.75});
    Circle(cr, 0, -8, 7, {0.15, 0.4, 0.8});
    Line(cr, 0, -15, 0, -22, {0.15, 0.4, 0.8}, 2);
}

void Cow(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) Line(cr, -22 + i * 13, 10, -22 + i * 13, 30, kInk, 5);
    Box(cr, -30, -14, 52, 30, {1, 1, 1}, 10);
    Circle(cr, -14, -4, 6, {0.2, 0.2, 0.2});
    Circle(cr, 6, 6, 5, {0.2, 0.2, 0.2});
    cairo_new_path(cr);
    Ellipse(cr, 30, -14, 11, 13);
    Blob(cr, {1, 1, 1});
    cairo_new_path(cr);
    Ellipse(cr, 34, -5, 8, 5);
    Blob(cr, {1, 0.7, 0.7}, 1.5);
    Line(cr, 24, -26, 20, -33, {0.9, 0.85, 0.7}, 3);
    Line(cr, 36, -26, 40, -33, {0.9, 0.85, 0.7}, 3);
}

void Chicken(cairo_t* cr) {
    // The coop, its hen at the door.
    cairo_new_path(cr);
    cairo_move_to(cr, -36, -4);
    cairo_line_to(cr, -8, -30);
    cairo_line_to(cr, 20, -4);
    cairo_close_path(cr);
    Blob(cr, {0.75, 0.25, 0.2});
    Box(cr, -32, -4, 48, 36, {0.8, 0.6, 0.35}, 2);
    Box(cr, -16, 10, 16, 22, {0.35, 0.22, 0.12}, 6);
    cairo_new_path(cr);
    Ellipse(cr, 24, 18, 13, 11);
    Blob(cr, {1, 0.98, 0.9});
    Circle(cr, 33, 6, 6, {1, 0.98, 0.9});
    cairo_new_path(cr);
    Star(cr, 33, -1, 4, 2, 3, 0);
    Blob(cr, {0.9, 0.2, 0.2}, 1);
}

void Barn(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -36, -6);
    cairo_line_to(cr, 0, -32);
    cairo_line_to(cr, 36, -6);
    cairo_close_path(cr);
    Blob(cr, {0.45, 0.3, 0.2});
    Box(cr, -30, -6, 60, 38, {0.8, 0.2, 0.15}, 1);
    Box(cr, -12, 8, 24, 24, {0.95, 0.9, 0.8}, 1);
    Line(cr, -12, 8, 12, 32, kInk, 2);
    Line(cr, 12, 8, -12, 32, kInk, 2);
}

void Crates(cairo_t* cr) {
    const double places[][2] = {{-30, 4}, {2, 4}, {-14, -24}};
    for (const auto& p : places) {
        Box(cr, p[0], p[1], 28, 26, {0.85, 0.62, 0.32}, 2);
        Line(cr, p[0] + 2, p[1] + 9, p[0] + 26, p[1] + 9, kInk, 1.5);
        Line(cr, p[0] + 2, p[1] + 17, p[0] + 26, p[1] + 17, kInk, 1.5);
    }
}

void Well(cairo_t* cr) {
    Line(cr, -24, 8, -24, -26, {0.5, 0.32, 0.18}, 5);
    Line(cr, 24, 8, 24, -26, {0.5, 0.32, 0.18}, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, -32, -22);
    cairo_line_to(cr, 0, -36);
    cairo_line_to(cr, 32, -22);
    cairo_close_path(cr);
    Blob(cr, {0.7, 0.3, 0.2});
    Box(cr, -30, 2, 60, 30, {0.65, 0.65, 0.68}, 6);
    cairo_new_path(cr);
    Ellipse(cr, 0, 4, 26, 6);
    Blob(cr, {0.25, 0.45, 0.85});
    Line(cr, 0, -22, 0, -6, kInk, 1.5);
    Box(cr, -5, -8, 10, 9, {0.55, 0.4, 0.25}, 2);
}

void Powder(cairo_t* cr) {
    Box(cr, -18, -16, 36, 46, {0.75, 0.85, 1}, 8);
    Box(cr, -14, 2, 28, 24, {0.7, 0.4, 0.95}, 6);
    Box(cr, -12, -26, 24, 12, {0.55, 0.35, 0.2}, 3);
    cairo_new_path(cr);
    Star(cr, 22, -22, 9, 3.5, 4, 0);
    Blob(cr, {1, 0.95, 0.4}, 1);
    cairo_new_path(cr);
    Star(cr, -24, 0, 6, 2.5, 4, 0.4);
    Blob(cr, {1, 0.95, 0.4}, 1);
}

void Broom(cairo_t* cr) {
    Line(cr, -24, -30, 10, 14, {0.6, 0.4, 0.2}, 5);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 8);
    cairo_line_to(cr, 16, 0);
    cairo_line_to(cr, 36, 30);
    cairo_line_to(cr, 12, 36);
    cairo_close_path(cr);
    Blob(cr, {0.95, 0.8, 0.35});
    for (int k = 0; k < 4; ++k) Line(cr, 12 + k * 3, 8, 16 + k * 5, 33, {0.75, 0.55, 0.2}, 1.5);
}

void Sweater(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -14, -28);
    cairo_line_to(cr, 14, -28);
    cairo_line_to(cr, 38, -12);
    cairo_line_to(cr, 30, 2);
    cairo_line_to(cr, 20, -4);
    cairo_line_to(cr, 20, 30);
    cairo_line_to(cr, -20, 30);
    cairo_line_to(cr, -20, -4);
    cairo_line_to(cr, -30, 2);
    cairo_line_to(cr, -38, -12);
    cairo_close_path(cr);
    Blob(cr, {0.3, 0.5, 0.9});
    for (int k = 0; k < 3; ++k) Line(cr, -18, k * 8.0 - 2, 18, k * 8.0 - 2, {0.9, 0.9, 1}, 3);
}

void Pie(cairo_t* cr) {
    cairo_new_path(cr);
    Ellipse(cr, 0, 14, 38, 12);
    Blob(cr, {0.95, 0.95, 0.95});
    cairo_new_path(cr);
    cairo_move_to(cr, -32, 8);
    cairo_curve_to(cr, -30, -22, 30, -22, 32, 8);
    cairo_close_path(cr);
    Blob(cr, {0.9, 0.65, 0.3});
    for (int k = -1; k <= 1; ++k) Line(cr, k * 12 - 4, -6, k * 12 + 4, 0, kInk, 2);
}

void IceCream(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -16, -2);
    cairo_line_to(cr, 16, -2);
    cairo_line_to(cr, 0, 34);
    cairo_close_path(cr);
    Blob(cr, {0.9, 0.7, 0.4});
    Line(cr, -8, 6, 6, 20, {0.7, 0.5, 0.25}, 1.5);
    Line(cr, 8, 6, -6, 20, {0.7, 0.5, 0.25}, 1.5);
    Circle(cr, -8, -10, 12, {1, 0.7, 0.8});
    Circle(cr, 8, -10, 12, {0.95, 0.95, 0.85});
    Circle(cr, 0, -24, 11, {0.55, 0.35, 0.2});
    Circle(cr, 2, -36, 4, {0.9, 0.1, 0.2});
}

void Caldron(cairo_t* cr) {
    Line(cr, -24, 20, -30, 34, kInk, 4);
    Line(cr, 24, 20, 30, 34, kInk, 4);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 2, 32, 0, M_PI);
    cairo_close_path(cr);
    Blob(cr, {0.25, 0.25, 0.3});
    cairo_new_path(cr);
    Ellipse(cr, 0, 2, 34, 8);
    Blob(cr, {0.45, 0.85, 0.35});
    for (int k = 0; k < 3; ++k)
        Circle(cr, -14 + k * 14, -10 - (k % 2) * 10, 5 - k, {0.6, 0.95, 0.5});
}

const std::map<std::string, std::function<void(cairo_t*)>>& Goods() {
    static const std::map<std::string, std::function<void(cairo_t*)>> goods = {
        {"shopflowers", Flowers},
        {"shoporange", Oranges},
        {"shopwheat", Wheat},
        {"shopcorn", Corn},
        {"shopstrawberry", Strawberries},
        {"shopwatermelon", Watermelon},
        {"shopsheep", Sheep},
        {"shoppeacock", Peacock},
        {"shopcow", Cow},
        {"shopchicken", Chicken},
        {"shopbarn", Barn},
        {"shopcrates", Crates},
        {"shopwell", Well},
        {"shoppowder", Powder},
        {"shopbroom", Broom},
        {"shopsweater", Sweater},
        {"shoppie", Pie},
        {"shopicecream", IceCream},
        {"shopcaldron", Caldron},
    };
    return goods;
}

}  // namespace

bool PaintShopItem(const std::string& base, const std::string& look, Canvas& c) {
    const auto it = Goods().find(base);
    if (it == Goods().end()) return false;
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const bool hover = look == "mo", disabled = look == "disabled";
    if (hover) {  // a warm glow about the card
        for (int i = 3; i >= 1; --i) {
            cairo_new_path(cr);
            RoundedRect(cr, 4 - i * 1.2, 4 - i * 1.2, w - 8 + i * 2.4, h - 8 + i * 2.4, 14 + i);
            SetColour(cr, {1, 0.9, 0.4}, 0.3);
            cairo_fill(cr);
        }
    }
    cairo_new_path(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 8, 14);
    const Rgb top = hover ? Rgb{1, 0.97, 0.85} : Rgb{0.98, 0.9, 0.72};
    const Rgb bottom = hover ? Rgb{0.98, 0.85, 0.6} : Rgb{0.86, 0.7, 0.48};
    FillVertical(cr, 4, h - 4, top, bottom);
    cairo_new_path(cr);
    RoundedRect(cr, 4, 4, w - 8, h - 8, 14);
    Stroke(cr, hover ? 3.0 : 2.5);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2 + 2);
    const double scale = std::min((w - 24) / 80.0, (h - 20) / 72.0);
    cairo_scale(cr, scale, scale);
    it->second(cr);
    cairo_restore(cr);
    if (disabled) {
        // The whole card washed out to grey, with a padlock.
        cairo_new_path(cr);
        RoundedRect(cr, 3, 3, w - 6, h - 6, 14);
        cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
        SetColour(cr, {0.5, 0.5, 0.5});
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_new_path(cr);
        RoundedRect(cr, 3, 3, w - 6, h - 6, 14);
        SetColour(cr, {0.35, 0.35, 0.35}, 0.35);
        cairo_fill(cr);
    }
    return true;
}

void PaintShopShelves(Canvas& c) {
    // The panel is drawn centred on the screen, so a screen row y lies at y - (768 - h) / 2
    // in the picture. Each row of items stands on a dark wooden shelf, on which the
    // prices (drawn in white from the row's top + 104) can be read.
    cairo_t* cr = c.cr();
    const double top = (768 - c.height()) / 2.0, left = (1024 - c.width()) / 2.0;
    for (int row = 0; row < 3; ++row) {
        const double y = 145 + 150 * row + 104 - top - 4;
        cairo_new_path(cr);
        RoundedRect(cr, 258 - left, y, 464, 26, 6);
        FillVertical(cr, y, y + 26, {0.55, 0.34, 0.18}, {0.38, 0.22, 0.11});
        Stroke(cr, 2);
        cairo_new_path(cr);
        RoundedRect(cr, 262 - left, y + 3, 456, 5, 2.5);
        SetColour(cr, {1, 1, 1}, 0.18);
        cairo_fill(cr);
    }
}

}  // namespace gen
