/*
 * Puts a text style into the drawing state and measures its height. Init stores the shared parts
 * and ends by measuring them. Before text is drawn, one of the Apply methods sets a colour and
 * makes the image font current, unless a bitmap font is present. ApplyScale and RestoreScale go in
 * pairs around the drawing, since they change state that other text uses too.
 */
#include "framework/font.h"

#include "framework/text_drawing.h"

void TFont::MakeImageFontCurrent() const {
    if (!BitmapFont && ImageFont) plat::SetImageFont(ImageFont);
}

int TFont::Apply() {
    return ApplyCustomColor(Color);
}

// ccTextAlpha is written here only when both a shadow and a colour are present; otherwise this
// method leaves it alone.
int TFont::ApplyCustomColor(const TColorRef& color) {
    if (color) color->Apply();
    if (Shadow) {
        Shadow->ApplyToText();
        if (color) ccTextAlpha = color->Alpha;
    }
    MakeImageFontCurrent();
    return 0;
}

// Neither the shadow nor ccTextAlpha is touched, so both stay as the last Apply left them.
int TFont::ApplyInverse() {
    if (InverseColor) InverseColor->Apply();
    MakeImageFontCurrent();
    return 0;
}

int TFont::ApplyScale(float scale) {
    if (BitmapFont) {
        // One old scale is kept, so calls do not nest: from 1, scaling to 2 and then 3 leaves 2
        // here, and RestoreScale returns to 2.
        OldScale = BitmapFont->ScaleFactor;
        BitmapFont->ScaleFactor = scale;
    } else {
        plat::SetScale(scale, scale);
    }
    return 0;
}

float TFont::CalcHeight() {
    if (BitmapFont) {
        H = static_cast<float>(BitmapFont->StringHeight(BitmapFont->TestString));
    } else {
        // The height is measured with the current font, so this one is selected first and stays
        // selected afterwards.
        MakeImageFontCurrent();
        H = static_cast<float>(plat::TextHeight(String()));
    }
    return H;
}

TFontRef TFont::Create(const plat::ImageFontPtr& imageFont, const TColorRef& color,
                       const TShadowRef& shadow, int fixedWidth, const TBitmapFontRef& bitmapFont,
                       const TColorRef& inverseColor, const String& name) {
    auto font = std::make_shared<TFont>();
    font->Init(imageFont, color, shadow, fixedWidth, bitmapFont, inverseColor, name);
    return font;
}

int TFont::Kill() {
    ImageFont.reset();
    BitmapFont.reset();
    Color.reset();
    InverseColor.reset();
    Shadow.reset();
    return 0;
}

int TFont::Init(const plat::ImageFontPtr& imageFont, const TColorRef& color,
                const TShadowRef& shadow, int fixedWidth, const TBitmapFontRef& bitmapFont,
                const TColorRef& inverseColor, const String& name) {
    ImageFont = imageFont;
    Color = color;
    Shadow = shadow;
    FixedWidth = fixedWidth;
    BitmapFont = bitmapFont;
    InverseColor = inverseColor;
    Name = name;
    CalcHeight();
    return 0;
}

int TFont::RestoreScale() {
    if (BitmapFont)
        BitmapFont->ScaleFactor = OldScale;
    else
        plat::SetScale(1.0f, 1.0f);
    return 0;
}
