/*
 * Measures and draws one text, either as a single line or as lines wrapped beforehand. W and H
 * hold unscaled sizes, while CalcWidth and CalcHeight return them times Scale. Wrapped text needs
 * PreCalcWordWrap before Draw, and again after the text, font, wrap setting or scale changes,
 * because Draw only walks the stored TextArray. Draw sets up scale, colour and alpha, then leaves
 * each line to DrawTextLine.
 */
#include "framework/label.h"

#include "framework/text_drawing.h"
#include "framework/word_wrap.h"

float TLabel::CalcHeight() {
    if (WordWrap <= 0) return TFont::CalcHeight() * Scale;
    if (TotalLines > 0) CalcWordWrappedHeight();
    return H * Scale;
}

int TLabel::AutoScale(float maximumWidth) {
    CalcWidth();
    // Only a text that is too wide is changed: W 400 with a maximum of 300 gives Scale 0.75. W is
    // unscaled, so repeated calls do not shrink it further.
    if (W > maximumWidth) Scale = maximumWidth / W;
    return 0;
}

int TLabel::CalcSize() {
    CalcWidth();
    CalcHeight();
    return 0;
}

float TLabel::CalcWidth() {
    if (BitmapFont) {
        W = static_cast<float>(BitmapFont->StringWidth(Text));
    } else {
        MakeImageFontCurrent();
        W = static_cast<float>(plat::TextWidth(Text));
    }
    return W * Scale;
}

int TLabel::CalcWordWrappedHeight() {
    H = static_cast<float>(TotalLines * LineGap);
    return 0;
}

// Stores the wrap setting without wrapping: TotalLines stays 0, and a wrapped label draws no lines
// until PreCalcWordWrap has run.
TLabelRef TLabel::CreateSpecial(const String& text, float x, float y, int alignment, int wordWrap,
                                int centreVertically) {
    auto label = std::make_shared<TLabel>();
    label->Text = text;
    label->X = x;
    label->Y = y;
    label->Alignment = alignment;
    label->WordWrap = wordWrap;
    label->CentreVertically = centreVertically;
    label->Color = TColor::Create(255, 255, 255, 1.0f);
    return label;
}

int TLabel::Draw(float offsetX, float offsetY, int useColor) {
    if (!Visible) return 0;
    float sx = 1, sy = 1;
    if (Scale != 1.0f) {
        plat::GetScale(sx, sy);
        // Multiplies the scale already in force, so a label inside a scaled drawing scales along
        // with it; the saved values are put back at the end.
        plat::SetScale(sx * Scale, sy * Scale);
    }
    MakeImageFontCurrent();
    float a = Alpha;
    if (useColor && Color) {
        Color->Apply();
        a *= Color->Alpha;
    }
    if (a != 1.0f) plat::SetAlpha(a);
    if (WordWrap > 0) {
        float top = Y + offsetY;
        for (int i = 0; i < TotalLines && i < static_cast<int>(TextArray.size()); ++i) {
            DrawTextLine(TextArray[static_cast<size_t>(i)], X + offsetX, top, useColor);
            top += static_cast<float>(LineGap) * Scale;
        }
    } else if (!CentreVertically) {
        DrawTextLine(Text, X + offsetX, Y + offsetY, useColor);
    } else {
        float shift = H / 2;
        if (BitmapFont) {
            CalcHeight();
            float scaleX, scaleY;
            plat::GetScale(scaleX, scaleY);
            // Uses the scale in force, this label's included: H 40 at a vertical scale of 0.5
            // moves the text up by 10. An image font uses H as it stands, unscaled.
            shift = H / 2 * scaleY;
        }
        DrawTextLine(Text, X + offsetX, Y - shift + offsetY, useColor);
    }
    if (Scale != 1.0f) plat::SetScale(sx, sy);
    if (Color) {
        Color->Restore();
    } else {
        plat::SetColor(255, 255, 255);
        plat::SetAlpha(1.0f);
    }
    if (a != 1.0f) plat::SetAlpha(1.0f);
    return 1;
}

int TLabel::DrawTextLine(const String& text, float x, float y, int useColor) {
    const int roundX = RoundCoords == 1 ? 1 : RoundXCoord;
    const int roundY = RoundCoords == 1 ? 1 : RoundYCoord;
    if (!Shadow) {
        if (BitmapFont)
            BitmapFont->DrawAligned(text, x, y, Alignment, roundX, roundY, 0);
        else
            ccDrawTextAligned(text, x, y, 0, Alignment, RoundCoords);
        return 0;
    }
    Shadow->ApplyToText();
    if (useColor && Color) ccTextAlpha = Color->Alpha;
    if (BitmapFont)
        BitmapFont->DrawAlignedWithShadow(text, x, y, Alignment, roundX, roundY);
    else
        ccDrawTextAligned(text, x, y, 1, Alignment, RoundCoords);
    return 0;
}

int TLabel::PreCalcWordWrap() {
    MakeImageFontCurrent();
    TextArray = ccWordWrapArray(ccSplitStringIntoLines(Text), WordWrap, BitmapFont.get(), Scale);
    TotalLines = static_cast<int>(TextArray.size());
    // A gap of 0 means none chosen yet. One set through SetLineGap, or measured by an earlier
    // call, is kept.
    if (LineGap == 0) {
        if (BitmapFont)
            LineGap = static_cast<int>(BitmapFont->StringHeight(BitmapFont->TestString));
        else
            LineGap = plat::TextHeight(String());
    }
    CalcWordWrappedHeight();
    return 0;
}

int TLabel::SetLineGap(int gap) {
    // H is recomputed at once so that it keeps matching the lines: 3 lines with a gap of 20 give
    // 60.
    LineGap = gap;
    return CalcWordWrappedHeight();
}
