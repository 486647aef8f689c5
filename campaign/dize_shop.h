// The farm shop: three pages of picture buttons (seeds, animals, makers) behind three
// tabs, and a close button. Seeds refill their bag on the spot and are paid at once;
// animals, machines and buildings are made on the farm and put into the hand, and the
// play controller charges their price only when they are set down. An item can be
// bought when its unlock level is reached and the money covers it; a tooltip tells why
// not. The items of a page grow in one after the other at each opening and page change.
//
// One shop lives as long as the play shell; it opens in the play controller's shop
// state and keeps its page while closed.
#pragma once

#include <array>
#include <memory>

#include "campaign/level_windows.h"
#include "framework/animation.h"
#include "framework/widgets/menu.h"
#include "platform/core/string.h"

class TDizeShop : public TPlayerWindow {
public:
    static constexpr int PRICE_CROP_FLOWER = 200;
    static constexpr int PRICE_CROP_ORANGES = 200;
    static constexpr int PRICE_CROP_WHEAT = 400;
    static constexpr int PRICE_CROP_CORN = 700;
    static constexpr int PRICE_CROP_STRAWBERRY = 1000;
    static constexpr int PRICE_CROP_WATERMELON = 1500;
    static constexpr int PRICE_ANIMAL_SHEEP = 1500;
    static constexpr int PRICE_ANIMAL_PEACOCK = 2000;
    static constexpr int PRICE_ANIMAL_COW = 5000;
    static constexpr int PRICE_ANIMAL_CHICKEN = 10000;
    static constexpr int PRICE_MACHINE_BARN = 5000;
    static constexpr int PRICE_MACHINE_CRATES = 2500;
    static constexpr int PRICE_MACHINE_WELL = 1000;
    static constexpr int PRICE_MACHINE_MAGICPOWDER = 500;
    static constexpr int PRICE_MACHINE_BROOM = 500;
    static constexpr int PRICE_MACHINE_SWEATER = 4000;
    static constexpr int PRICE_MACHINE_PIE = 9000;
    static constexpr int PRICE_MACHINE_ICECREAM = 12000;
    static constexpr int PRICE_MACHINE_CAULDRON = 20000;
    // The most peacocks the farm holds.
    static constexpr int PEACOCK_MAX = 2;
    // Where the floating price of a seed bag starts.
    static constexpr float ANIMATION_CROP_PRICE_X = 970;
    static constexpr float ANIMATION_CROP_PRICE_Y = 375;

    // The three page names, which are also the tabs' names.
    static constexpr const char16_t* kPageSeeds = u"shopseeds";
    static constexpr const char16_t* kPageAnimals = u"shopanimals";
    static constexpr const char16_t* kPageMakers = u"shopmakers";
    // The hint shown before the first broom is put down.
    static constexpr int kBroomHint = 34;

    TDizeShop();
    ~TDizeShop() override;

    // 1 while the window is open.
    int active = 0;
    String CurrentPage;
    int StartX = 270;
    int StartX2 = 200;
    int StartY = 145;
    int NextX = 150;
    int NextY = 150;
    int TextX = 70;
    int TextY = 135;
    int BuyTextY = -31;
    std::array<std::shared_ptr<TAnimation>, 10> changePageTimers{};
    int changedPage = 0;
    int changePageShowAnimation = 0;
    std::array<float, 10> changePageBx{};
    std::array<float, 10> changePageBy{};
    std::array<float, 10> changePageAnimalsBx{};
    std::array<float, 10> changePageAnimalsBy{};
    // The tooltip key of the item under the pointer in the last frame drawn, and the
    // key whose tooltip timer runs; 0 for none.
    int mouseAboveAButton = 0;
    int mouseAbovePreviousButton = 0;
    std::shared_ptr<TAnimation> popupCounter;
    TMenuRef Menu;
    TMenuRef MenuPages;
    TMenuRef MenuCrops;
    TMenuRef MenuAnimals;
    TMenuRef MenuMakers;

    int Active() override { return active; }

    // Builds the buttons anew on the seeds page and enables the items.
    int Init() override;
    virtual int DisableButton(const TButtonRef& button, int disabled);
    // Enables exactly the items unlocked and paid for by the money now at hand.
    virtual int ReloadShopButtons();
    // Makes the object on the farm and puts it into the hand; the shop closes.
    virtual int BuyProduct(int objType);
    int Draw() override;
    virtual int DrawPopups();
    virtual int DrawPopupMessage(int x, int y);
    // The tooltip of one item, or empty when the pointer is not over its button.
    virtual String CheckPopupMessage(int unlocked, const TButtonRef& button,
                                     const String& lockedKey, const String& notEnoughMoneyKey,
                                     const String& tipKey, int affordable);
    virtual int DrawBackground();
    virtual int DrawButtons();
    virtual int DrawItems();
    virtual int DrawCropsText();
    virtual int DrawAnimalsText();
    virtual int DrawMakersText();
    int Hide() override;
    int Logic() override;
    virtual int LogicChangePage();
    virtual int LogicPopup();
    virtual int LogicButtons();
    virtual int LogicItems();
    // The broom goes into the hand (after its hint, when one is shown).
    virtual int BoughtBroom();
    virtual int PlayBuySound();
    int Show() override;

    // One item of a page: its button, texts, price, what it buys and its unlock rule.
    struct Item {
        const char16_t* button;
        const char16_t* nameKey;
        const char16_t* tipKey;
        int price;
        // The plant code of a seed bag, else the object type code.
        int buys;
        // Which unlock level rules it (0 none: always unlocked) and the least value.
        int unlockKind;
        int unlockLevel;
    };
    // 1 when the campaign state has reached the item's unlock level.
    static int IsUnlocked(const Item& item);
    static int IsAffordable(const Item& item);
    // A page: its tab, menu, items and the arrays of its items' places.
    struct Page;

private:
    // The page of that name, or none.
    const Page* FindPage(const String& name) const;
    // The current page's menu with its items; a null menu for no page.
    const Page* ShownPage() const;
    TMenuRef& MenuOf(const Page& page);
    void DrawPageText(const Page& page);
    // True when the tutorial keeps this tick's clicks from the shop.
    static bool GateRefuses();
};
