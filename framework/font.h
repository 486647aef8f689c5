// One text style of a widget: an image font or a bitmap font, a colour, a second
// (inverse) colour, an optional drop shadow, a name and the measured font height.
#pragma once

#include <memory>

#include "framework/bitmap_font.h"
#include "framework/records.h"
#include "platform/graphics/graphics.h"

class TFont;
using TFontRef = std::shared_ptr<TFont>;

class TFont {
public:
    virtual ~TFont() = default;

    TBitmapFontRef BitmapFont;
    TColorRef Color;
    int FixedWidth = 0;
    plat::ImageFontPtr ImageFont;
    TColorRef InverseColor;
    String Name;
    TShadowRef Shadow;
    float H = 0;
    double OldScale = 0;

    // Colour, shadow settings (and the text alpha when both are set), then the image
    // font when there is no bitmap font. Missing parts change nothing.
    virtual int Apply();
    virtual int ApplyCustomColor(const TColorRef& color);
    virtual int ApplyInverse();
    // Without a bitmap font: the drawing scale. With one: the font's own scale, the old
    // one kept for RestoreScale (shared by every user of that font meanwhile).
    virtual int ApplyScale(float scale);
    virtual float CalcHeight();
    static TFontRef Create(const plat::ImageFontPtr& imageFont, const TColorRef& color,
                           const TShadowRef& shadow, int fixedWidth,
                           const TBitmapFontRef& bitmapFont, const TColorRef& inverseColor,
                           const String& name);
    virtual int Kill();
    virtual int Init(const plat::ImageFontPtr& imageFont, const TColorRef& color,
                     const TShadowRef& shadow, int fixedWidth, const TBitmapFontRef& bitmapFont,
                     const TColorRef& inverseColor, const String& name);
    virtual int RestoreScale();

protected:
    void MakeImageFontCurrent() const;
};
