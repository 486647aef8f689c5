// Pictures of the studio's reusable components that no game screen opens: the generate
// overlay's header, the level chooser's cells and arrows, the end-of-level menu's
// backing and the picture tutorial's title and pages. Same style as the front end:
// rounded, warm, a dark brown outline and a light top highlight. Their buttons with a
// caption come from buttons.txt; the arrows are drawn here.
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/contentgen/pictures.h"
#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

const Rgb kOutline{0.29, 0.17, 0.09};
const Rgb kWood{0.78, 0.52, 0.28};
const Rgb kLeaf{0.42, 0.72, 0.25};
const Rgb kGold{0.98, 0.78, 0.28};

void Outline(cairo_t* cr, double width) {
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A rounded card with a gradient, an outline and a shine along its top.
void Card(Canvas& c, Rgb top, Rgb bottom, double radius, double inset) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, inset + 1, inset + 3, w - 2 * inset - 2, h - 2 * inset - 3, radius);
    SetColour(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset - 2, radius);
    FillVertical(cr, inset, h - inset, top, bottom);
    Outline(cr, 2.5);
    RoundedRect(cr, inset + radius * 0.6, inset + 4, w - 2 * inset - radius * 1.2, h * 0.12,
                h * 0.06);
    SetColour(cr, {1, 1, 1}, 0.3);
    cairo_fill(cr);
}

void Sprout(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x, y - s * 0.5, x + s * 0.05, y - s * 0.8, x, y - s);
    SetColour(cr, Darker(kLeaf, 0.35));
    cairo_set_line_width(cr, s * 0.09);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, x, y - s * 0.85);
        cairo_scale(cr, side, 1);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, s * 0.15, -s * 0.35, s * 0.5, -s * 0.3, s * 0.55, -s * 0.1);
        cairo_curve_to(cr, s * 0.4, s * 0.05, s * 0.1, s * 0.05, 0, 0);
        cairo_restore(cr);
        SetColour(cr, kLeaf);
        cairo_fill_preserve(cr);
        Outline(cr, 1.5);
    }
}

void Generating(Canvas& c) {
    Card(c, {1.0, 0.97, 0.88}, {0.93, 0.85, 0.66}, 22, 4);
    cairo_t* cr = c.cr();
    Sprout(cr, 48, c.height() - 24, 60);
    TextCentred(cr, "Preparing your field...", c.width() / 2.0 + 30, c.height() / 2.0, 30,
                {1, 1, 1}, Darker(kWood, 0.5), 5);
}

void LevelCell(Canvas& c, bool highlighted) {
    if (highlighted) {
        cairo_t* cr = c.cr();
        for (int i = 5; i >= 1; --i) {  // a soft golden halo around the card
            RoundedRect(cr, 5 - i, 5 - i, c.width() - 10 + 2 * i, c.height() - 10 + 2 * i, 16 + i);
            SetColour(cr, kGold, 0.12);
            cairo_fill(cr);
        }
        Card(c, Lighter(kGold, 0.35), kGold, 16, 5);
    } else {
        Card(c, {0.99, 0.95, 0.84}, {0.88, 0.8, 0.62}, 16, 3);
    }
}

void Arrow(Canvas& c, bool right, bool hover) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2.0 - 4;
    Ellipse(cr, w / 2, h / 2 + 2, r, r);
    SetColour(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    Ellipse(cr, w / 2, h / 2, r, r);
    const Rgb face = hover ? Lighter(kLeaf, 0.3) : kLeaf;
    FillVertical(cr, h / 2 - r, h / 2 + r, Lighter(face, 0.25), Darker(face, 0.15));
    Outline(cr, 2.5);
    const double dir = right ? 1 : -1, s = r * 0.55;
    cairo_move_to(cr, w / 2 + dir * s, h / 2);
    cairo_line_to(cr, w / 2 - dir * s * 0.6, h / 2 - s);
    cairo_line_to(cr, w / 2 - dir * s * 0.6, h / 2 + s);
    cairo_close_path(cr);
    SetColour(cr, hover ? Rgb{1, 1, 0.85} : Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, 2);
}

void EndLevelBack(Canvas& c) {
    Card(c, Lighter(kWood, 0.15), Darker(kWood, 0.25), 26, 4);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 18, 18, c.width() - 36, c.height() - 40, 16);
    FillVertical(cr, 18, c.height() - 22, {1.0, 0.98, 0.9}, {0.96, 0.9, 0.74});
    SetColour(cr, Darker(kWood, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void TutorialTitle(Canvas& c) {
    Card(c, Lighter(kWood, 0.2), Darker(kWood, 0.2), c.height() * 0.3, 2);
    TextCentred(c.cr(), "How to grow", c.width() / 2.0, c.height() / 2.0, 30, {1, 1, 1},
                Darker(kWood, 0.5), 5);
}

// Page n shows a bed of soil with n rows of sprouts and its step's caption.
void TutorialPage(Canvas& c, int n) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 2, 2, w - 4, h - 4, 18);
    FillVertical(cr, 0, h, {0.8, 0.92, 1.0}, {0.62, 0.84, 0.5});
    Outline(cr, 3);
    RoundedRect(cr, 40, h * 0.45, w - 80, h * 0.42, 14);
    FillVertical(cr, h * 0.45, h * 0.87, {0.55, 0.36, 0.2}, {0.42, 0.26, 0.14});
    Outline(cr, 2);
    for (int row = 0; row < n; ++row) {
        for (int i = 0; i < 5; ++i) {
            Sprout(cr, 80 + i * (w - 160) / 4.0, h * 0.58 + row * h * 0.12, 34);
        }
    }
    static const char* const kSteps[] = {"Dig a bed", "Sow the seeds", "Water and wait"};
    TextCentred(cr, std::string("Step ") + std::to_string(n) + ": " + kSteps[(n - 1) % 3], w / 2,
                h * 0.2, 30, {1, 1, 1}, Darker(kWood, 0.5), 5);
}

struct StudioPicture {
    const char* file;  // below data/, lower-case
    const char* name;  // as the components load it
    int width, height;
    void (*paint)(Canvas&);
};

const StudioPicture kStudioPictures[] = {
    {"graphics/generating.png", "generating", 420, 120, Generating},
    {"graphics/levelback.png", "levelback", 170, 110, [](Canvas& c) { LevelCell(c, false); }},
    {"graphics/levelhighlight.png", "levelhighlight", 176, 116,
     [](Canvas& c) { LevelCell(c, true); }},
    {"graphics/endlevelback.png", "endlevelback", 340, 280, EndLevelBack},
    {"graphics/tuttitle.png", "tuttitle", 320, 60, TutorialTitle},
    {"graphics/tutpage1.png", "tutpage1", 420, 300, [](Canvas& c) { TutorialPage(c, 1); }},
    {"graphics/tutpage2.png", "tutpage2", 420, 300, [](Canvas& c) { TutorialPage(c, 2); }},
    {"graphics/tutpage3.png", "tutpage3", 420, 300, [](Canvas& c) { TutorialPage(c, 3); }},
    {"menus/arrowleft.png", "arrowLeft", 64, 64, [](Canvas& c) { Arrow(c, false, false); }},
    {"menus/arrowleftmo.png", "arrowLeftMO", 64, 64, [](Canvas& c) { Arrow(c, false, true); }},
    {"menus/arrowright.png", "arrowRight", 64, 64, [](Canvas& c) { Arrow(c, true, false); }},
    {"menus/arrowrightmo.png", "arrowRightMO", 64, 64, [](Canvas& c) { Arrow(c, true, true); }},
};

// Captioned buttons, drawn from their buttons.txt lines.
const char* const kStudioButtons[] = {"nextpuzzle", "restartpuzzle", "backtomenu",
                                      "tutprev",    "tutclose",      "tutnext"};

}  // namespace

std::vector<PictureJob> StudioPictureJobs(const PictureSources& sources) {
    std::vector<PictureJob> jobs;
    for (const StudioPicture& p : kStudioPictures) {
        jobs.push_back({p.file, p.name, p.width, p.height, false, p.paint});
    }
    for (const char* base : kStudioButtons) {
        const auto it = sources.buttons.find(base);
        if (it == sources.buttons.end()) {
            throw std::runtime_error(std::string("no button recipe for ") + base);
        }
        for (const char* look : {"", "mo"}) {
            const std::string name = std::string(base) + look;
            const auto* buttons = &sources.buttons;
            jobs.push_back(
                {"menus/" + name + ".png", name, it->second.width, it->second.height, false,
                 [name, buttons](Canvas& c) { PaintFrontEnd("menus/" + name, c, *buttons); }});
        }
    }
    return jobs;
}

}  // namespace gen
