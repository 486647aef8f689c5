// First-pass pictures for everything that is not yet on screen in this wave: each one the
// right size, its own colour and silhouette, and a short label, so neighbours never look alike.
#include <cmath>
#include <string>

#include "tools/contentgen/pictures.h"
#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

// A short label from a picture name: the prefix that all pictures of a family share goes.
std::string ShortLabel(std::string name) {
    if (EndsWith(name, ".png")) name.resize(name.size() - 4);
    // The first fitting prefix wins, so longer ones stand before the shorter ones they contain.
    // With obj first, objbarnanim12 would be labelled barnanim12 instead of 12.
    for (const char* prefix :
         {"playeranim", "catanim", "birdanim", "rodentanim", "objbarnanim", "objwellanim",
          "objcratesanim", "obj", "anim", "container", "comic", "icon", "background"}) {
        // At least two characters must remain, so icon12 becomes 12 but icon1 stays whole. A name
        // too short for a long prefix may still match a later one: objbarnanim1 fails objbarnanim,
        // then loses obj and becomes barnanim1.
        if (StartsWith(name, prefix) && name.size() > std::string_view(prefix).size() + 1) {
            name = name.substr(std::string_view(prefix).size());
            break;
        }
    }
    return name;
}

// Each value selects one silhouette. Thing is the fallback for names that no test in FamilyOf
// recognises.
enum class Family { Creature, Badge, Card, Panel, Plant, Thing, Mask, Trophy };

Family FamilyOf(const std::string& n) {
    // The ending is tested before the prefixes, since a name such as objcowmask would otherwise be
    // drawn as a creature. The later tests look at the start of the name, so a .png ending matters
    // only here.
    if (EndsWith(n, "mask") || EndsWith(n, "mask.png")) return Family::Mask;
    if (StartsWith(n, "trophy")) return Family::Trophy;
    // The comic people are listed by their full prefixes and tested ahead of the cards; otherwise
    // the plain comic prefix would turn them into cards.
    for (const char* p : {"cat", "bird", "rodent", "player", "objcow", "objsheep", "objchicken",
                          "comicplayer", "comicfather", "comicmother", "comicmayor", "comicevil",
                          "comicwizard", "comicworker", "character", "customer"}) {
        if (StartsWith(n, p)) return Family::Creature;
    }
    for (const char* p : {"objflower", "objorange", "objcorn", "objmelon", "objstrawberry",
                          "objwheat", "objplant", "animplantspell"}) {
        if (StartsWith(n, p)) return Family::Plant;
    }
    // This list must stay above the cards: bonusball belongs here, while the shorter bonus prefix
    // below would claim it.
    for (const char* p :
         {"icon", "container", "pointer", "next", "check", "heart", "queuemark", "padlock",
          "infinite", "bonusball", "clock", "questenv", "nomore", "supplysign"}) {
        if (StartsWith(n, p)) return Family::Badge;
    }
    for (const char* p : {"tips", "map", "comic", "textbox", "spellbook", "bonus", "tooltip"}) {
        if (StartsWith(n, p)) return Family::Card;
    }
    if (StartsWith(n, "background") || StartsWith(n, "field") || StartsWith(n, "gamemenu") ||
        StartsWith(n, "crops") || StartsWith(n, "banner") || StartsWith(n, "roundend")) {
        return Family::Panel;
    }
    return Family::Thing;
}

// Draws the family's silhouette into the box (x, y, w, h); phase (0..1) animates it.
void Silhouette(cairo_t* cr, Family family, double x, double y, double w, double h, Rgb base,
                double phase, std::uint32_t hash) {
    const double cx = x + w / 2, cy = y + h / 2;
    // One full wave over the phase, so a strip loops smoothly: four frames have phases 0, 0.25,
    // 0.5 and 0.75, giving 0, 1, 0 and -1, and the next step returns to 0. Stills pass phase 0 and
    // get the rest pose.
    const double bob = std::sin(phase * 2 * M_PI);
    const Rgb dark = Darker(base, 0.45), light = Lighter(base, 0.35);
    // A default outline of a fortieth of the shorter side, never under 1 px so that tiny pictures
    // keep an edge. Creatures and plants set their own widths.
    cairo_set_line_width(cr, std::max(1.0, std::min(w, h) / 40));
    switch (family) {
        case Family::Creature: {
            const double bw = w * 0.34, bh = h * 0.24, by = cy + h * 0.1 + bob * h * 0.03;
            // The legs go first so that the body hides their upper ends. Their swings have
            // opposite signs, which makes the feet part and cross like a walk.
            for (int leg = 0; leg < 2; ++leg) {  // legs swing with the phase
                const double lx = cx + (leg ? 1 : -1) * bw * 0.5;
                const double swing = (leg ? 1 : -1) * bob * w * 0.06;
                cairo_move_to(cr, lx, by + bh * 0.6);
                cairo_line_to(cr, lx + swing, y + h * 0.95);
                SetColour(cr, dark);
                cairo_set_line_width(cr, std::max(2.0, w * 0.06));
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
            Ellipse(cr, cx, by, bw, bh);
            // The stroke that follows outlines this same ellipse, so FillVertical has to leave the
            // path in place. The other silhouettes that fill and then stroke depend on this too.
            FillVertical(cr, by - bh, by + bh, light, base);
            SetColour(cr, dark);
            cairo_set_line_width(cr, std::max(1.0, w * 0.02));
            cairo_stroke(cr);
            const double hr = std::min(w, h) * 0.17;
            // The head overlaps the body by 0.4 of its radius, so no neck is needed. It sways
            // sideways and follows the body's rise and fall through by.
            const double hx = cx + w * 0.08 * bob, hy = by - bh - hr * 0.6;
            Ellipse(cr, hx, hy, hr, hr);
            FillVertical(cr, hy - hr, hy + hr, Lighter(base, 0.5), base);
            SetColour(cr, dark);
            cairo_stroke(cr);
            for (int eye = -1; eye <= 1; eye += 2) {
                Ellipse(cr, hx + eye * hr * 0.38, hy - hr * 0.1, hr * 0.14, hr * 0.18);
                SetColour(cr, {0.1, 0.08, 0.1});
                cairo_fill(cr);
            }
            break;
        }
        case Family::Plant: {
            // The stem's tip moves with the phase and the flower is centred on it, so the two stay
            // joined as the plant nods.
            const double stemTop = y + h * (0.2 + 0.05 * bob);
            cairo_move_to(cr, cx, y + h * 0.92);
            cairo_curve_to(cr, cx - w * 0.05, cy, cx + w * 0.05, cy, cx, stemTop);
            SetColour(cr, {0.25, 0.55, 0.2});
            cairo_set_line_width(cr, std::max(2.0, w * 0.05));
            cairo_stroke(cr);
            for (int leaf = -1; leaf <= 1; leaf += 2) {
                Ellipse(cr, cx + leaf * w * 0.14, y + h * 0.62, w * 0.14, h * 0.06);
                SetColour(cr, {0.35, 0.7, 0.25});
                cairo_fill(cr);
            }
            Ellipse(cr, cx, stemTop, w * 0.16, w * 0.16);
            FillVertical(cr, stemTop - w * 0.16, stemTop + w * 0.16, light, base);
            SetColour(cr, dark);
            cairo_stroke(cr);
            break;
        }
        case Family::Badge: {
            const double r = std::min(w, h) * 0.44;
            Ellipse(cr, cx, cy, r, r);
            FillVertical(cr, cy - r, cy + r, light, base);
            SetColour(cr, dark);
            cairo_stroke(cr);
            // The name's hash picks three to six points, so badges of similar colour still differ.
            // Across a strip the star turns by less than half a turn.
            Star(cr, cx, cy, r * 0.45, r * 0.2, 3 + static_cast<int>(hash % 4), phase * M_PI);
            SetColour(cr, Lighter(base, 0.7), 0.8);
            cairo_fill(cr);
            break;
        }
        case Family::Trophy: {
            cairo_move_to(cr, x + w * 0.25, y + h * 0.18);
            cairo_line_to(cr, x + w * 0.75, y + h * 0.18);
            cairo_curve_to(cr, x + w * 0.75, y + h * 0.55, x + w * 0.6, y + h * 0.62, cx,
                           y + h * 0.62);
            cairo_curve_to(cr, x + w * 0.4, y + h * 0.62, x + w * 0.25, y + h * 0.55, x + w * 0.25,
                           y + h * 0.18);
            cairo_close_path(cr);
            // The stem and foot join the cup's path before the fill, so one gradient runs over the
            // whole trophy. The parts meet at 0.62 h and 0.77 h; moving one edge without its
            // neighbour opens a gap.
            cairo_rectangle(cr, cx - w * 0.05, y + h * 0.62, w * 0.1, h * 0.15);
            cairo_rectangle(cr, x + w * 0.3, y + h * 0.77, w * 0.4, h * 0.1);
            FillVertical(cr, y, y + h, light, base);
            SetColour(cr, dark);
            cairo_stroke(cr);
            break;
        }
        case Family::Card: {
            RoundedRect(cr, x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.88, std::min(w, h) * 0.08);
            FillVertical(cr, y, y + h, Lighter(base, 0.55), base);
            SetColour(cr, dark);
            cairo_stroke(cr);
            // A little scene: a hill and a sun, placed by the name.
            cairo_move_to(cr, x + w * 0.06, y + h * 0.8);
            cairo_curve_to(cr, x + w * 0.3, y + h * 0.55, x + w * 0.6, y + h * 0.6, x + w * 0.94,
                           y + h * 0.75);
            cairo_line_to(cr, x + w * 0.94, y + h * 0.94);
            cairo_line_to(cr, x + w * 0.06, y + h * 0.94);
            cairo_close_path(cr);
            SetColour(cr, Hsv(100 + hash % 40, 0.5, 0.7), 0.85);
            cairo_fill(cr);
            // The sun's centre falls between 0.2 and 0.79 of the width: a remainder of 45 gives
            // 0.65. With its radius it stays inside the card's border at 0.06 and 0.94.
            Ellipse(cr, x + w * (0.2 + (hash % 60) / 100.0), y + h * 0.3, std::min(w, h) * 0.08,
                    std::min(w, h) * 0.08);
            SetColour(cr, {1.0, 0.85, 0.3});
            cairo_fill(cr);
            break;
        }
        case Family::Panel: {
            RoundedRect(cr, x + 1, y + 1, w - 2, h - 2, std::min(w, h) * 0.12);
            FillVertical(cr, y, y + h, Lighter(base, 0.3), Darker(base, 0.15));
            SetColour(cr, dark);
            cairo_stroke(cr);
            // Lines are an eighth of the width apart but at least 8 px, so small panels are not
            // filled with them: 200 px wide gives a step of 25, 40 px wide gives 8. They are
            // gathered into one path and stroked once.
            for (double gx = x + w * 0.1; gx < x + w; gx += std::max(8.0, w / 8)) {  // planks
                cairo_move_to(cr, gx, y + h * 0.1);
                cairo_line_to(cr, gx, y + h * 0.9);
            }
            SetColour(cr, dark, 0.15);
            cairo_stroke(cr);
            break;
        }
        case Family::Mask: {
            // Walk masks block where they are opaque black, so no soft edge: a pixel is
            // either in the way or not. They are drawn at half the screen's scale.
            const cairo_antialias_t before = cairo_get_antialias(cr);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            Ellipse(cr, cx, cy + h * 0.1, w * 0.42, h * 0.3);
            SetColour(cr, {0.0, 0.0, 0.0});
            cairo_fill(cr);
            // The context is shared with later drawing, so the smoothing mode found on entry is
            // put back.
            cairo_set_antialias(cr, before);
            break;
        }
        case Family::Thing: {
            const double bw = w * 0.7, bh = h * 0.55;
            RoundedRect(cr, cx - bw / 2, cy - bh / 2 + h * 0.1, bw, bh, std::min(w, h) * 0.06);
            FillVertical(cr, cy - bh / 2, cy + bh / 2 + h * 0.1, light, base);
            SetColour(cr, dark);
            cairo_stroke(cr);
            // The roof's base lies on the box's top edge at 0.325 h and overhangs it on both
            // sides. Only the peak moves with the phase, so the walls stay still.
            cairo_move_to(cr, cx - bw * 0.6, cy - bh / 2 + h * 0.1);  // a roof
            cairo_line_to(cr, cx, cy - bh / 2 - h * 0.2 + bob * h * 0.03);
            cairo_line_to(cr, cx + bw * 0.6, cy - bh / 2 + h * 0.1);
            cairo_close_path(cr);
            // The roof takes its hue straight from the hash, so it holds steady through a strip
            // while the walls follow the frame's drifting tint.
            SetColour(cr, Hsv((hash % 360), 0.55, 0.6));
            cairo_fill_preserve(cr);
            SetColour(cr, dark);
            cairo_stroke(cr);
            break;
        }
    }
}

void Label(cairo_t* cr, const std::string& text, double cx, double cy, double maxW, double maxH) {
    // Boxes too small for readable text get none. Otherwise the size is held to 92 % of the width
    // and 32 % of the height, with a ceiling of 30 px that takes effect from a height of about 94
    // px.
    if (maxW < 14 || maxH < 9) return;
    const double size = FitTextSize(cr, text, maxW * 0.92, std::min(maxH * 0.32, 30.0));
    TextCentred(cr, text, cx, cy, size, {1, 1, 1}, {0.15, 0.1, 0.2}, std::max(1.5, size / 5));
}

}  // namespace

// Colour, family and details come from the name alone, so the same name gives the same picture at
// each run, and renaming a picture changes its look.
void PaintPlaceholderStill(const std::string& name, Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const std::uint32_t hash = NameHash(name);
    const Rgb base = Hsv(static_cast<double>(hash % 360), 0.55, 0.85);
    const double w = canvas.width(), h = canvas.height();
    Silhouette(cr, FamilyOf(name), 0, 0, w, h, base, 0.0, hash);
    // Masks carry no label because lettering would add pixels that have nothing to do with where
    // one can walk.
    if (FamilyOf(name) != Family::Mask) Label(cr, ShortLabel(name), w / 2, h * 0.82, w, h);
}

void PaintPlaceholderStrip(const std::string& name, int fw, int fh, int count, Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const std::uint32_t hash = NameHash(name);
    const Rgb base = Hsv(static_cast<double>(hash % 360), 0.55, 0.85);
    // Frames fill rows from the left: a canvas 256 px wide with 64 px frames has 4 columns, so
    // frame 5 goes to x = 64 in the second row. A canvas narrower than a frame still counts as one
    // column, which keeps the modulo and division below valid; fw itself must not be zero.
    const int columns = std::max(1, canvas.width() / fw);
    const Family family = FamilyOf(name);
    for (int k = 0; k < count; ++k) {
        const double x = (k % columns) * fw, y = (k / columns) * static_cast<double>(fh);
        cairo_save(cr);
        // The clip keeps swinging legs and swaying heads from spilling into the neighbouring
        // frames.
        cairo_rectangle(cr, x, y, fw, fh);
        cairo_clip(cr);
        // Dividing by count keeps the last phase below 1, so it does not repeat the first frame.
        // With 8 frames the last has phase 0.875 and a hue 35 degrees from the start.
        const double phase = count > 1 ? static_cast<double>(k) / count : 0.0;
        // The hue drifts a little from frame to frame, so consecutive frames visibly differ.
        const Rgb tint = Hsv(static_cast<double>(hash % 360) + 40.0 * phase, 0.55, 0.85);
        Silhouette(cr, family, x, y, fw, fh, count > 1 ? tint : base, phase, hash);
        // The frame's number, counted from 0, goes in the top right corner where the cell has room
        // for it.
        if (fw >= 40 && fh >= 30) {
            const std::string n = std::to_string(k);
            TextCentred(cr, n, x + fw - 10, y + 9, 11, {1, 1, 1}, {0.1, 0.1, 0.1}, 2);
        }
        cairo_restore(cr);
    }
    // The label is written once, after the loop, and fitted to the first frame's width, so the
    // other frames carry at most their number.
    if (count > 0 && fw >= 60) {
        Label(cr, ShortLabel(name), fw / 2.0, fh * 0.86, fw, fh * 0.6);
    }
}

}  // namespace gen
