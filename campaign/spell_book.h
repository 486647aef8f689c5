// The spell book: the left page shows the two permanent upgrades (Shoes and Wand, which
// work by themselves once unlocked), the right page the four spells cast with spell
// points and the spell-power meter below them. A tooltip box on the left page describes
// the item under the pointer, or glows red for 4 s when a spell is chosen without
// enough points. Choosing an affordable spell closes the book.
//
// One book lives as long as the play shell; it opens in the play controller's
// spell-book state.
#pragma once

#include <memory>

#include "campaign/level_windows.h"
#include "framework/widgets/menu.h"

class QMGlow;

// The book's item buttons in tooltip order (Shoes, Wand, Cloud, Plants, Food, Stock);
// each has its "MO" and "Disabled" pictures. The close button is kSpellbookClose.
inline constexpr const char16_t* kSpellbookItems[] = {u"spellBtnShoes", u"spellBtnWand",
                                                      u"spellBtnCloud", u"spellBtnPlant",
                                                      u"spellBtnFood",  u"spellBtnStock"};
inline constexpr const char16_t* kSpellbookClose = u"spellclose";

class TSpellbook : public TPlayerWindow {
public:
    // The hints raised when the book opens and when a spell is armed.
    static constexpr int kBookHint = 29;
    static constexpr int kCloudHint = 30;
    static constexpr int kFoodHint = 31;
    static constexpr int kStockHint = 32;
    // Where the meter stands, and the area whose hover shows the meter's tooltip.
    static constexpr float kMeterX = 780;
    static constexpr float kMeterY = 525;
    static constexpr float kMeterLeft = 581;
    static constexpr float kMeterRight = 869;
    static constexpr float kMeterTop = 506;
    static constexpr float kMeterBottom = 535;
    static constexpr float kMeterWidth = 174;
    static constexpr float kMeterHeight = 48;
    // The tooltip box and its first line.
    static constexpr float kTooltipX = 296;
    static constexpr float kTooltipY = 227;
    static constexpr float kTooltipTextY = 189;
    static constexpr float kTooltipNoneY = 212;

    // 1 while the window is open.
    int active = 0;
    // 1 while the not-enough-points warning shows.
    int showSpellPointsMessage = 0;
    std::shared_ptr<QMGlow> glower2;
    // What the tooltip box describes: 0 nothing, 1 Shoes, 2 Wand, 3 Cloud, 4 Plants,
    // 5 Food, 6 Stock, 7 the meter.
    int showTooltip = 0;
    TMenuRef Menu;

    // Open and taking input: not while a hint's window lies over the book.
    int Active() override;
    // Builds the seven buttons anew and enables the unlocked ones.
    int Init() override;
    int Hide() override;
    int Show() override;
    int Logic() override;
    virtual int CheckMouseOverButton();
    int Draw() override;
    virtual int DisableButton(const TButtonRef& button, int disabled);
    // Enables the buttons of the magic unlocked so far; the close button always.
    virtual int ReloadShopButtons();
};
