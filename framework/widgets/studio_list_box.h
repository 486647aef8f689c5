// The studio's list box: a rectangle showing a window of consecutive strings (StartList
// to EndList), one per row; a click selects a row and a second click on the selected
// row within the double-click time is a double click. The owner scrolls by moving the
// window; the box itself takes no keys and has no scroll bar.
#pragma once

#include <memory>

#include "framework/font.h"
#include "framework/records.h"
#include "framework/string_helpers.h"

namespace plat {
class Channel;
}
class TGameSound;

class QMListBox;
using QMListBoxRef = std::shared_ptr<QMListBox>;

class QMListBox {
public:
    // The last row of the default window.
    static constexpr int LastItemInList = 7;

    virtual ~QMListBox() = default;

    TFontRef Font;
    int DrawBox = 1;
    TBoxRef Box;
    // From the box's left edge to left-aligned text.
    int TextBorder = 10;
    // Above and below each row's text.
    int Gap = 5;
    // 2 x Gap + the font's height (CalcLineHeight).
    int LineHeight = 0;
    int Centred = 0;
    // The entries; the owner fills them directly.
    StringArray Strings;
    // Absolute position of the selection, -1 for none.
    int Index = -1;
    String Value;
    int Clicked = -1;
    TColorRef HighlightCol;
    // 1: the bar goes under the text.
    int HighlightUnder = 1;
    // The entry last double-clicked; the box never clears it.
    int DoubleClicked = -1;
    // In logic ticks.
    float DoubleClickTime = 500;
    float DoubleClickCounter = 0;
    // 1: CalcLineHeight cuts the box to whole rows.
    int RoundHeight = 1;
    std::shared_ptr<TGameSound> ClickSound;
    std::shared_ptr<plat::Channel> ClickChannel;
    // The window: the entries shown in the first and in the last row.
    int StartList = 0;
    int EndList = LastItemInList;

    // The drawing layer's default font in white, a black box at (0, 0) of no size.
    static QMListBoxRef Create(int gap, int centred, int drawBox, int doubleClickMs);
    virtual int Init(int gap, int centred, int drawBox);
    virtual int SetupFont(const plat::ImageFontPtr& imageFont, const TColorRef& color,
                          const TShadowRef& shadow);
    virtual int SetCoords(float px, float py, float width, float height);
    virtual int SetupBox(const TColorRef& color);
    virtual int CalcLineHeight();
    virtual int ClearIndex();
    // -1, or the position of an entry; any other position selects nothing.
    virtual int SetIndex(int index);
    // Takes this tick's clicks, whether or not a row is hit.
    virtual int Manage();
    virtual int Draw();
    virtual int DrawHighlight();
    virtual int Kill();

private:
    int Count() const { return static_cast<int>(Strings.size()); }
};
