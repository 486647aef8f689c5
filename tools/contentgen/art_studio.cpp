// Pictures of the studio's reusable components that no game screen opens: the generate
// overlay's header, the level chooser's cells and arrows, the end-of-level menu's
// backing and the picture tutorial's title and pages, in the farm's house style; the
// pages show the farm's own pictures. Their buttons with a caption come from buttons.txt;
// the arrows are drawn here.
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/contentgen/art_compose.h"
#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"
#include "tools/contentgen/pictures.h"
#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

using art::kInk;
using art::kLeaf;
using art::kWood;
using art::Look;
using art::LookOf;
using art::SizeClass;
const Rgb kGold{0.98, 0.78, 0.28};

// A rounded card lit from the top left, outlined in ink, with a shine along its top and a
// soft shadow under it.
void Card(Canvas& c, Rgb face, double radius, double inset) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, inset + 1, inset + 3, w - 2 * inset - 2, h - 2 * inset - 3, radius);
    SetColour(cr, kInk, 0.25);
    cairo_fill(cr);
    RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset - 2, radius);
    art::Lit(cr, face, LookOf(SizeClass::Large));
    RoundedRect(cr, inset + radius * 0.6, inset + 4, w - 2 * inset - radius * 1.2, h * 0.12,
                h * 0.06);
    SetColour(cr, {1, 1, 1}, 0.3);
    cairo_fill(cr);
}

void Generating(Canvas& c) {
    Card(c, {0.99, 0.93, 0.76}, 22, 4);
    cairo_t* cr = c.cr();
    // A bed with a young plant: the field being prepared.
    const art::Box soil = art::Stamp(cr, "objSoil", 64, c.height() - 14, 0, {.width = 86});
    art::Stamp(cr, "objWheat1", 64, soil.y0 + (soil.y1 - soil.y0) * 0.62, 42);
    TextCentred(cr, "Preparing your field...", c.width() / 2.0 + 50, c.height() / 2.0, 30,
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
        Card(c, Lighter(kGold, 0.15), 16, 5);
    } else {
        Card(c, {0.96, 0.9, 0.74}, 16, 3);
    }
}

void Arrow(Canvas& c, bool right, bool hover) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height(), r = std::min(w, h) / 2.0 - 4;
    Ellipse(cr, w / 2, h / 2 + 2, r, r);
    SetColour(cr, kInk, 0.25);
    cairo_fill(cr);
    Ellipse(cr, w / 2, h / 2, r, r);
    art::Lit(cr, hover ? Lighter(kLeaf, 0.3) : kLeaf, LookOf(SizeClass::Medium));
    art::Shine(cr, w / 2 - r * 0.45, h / 2 - r * 0.5, r * 0.22);
    const double dir = right ? 1 : -1, s = r * 0.55;
    cairo_move_to(cr, w / 2 + dir * s, h / 2);
    cairo_line_to(cr, w / 2 - dir * s * 0.6, h / 2 - s);
    cairo_line_to(cr, w / 2 - dir * s * 0.6, h / 2 + s);
    cairo_close_path(cr);
    art::Lit(cr, hover ? Rgb{1, 1, 0.85} : Rgb{1, 1, 1}, LookOf(SizeClass::Small));
}

void EndLevelBack(Canvas& c) {
    Card(c, kWood, 26, 4);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 18, 18, c.width() - 36, c.height() - 40, 16);
    FillVertical(cr, 18, c.height() - 22, {1.0, 0.98, 0.9}, {0.96, 0.9, 0.74});
    SetColour(cr, Darker(kWood, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double x : {30.0, c.width() - 30.0}) {  // the nails of the board
        for (double y : {30.0, c.height() - 34.0}) {
            Ellipse(cr, x, y, 4, 4);
            art::Lit(cr, {0.8, 0.8, 0.82}, LookOf(SizeClass::Tiny));
        }
    }
}

void TutorialTitle(Canvas& c) {
    Card(c, kWood, c.height() * 0.3, 2);
    TextCentred(c.cr(), "How to grow", c.width() / 2.0, c.height() / 2.0, 30, {1, 1, 1},
                Darker(kWood, 0.5), 5);
}

// Page n shows its step of growing a crop on the farm's own pictures: the heroine digs a bed,
// sows it, and the watered bed grows.
void TutorialPage(Canvas& c, int n) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 2, 2, w - 4, h - 4, 18);
    FillVertical(cr, 0, h, {0.8, 0.92, 1.0}, {0.93, 0.97, 1.0});
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    RoundedRect(cr, 3.5, 3.5, w - 7, h - 7, 17);
    cairo_clip(cr);
    cairo_move_to(cr, 0, h * 0.55);
    cairo_curve_to(cr, w * 0.3, h * 0.45, w * 0.7, h * 0.47, w, h * 0.55);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    art::Lit(cr, art::kGrass, LookOf(SizeClass::Large));
    cairo_restore(cr);
    const double ground = h - 30;
    if (n < 3) {
        art::Stamp(cr, "player", w / 2 - 100, ground + 4, 120);
        const art::Box soil = art::Stamp(cr, "objSoil", w / 2 + 70, ground, 0, {.width = 150});
        if (n == 1) {
            art::Stamp(cr, "animDigging1.png", w / 2 + 70, soil.y1 - 20, 120, {.frame = 8});
        } else {
            art::Stamp(cr, "animSowing1.png", w / 2 + 70, soil.y0 + 30, 56, {.frame = 6});
        }
    } else {
        art::Stamp(cr, "objWell", 90, ground, 110);
        for (int k = 0; k < 3; ++k) {
            const double x = 200 + k * 84;
            const art::Box soil = art::Stamp(cr, "objSoilWater", x, ground, 0, {.width = 80});
            art::Stamp(cr, "objWheat" + std::to_string(k + 1), x,
                       soil.y0 + (soil.y1 - soil.y0) * 0.62, 24 + k * 16);
        }
    }
    static const char* const kSteps[] = {"Dig a bed", "Sow the seeds", "Water and wait"};
    TextCentred(cr, std::string("Step ") + std::to_string(n) + ": " + kSteps[(n - 1) % 3], w / 2,
                h * 0.2, 30, {1, 1, 1}, Darker(kWood, 0.5), 5);
}

struct StudioPicture {
    const char* file;  // below data/, lower-case
    const char* name;  // as the components load it; its size is in content/pictures.txt
    void (*paint)(Canvas&);
};

const StudioPicture kStudioPictures[] = {
    {"graphics/generating.png", "generating", Generating},
    {"graphics/levelback.png", "levelback", [](Canvas& c) { LevelCell(c, false); }},
    {"graphics/levelhighlight.png", "levelhighlight", [](Canvas& c) { LevelCell(c, true); }},
    {"graphics/endlevelback.png", "endlevelback", EndLevelBack},
    {"graphics/tuttitle.png", "tuttitle", TutorialTitle},
    {"graphics/tutpage1.png", "tutpage1", [](Canvas& c) { TutorialPage(c, 1); }},
    {"graphics/tutpage2.png", "tutpage2", [](Canvas& c) { TutorialPage(c, 2); }},
    {"graphics/tutpage3.png", "tutpage3", [](Canvas& c) { TutorialPage(c, 3); }},
    {"menus/arrowleft.png", "arrowLeft", [](Canvas& c) { Arrow(c, false, false); }},
    {"menus/arrowleftmo.png", "arrowLeftMO", [](Canvas& c) { Arrow(c, false, true); }},
    {"menus/arrowright.png", "arrowRight", [](Canvas& c) { Arrow(c, true, false); }},
    {"menus/arrowrightmo.png", "arrowRightMO", [](Canvas& c) { Arrow(c, true, true); }},
};

// The family's name for a picture: menu pictures are told apart by their folder.
std::string MemberName(const StudioPicture& p) {
    const std::string lower = Lower(p.name);
    return StartsWith(p.file, "menus/") ? "menus/" + lower : lower;
}

ArtFamily MakeStudio() {
    ArtFamily f;
    f.name = "studio";
    f.finished = true;
    f.sources = {"art_studio.cpp",    "art_compose.cpp",   "art_compose.h",   "art_fields.cpp",
                 "art_fields.h",      "art_fieldwork.cpp", "art_heroine.cpp", "art_heroine_rig.cpp",
                 "art_heroine_rig.h", "art_stands.cpp"};
    for (const StudioPicture& p : kStudioPictures) {
        f.names.push_back(MemberName(p));
        f.recipes[MemberName(p)] = [paint = p.paint](Canvas& c, const PictureShape&) { paint(c); };
    }
    // The header, the title and the pages are whole pictures no screen writes on.
    f.wordy = {"generating", "tuttitle", "tutpage1", "tutpage2", "tutpage3"};
    return f;
}

[[maybe_unused]] const bool kStudioRegistered = RegisterFamily(MakeStudio());

// Captioned buttons, drawn from their buttons.txt lines.
const char* const kStudioButtons[] = {"nextpuzzle", "restartpuzzle", "backtomenu",
                                      "tutprev",    "tutclose",      "tutnext"};

}  // namespace

std::vector<PictureJob> StudioPictureJobs(const PictureSources& sources) {
    std::vector<PictureJob> jobs;
    for (const StudioPicture& p : kStudioPictures) {
        const ArtFamily* family = FamilyOf(MemberName(p));
        const Recipe& recipe = family->recipes.at(MemberName(p));
        const auto size = sources.sizes.find(Lower(p.name));
        if (size == sources.sizes.end()) {
            throw std::runtime_error(std::string("pictures.txt: no size for picture ") + p.name);
        }
        const PictureShape shape{size->second.width, size->second.height, 1, false};
        jobs.push_back({p.file, p.name, shape.frameWidth, shape.frameHeight, false,
                        [recipe, shape](Canvas& c) { recipe(c, shape); }});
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
