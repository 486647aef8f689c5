// The studio's click-tracking mouse: turns the framework pointer's held buttons into
// per-tick click information (fresh press, hold count, double click, drag). Updated
// once per logic tick by the game object, before the screen's logic; the hint pop-ups
// and the game's screens read it.
//
// Times are real milliseconds, so the double-click window does not depend on the game
// speed.
#pragma once

#include <memory>

class QMMouse {
public:
    virtual ~QMMouse() = default;

    int MBL = 0;    // ticks the left button has been held without Control; 0 when not
    int MBR = 0;    // ticks the right button (or Control + left) has been held
    int MBLDC = 0;  // 1 on the update of the second press of a double click
    int x = 0;
    int y = 0;
    float DoubleClickTime = 500.0f;
    float DoubleClickCounter = 0;
    int DoubleClickX = -1;
    int DoubleClickY = -1;
    int DoubleClickSquare = 30;
    int _milliCounter = 0;
    int DraggingPixels = 4;
    int DragStartX = -1;
    int DragStartY = -1;
    int IsDragging = 0;

    // A caller that acted on a fresh press sets MBL (or MBR) to 2 so later readers of
    // the same tick see no fresh press; UseLeftClick (UseRightClick) does that and also
    // takes the press from the framework pointer, so that no widget, also of a window
    // the press opens, acts on it or on its hold.
    virtual int LeftClick();
    virtual int RightClick();
    virtual int DoubleClick();
    // 1 while a drag is recognised; the first poll of a hold records its start.
    virtual int Drag();
    virtual int UpdateMouseClicks();
    virtual int UseLeftClick();
    virtual int UseRightClick();

private:
    int UsePointerPress();
};

// The one studio mouse.
extern std::shared_ptr<QMMouse> kmouse;
