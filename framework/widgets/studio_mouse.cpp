#include "framework/widgets/studio_mouse.h"

#include <cstdlib>

#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/pointer.h"
#include "platform/system/clock.h"

std::shared_ptr<QMMouse> kmouse = std::make_shared<QMMouse>();

namespace {
constexpr int kLeftControl = 162;
constexpr int kRightControl = 163;
}  // namespace

int QMMouse::LeftClick() {
    return MBL;
}
int QMMouse::RightClick() {
    return MBR;
}
int QMMouse::DoubleClick() {
    return MBLDC;
}

int QMMouse::UseLeftClick() {
    MBL = 2;
    return UsePointerPress();
}

int QMMouse::UseRightClick() {
    MBR = 2;
    return UsePointerPress();
}

int QMMouse::UsePointerPress() {
    if (Game && Game->Mouse) {
        Game->Mouse->GetMh(1);
        Game->Mouse->UsePress();
    }
    return 0;
}

int QMMouse::Drag() {
    if (IsDragging) return 1;
    if (LeftClick() > 0 && DragStartX == -1) {
        DragStartX = x;
        DragStartY = y;
        return 0;
    }
    if (LeftClick() > 1 && std::abs(DragStartX - x) + std::abs(DragStartY - y) > DraggingPixels) {
        IsDragging = 1;
        return 1;
    }
    return 0;
}

int QMMouse::UpdateMouseClicks() {
    int left = 0, right = 0;
    // A press drained since the last update: the count starts anew even when the button
    // was let go and pressed again between two updates.
    bool freshLeft = false, freshRight = false;
    if (Game && Game->Mouse) {
        const TMousePointer& mouse = *Game->Mouse;
        x = mouse.x;
        y = mouse.y;
        // A press counts on the tick it began even when it was let go before this
        // update (a quick tap: both events drained in one tick). A press that a control
        // has used is no longer held for anyone else.
        if (!mouse.ButtonUsed(1)) {
            left = mouse.b1 || mouse.h1 > 0 ? 1 : 0;
            freshLeft = mouse.h1 > 0;
        }
        if (!mouse.ButtonUsed(2)) {
            right = mouse.b2 || mouse.h2 > 0 ? 1 : 0;
            freshRight = mouse.h2 > 0;
        }
    }
    const int now = plat::MilliSecs();
    int elapsed = now - _milliCounter;
    // A long gap (a pause, a load) must not close an open double-click window.
    if (elapsed > 1000 || elapsed < 0) elapsed = 0;
    _milliCounter = now;

    const bool control = KeyDown(kLeftControl) || KeyDown(kRightControl);
    if (right || (left && control)) {
        MBR = freshRight || (freshLeft && control) ? 1 : MBR + 1;
    } else {
        MBR = 0;
    }
    if (left && !control) {
        if (freshLeft && MBL > 0) {
            DragStartX = -1;
            DragStartY = -1;
            IsDragging = 0;
        }
        MBL = freshLeft ? 1 : MBL + 1;
    } else {
        MBL = 0;
        DragStartX = -1;
        DragStartY = -1;
        IsDragging = 0;
    }
    if (MBL == 1) {
        if (DoubleClickCounter > 0 && x > DoubleClickX - DoubleClickSquare &&
            x < DoubleClickX + DoubleClickSquare && y > DoubleClickY - DoubleClickSquare &&
            y < DoubleClickY + DoubleClickSquare) {
            MBLDC = 1;
        }
        DoubleClickX = x;
        DoubleClickY = y;
        DoubleClickCounter = DoubleClickTime;
    } else {
        MBLDC = 0;
    }
    if (DoubleClickCounter > 0) DoubleClickCounter -= static_cast<float>(elapsed);
    return 0;
}
