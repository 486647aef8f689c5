// The fields and their crops: the tilled soil, dry and watered, the six crops in their four
// stages, the withered plants and the puddle a bucket leaves.
//
// A field covers 2 x 2 tiles (58 x 54 px). The game draws the soil, the crop and the puddle
// centred 16 px below the field's point, which lies 52 px above the footprint's bottom; so in a
// crop's 96 x 96 picture the footprint's middle is at (48, 57) and it spans about x 19..77 and
// y 30..84. The withered plants are drawn 10 px lower, the puddle 12 px lower. Everything that
// lies on the ground stays inside the footprint, so fields side by side do not overlap; ripe
// plants grow up out of it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_fields.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

const Rgb kSoil{0.56, 0.37, 0.21};
const Rgb kWetSoil{0.36, 0.23, 0.14};
const Rgb kStem{0.30, 0.58, 0.20};
const Rgb kDryStem{0.55, 0.45, 0.25};

// The footprint's middle in a crop picture.
constexpr double kMidX = 48, kMidY = 57;

// A small deterministic sequence for pebbles and tufts, so pictures are the same every run.
struct Seeded {
    std::uint32_t s;
    // Steps the state, with unsigned arithmetic wrapping at 32 bits, and returns 0 to 1, both ends
    // included. The lowest 8 bits are dropped because they repeat soonest in this kind of
    // sequence. From state 5 the next state is 1022226848, whose middle 16 bits are 60913, giving
    // about 0.93.
    double Next() {
        s = s * 1664525u + 1013904223u;
        return ((s >> 8) & 0xffff) / 65535.0;
    }
};

// ---- soil ----

// The tilled patch: a rounded bed with three furrows, lit from the top left. Wet soil is darker
// and glints where the water stands.
void Bed(cairo_t* cr, double cx, double cy, bool wet) {
    const Look look = LookOf(SizeClass::Medium);
    // At 56 x 50 the bed stays 1 px inside the footprint at the sides and 2 px at top and bottom,
    // so neighbouring fields keep their edges apart.
    const double w = 56, h = 50;
    const Rgb base = wet ? kWetSoil : kSoil;
    RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, 14);
    Lit(cr, base, look);
    for (int row = 0; row < 3; ++row) {  // the furrows: a lit ridge over a dark groove
        // The ridges start at cy - 14, cy and cy + 14; each is 7 px high and its groove runs 8.5
        // px below its top.
        const double y = cy - h / 2 + 11 + row * 14;
        RoundedRect(cr, cx - w / 2 + 6, y, w - 12, 7, 3.5);
        LitFill(cr, Lighter(base, wet ? 0.12 : 0.22), look);
        cairo_move_to(cr, cx - w / 2 + 8, y + 8.5);
        cairo_line_to(cr, cx + w / 2 - 8, y + 8.5);
        SetColour(cr, Darker(base, 0.4), 0.8);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Dry and wet beds start from different seeds, so their pebbles lie differently, yet each
    // picture comes out the same on every run.
    Seeded rnd{wet ? 17u : 5u};
    for (int i = 0; i < 9; ++i) {  // pebbles
        const double x = cx - w / 2 + 7 + rnd.Next() * (w - 14);
        const double y = cy - h / 2 + 6 + rnd.Next() * (h - 12);
        Ellipse(cr, x, y, 1.4, 1.0);
        Flat(cr, Lighter(base, 0.45), 0.9);
    }
    if (wet) {  // water standing in the grooves catches the light
        for (int row = 0; row < 3; ++row) {
            // 19.5 is the first ridge's 11 plus the groove's 8.5, so the water lies exactly on the
            // groove lines; moving the furrows means changing this too.
            const double y = cy - h / 2 + 19.5 + row * 14;
            Ellipse(cr, cx - 8 + row * 7, y, 9, 1.6);
            Flat(cr, {0.62, 0.8, 1.0}, 0.75);
            Ellipse(cr, cx - 11 + row * 7, y - 0.4, 3, 0.7);
            Flat(cr, {1, 1, 1}, 0.8);
        }
    }
}

void Soil(Canvas& c, bool wet) {
    Bed(c.cr(), c.width() / 2.0, c.height() / 2.0 + 9, wet);  // the footprint's middle
}

void Puddle(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    cairo_move_to(cr, cx - 28, cy);
    cairo_curve_to(cr, cx - 30, cy - 10, cx - 8, cy - 13, cx + 4, cy - 10);
    cairo_curve_to(cr, cx + 20, cy - 14, cx + 31, cy - 6, cx + 27, cy + 3);
    cairo_curve_to(cr, cx + 24, cy + 12, cx - 2, cy + 13, cx - 12, cy + 10);
    cairo_curve_to(cr, cx - 24, cy + 10, cx - 27, cy + 6, cx - 28, cy);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - 28, cy - 12, cx + 28, cy + 12);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.75, 0.9, 1.0, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.55, 0.85, 0.85);
    cairo_set_source(cr, p);
    // The fill keeps the path so that the stroke below can outline the same shape. The pattern can
    // be released straight after, since the context holds its own reference to its source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, {0.2, 0.38, 0.6}, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    Ellipse(cr, cx - 12, cy - 4, 8, 2);
    Flat(cr, {1, 1, 1}, 0.75);
    Ellipse(cr, cx + 12, cy + 3, 4, 1.2);
    Flat(cr, {1, 1, 1}, 0.55);
}

// ---- plants ----

// A leaf from its base along a direction, of a length and width, as an outlined lens.
void Leaf(cairo_t* cr, double x, double y, double angle, double length, double width, Rgb colour,
          const Look& look) {
    const double dx = std::cos(angle), dy = std::sin(angle);
    // The unit normal to the leaf's direction; the two edges bulge by it to either side. As the
    // curve does not reach its control points, the leaf swells to about 0.6 of width on each side.
    // Angles follow cairo's downward y axis, so -M_PI / 2 points straight up.
    const double nx = -dy, ny = dx;
    const double tx = x + dx * length, ty = y + dy * length;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + dx * length * 0.3 + nx * width, y + dy * length * 0.3 + ny * width,
                   x + dx * length * 0.8 + nx * width * 0.6,
                   y + dy * length * 0.8 + ny * width * 0.6, tx, ty);
    cairo_curve_to(cr, x + dx * length * 0.8 - nx * width * 0.6,
                   y + dy * length * 0.8 - ny * width * 0.6, x + dx * length * 0.3 - nx * width,
                   y + dy * length * 0.3 - ny * width, x, y);
    cairo_close_path(cr);
    Lit(cr, colour, look);
}

// The curve leaves the ground vertically and bends over further up, ending at (x + lean, y -
// height). Callers put flowers, ears and tassels on that point, so they must work it out from the
// same lean and height.
void Stem(cairo_t* cr, double x, double y, double height, double lean, double width, Rgb colour,
          const Look& look) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x, y - height * 0.4, x + lean * 0.5, y - height * 0.7, x + lean, y - height);
    Tube(cr, colour, width, look);
}

// A seed lying in a small hollow of the furrow.
void Seed(cairo_t* cr, double x, double y, Rgb colour) {
    Ellipse(cr, x, y + 1, 3.6, 1.8);
    Flat(cr, Darker(kSoil, 0.45), 0.8);
    Ellipse(cr, x, y, 2.2, 1.5);
    Lit(cr, colour, LookOf(SizeClass::Tiny));
}

// Two seed leaves on a short stem.
void Sprout(cairo_t* cr, double x, double y, double size, Rgb leaf) {
    const Look look = LookOf(SizeClass::Small);
    Stem(cr, x, y, 6 * size, 0, 1.6, kStem, look);
    Leaf(cr, x, y - 6 * size, -M_PI * 0.85, 7 * size, 3 * size, leaf, look);
    Leaf(cr, x, y - 6 * size, -M_PI * 0.15, 7 * size, 3 * size, leaf, look);
}

// The places of the plants on the field, back row first.
const double kSpots[4][2] = {{35, 46}, {61, 46}, {35, 68}, {61, 68}};

// Goes through the places in table order, so the front row is painted over the back row. An even
// index is a left place and an odd one a right place, which the crops use to vary their plants.
// The places are 13 px and 11 px either side of the footprint's middle in a 96 x 96 picture and do
// not scale with the canvas.
void EachSpot(const std::function<void(double, double, int)>& plant) {
    for (int i = 0; i < 4; ++i) plant(kSpots[i][0], kSpots[i][1], i);
}

// Five petals at 72 degree steps, the first pointing up. They reach 1.3 times r from the centre,
// so a flower of r 6.5 is about 17 px across; the heart comes last to cover the gap where the
// petals meet.
void Flower(cairo_t* cr, double x, double y, double r, Rgb petal) {
    const Look look = LookOf(SizeClass::Tiny);
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 2 * M_PI / 5;
        Ellipse(cr, x + std::cos(a) * r * 0.75, y + std::sin(a) * r * 0.75, r * 0.55, r * 0.55);
        Lit(cr, petal, look);
    }
    Ellipse(cr, x, y, r * 0.42, r * 0.42);
    Lit(cr, {1.0, 0.85, 0.25}, look);
}

void Berry(cairo_t* cr, double x, double y, double r, Rgb colour) {
    cairo_move_to(cr, x - r, y - r * 0.4);
    cairo_curve_to(cr, x - r, y + r * 0.6, x - r * 0.3, y + r * 1.2, x, y + r * 1.3);
    cairo_curve_to(cr, x + r * 0.3, y + r * 1.2, x + r, y + r * 0.6, x + r, y - r * 0.4);
    cairo_curve_to(cr, x + r * 0.6, y - r, x - r * 0.6, y - r, x - r, y - r * 0.4);
    cairo_close_path(cr);
    Lit(cr, colour, LookOf(SizeClass::Tiny));
    for (int k = 0; k < 3; ++k) {  // seeds on the skin
        // The middle seed sits lower than the outer two: for r 3.8 they lie 0.38, 1.33 and 0.38 px
        // below the centre.
        Ellipse(cr, x - r * 0.4 + k * r * 0.4, y + r * (0.1 + 0.25 * (k % 2)), 0.5, 0.7);
        Flat(cr, {1, 0.9, 0.5});
    }
    Leaf(cr, x, y - r * 0.7, -M_PI * 0.8, r * 0.9, r * 0.4, kLeaf, LookOf(SizeClass::Tiny));
    Leaf(cr, x, y - r * 0.7, -M_PI * 0.2, r * 0.9, r * 0.4, kLeaf, LookOf(SizeClass::Tiny));
}

void Fruit(cairo_t* cr, double x, double y, double r, Rgb colour) {
    Ellipse(cr, x, y, r, r);
    Lit(cr, colour, LookOf(SizeClass::Tiny));
    Shine(cr, x - r * 0.35, y - r * 0.35, r * 0.3, 0.6);
}

enum class Crop { Flower, Orange, Wheat, Corn, Strawberry, Melon };

// The seed each crop is sown as, in the ground pass.
Rgb SeedColour(Crop crop) {
    switch (crop) {
        case Crop::Flower:
            return {0.35, 0.22, 0.12};
        case Crop::Orange:
            return {0.95, 0.85, 0.6};
        case Crop::Wheat:
            return {0.9, 0.75, 0.4};
        case Crop::Corn:
            return {1.0, 0.85, 0.3};
        case Crop::Strawberry:
            return {0.95, 0.9, 0.7};
        case Crop::Melon:
            return {0.95, 0.92, 0.75};
    }
    // Each crop has its case above, so this colour serves just a value outside the enumeration and
    // keeps the function from ending without a result.
    return {0.5, 0.4, 0.3};
}

void Wheat(cairo_t* cr, double x, double y, double height, double ripeness) {
    const Look look = LookOf(SizeClass::Small);
    const Rgb stalk = Mix(kStem, {0.85, 0.7, 0.3}, ripeness);
    for (int k = -1; k <= 1; ++k) {
        // The outer stalks are 3 px shorter than the middle one, and top repeats the height Stem
        // is given so that the ear hangs from the stalk's tip. With height 30 the tips stand 27,
        // 30 and 27 px above the foot, at x - 7.5, x and x + 7.5.
        const double lean = k * 5.0, top = y - height + std::abs(k) * 3;
        Stem(cr, x + k * 2.5, y, height - std::abs(k) * 3, lean, 1.2, stalk, look);
        if (ripeness > 0) {  // the ear: grains in two rows
            for (int g = 0; g < 4; ++g) {
                for (int s = -1; s <= 1; s += 2) {
                    Ellipse(cr, x + k * 2.5 + lean + s * 1.3, top + 1 + g * 2.8, 1.2, 1.9);
                    Lit(cr, Mix({0.75, 0.8, 0.35}, {0.98, 0.78, 0.3}, ripeness),
                        LookOf(SizeClass::Tiny));
                }
            }
        }
    }
    Leaf(cr, x, y - height * 0.35, -M_PI * 0.8, height * 0.35, 2, stalk, look);
    Leaf(cr, x, y - height * 0.45, -M_PI * 0.2, height * 0.35, 2, stalk, look);
}

void Corn(cairo_t* cr, double x, double y, double height, bool cobs) {
    const Look look = LookOf(SizeClass::Small);
    Stem(cr, x, y, height, 1, 3, kStem, look);
    for (int k = 0; k < 3; ++k) {
        // The leaves leave the stem at 0.25, 0.47 and 0.69 of its height, going left, right and
        // left.
        const double ly = y - height * (0.25 + k * 0.22);
        Leaf(cr, x, ly, k % 2 ? -M_PI * 0.15 : -M_PI * 0.85, height * 0.42, 3.2, kLeaf, look);
    }
    if (cobs) {
        for (int s = -1; s <= 1; s += 2) {
            const double cx = x + s * 5, cy = y - height * 0.55;
            Ellipse(cr, cx, cy, 3.4, 7.5);
            Lit(cr, {1.0, 0.82, 0.25}, LookOf(SizeClass::Tiny));
            // The husk starts at the cob's foot, leans outward and is painted over the cob; at 11
            // px long it leaves roughly the top 4 px of the grain showing.
            Leaf(cr, cx, cy + 7, -M_PI / 2 + s * 0.35, 11, 3, Lighter(kLeaf, 0.2),
                 LookOf(SizeClass::Tiny));
        }
    }
    // the tassel
    for (int k = -1; k <= 1; ++k) {
        // The extra 1 px matches the lean given to Stem above, so the tassel springs from the
        // stem's tip.
        cairo_move_to(cr, x + 1, y - height);
        cairo_line_to(cr, x + 1 + k * 3, y - height - 6);
        Tube(cr, {0.9, 0.8, 0.45}, 1.0, LookOf(SizeClass::Tiny));
    }
}

void OrangeTree(cairo_t* cr, double x, double y, double size, int fruits) {
    const Look look = LookOf(SizeClass::Medium);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - 20 * size);
    Tube(cr, {0.55, 0.35, 0.18}, 4 * size, look);
    // Offsets and radii from the trunk's foot at size 1, with negative y upward. The crown's top
    // is 43.5 px up, so the ripe tree of size 1.45, standing at y 69, reaches about y 6; a size
    // near 1.6 would run off the picture.
    const double crown[][3] = {{0, -30, 15}, {-11, -22, 11}, {11, -22, 11}, {0, -18, 12}};
    for (const auto& p : crown) {
        Ellipse(cr, x + p[0] * size, y + p[1] * size, p[2] * size, p[2] * size * 0.9);
        Lit(cr, {0.3, 0.62, 0.22}, look);
    }
    Shine(cr, x - 6 * size, y - 36 * size, 5 * size, 0.35);
    const double at[][2] = {{-9, -28}, {7, -33}, {10, -19}, {-3, -18}, {-13, -16}, {2, -38}};
    // The first entries of the table are used, and the limit of 6 is its length: a larger count
    // draws six fruits instead of reading past the end. Change the two together.
    for (int k = 0; k < fruits && k < 6; ++k) {
        Fruit(cr, x + at[k][0] * size, y + at[k][1] * size, 3.6 * size, {1.0, 0.6, 0.12});
    }
}

void StrawberryBush(cairo_t* cr, double x, double y, double size, int berries, int flowers) {
    const Look look = LookOf(SizeClass::Small);
    for (int k = 0; k < 5; ++k) {
        // The leaves fan out in 45 degree steps from straight left over the top to straight right.
        const double a = -M_PI + k * M_PI / 4;
        Leaf(cr, x, y - 2, a, 12 * size, 5 * size, k % 2 ? kLeaf : Darker(kLeaf, 0.1), look);
    }
    // The spacing puts two flowers evenly about the stem, at x - 5 and x + 5; another count would
    // sit off centre.
    for (int k = 0; k < flowers; ++k) Flower(cr, x - 5 + k * 10, y - 10 * size, 2.6, kWhite);
    const double at[][2] = {{-7, -4}, {6, -6}, {0, 1}};
    for (int k = 0; k < berries && k < 3; ++k) {
        Berry(cr, x + at[k][0] * size, y + at[k][1] * size, 3.8, {0.9, 0.15, 0.2});
    }
}

void Melon(cairo_t* cr, double x, double y, double r) {
    Ellipse(cr, x, y, r * 1.25, r);
    Lit(cr, {0.32, 0.62, 0.25}, LookOf(SizeClass::Small));
    for (int k = -2; k <= 2; ++k) {  // the stripes
        // Clipping can only shrink the drawing area, so each stripe saves the state and restores
        // it to lift the clip. The stripes' ends lie beyond the rind and the clip trims them to
        // its edge.
        cairo_save(cr);
        Ellipse(cr, x, y, r * 1.25, r);
        cairo_clip(cr);
        cairo_move_to(cr, x + k * r * 0.45, y - r);
        cairo_curve_to(cr, x + k * r * 0.6, y - r * 0.3, x + k * r * 0.6, y + r * 0.3,
                       x + k * r * 0.45, y + r);
        SetColour(cr, {0.16, 0.38, 0.14}, 0.85);
        cairo_set_line_width(cr, r * 0.16);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Shine(cr, x - r * 0.5, y - r * 0.45, r * 0.3, 0.5);
}

void MelonVine(cairo_t* cr, int stage) {
    const Look look = LookOf(SizeClass::Small);
    // One vine runs across the whole field in fixed picture coordinates instead of a plant at each
    // of the four places.
    cairo_move_to(cr, 24, 66);
    cairo_curve_to(cr, 36, 52, 56, 76, 72, 52);
    Tube(cr, kStem, 2.2, look);
    const double leaves[][3] = {{30, 58, -2.2}, {46, 66, -0.6}, {60, 62, -2.4}, {70, 52, -0.9}};
    for (const auto& l : leaves) {
        Leaf(cr, l[0], l[1], l[2], stage >= 2 ? 13 : 9, stage >= 2 ? 6 : 4, kLeaf, look);
    }
    if (stage == 2) {
        Flower(cr, 40, 58, 3.2, {1.0, 0.9, 0.3});
        Flower(cr, 62, 70, 3.2, {1.0, 0.9, 0.3});
    }
    // The melons are painted last and so cover vine and leaves. They reach from about x 22 to 75
    // and y 48 to 77, inside the footprint, and just meet near x 50.
    if (stage == 3) {
        Melon(cr, 36, 66, 11);
        Melon(cr, 62, 58, 10);
    }
}

// One crop at one stage: 0 sown, 1 sprouted, 2 growing, 3 ripe.
void PaintCrop(Canvas& c, Crop crop, int stage) {
    cairo_t* cr = c.cr();
    // Sown and sprouted crops share simple drawings and return early, so the switch further down
    // deals with the growing and ripe stages alone.
    if (stage == 0) {
        EachSpot([&](double x, double y, int i) {
            Seed(cr, x - 4, y + 2, SeedColour(crop));
            // The left places get a second seed, which makes six on the field.
            if (i % 2 == 0) Seed(cr, x + 5, y, SeedColour(crop));
        });
        return;
    }
    if (stage == 1) {
        const bool grass = crop == Crop::Corn || crop == Crop::Wheat;
        const double size = crop == Crop::Corn || crop == Crop::Orange ? 1.2 : 1.0;
        EachSpot([&](double x, double y, int) {
            if (!grass) {
                Sprout(cr, x, y, size, crop == Crop::Strawberry ? Darker(kLeaf, 0.1) : kLeaf);
                return;
            }
            // Three blades fan out about 20 degrees to either side of upright; they are 12 px long
            // for corn and 10 px for wheat.
            for (int k = -1; k <= 1; ++k) {  // blades of grass
                Leaf(cr, x + k, y, -M_PI / 2 + k * 0.35, 10 * size, 1.6, kLeaf,
                     LookOf(SizeClass::Tiny));
            }
        });
        return;
    }
    const bool ripe = stage == 3;
    switch (crop) {
        case Crop::Flower:
            EachSpot([&](double x, double y, int i) {
                const Look look = LookOf(SizeClass::Small);
                const double h = ripe ? 22 : 15;
                // The lean of 2 px, leftward on the left and rightward on the right, is repeated
                // where the flower or bud is placed below; if they differ, the head comes off its
                // stem.
                Stem(cr, x, y, h, i % 2 ? 2 : -2, 1.8, kStem, look);
                Leaf(cr, x, y - h * 0.4, -M_PI * 0.85, 9, 3.5, kLeaf, look);
                Leaf(cr, x, y - h * 0.5, -M_PI * 0.15, 9, 3.5, kLeaf, look);
                // One colour for each place, indexed by it, so the list must be as long as kSpots.
                // The bud mixes in the same colour its flower will open with.
                const Rgb petals[] = {
                    {0.95, 0.35, 0.55}, {0.7, 0.45, 0.95}, {1.0, 0.55, 0.3}, {0.95, 0.3, 0.35}};
                if (ripe) {
                    Flower(cr, x + (i % 2 ? 2 : -2), y - h, 6.5, petals[i]);
                } else {
                    Ellipse(cr, x + (i % 2 ? 2 : -2), y - h, 2.6, 3.6);  // a closed bud
                    Lit(cr, Mix(kLeaf, petals[i], 0.5), LookOf(SizeClass::Tiny));
                }
            });
            break;
        case Crop::Orange:
            GroundShadow(cr, kMidX, kMidY + 12, 22, 6);
            OrangeTree(cr, kMidX, kMidY + 12, ripe ? 1.45 : 1.05, ripe ? 6 : 0);
            break;
        case Crop::Wheat:
            // ripe turns into a ripeness of 1 or 0, so the growing crop stays green and has no
            // ears.
            EachSpot([&](double x, double y, int) { Wheat(cr, x, y, ripe ? 30 : 20, ripe); });
            break;
        case Crop::Corn:
            for (const double x : {30.0, 48.0, 66.0}) {
                // The middle plant stands 8 px further back. When ripe its foot is at y 65, its
                // stem ends at 15 and its tassel at 9, so it is the one that limits how tall corn
                // may grow.
                Corn(cr, x, kMidY + 16 - (x == 48.0 ? 8 : 0), ripe ? 50 : 32, ripe);
            }
            break;
        case Crop::Strawberry:
            EachSpot([&](double x, double y, int) {
                StrawberryBush(cr, x, y, ripe ? 1.2 : 1.0, ripe ? 3 : 0, ripe ? 0 : 2);
            });
            break;
        case Crop::Melon:
            MelonVine(cr, stage);
            break;
    }
}

void Stalk(cairo_t* cr, double x, double y, double lean, const Look& look) {
    cairo_move_to(cr, x, y);
    // The stalk climbs to about 12 px and drops back to 8 px at its tip, which makes the bend. The
    // sign of lean also turns both leaves to the side it falls to.
    cairo_curve_to(cr, x, y - 12, x + lean * 0.6, y - 16, x + lean, y - 8);
    Tube(cr, kDryStem, 1.8, look);
    Leaf(cr, x, y - 6, lean > 0 ? -0.3 : -M_PI + 0.3, 8, 3, {0.62, 0.52, 0.32}, look);
    Leaf(cr, x + lean, y - 8, M_PI / 2 + (lean > 0 ? -0.4 : 0.4), 6, 2.5, {0.5, 0.4, 0.25}, look);
}

// The plants dried out: brown stalks bent to the ground, leaves curled and grey.
void Withered(Canvas& c) {
    cairo_t* cr = c.cr();
    const Look look = LookOf(SizeClass::Small);
    // This picture is drawn 10 px lower than a crop, so its rows are set 10 px higher: in a 96 px
    // high canvas dy is 47, and the feet stand at y 36 and 58. Half the height is used so that the
    // rows stay put about the middle of a canvas of another height.
    const double dy = c.height() / 2.0 - 48 + kMidY - 10;  // the footprint's middle row
    for (int i = 0; i < 4; ++i) {
        Stalk(cr, kSpots[i][0], kSpots[i][1] - kMidY + dy, i % 2 ? 9 : -9, look);
    }
}

struct CropName {
    const char* stem;
    Crop crop;
};
// A stem with the stage's digit added makes the picture's name, such as objcorn2, so the spelling
// here must match the lower-case names used for lookup.
constexpr CropName kCrops[] = {{"objflower", Crop::Flower},         {"objorange", Crop::Orange},
                               {"objwheat", Crop::Wheat},           {"objcorn", Crop::Corn},
                               {"objstrawberry", Crop::Strawberry}, {"objmelon", Crop::Melon}};

ArtFamily MakeFields() {
    ArtFamily f;
    f.name = "fields and crops";
    f.finished = true;
    f.sources = {"art_fields.cpp"};
    // Enters the name and its recipe together, so that no member of this finished family lacks a
    // recipe. The painter is captured by value because the recipe runs long after this function
    // has returned.
    auto add = [&](const std::string& name, std::function<void(Canvas&)> paint) {
        f.names.push_back(name);
        f.recipes[name] = [paint](Canvas& c, const PictureShape&) { paint(c); };
    };
    add("objsoil", [](Canvas& c) { Soil(c, false); });
    add("objsoilwater", [](Canvas& c) { Soil(c, true); });
    add("puddle", Puddle);
    add("objplantwithered", Withered);
    for (const CropName& crop : kCrops) {
        for (int stage = 0; stage <= 3; ++stage) {
            // Copied to a local so the lambda can hold its own value along with the stage;
            // references to the loop's variables would be dead by the time a picture is painted.
            const Crop kind = crop.crop;
            add(crop.stem + std::to_string(stage),
                [kind, stage](Canvas& c) { PaintCrop(c, kind, stage); });
        }
    }
    return f;
}

// Runs during static initialisation, so a family name already taken throws before main and ends
// the program.
[[maybe_unused]] const bool kFieldsRegistered = RegisterFamily(MakeFields());

}  // namespace

// Bed has internal linkage, and this passes it on to the digging strip, which opens up the very
// same bed. A change to Bed therefore alters that strip too, which is why the field work family
// lists this file among its sources.
void SoilBed(cairo_t* cr, double cx, double cy, bool wet) {
    Bed(cr, cx, cy, wet);
}

}  // namespace gen::art
