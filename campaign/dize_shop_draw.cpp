// The shop's window on the screen: the panel and its header, the close button and the
// tabs, the current page's items growing in one after the other with their names and
// prices fading in at fixed places, and the delayed tooltip over the item under the
// pointer. The tooltip's key is found here, each frame, for the next frame's ticks.
#include <cmath>

#include "campaign/dize_shop.h"
#include "campaign/dize_shop_pages.h"
#include "framework/bitmap_font.h"
#include "framework/globals.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"
#include "studio/studio_funcs.h"
#include "studio/studio_text.h"

namespace {

// The header's top line. The HUD's planks (62 px high) are drawn over the shop, so the
// window's frame starts below them and the header stands on its top rail, the board
// between the bar and the page tabs (rows 64 to 106): the 45 px font's letters cover rows
// 3 to 40 of their line, here rows 66 to 103.
constexpr float kHeaderTop = 63;

String ShopText(const String& key) {
    return GameText ? GameText->FindString(key) : String();
}

// A mid-handled picture slot at (x, y); nothing without it.
void DrawSlot(QMImageRef TImages::*slot, float x, float y) {
    if (!imgs) return;
    if (const QMImageRef& picture = (*imgs).*slot) picture->Draw(x, y);
}

// The opacity of an item's texts while its page appears: none while it waits, rising
// while it grows, whole after.
float TextAlpha(const TDizeShop& shop, int p) {
    if (shop.changePageShowAnimation == 0) return 1.0f;
    const auto& timer = shop.changePageTimers[static_cast<size_t>(p)];
    if (!timer || timer->Active == 0) return 1.0f;
    if (timer->CurrentPhase == 0) return 0.0f;
    if (timer->CurrentPhase == 1) return timer->GetRatioInv();
    return 1.0f;
}

// The tooltip key of a button: its current place.
int ButtonKey(const TButton& b) {
    return static_cast<int>(static_cast<double>(b.x) * 1000.0 + static_cast<double>(b.y));
}

}  // namespace

int TDizeShop::Draw() {
    DrawBackground();
    DrawButtons();
    DrawItems();
    DrawPopups();
    return 0;
}

int TDizeShop::DrawBackground() {
    DrawSlot(&TImages::backgroundShop, static_cast<float>(ScreenWidth2),
             static_cast<float>(ScreenHeight2));
    zqDrawBitmapText(ShopText(u"Shop Header"), static_cast<float>(ScreenWidth2 - 16), kHeaderTop,
                     BitMapFont45, 1, 0, 1, 0);
    return 0;
}

int TDizeShop::DrawButtons() {
    if (Menu) Menu->Draw(0, 0);
    if (MenuPages) MenuPages->Draw(0, 0);
    return 0;
}

int TDizeShop::DrawItems() {
    const Page* page = ShownPage();
    if (!page) return 0;
    const TMenuRef& menu = MenuOf(*page);
    if (!menu) return 0;
    if (changePageShowAnimation) {
        const auto& bx = this->*page->bx;
        const auto& by = this->*page->by;
        int p = 0;
        for (const auto& b : *menu) {
            if (p >= page->count) break;
            const auto& timer = changePageTimers[static_cast<size_t>(p)];
            if (b && timer && timer->Active) {
                const size_t i = static_cast<size_t>(p);
                if (timer->CurrentPhase == 0) {
                    b->ScaleX = b->ScaleY = 0;
                } else if (timer->CurrentPhase == 1) {
                    // Grows about its centre.
                    const float s = timer->GetRatioInv();
                    b->ScaleX = b->ScaleY = s;
                    b->x = bx[i] + b->w2 * (1 - s);
                    b->y = by[i] + b->h2 * (1 - s);
                } else {
                    b->ScaleX = b->ScaleY = 1;
                    b->x = bx[i];
                    b->y = by[i];
                }
            }
            ++p;
        }
    }
    menu->Draw(0, 0);
    if (page->seeds) return DrawCropsText();
    return page->animals ? DrawAnimalsText() : DrawMakersText();
}

int TDizeShop::DrawCropsText() {
    if (const Page* page = FindPage(kPageSeeds)) DrawPageText(*page);
    return 0;
}

int TDizeShop::DrawAnimalsText() {
    if (const Page* page = FindPage(kPageAnimals)) DrawPageText(*page);
    return 0;
}

int TDizeShop::DrawMakersText() {
    if (const Page* page = FindPage(kPageMakers)) DrawPageText(*page);
    return 0;
}

void TDizeShop::DrawPageText(const Page& page) {
    // Names, locked or not, in the dark text colour.
    plat::SetColor(55, 0, 0);
    for (int p = 0; p < page.count; ++p) {
        const Item& item = page.items[p];
        plat::SetAlpha(TextAlpha(*this, p));
        zqDrawBitmapText(ShopText(item.nameKey), shoppages::ColumnX(*this, page, p) + TextX,
                         shoppages::RowY(*this, page, p) + TextY, BitMapFont16, 1, 0, 0, 0);
        plat::SetAlpha(1);
    }
    // Prices of the unlocked items, in white.
    plat::SetColor(255, 255, 255);
    for (int p = 0; p < page.count; ++p) {
        const Item& item = page.items[p];
        if (!IsUnlocked(item)) continue;
        plat::SetAlpha(TextAlpha(*this, p));
        zqDrawBitmapText(zqGetMoneyString(item.price), shoppages::ColumnX(*this, page, p) + TextX,
                         shoppages::RowY(*this, page, p) + TextY + BuyTextY, BitMapFont16, 1, 0, 0,
                         0);
        plat::SetAlpha(1);
    }
    plat::SetColor(255, 255, 255);
}

int TDizeShop::DrawPopups() {
    mouseAboveAButton = 0;
    const Page* page = ShownPage();
    if (!page) return 0;
    const TMenuRef& menu = MenuOf(*page);
    if (!menu) return 0;
    for (const auto& b : *menu) {
        if (!b || !zqCheckMouseOverButton(b)) continue;
        mouseAboveAButton = ButtonKey(*b);
        if (mouseAboveAButton != mouseAbovePreviousButton) continue;
        const float r = popupCounter->GetRatioInv();
        if (!(r > 0.7f)) continue;
        plat::SetAlpha((r - 0.7f) / 0.3f);
        DrawSlot(&TImages::spellBookTooltip, b->x - 40, b->y - 10);
        DrawPopupMessage(static_cast<int>(b->x + 20), static_cast<int>(b->y));
        plat::SetAlpha(1);
    }
    return 0;
}

int TDizeShop::DrawPopupMessage(int x, int y) {
    const Page* page = ShownPage();
    if (!page) return 0;
    const TMenuRef& menu = MenuOf(*page);
    String text;
    for (int p = 0; p < page->count && text.empty(); ++p) {
        const Item& item = page->items[p];
        text = CheckPopupMessage(IsUnlocked(item), menu ? menu->FindButton(item.button) : nullptr,
                                 u"ShopTipLocked", u"ShopTipNotEnoughMoney", item.tipKey,
                                 IsAffordable(item));
    }
    plat::SetColor(55, 0, 0);
    zqDrawMultiLineTextBitmapFont(text, static_cast<float>(x - 60), static_cast<float>(y - 37),
                                  BitMapFont20, 0, 0, 1, 0, 0);
    plat::SetColor(255, 255, 255);
    return 0;
}

String TDizeShop::CheckPopupMessage(int unlocked, const TButtonRef& button, const String& lockedKey,
                                    const String& notEnoughMoneyKey, const String& tipKey,
                                    int affordable) {
    if (!zqCheckMouseOverButton(button)) return String();
    if (!unlocked) return ShopText(lockedKey);
    return ShopText(affordable ? tipKey : notEnoughMoneyKey);
}
