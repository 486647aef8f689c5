// A piece of text with a position, an alignment, a scale, an opacity, rounding rules and
// optional word wrapping, drawn in the style it inherits.
#pragma once

#include <memory>

#include "framework/font.h"
#include "framework/string_helpers.h"

class TLabel;
using TLabelRef = std::shared_ptr<TLabel>;

class TLabel : public TFont {
public:
    float Alpha = 1.0f;
    int CentreVertically = 0;
    int LineGap = 0;
    float Scale = 1.0f;
    float X = 0;
    float Y = 0;
    // Bitmap font: 1 snaps both coordinates, anything else leaves it to RoundXCoord and
    // RoundYCoord. Image font: any non-zero value snaps both.
    int RoundCoords = 1;
    int RoundXCoord = 0;
    int RoundYCoord = 0;
    int Visible = 1;
    float W = 0;
    int Alignment = 0;
    String Text;
    StringArray TextArray;
    int TotalLines = 0;
    int WordWrap = 0;

    // Unscaled height times Scale: the font height without wrapping, the wrapped lines'
    // height with it.
    float CalcHeight() override;
    virtual int AutoScale(float maximumWidth);
    virtual int CalcSize();
    virtual float CalcWidth();
    virtual int CalcWordWrappedHeight();
    static TLabelRef CreateSpecial(const String& text, float x, float y, int alignment,
                                   int wordWrap, int centreVertically);
    // 1 when drawn, 0 when not visible. Leaves the colour white and the alpha 1.
    virtual int Draw(float offsetX, float offsetY, int useColor);
    virtual int DrawTextLine(const String& text, float x, float y, int useColor);
    virtual int PreCalcWordWrap();
    virtual int SetLineGap(int gap);
};
