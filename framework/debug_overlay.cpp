// The developer overlay: a column of timing, settings and state lines in the top-left
// corner of the frame, over a translucent black panel.
#include <malloc.h>

#include "framework/drawing.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/probes.h"
#include "framework/screen.h"
#include "framework/text_drawing.h"
#include "framework/value_list.h"
#include "framework/window_helpers.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"

namespace {

// Fixed, not measured from the lines, so a long driver or screen name can run past the panel.
constexpr int kPanelWidth = 350;
// The panel's height counts 12 pixels a line whatever the line gap.
constexpr int kPanelLine = 12;

String Num(long long v) {
    return plat::FromUtf8(std::to_string(v));
}

String OnOff(int flag) {
    return flag ? u"on" : u"off";
}

// Used and total physical memory in megabytes and the load in whole percent. The
// platform may report no figures at all; the load is then 0.
String MemoryLine() {
    const auto status = ccGetMemoryStatus();
    const long long total = status->dwTotalPhys;
    const long long used = total - static_cast<long long>(status->dwAvailPhys);
    // Divided in floating point, since whole numbers would give 0 until memory was full. The cast
    // drops the fraction: 75.9 shows as 75.
    const long long load =
        total > 0
            ? static_cast<long long>(static_cast<double>(used) / static_cast<double>(total) * 100.0)
            : 0;
    return u"Win Mem " + Num(used / 1024 / 1024) + u"MB Used/" + Num(total / 1024 / 1024) +
           u"MB Total = " + Num(load) + u"% Load";
}

// The bytes the allocator hands out at the moment.
long long HeapBytes() {
    // mallinfo2 reports in size_t, so large heaps do not wrap as they would in mallinfo's int
    // fields.
    return static_cast<long long>(mallinfo2().uordblks);
}

}  // namespace

// Sizes the panel without building the texts, so it must match DebugLines: 27 fixed entries, plus
// two for graphic placement. Change both together.
int TGame::DebugLineCount() const {
    if (DebugShowFPSOnly) return 1;
    return GraphicPlacement ? 29 : 27;
}

// Mouse and CurrentTScreen may be missing and are replaced by 0 or an empty name. The timers, FPS
// and FixedRateLogic are used without a test and must exist before the overlay is shown; the short
// form needs FPS alone.
std::vector<String> TGame::DebugLines() {
    if (DebugShowFPSOnly) return {FPS->GetDisplay()};
    std::vector<String> lines = {
        LogicTime->GetDisplay(),
        DrawTime->GetDisplay(),
        FPS->GetDisplay(),
        u"Desk Hz " + Num(DesktopRefreshRate),
        u"Game Hz " + Num(GameRefreshRate),
        FixedRateLogic->GetDisplay(),
        u"Flip    " + Num(ccFlipSync),
        u"Fast    " + Num(Fast),
        u"Slow    " + Num(SlowMotion),
        u"VSync   " + Num(VSync),
        u"Timing  " + Num(NoTiming == 0 ? 1 : 0),
        Driver == 0 ? u"Gfx Drv DirectX " + DirectXVersion : String(u"Gfx Drv OpenGL"),
        u"Snd Drv " + SoundDriver,
        u"Os Ver  " + OSVersion,
        u"GC Mem  " + Num(HeapBytes()),
        MemoryLine(),
        u"M. Vol. " + Num(MusicVolume) + u" (" + OnOff(Music) + u")",
        u"S. Vol. " + Num(SoundVolume) + u" (" + OnOff(Sound) + u")",
        u"Sp. Vol." + Num(SpeechVolume) + u" (" + OnOff(Speech) + u")",
        u"Mouse X " + Num(Mouse ? Mouse->x : 0),
        u"Mouse Y " + Num(Mouse ? Mouse->y : 0),
        u"Screen  " + (CurrentTScreen ? CurrentTScreen->name : String()),
        u"Handle  " + Num(WindowHandle),
        u"Debug1  " + Num(Debug1),
        u"Debug2  " + Num(Debug2),
        u"Debug3  " + plat::FloatToString(Debug3),
        u"Debug4  " + plat::FloatToString(Debug4),
    };
    // Added at the end, so the other lines keep their places.
    if (GraphicPlacement) {
        lines.push_back(u"GP X    " + Num(gpX));
        lines.push_back(u"GP Y    " + Num(gpY));
    }
    return lines;
}

int TGame::DebugPrint() {
    if (Debug == 0) return 0;
    // DebugPanel is both switch and opacity: at 0 the text is drawn without a panel.
    if (DebugPanel > 0) {
        plat::SetAlpha(DebugPanel);
        plat::SetColor(0, 0, 0);
        // The panel begins 5 pixels left of and above the text, and the extra 10 in the height
        // covers that margin at top and bottom. 27 lines give 27 * 12 + 10 = 334.
        plat::DrawRect(static_cast<float>(DebugDisplayX - 5), static_cast<float>(DebugDisplayY - 5),
                       static_cast<float>(kPanelWidth),
                       static_cast<float>(DebugLineCount() * kPanelLine + 10));
        // Back to opaque white, or the text would take on the panel's black and its transparency.
        plat::SetColor(255, 255, 255);
        plat::SetAlpha(1.0f);
    }
    plat::SetImageFont(DebugImageFont);
    // Must come before DebugLines, which reads the display text of FPS.
    FPS->Calc();
    TTextCursor cursor;
    cursor.Init(DebugDisplayX, DebugDisplayY, DebugImageFontGap);
    if (DebugShadow) {
        cursor.Shadow = 1;
        ccShadowTextSet(1, 1, 1.0f);
    }
    for (const String& line : DebugLines()) cursor.OutputNL(line);
    // 1 tells the caller that the short form was drawn; 0 means the full list or, from the early
    // return, no overlay.
    return DebugShowFPSOnly ? 1 : 0;
}
