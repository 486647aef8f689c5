/*
 * Runs the farm's shop: builds its menus from the tables in shoppages, decides which items can be
 * bought, and turns a click into a full seed bag or an object in the player's hand. Init must come
 * first; Show refreshes the buttons and opens the shop, and Logic then handles tabs and closing,
 * the shown page's items, the popup delay and the page's entrance. Seeds are paid for at once and
 * leave the shop open. An object closes the shop and switches the farm to moving objects, through
 * the farm state that other windows share.
 */
#include "campaign/dize_shop.h"

#include <iterator>

#include "campaign/dize_shop_pages.h"
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/message_window.h"
#include "campaign/tutorial.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/player.h"
#include "dize/state.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/widgets/button_builders.h"
#include "platform/system/system_services.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/studio_funcs.h"

namespace {

TFarmplay* ShopFarm() {
    return gameplay ? gameplay->farmplay.get() : nullptr;
}

void SetFarmState(int state) {
    if (TFarmplay* farm = ShopFarm()) farm->dizeState = state;
}

// A new menu of the shop's: every button sounds "buttonMO" under the pointer.
TMenuRef NewMenu(const char16_t* clickSound) {
    return TMenu::Create(u"buttonMO", clickSound, 0, 0, 10);
}

// Empties the old menu, if any, and drops it.
void DropMenu(TMenuRef& menu) {
    if (menu) menu->Clear();
    menu.reset();
}

}  // namespace

// LogicPopup uses the counter without testing it, so it must exist from the start.
TDizeShop::TDizeShop() : popupCounter(std::make_shared<TAnimation>()) {}

TDizeShop::~TDizeShop() = default;

const TDizeShop::Page* TDizeShop::FindPage(const String& name) const {
    for (const Page& page : shoppages::kPages) {
        if (name == page.name) return &page;
    }
    return nullptr;
}

const TDizeShop::Page* TDizeShop::ShownPage() const {
    return FindPage(CurrentPage);
}

// Returns the member itself, not a copy, so that Init can put a new menu into it.
TMenuRef& TDizeShop::MenuOf(const Page& page) {
    return this->*page.menu;
}

// With no running game the level stays 0, so an item with an unlock kind passes only if it
// requires 0. Otherwise a counter of 3 admits items of level 3 and below.
int TDizeShop::IsUnlocked(const Item& item) {
    const TGameProgress* progress = TGameProgress::Running();
    int level = 0;
    if (progress) {
        switch (item.unlockKind) {
            case shoppages::kUnlockCrops:
                level = progress->availableCrops;
                break;
            case shoppages::kUnlockAnimals:
                level = progress->availableAnimals;
                break;
            case shoppages::kUnlockMakers:
                level = progress->availableMakers;
                break;
            default:
                return 1;
        }
    } else if (item.unlockKind == shoppages::kUnlockNone) {
        return 1;
    }
    return level >= item.unlockLevel ? 1 : 0;
}

int TDizeShop::IsAffordable(const Item& item) {
    const TGameProgress* progress = TGameProgress::Running();
    return progress && progress->Score >= item.price ? 1 : 0;
}

int TDizeShop::Init() {
    // Init runs at every level start, so the menus of the level before go first.
    for (TMenuRef* menu : {&Menu, &MenuPages, &MenuCrops, &MenuAnimals, &MenuMakers})
        DropMenu(*menu);

    Menu = NewMenu(u"buttonclick");
    if (TButtonRef close = Menu->AddQuick(u"shopclose", u"")) {
        close->ScaleOnMOMax = 1.15f;
        close->SetPosition(716, 573);
    }

    MenuPages = NewMenu(u"shopturnpage");
    // Set before the tabs are made, because the radio buttons are added and reloaded against the
    // current page.
    CurrentPage = kPageSeeds;
    for (const shoppages::Tab& tab : shoppages::kTabs)
        zqAddRadioButton(MenuPages, tab.name, CurrentPage, 1);
    zqReloadRadioButtons(MenuPages, CurrentPage, 1);
    for (const shoppages::Tab& tab : shoppages::kTabs) {
        if (TButtonRef b = MenuPages->FindButton(tab.name)) b->SetPosition(tab.x, tab.y);
    }

    for (const Page& page : shoppages::kPages) {
        TMenuRef& menu = MenuOf(page);
        menu = NewMenu(u"buttonclick");
        for (int p = 0; p < page.count; ++p) {
            const Item& item = page.items[p];
            TButtonRef b = menu->AddQuick(item.button, u"");
            const float bx = shoppages::ColumnX(*this, page, p);
            const float by = shoppages::RowY(*this, page, p);
            (this->*page.bx)[static_cast<size_t>(p)] = bx;
            (this->*page.by)[static_cast<size_t>(p)] = by;
            // The coordinates are already stored, so both arrays stay complete and in table order
            // even if a button was not made.
            if (!b) continue;
            b->SetPosition(bx, by);
            b->LoadDisabled(String(item.button) + u"disabled");
        }
    }
    ReloadShopButtons();
    return 0;
}

int TDizeShop::DisableButton(const TButtonRef& button, int disabled) {
    return SetItemButtonDisabled(button, disabled);
}

int TDizeShop::ReloadShopButtons() {
    // Everything is switched off first, then only unlocked items whose price the score covers are
    // switched on, so an item that has become too dear since the last call is disabled again.
    for (const Page& page : shoppages::kPages) {
        if (const TMenuRef& menu = MenuOf(page)) {
            for (const auto& b : *menu) DisableButton(b, 1);
        }
    }
    for (const Page& page : shoppages::kPages) {
        const TMenuRef& menu = MenuOf(page);
        if (!menu) continue;
        for (int p = 0; p < page.count; ++p) {
            const Item& item = page.items[p];
            if (IsUnlocked(item) && IsAffordable(item))
                DisableButton(menu->FindButton(item.button), 0);
        }
    }
    return 0;
}

int TDizeShop::Show() {
    ReloadShopButtons();
    active = 1;
    SetFarmState(TFarmplay::dizeStateShop);
    if (states) states->disableButtons = 1;
    if (TFarmplay* farm = ShopFarm()) farm->hasBoughtAnObject = 0;
    PlayFarmSound(u"openwindow");
    // LogicChangePage takes this up on the next Logic call and plays the page's entrance again.
    changedPage = 1;
    return 0;
}

int TDizeShop::Hide() {
    // Hiding a shop that is not open (the seed buttons and the move button hide it
    // whatever is open) leaves the play state and the tool bar to the window that owns
    // them: a level window under the pause menu would otherwise be dropped into play.
    const bool wasOpen = active != 0;
    active = 0;
    if (wasOpen) SetFarmState(TFarmplay::dizeStatePlaying);
    if (states) {
        if (wasOpen) states->disableButtons = 0;
        states->hasJustMadeSelection = 1;
    }
    return 0;
}

int TDizeShop::Logic() {
    // The order matters: a tab click changes CurrentPage before LogicItems picks its menu, and
    // LogicChangePage starts the new page's timers in the same call.
    LogicButtons();
    LogicItems();
    LogicPopup();
    LogicChangePage();
    return 0;
}

// True only while an active tutorial answers 0 to the click. Callers update their menus before
// asking, so the buttons are still managed, but clicks and Escape have no effect.
bool TDizeShop::GateRefuses() {
    if (TGameProgress::RunningGameType() == 3) return false;
    return Tutorial && Tutorial->Active && Tutorial->CheckMouseClick() == 0;
}

int TDizeShop::LogicButtons() {
    if (Menu) Menu->Manage(0, 0);
    if (MenuPages) MenuPages->Manage(0, 0);
    if (GateRefuses()) return 0;
    for (const shoppages::Tab& tab : shoppages::kTabs) {
        if (MenuPages && MenuPages->Clicked(tab.name)) {
            CurrentPage = tab.name;
            zqReloadRadioButtons(MenuPages, CurrentPage, 1);
            changedPage = 1;
        }
    }
    if ((Menu && Menu->Clicked(u"shopclose")) || KeyHit(KEY_ESCAPE)) Hide();
    return 0;
}

int TDizeShop::LogicItems() {
    const Page* page = ShownPage();
    if (!page) return 0;
    const TMenuRef& menu = MenuOf(*page);
    if (!menu) return 0;
    menu->Manage(0, 0);
    if (GateRefuses()) return 0;
    TGameProgress* progress = TGameProgress::Running();
    TFarmplay* farm = ShopFarm();
    for (int p = 0; p < page->count; ++p) {
        const Item& item = page->items[p];
        if (!menu->Clicked(item.button)) continue;
        if (page->seeds) {
            if (!progress) continue;
            int& bag = progress->numCrops[static_cast<size_t>(item.buys)];
            // A full bag takes no money and makes no sound.
            if (bag == TGameProgress::maxCrops) continue;
            // A bag is filled to the top at the full price, however many seeds were left.
            bag = TGameProgress::maxCrops;
            if (gameGUI && gameGUI->showCropsMenu == 0) gameGUI->OpenCropsMenu(item.buys, 0);
            PlayBuySound();
            AddMoney(-item.price);
            // Must follow the payment: with a score of 100 and two items at 60, the first purchase
            // leaves 40 and the second has to be disabled.
            ReloadShopButtons();
            if (farm) {
                farm->buyAnimation = std::make_shared<TLinePosition>();
                farm->buyAnimation->Start(ANIMATION_CROP_PRICE_X, ANIMATION_CROP_PRICE_Y,
                                          ANIMATION_CROP_PRICE_X, ANIMATION_CROP_PRICE_Y - 50, 0,
                                          500, 0, 0, 0, 1);
                farm->buyAnimationText = u"-" + zqGetMoneyString(item.price);
            }
            continue;
        }
        if (item.buys == TMapObject::objTypePeacock && farm && farm->map &&
            farm->map->GetObjectCount(TMapObject::objTypePeacock) >= PEACOCK_MAX) {
            // Closed before the message opens, because Hide sets the farm to playing and would
            // overwrite a state set by the message.
            Hide();
            if (LevelMessages) {
                const QMImageRef picture = imgs ? imgs->tips13 : nullptr;
                const String text =
                    TipsText ? TipsText->FindString(u"Message NoMorePeacock") : String();
                LevelMessages->ShowMessageWindow(1, picture, text, ScreenHeight2 - 55, 0);
            }
            return 0;
        }
        if (item.buys == TMapObject::objTypeBroom) {
            const int mode = TGameProgress::RunningGameType();
            const bool hint = (mode == 0 || mode == 1) && LevelMessages &&
                              LevelMessages->HasShownAllIngameMessages == 0 &&
                              LevelMessages->HasShownIngameMessage[kBroomHint] == 0;
            if (hint) {
                // No broom is made on this path. Hide comes first, since it sets the farm to
                // playing; the moving state set afterwards is what BoughtBroom checks if it then
                // cannot make the broom.
                Hide();
                if (states) states->hasJustMadeSelection = 1;
                SetFarmState(TFarmplay::dizeStateMovingObjects);
                if (farm) farm->hasBoughtAnObject = 1;
                LevelMessages->StartEvent(kBroomHint);
            } else {
                BoughtBroom();
            }
            return 0;
        }
        // The price is only noted here, once the object exists; unlike with seeds, no money is
        // taken at the click.
        if (BuyProduct(item.buys) && farm) farm->buyAnimationSum = item.price;
        return 0;
    }
    return 0;
}

int TDizeShop::BoughtBroom() {
    TFarmplay* farm = ShopFarm();
    if (BuyProduct(TMapObject::objTypeBroom)) {
        if (farm) farm->buyAnimationSum = PRICE_MACHINE_BROOM;
    } else if (active == 0 && farm && farm->dizeState == TFarmplay::dizeStateMovingObjects) {
        // The hint closed the shop and readied the hand for the broom; with none made,
        // play resumes instead of leaving move mode on with nothing held.
        farm->dizeState = TFarmplay::dizeStatePlaying;
    }
    return 0;
}

int TDizeShop::BuyProduct(int objType) {
    TFarmplay* farm = ShopFarm();
    // A missing farm or map also ends in the failure branch, so farm can be used unchecked after
    // it.
    TMapObjectRef obj = farm && farm->map ? farm->map->AddObject(objType, 0, 0, 0) : nullptr;
    if (!obj) {
        plat::PrintLine(u"NB! Couldn't create bought object");
        // Nothing is in the hand, so nothing may be charged at the next put-down.
        if (farm) farm->hasBoughtAnObject = 0;
        return 0;
    }
    if (!farm->movedObject) farm->movedObject = std::make_shared<TMovedObject>();
    farm->movedObject->objectReference = obj;
    obj->SetPreviousPositions();
    farm->movedObject->doNotDraw = 0;
    farm->map->UpdateMapLayout(1);
    // The farm's state is set after Hide, which would otherwise put it back to playing and leave
    // the object in hand outside move mode.
    Hide();
    if (states) states->hasJustMadeSelection = 1;
    farm->dizeState = TFarmplay::dizeStateMovingObjects;
    farm->hasBoughtAnObject = 1;
    return 1;
}

int TDizeShop::PlayBuySound() {
    PlayFarmSound(u"buy");
    return 0;
}

int TDizeShop::LogicChangePage() {
    const Page* page = ShownPage();
    const int n = page ? page->count : 0;
    if (changedPage == 1) {
        for (int i = 0; i < n; ++i) {
            // Each item starts 50 ms after the one before: the third waits 100 ms, then runs
            // phases of 150 and 1000 ms and ends at 1250 ms.
            auto timer = TAnimation::Create(i * 50, 0, 0, 0, 0);
            timer->AddPhase(150);
            timer->AddPhase(1000);
            timer->Start();
            changePageTimers[static_cast<size_t>(i)] = timer;
        }
        changePageShowAnimation = 1;
        changedPage = 0;
    }
    if (changePageShowAnimation == 1) {
        // Cleared and then set again by any timer still active, so it stays 0 once the last one
        // has ended. Timers past n, left by a longer page, are not touched.
        changePageShowAnimation = 0;
        for (int i = 0; i < n; ++i) {
            const auto& timer = changePageTimers[static_cast<size_t>(i)];
            if (!timer) continue;
            timer->Manage();
            if (timer->Active) changePageShowAnimation = 1;
        }
    }
    return 0;
}

int TDizeShop::LogicPopup() {
    if (mouseAboveAButton <= 0) {
        popupCounter->Active = 0;
        // Forgetting the button here makes a return to it start the wait afresh.
        mouseAbovePreviousButton = 0;
        return 0;
    }
    // Moving straight from one button to another restarts the count of 300, so time spent on the
    // first does not carry over.
    if (popupCounter->Active == 0 || mouseAboveAButton != mouseAbovePreviousButton) {
        popupCounter->Init(300, 1, 0, 0, 0);
        popupCounter->Reset();
        mouseAbovePreviousButton = mouseAboveAButton;
    }
    popupCounter->Manage();
    return 0;
}
