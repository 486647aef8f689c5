// The people of the story comics and their mouths: the heroine and the cat come from their farm
// rigs drawn large, the others (her father and mother, the mayor, the villain, the wizard, the
// worker) from the customers' drawing of a person; and the cartoon fight's dust cloud.
#include <cmath>
#include <string>

#include "tools/contentgen/art_cat_rig.h"
#include "tools/contentgen/art_comic_cast.h"
#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_heroine_rig.h"
#include "tools/contentgen/art_person.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

// Her nine poses in the comics.
HeroinePose ComicHeroine(int k) {
    HeroinePose p;
    p.scale = kComicScale;
    switch (k) {
        case 1:  // standing, smiling
            break;
        case 2:  // waving
            p.armOut[1] = 2.4;
            p.elbow[1] = 0.6;
            p.mouth = 1;
            break;
        case 3:  // surprised, hands up
            p.armOut[0] = p.armOut[1] = 1.2;
            p.elbow[0] = p.elbow[1] = 1.2;
            p.mouth = 2;
            break;
        case 4:  // casting, the arm up and out
            p.armOut[0] = 2.3;
            p.turn = 0.3;
            p.mouth = 1;
            break;
        case 5:  // thinking, a hand at her chin
            p.arm[1] = 1.6;
            p.elbow[1] = 2.2;
            p.mouth = 3;
            p.look = 0.6;
            p.headTurn = 0.3;
            break;
        case 6:  // walking on
            p.turn = kFaceDownRight;
            StepOfCycle(0.2, 8, 3.5, p.foot[0], p.lift[0]);
            StepOfCycle(0.7, 8, 3.5, p.foot[1], p.lift[1]);
            p.arm[0] = -0.3;
            p.arm[1] = 0.3;
            break;
        case 7:  // sad
            p.mouth = 3;
            p.blink = 0.5;
            p.headTurn = -0.2;
            p.lean = 0.1;
            break;
        case 8:  // cheering
            p.armOut[0] = p.armOut[1] = 2.6;
            p.mouth = 1;
            p.bob = 2;
            break;
        default:  // hands on her hips
            p.armOut[0] = p.armOut[1] = 0.7;
            p.elbow[0] = p.elbow[1] = 2.2;
            p.mouth = 0;
            break;
    }
    return p;
}

Mood ComicMood(int k) {
    Mood m;
    m.smile = 0.2 + 0.2 * (k % 4);
    m.arms = k % 3 == 2 ? 1.0 : (k % 3 == 1 ? 0.35 : 0.0);
    m.eyesShut = k == 5;
    return m;
}

namespace {

// A person's figure in a comics panel: from the head to below the waist.
Recipe ComicPerson(const Person& p, int k) {
    return [&p, k](Canvas& c, const PictureShape&) {
        cairo_t* cr = c.cr();
        const double w = c.width(), h = c.height();
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
        // The villain's grin is no smile: he leans in over his figures.
        Mood m = ComicMood(k);
        if (&p == &kEvil) m.smile = 0.9 * (k % 2);
        DrawPerson(cr, p, w / 2 + (k % 2 ? 6 : -6), h * 0.3, w * 0.2, h, m);
        cairo_restore(cr);
    };
}

// A mouth to lay over a comics face as it speaks: shut, open a little, wide, round, grinning
// and down-turned, on a patch of the speaker's skin that hides the drawn mouth.
void Mouth(Canvas& c, Rgb skin, int k) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Look look = LookOf(SizeClass::Small);
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, skin.r, skin.g, skin.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.75, skin.r, skin.g, skin.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, skin.r, skin.g, skin.b, 0);
    cairo_set_source(cr, g);
    Ellipse(cr, w / 2, h / 2, w / 2, h / 2);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const double cx = w / 2, cy = h / 2;
    const Rgb inside{0.50, 0.14, 0.17};
    switch ((k - 1) % 6) {
        case 0:  // shut, a smile
            cairo_move_to(cr, cx - 9, cy - 1);
            cairo_curve_to(cr, cx - 4, cy + 4, cx + 4, cy + 4, cx + 9, cy - 1);
            SetColour(cr, Darker(kBlush, 0.45));
            cairo_set_line_width(cr, 2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
        case 1:  // open a little
            Ellipse(cr, cx, cy + 1, 6, 3);
            Lit(cr, inside, look);
            break;
        case 2:  // wide open
            Ellipse(cr, cx, cy + 1, 9, 6.5);
            Lit(cr, inside, look);
            Ellipse(cr, cx, cy + 4.5, 5, 2);
            Flat(cr, kBlush);
            break;
        case 3:  // round, an "oh"
            Ellipse(cr, cx, cy + 1, 4.5, 5.5);
            Lit(cr, inside, look);
            break;
        case 4:  // a grin with teeth
            cairo_move_to(cr, cx - 10, cy - 2);
            cairo_curve_to(cr, cx - 6, cy + 8, cx + 6, cy + 8, cx + 10, cy - 2);
            cairo_close_path(cr);
            Lit(cr, inside, look);
            cairo_rectangle(cr, cx - 7, cy - 1.5, 14, 2.5);
            Flat(cr, kWhite);
            break;
        default:  // down-turned
            cairo_move_to(cr, cx - 8, cy + 3);
            cairo_curve_to(cr, cx - 4, cy - 2, cx + 4, cy - 2, cx + 8, cy + 3);
            SetColour(cr, Darker(kBlush, 0.45));
            cairo_set_line_width(cr, 2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
    }
}

// The cartoon fight: a spinning dust cloud with limbs and stars flying out of it.
void Fight(Canvas& canvas, const PictureShape& s, int first) {
    PaintCells(canvas, s.frameWidth, s.frameHeight, s.frameCount, [&](cairo_t* cr, const Cell& c) {
        const int k = first + c.index;
        const Look look = LookOf(SizeClass::Large);
        const double cx = c.width / 2.0, cy = c.height / 2.0 + 10;
        // The cloud is one shape: its puffs inked together, then filled.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < 9; ++i) {
                const double a = i * 0.7 + k * 0.9;
                const double grow = pass == 0 ? look.outline : 0;
                cairo_new_sub_path(cr);
                Ellipse(cr, cx + 70 * std::cos(a) * (0.5 + 0.05 * (i % 3)),
                        cy + 45 * std::sin(a) * 0.8, 38 - i % 3 * 6 + grow, 32 - i % 2 * 6 + grow);
            }
            if (pass == 0) {
                Flat(cr, kInk);
            } else {
                LitFill(cr, {0.86, 0.80, 0.70}, look);
            }
        }
        // An arm, a leg and a tail out of the cloud, and stars.
        const double limbs[][2] = {{-2.4, 1}, {0.6, 1.2}, {2.2, 0.9}};
        for (const auto& l : limbs) {
            const double a = l[0] + k * 1.3;
            cairo_move_to(cr, cx + 50 * std::cos(a), cy + 35 * std::sin(a));
            cairo_line_to(cr, cx + 95 * std::cos(a), cy + 70 * std::sin(a));
            // the cat's ginger and the heroine's green by turns
            const Rgb fur = k % 2 ? Rgb{0.93, 0.58, 0.24} : Rgb{0.22, 0.56, 0.46};
            Tube(cr, l[1] > 1 ? fur : kSkin, 12, look);
        }
        for (int i = 0; i < 4; ++i) {
            const double a = i * 1.6 + k * 0.5;
            Star(cr, cx + 110 * std::cos(a), cy - 20 + 70 * std::sin(a), 13, 5, 5, a);
            Lit(cr, kSpark, look);
        }
    });
}

ArtFamily MakeComics() {
    ArtFamily f;
    f.name = "comics";
    f.finished = true;
    f.sources = {"art_comics.cpp",      "art_comic_cast.h",  "art_people.cpp",  "art_person.h",
                 "art_heroine_rig.cpp", "art_heroine_rig.h", "art_cat_rig.cpp", "art_cat_rig.h"};
    for (int k = 1; k <= 9; ++k) {
        f.recipes["comicplayer" + std::to_string(k)] = [k](Canvas& c, const PictureShape&) {
            DrawHeroine(c.cr(), c.width() / 2.0, c.height() - 4.0, ComicHeroine(k));
        };
        f.recipes["comicplayermouth" + std::to_string(k)] = [k](Canvas& c, const PictureShape&) {
            Mouth(c, kSkin, k);
        };
    }
    const struct {
        const char* name;
        const Person* person;
        int figures, mouths;
    } people[] = {{"father", &kFather, 4, 5}, {"mother", &kMother, 6, 6},
                  {"mayor", &kMayor, 3, 3},   {"evil", &kEvil, 5, 3},
                  {"wizard", &kWizard, 2, 3}, {"worker", &kWorker, 1, 3}};
    for (const auto& p : people) {
        const std::string stem = std::string("comic") + p.name;
        for (int k = 1; k <= p.figures; ++k) {
            f.recipes[stem + std::to_string(k)] = ComicPerson(*p.person, k);
        }
        for (int k = 1; k <= p.mouths; ++k) {
            const Rgb skin = p.person->skin;
            f.recipes[stem + "mouth" + std::to_string(k)] =
                [skin, k](Canvas& c, const PictureShape&) { Mouth(c, skin, k); };
        }
    }
    for (int k = 1; k <= 3; ++k) {
        f.recipes["comiccat" + std::to_string(k)] = [k](Canvas& c, const PictureShape&) {
            CatPose p;
            p.turn = 0.6;
            p.sit = 1;
            p.tailUp = 0.05;
            p.mouth = k == 2 ? 1 : 0;
            p.headUp = k == 2 ? 2 : 0;
            p.blink = k == 3 ? 1 : 0;
            p.tail = k == 3 ? 0.5 : 0;
            cairo_t* cr = c.cr();
            cairo_save(cr);
            cairo_translate(cr, c.width() / 2.0, c.height() - 6.0);
            cairo_scale(cr, 4.6, 4.6);
            DrawCat(cr, 0, 0, p);
            cairo_restore(cr);
        };
    }
    for (int k = 1; k <= 3; ++k) {
        f.recipes["animcartoonfight" + std::to_string(k) + ".png"] =
            [k](Canvas& c, const PictureShape& s) { Fight(c, s, 2 * (k - 1)); };
    }
    for (const auto& [name, recipe] : f.recipes) f.names.push_back(name);
    return f;
}

[[maybe_unused]] const bool kComicsRegistered = RegisterFamily(MakeComics());

}  // namespace

}  // namespace gen::art
