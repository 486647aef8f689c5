// A single-selection list of text lines in a rectangle: a highlight bar marks the
// selected line, a press selects a line, a second press on it within the double-click
// time is a double click, and the Up and Down keys move the selection with key repeat.
// It shows a window of at most Limit lines from TopIndex on and scrolls it so that the
// selection stays visible. Nothing is clipped to the box.
#pragma once

#include <memory>

#include "framework/font.h"
#include "framework/game_image.h"
#include "framework/records.h"
#include "framework/string_helpers.h"
#include "framework/widgets/repeat_timer.h"
#include "framework/widgets/scroll_bar.h"

namespace plat {
class Channel;
}
class TGameSound;

class TListBox;
using TListBoxRef = std::shared_ptr<TListBox>;

class TListBox {
public:
    virtual ~TListBox() = default;

    TFontRef Font;
    int DrawBox = 1;
    // The list area and its fill colour.
    TBoxRef Box;
    TGameImageRef Background;
    int BackgroundOffsetX = 0, BackgroundOffsetY = 0;
    int TextBorder = 10;
    // Above and below the text inside one line.
    int Gap = 5;
    int LineYOffset = 0;
    int LineHeight = 0;
    int Centred = 0;
    // The lines, in display order; the owner fills them.
    StringArray Strings;
    int Index = -1;
    int TopIndex = 0;
    String Value;
    int Clicked = -1;
    TColorRef HighlightCol;
    int HighlightUnder = 1;
    int HighlightTopBorder = 0, HighlightBottomBorder = 0;
    // The last double-clicked line until read; -1 none.
    int DoubleClicked = -1;
    float DoubleClickTime = 100.0f;
    float DoubleClickCounter = 0;
    // The visible window in lines; 0 no limit.
    int Limit = 0;
    int RoundHeight = 1;
    int DisplayLines = 0;
    std::shared_ptr<TGameSound> ClickSound;
    std::shared_ptr<plat::Channel> ClickChannel;
    int NoShadowOnHighlighted = 0;
    int ArrowKeysMoveHighlight = 1;
    // Per line: non-zero draws it in LockedColor.
    IntArray LockedArray;
    TColorRef LockedColor;
    // Optional, made and placed by the owner: its value is the first visible line, and a
    // new selection moves its slider.
    TScrollBarRef ScrollBar;
    float Scale = 1.0f;
    float FontScale = 1.0f;
    double OldScale = 0.0;
    std::shared_ptr<TKeyRepeat> UpKeyRepeat;
    std::shared_ptr<TKeyRepeat> DownKeyRepeat;
    int RoundTextX = 1, RoundTextY = 1;

    // The first argument is taken and not used. The arrow keys repeat after 400 ms, then
    // every 100 ms.
    static TListBoxRef Create(int first, int gap, int centred, int drawBox, int doubleClickMs);
    virtual int Init(int first, int gap, int centred, int drawBox);
    virtual int SetCoords(float px, float py, float width, float height);
    virtual int SetupBox(const TColorRef& color);
    virtual int SetupFont(const plat::ImageFontPtr& imageFont, const TColorRef& color,
                          const TShadowRef& shadow, const TBitmapFontRef& bitmapFont,
                          const TColorRef& inverseColor);
    virtual int SetClickSound(const std::shared_ptr<TGameSound>& sound);
    // The line height from the font and Gap; the box height cut to whole lines.
    virtual int CalcLineHeight();
    // One past the last visible line.
    virtual int GetTempLimit();
    virtual int SetIndex(int index);
    virtual int SetTopIndex(int top);
    virtual int ClearIndex();
    // The top of the selected line's band; 0 without a selection.
    virtual int GetIndexY();
    // DoubleClicked, then -1.
    virtual int GetDoubleClicked();
    virtual int Manage();
    virtual int Draw();
    virtual int DrawHighlight();
    virtual int PlayClick();
    virtual int Kill();

private:
    int Count() const { return static_cast<int>(Strings.size()); }
    void DrawLine(const String& text, float px, float py, int alignment, bool plain, float alpha);
};
