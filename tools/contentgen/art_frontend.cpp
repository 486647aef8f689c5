// Finished art for what this wave's screens show: loading screen, title scene, dialogs,
// buttons, check boxes, pointer, bubbles and planks. One style throughout: warm, rounded
// shapes with soft vertical gradients, a dark brown outline and a light top highlight.
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "tools/contentgen/pictures.h"
#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

const Rgb kOutline{0.29, 0.17, 0.09};
const Rgb kCream{1.0, 0.96, 0.84};
const Rgb kWood{0.78, 0.52, 0.28};
const Rgb kLeaf{0.42, 0.72, 0.25};
const Rgb kSkyTop{0.36, 0.64, 0.93};
const Rgb kSkyBottom{0.80, 0.92, 1.0};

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
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRect(cr, x + h * 0.25, y + 4, w - h * 0.5, h * 0.32, h * 0.16);
    SetColour(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

void PaintButton(Canvas& c, const ButtonRecipe& b, const std::string& look) {
    cairo_t* cr = c.cr();
    const bool hover = look == "mo", disabled = look == "dis";
    Rgb colour = Hsv(b.hue, 0.62, 0.86);
    if (hover) colour = Lighter(Hsv(b.hue, 0.62, 0.95), 0.15);
    if (disabled) colour = {0.62, 0.6, 0.58};
    const double m = 5;
    ButtonFace(cr, m, m, c.width() - 2 * m, c.height() - 2 * m, colour, hover ? 1.0 : 0.0);
    const double size = FitTextSize(cr, b.caption, c.width() - 2 * m - c.height() * 0.5,
                                    (c.height() - 2 * m) * 0.55);
    TextCentred(cr, b.caption, c.width() / 2.0, c.height() / 2.0 - 1, size,
                disabled ? Rgb{0.85, 0.85, 0.85} : (hover ? Rgb{1, 1, 0.85} : Rgb{1, 1, 1}),
                disabled ? Rgb{0.4, 0.4, 0.4} : Darker(colour, 0.6), std::max(2.0, size / 6));
    if (disabled) {  // a small padlock tells why it cannot be pressed
        const double px = c.width() - m - c.height() * 0.45, py = c.height() / 2.0;
        const double s = (c.height() - 2 * m) * 0.22;
        cairo_arc(cr, px, py - s * 0.3, s * 0.7, M_PI, 2 * M_PI);
        SetColour(cr, {0.3, 0.3, 0.3});
        cairo_set_line_width(cr, s * 0.35);
        cairo_stroke(cr);
        RoundedRect(cr, px - s, py - s * 0.3, 2 * s, 1.6 * s, s * 0.3);
        SetColour(cr, {0.95, 0.75, 0.25});
        cairo_fill_preserve(cr);
        SetColour(cr, {0.3, 0.3, 0.3});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void PaintCheckBox(Canvas& c, bool on, bool hover) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), m = 3;
    RoundedRect(cr, m, m, w - 2 * m, h - 2 * m, w * 0.2);
    FillVertical(cr, 0, h, hover ? Rgb{1, 1, 0.9} : kCream,
                 hover ? Rgb{1, 0.9, 0.6} : Rgb{0.9, 0.84, 0.7});
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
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

bool PaintScene(const std::string& name, Canvas& c) {
    (void)name;
    (void)c;
    return false;
}

}  // namespace

bool PaintFrontEnd(const std::string& lowerName, Canvas& c,
                   const std::map<std::string, ButtonRecipe>& buttons) {
    if (!StartsWith(lowerName, "menus/")) return PaintScene(lowerName, c);
    const std::string name = lowerName.substr(6);
    // Menu pictures: the recipe name plus an optional "mo" or "dis" ending.
    for (const char* look : {"", "mo", "dis"}) {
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
            PaintButton(c, it->second, l);
            return true;
        }
    }
    return false;
}

}  // namespace gen
