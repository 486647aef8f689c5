#include "dize/farmplay.h"

#include "dize/container.h"
#include "dize/effect_handler.h"
#include "dize/game_interface.h"
#include "dize/game_progress.h"
#include "dize/item.h"
#include "dize/objects/barn.h"
#include "dize/play_shell.h"
#include "dize/pointer_modes.h"
#include "dize/state.h"
#include "framework/game.h"
#include "framework/pointer.h"
#include "framework/widgets/button_builders.h"
#include "framework/widgets/studio_mouse.h"
#include "studio/image_db.h"

int isLoadingOldGame = 0;

namespace {

bool FreeMode() {
    return TGameProgress::RunningGameType() == 3;
}

int RunWindow(TPlayShell::Window which) {
    if (TPlayWindow* window = TPlayShell::WindowOf(which)) window->Logic();
    return 0;
}

}  // namespace

TFarmplay::TFarmplay()
    : movedObject(std::make_shared<TMovedObject>()),
      map(std::make_shared<TDizeMap>()),
      container(std::make_shared<TContainer>()),
      rodents(std::make_shared<plat::TList<TRodent>>()),
      magic(std::make_shared<TMagicAdmin>()) {}

TFarmplay::~TFarmplay() {
    // Released in the reverse order of the fields.
    clockNewYearCounter.reset();
    clockWarningAnimation.reset();
    magicFullAnimation.reset();
    buyAnimation.reset();
    rodentsFreeModeCounter.reset();
    magic.reset();
    cat.reset();
    rodents.reset();
    sideQuest.reset();
    askObject2.reset();
    askObject1.reset();
    DeleteObject.reset();
    container.reset();
    player.reset();
    highlightedObject.reset();
    map.reset();
    movedObject.reset();
}

float TFarmplay::ObjectWalkPointY(float x, float y) {
    const float clear = WalkPointClearOfBars(y);
    if (clear == y) return y;
    const auto farm = TPlayShell::Farm();
    if (farm && farm->map && farm->map->IsCrash(x, clear) != 0) return y;
    return clear;
}

int TFarmplay::Init() {
    player = std::make_shared<TPlayer>();
    player->Init();
    map->Init();
    container->Init();
    magic->Init();
    if (FreeMode()) {
        sideQuest = std::make_shared<TSideQuest>();
        sideQuest->Clear();
    }
    return 0;
}

int TFarmplay::StartNextLevel() {
    if (isLoadingOldGame == 0) Init();
    // A farm read from a game file without its map section was never laid out: it
    // would stand invisible and let everyone walk through it.
    if (map && map->mapCount > 0 && !map->mapDrawOrder) map->UpdateMapLayout(1);
    return 0;
}

void TFarmplay::EndBarnPointsDisplays() {
    if (!map || !map->mapObjects) return;
    for (const auto& [key, object] : *map->mapObjects) {
        if (auto* barn = dynamic_cast<TBarn*>(object.get())) barn->EndPointsDisplay();
    }
}

int TFarmplay::IsMovingObjects() {
    return dizeState == dizeStateMovingObjects ? 1 : 0;
}

int TFarmplay::Logic() {
    LogicCheats();
    if (kmouse && kmouse->x > kFieldLeft && kmouse->x < kFieldRight && kmouse->y > kFieldTop &&
        kmouse->y < kFieldBottom) {
        mouseMapX = (kmouse->x + 1 - kFieldLeft) / kTileWidth;
        mouseMapY = (kmouse->y + 1 - kFieldTop) / kTileHeight;
    }
    // Only while the farm takes the pointer does it outline the object under it; in its
    // windows and pages an outline of the last object hovered would stay for good. The
    // removal's question keeps the object it asks about outlined.
    if (dizeState != dizeStatePlaying && dizeState != dizeStateMovingObjects &&
        dizeState != dizeStateAskWhatToMove && dizeState != dizeStateDeleteItem &&
        dizeState != dizeStateAskDeleteItem) {
        highlightedObject.reset();
    }
    switch (dizeState) {
        case dizeStatePlaying:
            LogicPlaying();
            break;
        case dizeStateMovingObjects:
            LogicMovingObjects();
            break;
        case dizeStateShop:
            LogicShop();
            break;
        case dizeStateBeforeLevel:
            if (FreeMode()) {
                dizeState = dizeStatePlaying;
            } else {
                RunWindow(TPlayShell::Window::RoundStart);
            }
            break;
        case dizeStateSpellbook:
            LogicSpellbook();
            break;
        case dizeStateAskWhatToMove:
            LogicAskWhatToMove();
            break;
        case dizeStateAfterLevel:
            RunWindow(TPlayShell::Window::RoundEnd);
            break;
        case dizeStateFailedLevel:
            RunWindow(TPlayShell::Window::RoundFailed);
            break;
        case dizeStateShowingMessage:
            break;
        case dizeStateCustomerListWindow:
            RunWindow(TPlayShell::Window::CustomerList);
            break;
        case dizeStateDeleteItem:
            LogicDeleteItem();
            break;
        case dizeStateAskDeleteItem:
            LogicAskDeleteItem();
            break;
        default:
            break;
    }
    LogicAnimations();
    // A message over moving mode only holds it: the object stays in the hand (a purchase
    // unpaid) until the message gives the mode back.
    if (movedObject && movedObject->objectReference && dizeState != dizeStateMovingObjects &&
        dizeState != dizeStateShowingMessage) {
        AbortMovedObject();
    }
    if (magic && magic->magicState == 1) magic->Logic();
    CheckMouseClick();
    return 0;
}

int TFarmplay::LogicPlaying() {
    // Also while a quest letter holds the farm back, its objects unhovered.
    highlightedObject.reset();
    if (FreeMode()) {
        // Without a side quest the farm simply plays on.
        if (sideQuest) {
            sideQuest->Logic();
            if (sideQuest->IsInPlayableState() == 0) return 0;
        }
        ProgressYear();
    }
    map->Logic();
    if (player) player->Logic();
    container->Logic();
    if (cat) cat->Logic();
    LogicRodents();
    if (FreeMode()) {
        LogicFreeModeTime();
    } else if (alreadyCheckedIfFinished == 0) {
        IsRoundFinished();
    }
    ProcessSpellPoints();
    return 0;
}

int TFarmplay::LogicAnimations() {
    for (auto* anim :
         {&buyAnimation, &magicFullAnimation, &clockWarningAnimation, &clockNewYearCounter}) {
        if (!*anim) continue;
        (*anim)->Manage();
        if ((*anim)->IsFinished()) anim->reset();
    }
    return 0;
}

void TFarmplay::ReloadMoveButton(int on) {
    ReloadToolButton(u"move", on);
}

void TFarmplay::SetPointer(const String& name, bool fromImageDb) {
    if (fromImageDb) {
        SetPointerFromImageDb(name);
    } else {
        LoadPointerPicture(name);
    }
}

int TFarmplay::ToggleMoveMode() {
    if (dizeState == dizeStatePlaying) {
        if (TPlayWindow* shop = TPlayShell::WindowOf(TPlayShell::Window::Shop)) shop->Hide();
        if (player && player->isShowingDigPointer) player->TurnOffDigMode();
        dizeState = dizeStateMovingObjects;
        SetPointer(u"pointerMove", true);
    } else if (dizeState == dizeStateMovingObjects) {
        dizeState = dizeStatePlaying;
        SetPointer(u"pointer", false);
    }
    ReloadMoveButton(IsMovingObjects());
    return 0;
}

int TFarmplay::TurnOffMoveMode() {
    if (dizeState == dizeStateMovingObjects) dizeState = dizeStatePlaying;
    ReloadMoveButton(IsMovingObjects());
    SetPointer(u"pointer", false);
    return 0;
}

int TFarmplay::ToggleShop() {
    if (player && player->isShowingDigPointer) player->ToggleDigMode();
    if (dizeState == dizeStateMovingObjects) {
        dizeState = dizeStatePlaying;
        ReloadMoveButton(0);
    }
    // An object still in the hand goes back on the next tick.
    if (TPlayWindow* shop = TPlayShell::WindowOf(TPlayShell::Window::Shop)) shop->Show();
    return 0;
}

int TFarmplay::TurnOffShop() {
    if (dizeState == dizeStateShop) dizeState = dizeStatePlaying;
    // In move mode the button is redrawn while the mode is still on, so it stays lit.
    if (dizeState == dizeStateMovingObjects) ReloadMoveButton(IsMovingObjects());
    if (TPlayWindow* shop = TPlayShell::WindowOf(TPlayShell::Window::Shop)) shop->Hide();
    return 0;
}

int TFarmplay::SpellbookTurnOn() {
    if (player && player->isShowingDigPointer) player->ToggleDigMode();
    if (dizeState == dizeStateMovingObjects) {
        AbortMovedObject();
        dizeState = dizeStatePlaying;
        ReloadMoveButton(0);
    }
    if (TPlayWindow* book = TPlayShell::WindowOf(TPlayShell::Window::Spellbook)) book->Show();
    dizeState = dizeStateSpellbook;
    return 0;
}

int TFarmplay::SpellbookTurnOff() {
    if (TPlayWindow* book = TPlayShell::WindowOf(TPlayShell::Window::Spellbook)) book->Hide();
    if (dizeState == dizeStateSpellbook) dizeState = dizeStatePlaying;
    return 0;
}

float TFarmplay::MapToScreenX(int mx) {
    return static_cast<float>(mx * kTileWidth + kFieldLeft);
}
float TFarmplay::MapToScreenY(int my) {
    return static_cast<float>(my * kTileHeight + kFieldTop);
}
int TFarmplay::ScreenToMapX(int x) {
    return (x - kFieldLeft) / kTileWidth;
}
int TFarmplay::ScreenToMapY(int y) {
    return (y - kFieldTop) / kTileHeight;
}
int TFarmplay::ScreenToAverageX(int x) {
    return ScreenToMapX(x - 14);
}
int TFarmplay::ScreenToAverageY(int y) {
    return ScreenToMapY(y - 13);
}

int TFarmplay::LogicShop() {
    TPlayWindow* shop = TPlayShell::WindowOf(TPlayShell::Window::Shop);
    if (shop && shop->Active()) shop->Logic();
    return 0;
}

int TFarmplay::LogicSpellbook() {
    TPlayWindow* book = TPlayShell::WindowOf(TPlayShell::Window::Spellbook);
    if (book && book->Active()) book->Logic();
    return 0;
}

void TFarmplay::DropReferencesOutsideStore() {
    for (TMapObjectRef* ref : {&highlightedObject, &DeleteObject, &askObject1, &askObject2}) {
        if (*ref && !map->InStore(*ref)) ref->reset();
    }
    if (movedObject && movedObject->objectReference &&
        !map->InStore(movedObject->objectReference)) {
        movedObject->objectReference.reset();
    }
    // A food or stock target that left the farm during its effect: the effect ends
    // round its last place and acts on nothing.
    if (magic && magic->obj && !map->InStore(magic->obj)) magic->obj.reset();
    if (cat) {
        const TMapObjectRef after = cat->drawAfterObject.lock();
        if (after && !map->InStore(after)) cat->drawAfterObject.reset();
    }
    // A thing left with an object to wait there is used up when the object leaves the
    // farm, as a thing landing on one that has gone is (TItem::Logic): the slot is free.
    if (container) {
        for (const TItemRef& item : container->items) {
            if (item && item->itemState == TItem::itemStateWaitInMap && item->goalObj &&
                !map->InStore(item->goalObj))
                item->Clear(1);
        }
    }
}
