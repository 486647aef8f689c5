// The level screen's tooltips: a label above four tool-bar buttons and a label beside
// the pointer for what an icon of the HUD or the customer list stands for. Both show
// once the pointer has rested on the same thing for 350 ms and are opaque at 500 ms.
#include <algorithm>
#include <cmath>

#include "campaign/game_gui.h"
#include "campaign/hud.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/running_game.h"
#include "dize/side_quest.h"
#include "framework/bitmap_font.h"
#include "framework/image_utils.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/studio_text.h"

namespace {

constexpr int kTooltipMs = 500;
constexpr float kShowFrom = 0.7f;
constexpr size_t kSmallBoxChars = 13;
constexpr int kCustomersId = 500;
constexpr int kClockId = 600;

struct ProductText {
    int id;
    const char16_t* key;
};
constexpr ProductText kProductTexts[] = {
    {1, u"CropsTooltipFlowers"},
    {2, u"CropsTooltipOranges"},
    {3, u"CropsTooltipStrawberry"},
    {4, u"CropsTooltipWatermelon"},
    {5, u"CropsTooltipWheat"},
    {6, u"CropsTooltipCorn"},
    {7, u"CropsTooltipFeather"},
    {8, u"CropsTooltipMilk"},
    {9, u"CropsTooltipWool"},
    {10, u"CropsTooltipEggs"},
    {11, u"CropsTooltipPie"},
    {12, u"CropsTooltipSweater"},
    {13, u"CropsTooltipIceCream"},
    {101, u"CropsTooltipBigFlower"},
    {102, u"CropsTooltipBigOrange"},
    {103, u"CropsTooltipBigStrawberry"},
    {104, u"CropsTooltipBigWatermelon"},
    {105, u"CropsTooltipBigWheat"},
    {106, u"CropsTooltipBigCorn"},
    {107, u"CropsTooltipBigFeather"},
    {108, u"CropsTooltipBigMilk"},
    {109, u"CropsTooltipBigWool"},
    {110, u"CropsTooltipBigEggs"},
    {111, u"CropsTooltipBigPie"},
    {112, u"CropsTooltipBigSweater"},
    {113, u"CropsTooltipBigIceCream"},
};

// One tooltip timer's tick: stopped without a key, restarted from its full length when
// the key changes or the timer is not running, then advanced.
void StepTimer(int key, int& timedKey, TAnimation& timer) {
    if (key < 1) {
        timer.Active = 0;
        timedKey = 0;
        return;
    }
    if (timer.Active == 0 || key != timedKey) {
        timer.Init(kTooltipMs, 1, 0, 0, 0);
        timer.Reset();
        timedKey = key;
    }
    timer.Manage();
}

// A label's box is as wide as the label and this margin on each side, but never wider than
// its picture nor narrower than its two round ends.
constexpr float kBoxMargin = 14;
constexpr float kLeastBoxWidth = 40;

// The box of a label, centred at (x, y): a short word does not float in a box made for the
// longest label. A narrower box is the picture's two ends joined, cut where the picture is
// the same all across, so the joint does not show.
void DrawBox(const QMImageRef& box, const String& text, float x, float y) {
    const plat::ImagePtr picture = box && box->image ? box->image->image : nullptr;
    const float w = picture ? static_cast<float>(picture->Width()) : 0;
    const float label = BitMapFont13 ? static_cast<float>(BitMapFont13->StringWidth(text)) : w;
    const float fitted = std::max(kLeastBoxWidth, std::ceil(label) + 2 * kBoxMargin);
    if (!picture || fitted >= w) {
        hud::DrawAt(box, x, y);
        return;
    }
    const float h = static_cast<float>(picture->Height());
    const float half = std::floor(fitted / 2), top = y - std::floor(h / 2);
    ccDrawImageArea(picture, x - half, top, 0, 0, half, h, 0);
    ccDrawImageArea(picture, x, top, w - half, 0, half, h, 0);
}

// The label's alpha, or a negative value while it is not due.
float Shown(int key, int timedKey, const std::shared_ptr<TAnimation>& timer) {
    if (!timer || key != timedKey) return -1;
    const float r = timer->GetRatioInv();
    if (!(r > kShowFrom)) return -1;
    return (r - kShowFrom) / (1 - kShowFrom);
}

void DrawLabel(const String& text, float x, float y) {
    plat::SetColor(55, 0, 0);
    zqDrawBitmapText(text, x, y, BitMapFont13, 1, 0, 0, 0);
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1);
}

// The share of time left in whole percent, as the clock face shows it.
int PercentLeft() {
    if (FreeModeRunning()) {
        const TSideQuest* side = hud::SideQuest();
        const auto& timer = side && side->quest ? side->quest->currTime : nullptr;
        if (!timer) return 0;
        const float ratio = timer->GetRatio();
        // A quest timer of no length gives 0 / 0.
        if (std::isnan(ratio)) return 0;
        const double left = std::clamp(static_cast<double>(ratio), 0.0, 1.0);
        return 100 - static_cast<int>((1 - left) * 100);
    }
    const TLevelProgress* progress = hud::Progress();
    const TLevelData* data = hud::Data();
    const long long limit = data ? data->TimeLimit : 0;
    if (limit <= 0) return 0;
    const long long left = progress ? progress->TimeLeft : 0;
    // In integers, so that the truncation is exact.
    const long long percent = 100 - (limit - left) * 100 / limit;
    return static_cast<int>(std::clamp(percent, 0LL, 100LL));
}

}  // namespace

String hud::ProductTooltip(int id) {
    for (const auto& entry : kProductTexts)
        if (entry.id == id) return GameString(entry.key);
    if (id == kCustomersId)
        return GameString(u"CropsTooltipCustomers") + plat::IntToString(hud::CustomerCount());
    if (id == kClockId)
        return GameString(u"CropsTooltipClock") + plat::IntToString(PercentLeft()) + u"%";
    return String();
}

int TGameGUI::ProcessPopupMessages() {
    if (popupCounter) StepTimer(mouseAboveAButton, mouseAbovePreviousButton, *popupCounter);
    if (cropPopupCounter)
        StepTimer(mouseAboveACropsButton, mouseAbovePreviousCropsButton, *cropPopupCounter);
    return 0;
}

int TGameGUI::DrawPopups() {
    mouseAboveAButton = 0;
    struct ToolTip {
        const char16_t* button;  // none: the seeds button
        float labelX;
        const char16_t* key;
        bool keyByPlace;  // x * 1000 + y, else x
    };
    static constexpr ToolTip kTips[] = {
        {u"move", 843, u"UITooltipMove", true},
        {u"remove", 886, u"UITooltipRemove", true},
        {u"shovel", 929, u"UITooltipShovel", false},
        {nullptr, 960, u"UITooltipCrops", false},
    };
    for (const auto& tip : kTips) {
        const TButtonRef button =
            tip.button ? (MainMenu ? MainMenu->FindButton(tip.button) : nullptr) : btnCrops;
        if (!button || zqCheckMouseOverButton(button) == 0) continue;
        // While the seed menu is out, the seeds button closes it: its "Seeds" label would
        // name the wrong thing and stand over the menu's last buttons.
        if (!tip.button && (showCropsMenu || (cropsMenuCounter && cropsMenuCounter->Active))) {
            continue;
        }
        const int x = static_cast<int>(button->x);
        mouseAboveAButton = tip.keyByPlace ? x * 1000 + static_cast<int>(button->y) : x;
        const float alpha = Shown(mouseAboveAButton, mouseAbovePreviousButton, popupCounter);
        if (alpha < 0) continue;
        plat::SetAlpha(alpha);
        const String text = GameString(tip.key);
        DrawBox(imgs ? imgs->TooltipUI : nullptr, text, tip.labelX, 707);
        DrawLabel(text, tip.labelX, 696);
    }
    return 0;
}

int TGameGUI::CheckMouseOverCropPopup(int count, int left, int id, int top) {
    if (count == 0 || !kmouse) return 0;
    if (left < kmouse->x && kmouse->x < left + 45 && top < kmouse->y && kmouse->y < top + 24) {
        mouseAboveACropsButton = id;
        return 1;
    }
    return 0;
}

int TGameGUI::DrawCropPopup(int /*elementX*/, int id) {
    mouseAboveACropsButton = id;
    const float alpha = Shown(id, mouseAbovePreviousCropsButton, cropPopupCounter);
    if (alpha < 0 || !kmouse) return 0;
    plat::SetAlpha(alpha);
    const String text = hud::ProductTooltip(id);
    const float x = static_cast<float>(kmouse->x) + 18;
    const float y = static_cast<float>(kmouse->y);
    const QMImageRef box =
        imgs ? (text.size() <= kSmallBoxChars ? imgs->TooltipUI : imgs->TooltipCrops) : nullptr;
    DrawBox(box, text, x, y + 60);
    DrawLabel(text, x, y + 49);
    return 0;
}
