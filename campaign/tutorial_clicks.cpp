// Where each tutorial step points and which clicks it lets through: one table of the
// step's targets (buttons, farm objects, the tiles to dig) and of its pointers (a
// highlighted object, a glowing button, a bobbing arrow, a glowing field outline). Both
// follow the step number and nothing else, and neither advances the tutorial.
#include <array>
#include <iterator>

#include "campaign/dize_shop.h"
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_start_window.h"
#include "campaign/level_window_motion.h"
#include "campaign/tutorial.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/objects/map_object.h"
#include "framework/widgets/button.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/studio_mouse.h"
#include "studio/glow.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"

namespace {

TMapObjectRef ObjectOn(int column, int row) {
    TFarmplay* farm = WindowFarm();
    return farm && farm->map ? farm->map->GetObjectAtMapPosition(column, row, -1) : nullptr;
}

// The buttons the steps point at or let through.
enum class Button { Crops, Flower, Orange, Shovel, Shop, ShopOrange, ShopClose, Start };

TButtonRef InMenu(const TMenuRef& menu, const char16_t* name) {
    return menu ? menu->FindButton(name) : nullptr;
}

// Looks the button up afresh on each call, so a menu or window that has been replaced is not held
// on to. A missing owner gives null, which CheckMouseClick and DrawMessageGraphics pass on as it
// is.
TButtonRef Find(Button which) {
    const auto shop = gameplay ? gameplay->DizeShop : nullptr;
    switch (which) {
        case Button::Crops:
            return gameGUI ? gameGUI->btnCrops : nullptr;
        case Button::Flower:
            return gameGUI ? InMenu(gameGUI->cropsMenu, u"btnFlower") : nullptr;
        case Button::Orange:
            return gameGUI ? InMenu(gameGUI->cropsMenu, u"btnOrange") : nullptr;
        case Button::Shovel:
            return gameGUI ? InMenu(gameGUI->MainMenu, u"shovel") : nullptr;
        case Button::Shop:
            return gameGUI ? InMenu(gameGUI->MainMenu, u"shop") : nullptr;
        case Button::ShopOrange:
            return shop ? InMenu(shop->MenuCrops, u"shoporange") : nullptr;
        case Button::ShopClose:
            return shop ? InMenu(shop->Menu, u"shopclose") : nullptr;
        case Button::Start: {
            // Only while the level-start window is up.
            const auto window = gameplay ? gameplay->RoundStartWindow : nullptr;
            if (!window || window->Active() == 0) return nullptr;
            return InMenu(window->Menu, u"start");
        }
    }
    return nullptr;
}

// None is the default, so the unfilled slots of a row match no click. Object needs something
// standing on the tile, while DigTile compares the tile under the mouse and so also works on bare
// ground.
enum class Kind { None, ButtonOf, Object, DigTile, Everything };

// kind decides which fields count: button for ButtonOf, column and row for Object and DigTile.
// Elsewhere the helpers below put in Button::Crops or 0 as mere filler.
struct Target {
    Kind kind = Kind::None;
    Button button = Button::Crops;
    int column = 0, row = 0;
};

constexpr Target B(Button b) {
    return {Kind::ButtonOf, b, 0, 0};
}
constexpr Target O(int column, int row) {
    return {Kind::Object, Button::Crops, column, row};
}
constexpr Target D(int column, int row) {
    return {Kind::DigTile, Button::Crops, column, row};
}
constexpr Target kEverything{Kind::Everything, Button::Crops, 0, 0};

enum class Show { None, Highlight, Glow, Arrow, Outline };

// show decides which fields count, as kind does in Target. x and y change meaning with it:
// Highlight(9, 11) names a tile, Arrow(357, 265) a point on the screen.
struct Pointer {
    Show show = Show::None;
    Button button = Button::Crops;
    // A tile for a highlight, a screen point for an arrow or an outline.
    int x = 0, y = 0;
};

constexpr Pointer Highlight(int column, int row) {
    return {Show::Highlight, Button::Crops, column, row};
}
constexpr Pointer GlowOf(Button b) {
    return {Show::Glow, b, 0, 0};
}
constexpr Pointer Arrow(int x, int y) {
    return {Show::Arrow, Button::Crops, x, y};
}
constexpr Pointer Outline(int x, int y) {
    return {Show::Outline, Button::Crops, x, y};
}

// A row has room for five targets and two pointers; what it leaves out stays None and is skipped.
// A sixth target would need a larger array here.
struct StepRow {
    std::array<Target, 5> targets{};
    std::array<Pointer, 2> pointers{};
};

using Sh = Button;

// The crops button, a seed button and the fields to sow it on.
constexpr StepRow Sowing(Button seed, std::array<Target, 3> fields, Pointer a, Pointer b) {
    return {{B(Sh::Crops), B(seed), fields[0], fields[1], fields[2]}, {a, b}};
}
constexpr StepRow Harvests(std::array<Target, 4> places, Pointer a, Pointer b = {}) {
    return {{places[0], places[1], places[2], places[3]}, {a, b}};
}
constexpr StepRow Digging(Pointer outline, Pointer arrow) {
    // All three tiles can be clicked in each of the steps 21 to 23, while the outline and arrow
    // mark one of them. A tile dug ahead of its turn meets its own step's condition in
    // tutorial_steps.cpp once that step's minimum wait is over.
    return {{B(Sh::Shovel), D(1, 11), D(3, 11), D(5, 11)}, {outline, arrow}};
}

// The same tiles that Digging lets the player dig. They are sown in steps 29 to 31 and harvested
// in steps 34 to 36, so they have to change together with kOrangePlaces and the conditions in
// tutorial_steps.cpp.
constexpr std::array<Target, 3> kNewFields{O(1, 11), O(3, 11), O(5, 11)};
constexpr std::array<Target, 3> kFirstFields{O(9, 11), O(11, 11), {}};
// The fourth place, (19, 6), is also the target of step 18, so a click there already goes through
// during steps 15 to 17. kOrangePlaces does the same ahead of step 37.
constexpr std::array<Target, 4> kFlowerPlaces{O(7, 11), O(9, 11), O(11, 11), O(19, 6)};
constexpr std::array<Target, 4> kOrangePlaces{O(1, 11), O(3, 11), O(5, 11), O(19, 6)};

// Steps 1 to 43, step N at index N - 1.
const StepRow kRows[] = {
    /* 1 */ {{B(Sh::Start)}, {}},
    /* 2 */ {},
    /* 3 */ {{O(19, 16)}, {Highlight(19, 16)}},
    /* 4 */ {},
    /* 5 */ {{O(7, 11)}, {Highlight(7, 11)}},
    /* 6 */ {{O(19, 6)}, {Highlight(19, 6)}},
    /* 7 */ {},
    /* 8 */ {},
    /* 9 */ {{B(Sh::Crops)}, {GlowOf(Sh::Crops)}},
    /* 10 */ {{B(Sh::Crops), B(Sh::Flower)}, {GlowOf(Sh::Flower)}},
    /* 11 */ Sowing(Sh::Flower, kFirstFields, Highlight(9, 11), {}),
    /* 12 */ Sowing(Sh::Flower, kFirstFields, Highlight(11, 11), Arrow(357, 265)),
    /* 13 */ {{B(Sh::Crops)}, {GlowOf(Sh::Crops)}},
    /* 14 */ {{O(19, 16)}, {Highlight(19, 16)}},
    /* 15 */ Harvests(kFlowerPlaces, Highlight(7, 11)),
    /* 16 */ Harvests(kFlowerPlaces, Highlight(9, 11), Arrow(292, 260)),
    /* 17 */ Harvests(kFlowerPlaces, Highlight(11, 11), Arrow(352, 260)),
    /* 18 */ {{O(19, 6)}, {Highlight(19, 6)}},
    /* 19 */ {},
    /* 20 */ {{B(Sh::Shovel)}, {GlowOf(Sh::Shovel)}},
    /* 21 */ Digging(Outline(63, 332), Arrow(62, 260)),
    /* 22 */ Digging(Outline(121, 332), Arrow(122, 260)),
    /* 23 */ Digging(Outline(179, 332), Arrow(182, 260)),
    /* 24 */ {{B(Sh::Shovel)}, {GlowOf(Sh::Shovel), Arrow(932, 660)}},
    /* 25 */ {{B(Sh::Shop)}, {GlowOf(Sh::Shop)}},
    /* 26 */ {{B(Sh::Shop), B(Sh::ShopOrange)}, {GlowOf(Sh::ShopOrange), Arrow(492, 120)}},
    /* 27 */ {{B(Sh::ShopClose)}, {GlowOf(Sh::ShopClose), Arrow(767, 515)}},
    /* 28 */ {{B(Sh::Crops), B(Sh::Orange)}, {GlowOf(Sh::Orange)}},
    /* 29 */ Sowing(Sh::Orange, kNewFields, Highlight(1, 11), Arrow(62, 260)),
    /* 30 */ Sowing(Sh::Orange, kNewFields, Highlight(3, 11), Arrow(122, 260)),
    /* 31 */ Sowing(Sh::Orange, kNewFields, Highlight(5, 11), Arrow(182, 260)),
    // The seed bag is open here and its lowest seed button stands between any down arrow
    // and the Close button: the button glows, as when the bag is closed the first time.
    /* 32 */ {{B(Sh::Crops)}, {GlowOf(Sh::Crops)}},
    /* 33 */ {{O(19, 16)}, {Highlight(19, 16)}},
    /* 34 */ Harvests(kOrangePlaces, Highlight(1, 11), Arrow(62, 260)),
    /* 35 */ Harvests(kOrangePlaces, Highlight(3, 11), Arrow(122, 260)),
    /* 36 */ Harvests(kOrangePlaces, Highlight(5, 11), Arrow(182, 260)),
    /* 37 */ {{O(19, 6)}, {Highlight(19, 6), Arrow(682, 135)}},
    /* 38 */ {{B(Sh::Start)}, {}},
    /* 39 */ {},
    /* 40 */ {},
    /* 41 */ {},
    /* 42 */ {{kEverything}, {}},
    /* 43 */ {{kEverything}, {}},
};

// The step's row; none (no targets, no pointers) outside the script's steps.
const StepRow* RowOf(int step) {
    // Step 1 is kRows[0] and step 43 is kRows[42]; 0, 44 and negative numbers give null. The rows
    // have to stay in line with kSteps in tutorial_steps.cpp, whose static_assert does not look at
    // this table.
    if (step < 1 || step > static_cast<int>(std::size(kRows))) return nullptr;
    return &kRows[step - 1];
}

}  // namespace

// The tile finds the object, but the object itself decides whether the mouse is on it, so the
// clickable area need not be the tile.
int TTutorial::CheckMouseClickOverObject(int column, int row) {
    const TMapObjectRef object = ObjectOn(column, row);
    return object ? object->IsMouseAboveThisObjectMapPosition() : 0;
}

int TTutorial::CheckMouseClickOverMapPosition(int x, int y, int w, int h) {
    TFarmplay* farm = WindowFarm();
    if (!farm || !kmouse) return 0;
    // The tile a shovel click would dig at, before the shovel's own clamping.
    const int column = farm->ScreenToAverageX(kmouse->x);
    const int row = farm->ScreenToAverageY(kmouse->y - 7);
    // w and h are added to the first tile and both ends count: (3, 11, 0, 0) takes tile (3, 11)
    // alone, while a w of 1 would take columns 3 and 4.
    return x <= column && column <= x + w && y <= row && row <= y + h ? 1 : 0;
}

// Returns 1 at the first target under the mouse and 0 when there is none, which is also the answer
// for a step with an empty row, such as 2, or a number outside the table. In step 10 the crops
// button and the flower button go through; in steps 42 and 43 any click does.
int TTutorial::CheckMouseClick() {
    const StepRow* row = RowOf(CurrentMessageIndex);
    if (!row) return 0;
    for (const Target& t : row->targets) {
        switch (t.kind) {
            case Kind::None:
                break;
            case Kind::Everything:
                return 1;
            case Kind::ButtonOf:
                if (zqCheckMouseOverButton(Find(t.button)) != 0) return 1;
                break;
            case Kind::Object:
                if (CheckMouseClickOverObject(t.column, t.row) != 0) return 1;
                break;
            case Kind::DigTile:
                if (CheckMouseClickOverMapPosition(t.column, t.row, 0, 0) != 0) return 1;
                break;
        }
    }
    return 0;
}

// Draws glows, arrows and outlines, but for a highlight just stores the object in GlowObject.
// GlowObject has to be empty when a step begins: otherwise step 16 would keep step 15's object
// from (7, 11) instead of taking the one on (9, 11).
int TTutorial::DrawMessageGraphics() {
    const StepRow* row = RowOf(CurrentMessageIndex);
    if (!row) return 0;
    for (const Pointer& p : row->pointers) {
        switch (p.show) {
            case Show::None:
                break;
            case Show::Highlight:
                // Kept for the whole step once found, even if the object moves.
                if (!GlowObject) GlowObject = ObjectOn(p.x, p.y);
                break;
            case Show::Glow:
                GlowTheButton(Find(p.button));
                break;
            case Show::Arrow:
                DrawArrowAnimation(imgs ? imgs->arrowDown : nullptr, static_cast<float>(p.x),
                                   static_cast<float>(p.y), 2);
                break;
            case Show::Outline:
                if (Glow) {
                    // The picture has to be drawn between the two Glow calls to take part in the
                    // glow; without a Glow object the outline is left out altogether.
                    Glow->Process1_StartGlow();
                    DrawPicture(imdb ? imdb->FindImage(u"objSoil") : nullptr,
                                static_cast<float>(p.x), static_cast<float>(p.y));
                    Glow->Process2_EndGlow();
                }
                break;
        }
    }
    return 0;
}

int TTutorial::DrawObject(int column, int row) {
    if (const TMapObjectRef object = ObjectOn(column, row)) object->Draw();
    return 0;
}
