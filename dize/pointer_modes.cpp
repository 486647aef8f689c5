// The heroine's pointer modes: the shovel, seed, spell and delete pointers, how each
// switch turns the modes it excludes off, the shovel's rule for where a crop field can
// be dug and the 2 x 2 preview under the shovel pointer.
#include "dize/pointer_modes.h"

#include <iterator>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_interface.h"
#include "dize/magic_admin.h"
#include "dize/objects/crop_field.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/drawing.h"
#include "framework/game.h"
#include "framework/particles.h"
#include "framework/pointer.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/graphics/graphics.h"
#include "studio/image_db.h"

// Keeps the mouse picture, the tool-bar buttons and the player's pointer flags in step as modes
// are switched, and decides which 2 x 2 square the shovel may dig. Switching a mode on sets its
// flag and picture and, for most modes, ends the moving of objects; switching it off brings back
// the normal picture. Spell mode also needs the farm's magic object, which holds the active spell.
// The dig test and its preview share the same tile conversion, so the square shown is the square
// tested.
void LoadPointerPicture(const String& name) {
    if (Game && Game->Mouse) Game->Mouse->Load(name);
}

void SetPointerFromImageDb(const String& name) {
    if (!Game || !Game->Mouse) return;
    const QMImageRef record = imdb ? imdb->FindImage(name) : nullptr;
    if (!record) return;
    // A record's picture is loaded on first use. If that fails, the mouse keeps the picture it
    // had.
    if (!record->image) imdb->Load(record);
    if (record->image) Game->Mouse->Image = record->image->image;
}

void ReloadToolButton(const String& name, int on) {
    const auto gui = TGameInterface::Current;
    if (!gui) return;
    const TMenuRef menu = gui->MainMenu();
    if (!menu) return;
    zqReloadCheckButton(menu, menu->FindButton(name), on);
}

namespace {

constexpr const char16_t* kNormalPointer = u"pointer";

// The seed pointers by plant code; none outside 1-6.
const char16_t* SeedPointer(int seed) {
    static constexpr const char16_t* kPictures[] = {
        nullptr,        u"pointerFlower",     u"pointerOrange", u"pointerWheat",
        u"pointerCorn", u"pointerStrawberry", u"pointerMelon"};
    // Code 3 gives the wheat pointer; 0, negative codes and 7 upwards give null, which callers
    // must check.
    return seed >= 0 && seed < static_cast<int>(std::size(kPictures)) ? kPictures[seed] : nullptr;
}

void HideShop() {
    if (TPlayWindow* shop = TPlayShell::WindowOf(TPlayShell::Window::Shop)) shop->Hide();
}

// Moving mode ends without putting the held object back (the controller's tick does
// that once the mode has changed).
void LeaveMoveMode(TFarmplay& farm) {
    // Delete mode is kept in the same dizeState, so only the moving state may be replaced here.
    if (farm.dizeState != TFarmplay::dizeStateMovingObjects) return;
    farm.dizeState = TFarmplay::dizeStatePlaying;
    ReloadToolButton(u"move", farm.IsMovingObjects());
}

bool OnField(int x, int y) {
    return x > TFarmplay::kFieldLeft && x < TFarmplay::kFieldRight && y > TFarmplay::kFieldTop &&
           y < TFarmplay::kFieldBottom;
}

// The top-left tile of the 2 x 2 square under the pointer, before the clamping.
void DigTile(TFarmplay& farm, int x, int y, int& tx, int& ty) {
    tx = farm.ScreenToAverageX(x);
    ty = farm.ScreenToAverageY(y - 7);
}

// The square's last tile lies on the grid: rows up to 25, columns up to 34.
void ClampDigTile(int& tx, int& ty) {
    // A pointer over column 34 gives tx 33, so the square covers columns 33 and 34. Low values are
    // not clamped; callers must rule them out.
    if (ty > 24) ty = 24;
    if (tx > 33) tx = 33;
}

}  // namespace

int TPlayer::TurnOnDeleteMode() {
    if (const auto farm = TPlayShell::Farm()) farm->dizeState = TFarmplay::dizeStateDeleteItem;
    isShowingDeletePointer = 1;
    SetPointerFromImageDb(u"pointerRemove");
    ReloadToolButton(u"remove", 1);
    return 0;
}

int TPlayer::TurnOffDeleteMode() {
    // The farm returns to playing only if delete mode was on, so a call made during moving mode
    // does not end that mode. The picture and button are reset either way.
    if (isShowingDeletePointer != 0) {
        if (const auto farm = TPlayShell::Farm()) farm->dizeState = TFarmplay::dizeStatePlaying;
    }
    isShowingDeletePointer = 0;
    LoadPointerPicture(kNormalPointer);
    ReloadToolButton(u"remove", 0);
    return 0;
}

int TPlayer::ToggleDigMode() {
    isShowingDigPointer = isShowingDigPointer != 0 ? 0 : 1;
    if (isShowingDigPointer == 0) {
        LoadPointerPicture(kNormalPointer);
    } else {
        SetPointerFromImageDb(u"pointerShovel");
        if (const auto farm = TPlayShell::Farm()) LeaveMoveMode(*farm);
        HideShop();
    }
    ReloadToolButton(u"shovel", isShowingDigPointer);
    return 0;
}

int TPlayer::TurnOnDigMode() {
    isShowingDigPointer = 1;
    SetPointerFromImageDb(u"pointerShovel");
    if (const auto farm = TPlayShell::Farm()) LeaveMoveMode(*farm);
    HideShop();
    ReloadToolButton(u"shovel", 1);
    return 0;
}

int TPlayer::TurnOffDigMode() {
    // Tested before the flag is cleared: when the shovel was not active, the picture belongs to
    // another mode and must stay.
    if (isShowingDigPointer != 0) LoadPointerPicture(kNormalPointer);
    isShowingDigPointer = 0;
    ReloadToolButton(u"shovel", 0);
    return 0;
}

int TPlayer::TurnOffSowMode() {
    if (isShowingPlantPointer != 0) LoadPointerPicture(kNormalPointer);
    isShowingPlantPointer = 0;
    return 0;
}

int TPlayer::ToggleSowing(int seed) {
    // The flag holds the plant code itself. From 0, seed 3 gives 3; seed 3 again gives 0, while
    // seed 5 would switch straight to 5.
    isShowingPlantPointer = isShowingPlantPointer == seed ? 0 : seed;
    if (isShowingPlantPointer == 0) {
        LoadPointerPicture(kNormalPointer);
        return 0;
    }
    // A seed without a picture keeps the pointer as it is.
    if (const char16_t* picture = SeedPointer(isShowingPlantPointer))
        SetPointerFromImageDb(picture);
    // The flags are cleared directly because TurnOffDigMode and TurnOffDeleteMode can load the
    // normal picture over the seed's.
    isShowingDigPointer = 0;
    ReloadToolButton(u"shovel", 0);
    isShowingDeletePointer = 0;
    ReloadToolButton(u"remove", 0);
    if (const auto farm = TPlayShell::Farm()) LeaveMoveMode(*farm);
    HideShop();
    return 0;
}

int TPlayer::SpellModeTurnOn(int spell) {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->magic) return 0;
    TMagicAdmin& magic = *farm->magic;
    // A refusal returns 0 before anything changes, so the previous active spell and pointer stay.
    if (magic.HasEnoughSpellPoints(spell) == 0) return 0;
    // StartNewSpell is given no spell number, so this has to be set before it is called.
    magic.activeSpell = spell;
    if (spell == 2) {
        // The plants spell needs no target.
        magic.StartNewSpell();
        return 1;
    }
    isShowingSpellPointer = 1;
    LoadPointerPicture(u"pointerMagic");
    if (farm->dizeState == TFarmplay::dizeStateMovingObjects) {
        // The held object is dealt with at once, while the state still says moving; LeaveMoveMode
        // leaves that to a later tick.
        farm->AbortMovedObject();
        farm->dizeState = TFarmplay::dizeStatePlaying;
        ReloadToolButton(u"move", farm->IsMovingObjects());
    }
    return 1;
}

int TPlayer::TurnOffSpellPointer() {
    isShowingSpellPointer = 0;
    LoadPointerPicture(kNormalPointer);
    if (Game && Game->Mouse) {
        if (Game->Mouse->ParticleList) Game->Mouse->ParticleList->Clear();
        Game->Mouse->ParticleFunc = nullptr;
    }
    return 0;
}

int TPlayer::SpellModeTurnOff() {
    TurnOffSpellPointer();
    // A spell being cast keeps its number until it is done.
    const auto farm = TPlayShell::Farm();
    if (farm && farm->magic && farm->magic->readyForNewSpell != 0) farm->magic->activeSpell = 0;
    return 0;
}

// Returns 1 only if all four tiles are empty or hold soil still being dug. The field test uses the
// raw pointer position, before clamping, so a point outside the field is refused rather than
// pulled onto the last tiles. Tile (10, 5) checks (10, 5), (11, 5), (10, 6) and (11, 6).
int TPlayer::CanDigAtLocation(int x, int y) {
    if (!OnField(x, y)) return 0;
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return 0;
    int tx = 0, ty = 0;
    DigTile(*farm, x, y, tx, ty);
    ClampDigTile(tx, ty);
    for (const auto& [dc, dr] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        const TMapObjectRef obj = farm->map->GetObjectAtMapPosition(tx + dc, ty + dr, -1);
        if (!obj) continue;
        // Only a field still being dug gives way.
        const auto soil = std::dynamic_pointer_cast<TSoil>(obj);
        // The cast gives null for anything but soil, so other objects block digging as finished
        // fields do.
        if (!soil || !soil->DigActive()) return 0;
    }
    return 1;
}

// Draw calls this before painting the player, so the preview lies beneath her.
int TPlayer::DrawDigPreview() {
    const auto farm = TPlayShell::Farm();
    if (!farm || !kmouse) return 0;
    const int x = kmouse->x, y = kmouse->y;
    int tx = 0, ty = 0;
    DigTile(*farm, x, y, tx, ty);
    // Checked before clamping: column 34 passes and is drawn from 33, whereas column 35 or row 0
    // shows no preview.
    if (ty >= 26 || tx >= 35 || ty < 1 || tx < 0) return 0;
    ClampDigTile(tx, ty);
    const int px = tx * TFarmplay::kTileWidth + TFarmplay::kFieldLeft;
    const int py = ty * TFarmplay::kTileHeight + TFarmplay::kFieldTop;
    constexpr int w = 2 * TFarmplay::kTileWidth, h = 2 * TFarmplay::kTileHeight;
    // Takes the pointer position, not the tile, and repeats the same conversion and clamping. A
    // refused square is filled, an allowed one outlined in white.
    if (CanDigAtLocation(x, y) == 0) {
        FillFootprint(px, py, w, h);
    } else {
        plat::SetColor(255, 255, 255);
        DrawNestedOutline(px, py, w, h);
    }
    // Colour and alpha carry over to later drawing, and Draw goes on to the player's animation
    // next, so both are put back whichever branch ran.
    plat::SetAlpha(1.0f);
    plat::SetColor(255, 255, 255);
    return 0;
}
