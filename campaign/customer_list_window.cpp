/*
 * Shows the waiting customers and the goods they are owed in a window that moves with fallMenuY.
 * Show works out the totals before opening, LogicMenu closes the window on request, and the draw
 * methods place everything relative to fallMenuY so that the contents travel with the background.
 * Drawing also drives the tooltip: DrawCustomers clears the hovered button, and each good drawn
 * afterwards may claim it.
 */
#include "campaign/customer_list_window.h"

#include "campaign/customer.h"
#include "campaign/game_gui.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/running_game.h"
#include "dize/farmplay.h"
#include "dize/state.h"
#include "framework/bitmap_font.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "studio/picture_slots.h"
#include "studio/studio_text.h"

namespace {

// One owed good: its icon centred at (x, y), its count beside it, and the in-game
// interface told when the pointer rests on it (no tooltip for a count of 0).
void DrawProduct(const TCustomerProduct& product, int x, int y) {
    // The order icon the HUD's order lines show, not the carry bar's larger crate.
    if (QMImageRef icon = GetContainerIcon(product.ContentType)) icon->Draw(float(x), float(y));
    plat::SetColor(55, 0, 0);
    zqDrawBitmapText(plat::IntToString(product.Count), float(x + 15), float(y - 13), BitMapFont16,
                     0, 0, 0, 0);
    // The colour tints later drawing too, so white is restored before the next picture.
    plat::SetColor(255, 255, 255);
    if (gameGUI &&
        gameGUI->CheckMouseOverCropPopup(product.Count, x - 12, product.ContentType, y - 15)) {
        // The icon's x serves as the button's number here; -1, set at the start of DrawCustomers,
        // means none.
        gameGUI->MouseWasOverThisButton = x;
        gameGUI->MouseOverProduct = product.ContentType;
    }
}

}  // namespace

TCustomerListWindow::TCustomerListWindow()
    : TLevelWindowMotion({TFarmplay::dizeStateCustomerListWindow, u"ok", 191.0f, -150.0f}) {}

int TCustomerListWindow::Init() {
    if (TButtonRef button = BuildMenu()) button->SetPosition(452, 512);
    return 0;
}

int TCustomerListWindow::Show() {
    if (FreeModeRunning()) return 0;
    // Worked out once per opening, because the draw methods only read TotalProducts and never
    // refresh it.
    if (TLevelProgress* level = WindowLevelProgress()) level->CalculateTotals();
    OpenWindow({150, 150, 150}, 1);
    return 0;
}

int TCustomerListWindow::Hide() {
    CloseWindow();
    if (states) states->hasJustMadeSelection = 1;
    return 0;
}

// Only the button and Escape: no pause-menu button, no state asserted, no tutorial.
int TCustomerListWindow::LogicMenu() {
    if (Menu) Menu->Manage(0, 0);
    if (CloseAsked()) {
        Hide();
        if (states) states->hasJustMadeSelection = 1;
    }
    return 0;
}

int TCustomerListWindow::DrawBackground() {
    DrawWindowPicture(ImageSlot(&TImages::backgroundList), 512, fallMenuY);
    return 0;
}

int TCustomerListWindow::DrawContents() {
    zqDrawBitmapText(GameString(u"CustomersLeft"), 512, fallMenuY - 244, BitMapFont45, 1, 0, 1, 0);
    return DrawCustomers();
}

int TCustomerListWindow::DrawCustomers() {
    // The row constants are screen heights for a window resting at 384: there y0 is 218, and at
    // fallMenuY 184 it is 18.
    const int y0 = static_cast<int>(fallMenuY - (384 - ROW_START_Y));
    if (gameGUI) gameGUI->MouseWasOverThisButton = -1;
    TLevelProgress* level = WindowLevelProgress();
    if (!level) return 0;
    TLevelData* data = WindowLevelData();
    int n = 0;
    if (level->CustomerLeft) {
        for (const auto& customer : *level->CustomerLeft) {
            if (!customer) continue;
            ++n;
            // Columns fill top to bottom; beyond the third they lie off the screen.
            const int x = ROW_START_X + kColumnWidth * ((n - 1) / ROW_COUNT);
            // The tenth customer gets column 1 and row 1: x = 279 + 271 = 550 and, with the window
            // at rest, y = 218 + 41 = 259.
            const int y = y0 + kRowHeight * ((n - 1) % ROW_COUNT);
            plat::SetColor(0, 0, 0);
            zqDrawBitmapText(plat::IntToString(n) + u".", float(x - 35), float(y - 13),
                             BitMapFont16, 0, 0, 0, 0);
            plat::SetColor(255, 255, 255);
            if (data) {
                if (QMImageRef portrait = data->GetCharacterImage(customer->CharacterImage))
                    portrait->Draw(float(x + 10), float(y));
            }
            if (!customer->ProductList) continue;
            int k = 0;
            for (const auto& product : *customer->ProductList) {
                if (!product) continue;
                ++k;
                DrawProduct(*product, x + kProductStep * k, y);
            }
        }
    }
    if (!level->TotalProducts) return 0;
    const int m = static_cast<int>(level->TotalProducts->Count());
    // The start moves left as goods are added, which keeps the row near the middle. Three goods
    // give t0 = 352 and, as i starts at 1, icons at 417, 482 and 547, with room for each count on
    // the right.
    const int t0 = 512 - 30 * (m + 1) - 40;
    const int yt = static_cast<int>(fallMenuY + (TOTAL_START_Y - 384));
    int i = 0;
    for (const auto& total : *level->TotalProducts) {
        if (!total) continue;
        ++i;
        DrawProduct(*total, t0 + kTotalStep * i, yt);
    }
    return 0;
}
