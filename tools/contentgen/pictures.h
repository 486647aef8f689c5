// The picture recipes: which files the data folder holds, their sizes, and how each is drawn.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/contentgen/canvas.h"

namespace gen {

struct Size {
    int width = 0;
    int height = 0;
};

// A button of the menu folder: its caption and size; the "MO" (hover) and "dis" or
// "disabled" (disabled) pictures are drawn from the same entry.
struct ButtonRecipe {
    std::string caption;
    int width = 0;
    int height = 0;
    double hue = 0;
};

struct PictureJob {
    std::string file;  // path below data/, lower-case
    std::string name;  // the name the game knows it by (shown on the contact sheet)
    int width = 0;
    int height = 0;
    bool jpeg = false;
    std::function<void(Canvas&)> paint;
};

struct ArtFamily;
// The art family a job's picture belongs to, or null. A job of a finished family is drawn by
// the family's recipe (PictureJobs refuses one without).
const ArtFamily* JobFamily(const PictureJob& job);
// The name a family knows a picture by: its lower-case name, with "menus/" before it for the
// menu folder's pictures, so a menu button and a picture of the same name stay apart.
std::string FamilyKey(const std::string& file, const std::string& name);

struct PictureSources {
    std::map<std::string, Size> sizes;            // lower-cased still name -> size
    std::map<std::string, ButtonRecipe> buttons;  // lower-cased base name -> recipe
    // Pictures whose finished recipe is treated as missing (--without-recipe), so a check can
    // see the generator refuse a finished family's picture without one.
    std::set<std::string> withoutRecipe;
};

// Reads content/pictures.txt and content/buttons.txt; throws std::runtime_error on a bad line.
PictureSources LoadPictureSources(const std::string& contentDir);

// Every picture file of the data folder with its recipe. Throws when a picture the game loads
// has no size.
std::vector<PictureJob> PictureJobs(const PictureSources& sources);

// The pictures of the widgets no screen of the game opens (art_widgets.cpp), added to the
// jobs unless a file of that name is already among them.
void AddWidgetPictures(std::vector<PictureJob>& jobs);

// The cell layout of an animation strip file: columns x rows of cells of the frame size.
Size StripGrid(int frameWidth, int frameHeight, int frameCount);

// Recipes of the finished front-end art (art_frontend.cpp). Returns false when the name has no
// recipe there.
bool PaintFrontEnd(const std::string& lowerName, Canvas& canvas,
                   const std::map<std::string, ButtonRecipe>& buttons);

// The glossy rounded face of the menu folder's buttons (art_frontend.cpp) in the box at (x, y),
// with a warm glow of the given strength (0 for none) up to 4 px round it.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, Rgb colour, double glow);

// The level screen's tool bar (art_toolbar.cpp): its menu, shop and spell-book buttons, the
// move, remove and dig check buttons and the seeds button with its closing face, in the look
// ("", "mo") of the recipe `base`. Returns false for any other button.
bool PaintToolBarButton(Canvas& canvas, const std::string& base, const ButtonRecipe& recipe,
                        const std::string& look);

// The shelves drawn over the shop's panel "backgroundshop", one under each row of items.
void PaintShopShelves(Canvas& canvas);
// Where the shop's wooden frame stands in its picture (the picture being drawn centred on
// the screen): its first row and its height, from y 62 of the screen (under the HUD's
// planks) down to y 704, and the height of its top rail, the board the header stands on,
// down to y 106 (the page tabs hang from it).
struct ShopFrame {
    int top = 0, height = 0;
    double rail = 0;
};
ShopFrame ShopFrameRows(const Canvas& canvas);

// The pictures of the studio's reusable components (art_studio.cpp); their captioned
// buttons take their recipes from buttons.txt.
std::vector<PictureJob> StudioPictureJobs(const PictureSources& sources);

// Writes one large PNG with every picture and its name.
void WriteContactSheet(const std::string& dataDir, const std::vector<PictureJob>& jobs,
                       const std::string& path);
// The gallery's contact sheet: each (name, PNG file) of the screens in a labelled cell.
void WriteGallerySheet(const std::vector<std::pair<std::string, std::string>>& screens,
                       const std::string& path);

}  // namespace gen
