// The thirteen customers: one drawing routine for a person, posed with each one's looks, gives
// their portrait (a head for the customer list and the HUD's card), the portrait on its
// coloured ground, the standing character and the happy form that cheers in the level windows.
// The first standing character and its happy form are the heroine's.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_heroine_rig.h"
#include "tools/contentgen/art_person.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

// The customers, 1 to 13, each told apart by hair, hat, face and colours.
const std::array<Person, 13> kPeople = {{
    {{0.98, 0.84, 0.72},
     {0.95, 0.80, 0.35},
     {0.85, 0.30, 0.30},
     {},
     Hair::Pigtails,
     Hat::None,
     false,
     false,
     true,
     0.95,
     {0.98, 0.84, 0.55}},
    {{0.80, 0.60, 0.45},
     {0.20, 0.14, 0.10},
     {0.25, 0.45, 0.75},
     {0.30, 0.40, 0.70},
     Hair::Short,
     Hat::Cap,
     false,
     false,
     false,
     1.0,
     {0.70, 0.85, 0.98}},
    {{0.98, 0.86, 0.76},
     {0.85, 0.85, 0.88},
     {0.55, 0.35, 0.60},
     {},
     Hair::Bun,
     Hat::None,
     false,
     true,
     false,
     1.0,
     {0.88, 0.78, 0.95}},
    {{0.96, 0.78, 0.64},
     {0.55, 0.32, 0.16},
     {0.35, 0.60, 0.30},
     {0.92, 0.80, 0.45},
     Hair::Short,
     Hat::Straw,
     true,
     false,
     false,
     1.08,
     {0.80, 0.92, 0.65}},
    {{0.62, 0.42, 0.30},
     {0.12, 0.08, 0.06},
     {0.95, 0.65, 0.20},
     {},
     Hair::Curly,
     Hat::None,
     false,
     false,
     false,
     1.0,
     {0.99, 0.88, 0.62}},
    {{0.98, 0.84, 0.74},
     {0.72, 0.26, 0.12},
     {0.20, 0.55, 0.55},
     {0.95, 0.95, 0.92},
     Hair::Long,
     Hat::Bonnet,
     false,
     false,
     true,
     0.92,
     {0.70, 0.92, 0.88}},
    {{0.92, 0.76, 0.62},
     {0.60, 0.60, 0.62},
     {0.25, 0.25, 0.30},
     {0.18, 0.18, 0.20},
     Hair::Bald,
     Hat::Top,
     true,
     true,
     false,
     1.05,
     {0.82, 0.82, 0.88}},
    {{0.86, 0.66, 0.50},
     {0.30, 0.18, 0.10},
     {0.80, 0.45, 0.65},
     {0.75, 0.25, 0.30},
     Hair::Long,
     Hat::Beret,
     false,
     false,
     false,
     0.95,
     {0.98, 0.78, 0.82}},
    {{0.99, 0.88, 0.80},
     {0.98, 0.92, 0.60},
     {0.40, 0.50, 0.85},
     {},
     Hair::Curly,
     Hat::None,
     false,
     true,
     true,
     0.9,
     {0.78, 0.85, 1.0}},
    {{0.70, 0.50, 0.36},
     {0.85, 0.85, 0.85},
     {0.55, 0.40, 0.25},
     {0.45, 0.30, 0.18},
     Hair::Bald,
     Hat::Cap,
     true,
     false,
     false,
     1.1,
     {0.90, 0.80, 0.65}},
    {{0.96, 0.80, 0.68},
     {0.16, 0.10, 0.08},
     {0.90, 0.85, 0.30},
     {},
     Hair::Bun,
     Hat::None,
     false,
     false,
     false,
     0.95,
     {0.99, 0.96, 0.65}},
    {{0.98, 0.82, 0.70},
     {0.62, 0.36, 0.18},
     {0.70, 0.20, 0.25},
     {0.85, 0.75, 0.40},
     Hair::Short,
     Hat::Straw,
     false,
     true,
     true,
     1.0,
     {0.95, 0.75, 0.70}},
    {{0.55, 0.38, 0.28},
     {0.10, 0.07, 0.05},
     {0.30, 0.65, 0.45},
     {0.85, 0.30, 0.55},
     Hair::Pigtails,
     Hat::Beret,
     false,
     false,
     false,
     0.93,
     {0.75, 0.95, 0.78}},
}};

}  // namespace

// Works as a painter: coat, hair behind the head, neck, ears, face, top hair, features, beard,
// mouth and hat go down in that order, and each layer relies on covering part of the one before.
// Measures are multiples of r, so the figure scales with the head. Line width, cap and colour are
// left as last set, so callers that need the old state or a clip wrap the call in cairo_save and
// cairo_restore.
void DrawPerson(cairo_t* cr, const Person& p, double cx, double cy, double r, double bodyTo,
                const Mood& m) {
    // The style class goes by picture size, which is not known here, so four head radii stand in
    // for it. A plain portrait has r = 0.27 h, giving 1.08 h, close to the real height.
    const Look look = LookOf(ClassOf(r * 4));
    // Half the face's width. Spreads sideways mostly use w while thicknesses and heights use r, so
    // a broad person, factor 1.1 for example, gets wider without growing taller.
    const double w = r * p.width;
    // The body: shoulders and coat, arms raised in a cheer.
    const double shoulderY = cy + r * 1.05;
    // A bodyTo at or above the shoulder line gives a head and neck with no coat or arms.
    if (bodyTo > shoulderY) {
        for (int side = -1; side <= 1; side += 2) {
            const double up = m.arms;
            const double sx = cx + side * w * 1.15, sy = shoulderY + r * 0.35;
            const double hx = cx + side * w * (1.5 + 0.5 * up);
            // At arms 0 the hand hangs 1.5 r below the shoulder joint; at 1 it is 1.7 r above it.
            // As the joint is at cy + 1.4 r, a full cheer puts the hand at cy - 0.3 r, beside the
            // face, and hx has moved out to 2 w to clear it.
            const double hy = sy + r * (1.5 - 3.2 * up);
            cairo_move_to(cr, sx, sy);
            // The elbow is the midpoint of the arm pushed outwards by a quarter radius, so the arm
            // stays bent in both poses.
            cairo_line_to(cr, (sx + hx) / 2 + side * r * 0.25, (sy + hy) / 2);
            cairo_line_to(cr, hx, hy);
            Tube(cr, Darker(p.coat, 0.08), r * 0.5, look);
            Ellipse(cr, hx, hy, r * 0.26, r * 0.26);
            Lit(cr, p.skin, look);
        }
        // The coat's lower edge lies a full radius beneath bodyTo, outside the caller's clip, so
        // the body seems to run on past the picture instead of ending in a hem. The coat is
        // painted after the arms to hide where they join it.
        cairo_move_to(cr, cx - w * 1.3, bodyTo + r);
        cairo_curve_to(cr, cx - w * 1.35, shoulderY + r * 0.2, cx - w * 0.9, shoulderY,
                       cx - w * 0.4, shoulderY - r * 0.05);
        cairo_line_to(cr, cx + w * 0.4, shoulderY - r * 0.05);
        cairo_curve_to(cr, cx + w * 0.9, shoulderY, cx + w * 1.35, shoulderY + r * 0.2,
                       cx + w * 1.3, bodyTo + r);
        cairo_close_path(cr);
        Lit(cr, p.coat, look);
        // A collar and buttons.
        cairo_move_to(cr, cx - w * 0.4, shoulderY);
        cairo_line_to(cr, cx, shoulderY + r * 0.45);
        cairo_line_to(cr, cx + w * 0.4, shoulderY);
        SetColour(cr, kCream);
        cairo_set_line_width(cr, r * 0.12);
        cairo_stroke(cr);
        // The buttons sit 0.65, 1.1 and 1.55 r below the shoulder line, the first just under the
        // collar's point at 0.45 r. In a plain portrait 40 px high (r 10.8, shoulders at 28.9) the
        // first lands at 36 and the other two fall below the picture.
        for (int k = 1; k <= 3; ++k) {
            Ellipse(cr, cx, shoulderY + r * 0.45 * k + r * 0.2, r * 0.07, r * 0.07);
            Flat(cr, Darker(p.coat, 0.5));
        }
    }
    // Long hair falls behind the head.
    if (p.hairStyle == Hair::Long) {
        // Painted after the coat and before the face, so it lies over the shoulders yet shows only
        // 0.08 w beyond each cheek. The default branch of the switch below adds the hair on the
        // crown.
        RoundedRect(cr, cx - w * 1.08, cy - r * 0.4, w * 2.16, r * 1.6, r * 0.5);
        Lit(cr, p.hair, look);
    }
    if (p.hairStyle == Hair::Pigtails) {
        for (int side = -1; side <= 1; side += 2) {
            Ellipse(cr, cx + side * w * 1.15, cy + r * 0.3, r * 0.32, r * 0.55);
            Lit(cr, p.hair, look);
        }
    }
    // Neck, ears and face.
    RoundedRect(cr, cx - r * 0.3, cy + r * 0.6, r * 0.6, r * 0.6, r * 0.1);
    // The neck spans cy + 0.6 r to cy + 1.2 r: the face covers its top and its foot overlaps the
    // collar, so no gap opens between head and coat. The darker skin sets it apart from the chin.
    Lit(cr, Darker(p.skin, 0.08), look);
    // The ears are centred almost on the face's edge and drawn first, so the face hides their
    // inner halves.
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, cx + side * w * 0.98, cy + r * 0.1, r * 0.2, r * 0.26);
        Lit(cr, p.skin, look);
    }
    Ellipse(cr, cx, cy, w, r);
    Lit(cr, p.skin, look);
    // Hair on top.
    switch (p.hairStyle) {
        // Only a tuft over each temple; the crown stays bare skin unless a hat covers it.
        case Hair::Bald:
            for (int side = -1; side <= 1; side += 2) {
                Ellipse(cr, cx + side * w * 0.85, cy - r * 0.15, r * 0.25, r * 0.4);
                Lit(cr, p.hair, look);
            }
            break;
        case Hair::Curly:
            // Nine curls follow the upper rim of the face. In cairo y grows downwards, so angles
            // between pi and 2 pi lie above the centre: k = 0 gives 1.05 pi at the left, k = 4
            // gives 1.49 pi near the top and k = 8 gives 1.93 pi at the right.
            for (int k = 0; k < 9; ++k) {
                const double a = M_PI * (1.05 + k * 0.11);
                Ellipse(cr, cx + std::cos(a) * w * 1.0, cy + std::sin(a) * r * 1.0, r * 0.32,
                        r * 0.32);
                Lit(cr, p.hair, look);
            }
            break;
        // Short, Long, Bun and Pigtails share this cap of hair. Its outer curve peaks at cy - r,
        // the top of the head, because the control points at -1.35 r pull it only part of the way;
        // the two return curves cut a fringe parted to one side.
        default:
            cairo_move_to(cr, cx - w * 1.02, cy + r * 0.05);
            cairo_curve_to(cr, cx - w * 1.1, cy - r * 1.35, cx + w * 1.1, cy - r * 1.35,
                           cx + w * 1.02, cy + r * 0.05);
            cairo_curve_to(cr, cx + w * 0.6, cy - r * 0.6, cx - w * 0.1, cy - r * 0.55,
                           cx - w * 0.5, cy - r * 0.35);
            cairo_curve_to(cr, cx - w * 0.8, cy - r * 0.2, cx - w * 0.95, cy - r * 0.05,
                           cx - w * 1.02, cy + r * 0.05);
            cairo_close_path(cr);
            Lit(cr, p.hair, look);
            // The bun overlaps the cap of hair, so it must follow it. It reaches cy - 1.42 r,
            // where a hat would cover it; both customers with a bun go bareheaded.
            if (p.hairStyle == Hair::Bun) {
                Ellipse(cr, cx, cy - r * 1.1, r * 0.38, r * 0.32);
                Lit(cr, p.hair, look);
            }
            break;
    }
    // The face: eyes, brows, nose, cheeks, mouth.
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * w * 0.38, ey = cy + r * 0.05;
        // Above a smile of 0.85 the eyes close into upward arcs, as in laughter. The default
        // mood's 0.4 keeps them open, and the happy form's 1 closes them.
        if (m.eyesShut || m.smile > 0.85) {
            cairo_move_to(cr, ex - r * 0.16, ey + r * 0.02);
            cairo_curve_to(cr, ex - r * 0.08, ey - r * 0.12, ex + r * 0.08, ey - r * 0.12,
                           ex + r * 0.16, ey + r * 0.02);
            SetColour(cr, kEye);
            cairo_set_line_width(cr, r * 0.07);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        } else {
            Eye(cr, ex, ey, r * 0.13, 0, 0, 0);
        }
        // The brows rise with the smile, by 0.05 r at most within its 0 to 1 range, and take a
        // darkened hair colour so that pale hair still shows against the skin.
        cairo_move_to(cr, ex - r * 0.17, ey - r * 0.25 - m.smile * r * 0.05);
        cairo_line_to(cr, ex + r * 0.17, ey - r * 0.28 - m.smile * r * 0.05);
        SetColour(cr, Darker(p.hair, 0.3));
        cairo_set_line_width(cr, r * 0.07);
        cairo_stroke(cr);
        Ellipse(cr, cx + side * w * 0.6, cy + r * 0.35, r * 0.16, r * 0.1);
        Flat(cr, kBlush, 0.35 + 0.3 * m.smile);
        if (p.glasses) {
            // cairo_arc draws a line from the current point to the arc's start if there is one, so
            // a fresh path keeps a stray stroke off the lens.
            cairo_new_path(cr);
            cairo_arc(cr, ex, ey, r * 0.22, 0, 2 * M_PI);
            SetColour(cr, kInk);
            cairo_set_line_width(cr, r * 0.06);
            cairo_stroke(cr);
        }
    }
    if (p.glasses) {
        // The bridge ends at 0.16 w on both sides. With w = r that is exactly the lenses' inner
        // edge, 0.38 - 0.22; for other widths the line's thickness hides the small difference.
        cairo_move_to(cr, cx - w * 0.16, cy + r * 0.03);
        cairo_line_to(cr, cx + w * 0.16, cy + r * 0.03);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, r * 0.06);
        cairo_stroke(cr);
    }
    if (p.freckles) {
        for (int k = 0; k < 6; ++k) {
            // The first three freckles go left and the rest right, stepping outwards by k % 3 and
            // staggered in height by k % 2. For k = 4 that is the right cheek, 0.53 w out and 0.25
            // r down.
            Ellipse(cr, cx + (k < 3 ? -1 : 1) * w * (0.45 + 0.08 * (k % 3)),
                    cy + r * (0.25 + 0.05 * (k % 2)), r * 0.03, r * 0.03);
            Flat(cr, Darker(p.skin, 0.35));
        }
    }
    Ellipse(cr, cx + r * 0.04, cy + r * 0.25, r * 0.1, r * 0.08);
    Flat(cr, Darker(p.skin, 0.15));
    // The beard's upper edge dips to about 0.49 r below the centre. It has to come before the
    // mouth, which moves down from 0.52 r to 0.58 r for a beard so that it lies on the hair.
    if (p.beard) {
        cairo_move_to(cr, cx - w * 0.75, cy + r * 0.3);
        cairo_curve_to(cr, cx - w * 0.7, cy + r * 1.25, cx + w * 0.7, cy + r * 1.25, cx + w * 0.75,
                       cy + r * 0.3);
        cairo_curve_to(cr, cx + w * 0.4, cy + r * 0.55, cx - w * 0.4, cy + r * 0.55, cx - w * 0.75,
                       cy + r * 0.3);
        cairo_close_path(cr);
        Lit(cr, p.hair, look);
    }
    const double my = cy + r * (p.beard ? 0.58 : 0.52), mw = r * (0.22 + 0.16 * m.smile);
    // The mouth opens at a lower smile than the one that shuts the eyes, so between 0.6 and 0.85
    // the person grins with open eyes.
    if (m.smile > 0.6) {  // an open, happy mouth
        cairo_move_to(cr, cx - mw, my - r * 0.03);
        cairo_curve_to(cr, cx - mw * 0.6, my + r * 0.32, cx + mw * 0.6, my + r * 0.32, cx + mw,
                       my - r * 0.03);
        cairo_close_path(cr);
        Flat(cr, {0.55, 0.16, 0.18});
    } else {
        cairo_move_to(cr, cx - mw, my);
        // The added 0.3 keeps a slight upward curve even at smile 0, so a calm face does not look
        // flat or sad.
        cairo_curve_to(cr, cx - mw * 0.4, my + r * 0.15 * (0.3 + m.smile), cx + mw * 0.4,
                       my + r * 0.15 * (0.3 + m.smile), cx + mw, my);
        SetColour(cr, Darker(kBlush, 0.45));
        cairo_set_line_width(cr, r * 0.07);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // The hat.
    const double top = cy - r * 0.8;
    // The hat goes on last to cover the hair. Apart from the bonnet, shapes hang from top, near
    // the hairline, and brims are painted before crowns so that the crown hides their middle.
    switch (p.hat) {
        case Hat::Cap:
            Ellipse(cr, cx + w * 0.55, top + r * 0.12, w * 0.7, r * 0.14);
            Lit(cr, Darker(p.hatColour, 0.15), look);
            cairo_move_to(cr, cx - w * 1.0, top + r * 0.15);
            cairo_curve_to(cr, cx - w * 0.9, top - r * 0.75, cx + w * 0.9, top - r * 0.75,
                           cx + w * 1.0, top + r * 0.15);
            cairo_close_path(cr);
            Lit(cr, p.hatColour, look);
            break;
        case Hat::Straw:
            Ellipse(cr, cx, top + r * 0.05, w * 1.55, r * 0.26);
            Lit(cr, p.hatColour, look);
            RoundedRect(cr, cx - w * 0.75, top - r * 0.6, w * 1.5, r * 0.62, r * 0.2);
            Lit(cr, p.hatColour, look);
            cairo_rectangle(cr, cx - w * 0.75, top - r * 0.15, w * 1.5, r * 0.14);
            Flat(cr, {0.80, 0.25, 0.20});
            break;
        case Hat::Bonnet:
            // The bonnet frames the face, so it is placed from the head's centre. Its inner edge
            // peaks at about 0.41 r above the centre and its outer edge at 1.09 r, leaving the
            // fringe and features in view.
            cairo_move_to(cr, cx - w * 1.15, cy + r * 0.45);
            cairo_curve_to(cr, cx - w * 1.4, cy - r * 1.6, cx + w * 1.4, cy - r * 1.6,
                           cx + w * 1.15, cy + r * 0.45);
            cairo_curve_to(cr, cx + w * 0.95, cy - r * 0.7, cx - w * 0.95, cy - r * 0.7,
                           cx - w * 1.15, cy + r * 0.45);
            cairo_close_path(cr);
            Lit(cr, p.hatColour, look);
            break;
        case Hat::Top:
            Ellipse(cr, cx, top + r * 0.05, w * 1.25, r * 0.2);
            Lit(cr, p.hatColour, look);
            // The tallest hat, ending 1.9 r above the head's centre. In a standing picture limited
            // by its height that is 0.3 h - 0.285 h, just inside the top edge, so changing either
            // this crown or the framing in Character can crop it.
            RoundedRect(cr, cx - w * 0.7, top - r * 1.1, w * 1.4, r * 1.15, r * 0.08);
            Lit(cr, p.hatColour, look);
            cairo_rectangle(cr, cx - w * 0.7, top - r * 0.25, w * 1.4, r * 0.18);
            Flat(cr, {0.70, 0.15, 0.18});
            break;
        case Hat::Beret:
            Ellipse(cr, cx - w * 0.15, top - r * 0.05, w * 1.05, r * 0.38);
            Lit(cr, p.hatColour, look);
            Ellipse(cr, cx - w * 0.1, top - r * 0.45, r * 0.08, r * 0.1);
            Flat(cr, Darker(p.hatColour, 0.3));
            break;
        case Hat::None:
            break;
    }
}

namespace {

// The portrait: the head and shoulders filling the picture.
void Portrait(Canvas& c, const Person& p, bool ground) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    if (ground) {
        const Look look = LookOf(ClassOf(h));
        RoundedRect(cr, 2, 2, w - 4, h - 4, std::min(w, h) * 0.22);
        // The gradient's light end is set up and to the left of the middle, so the ground seems
        // lit from that corner.
        cairo_pattern_t* g =
            cairo_pattern_create_radial(w * 0.35, h * 0.3, 0, w / 2, h / 2, std::max(w, h) * 0.7);
        const Rgb in = Lighter(p.ground, 0.45);
        cairo_pattern_add_color_stop_rgb(g, 0, in.r, in.g, in.b);
        cairo_pattern_add_color_stop_rgb(g, 1, p.ground.r, p.ground.g, p.ground.b);
        cairo_set_source(cr, g);
        // The path is kept because the outline below strokes the same rounded shape. The pattern
        // can be released at once, since the context holds its own reference.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, look.outline);
        cairo_stroke(cr);
        // A cairo clip can only shrink, so the saved state is what lifts it afterwards. The clip
        // sits 1 px inside the frame's path to hold the coat within the rounded corners.
        cairo_save(cr);
        RoundedRect(cr, 3, 3, w - 6, h - 6, std::min(w, h) * 0.2);
        cairo_clip(cr);
        DrawPerson(cr, p, w / 2, h * 0.46, h * 0.24, h, Mood{});
        cairo_restore(cr);
        return;
    }
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    DrawPerson(cr, p, w / 2, h * 0.44, h * 0.27, h, Mood{});
    cairo_restore(cr);
}

// The standing character: the person to the waist; the happy form cheers with both arms up.
void Character(Canvas& c, const Person& p, bool happy) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    Mood m;
    if (happy) {
        m.smile = 1;
        m.arms = 1;
    }
    // The width limit leaves room for raised arms: at r = 0.2 w the broadest customer's hand
    // reaches 2 * 1.1 r + 0.26 r = 2.46 r, or 0.492 w, just within half the picture.
    const double r = std::min(w * 0.2, h * (happy ? 0.16 : 0.15));
    GroundShadow(cr, w / 2, h - 4, w * 0.35, 3.5);
    cairo_save(cr);
    // The clip ends 3 px above the bottom, so the body is cut off there and the shadow painted
    // before it still shows underneath.
    cairo_rectangle(cr, 0, 0, w, h - 3);
    cairo_clip(cr);
    DrawPerson(cr, p, w / 2, h * (happy ? 0.42 : 0.3), r, h, m);
    cairo_restore(cr);
}

// The first character is Miravel herself: the farm ranking shows her own farm with it and the
// level windows cheer with its happy form. She is drawn from her own rig (the red-haired
// witch of the farm and the comics), framed as the others are: from her hat's tip to below
// the waist, the happy form with both arms up.
void Heroine(Canvas& c, bool happy) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    HeroinePose pose;
    if (happy) {
        pose.armOut[0] = pose.armOut[1] = 2.6;
        pose.mouth = 1;
    }
    // 82 px from soles to hat tip at her farm size; a fifth of her height is left below.
    const double top = h * 0.03;
    // The scale makes 78 % of her height fill the space under the top margin. At h = 108 the
    // margin is 3.24 and the scale about 1.64, which puts her soles near y = 137.5, well below the
    // clip at 105.
    pose.scale = (h - top) / (82 * 0.78);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h - 3);
    cairo_clip(cr);
    DrawHeroine(cr, w / 2, top + 82 * pose.scale, pose);
    cairo_restore(cr);
}

ArtFamily MakeCustomers() {
    ArtFamily f;
    f.name = "customers";
    f.finished = true;
    f.sources = {"art_people.cpp", "art_person.h", "art_heroine_rig.cpp", "art_heroine_rig.h"};
    f.prefixes = {"customer", "character"};
    for (int n = 1; n <= 13; ++n) {
        // Two digits keep the names at fixed lengths, which the size rule below relies on:
        // customer03 has 10 characters, character03h has 12.
        const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
        const Person& p = kPeople[static_cast<std::size_t>(n - 1)];
        // The recipes run after this function returns. Capturing p by reference holds because it
        // refers into kPeople, which lives as long as the program; a local copy would dangle. The
        // loop's n is captured by value for the same reason.
        f.recipes["customer" + nn] = [&p](Canvas& c, const PictureShape&) {
            Portrait(c, p, false);
        };
        f.recipes["customer" + nn + "b"] = [&p](Canvas& c, const PictureShape&) {
            Portrait(c, p, true);
        };
        f.recipes["character" + nn] = [&p, n](Canvas& c, const PictureShape&) {
            // Number 1's entry in kPeople therefore shapes just her two portraits; her standing
            // forms ignore it.
            n == 1 ? Heroine(c, false) : Character(c, p, false);
        };
        f.recipes["character" + nn + "h"] = [&p, n](Canvas& c, const PictureShape&) {
            n == 1 ? Heroine(c, true) : Character(c, p, true);
        };
    }
    // The customer list stands its portraits 41 px apart, and the level windows put the happy
    // forms between their rules: both have a height the layouts hold.
    f.sizeRule = [](const std::string& name, int, int h) {
        // The length test leaves out the portraits on a ground, such as customer03b with 11
        // characters, so they have no height limit here. A height of 40 passes and 41 is refused.
        const bool portrait = name.size() == 10 && name.rfind("customer", 0) == 0;
        const bool happy = name.size() == 12 && name.back() == 'h';
        if (portrait && h > 40) return std::string("a portrait must be at most 40 px high");
        if (happy && h > 108) return std::string("a happy form must be at most 108 px high");
        return std::string();
    };
    return f;
}

// The initialiser runs for its effect: it registers the family during static initialisation.
// Nothing reads the constant, hence the attribute.
[[maybe_unused]] const bool kCustomersRegistered = RegisterFamily(MakeCustomers());

}  // namespace

}  // namespace gen::art
