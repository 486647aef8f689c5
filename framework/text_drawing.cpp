/*
 * Draws single lines of text and digit strings at positions worked out from their measured size.
 * The plain, centred and right-aligned forms compute a left edge and pass it to Emit, which rounds
 * it if asked and chooses between plain and shadowed drawing. Spaced text goes around Emit and
 * draws each glyph from the font's page images, following the current transform itself. Digit
 * strings use no font: each character selects a frame of the digit image.
 */
#include "framework/text_drawing.h"

#include <cmath>

#include "framework/globals.h"
#include "framework/image_utils.h"
#include "framework/utilities.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image_font.h"

float ccShadowTextDepthX = 1.0f;
float ccShadowTextDepthY = 1.0f;
// Multiplied by ccTextAlpha when drawn, so the shadow fades along with its text.
float ccShadowTextAlpha = 0.5f;
float ccTextAlpha = 1.0f;

namespace {

// Halves go up, for negative values too: 2.5 gives 3 and -2.5 gives -2.
float Snap(float v) {
    return std::floor(v + 0.5f);
}

// Rounding applies to the final left edge, after any centring. The shadow call gets centre 0
// because x already is that edge.
int Emit(const String& text, float x, float y, int shadow, int round) {
    if (round) {
        x = Snap(x);
        y = Snap(y);
    }
    if (shadow)
        ccShadowText(x, y, text, 0);
    else
        plat::DrawText(text, x, y);
    return 0;
}

// Moves y so that a text scaled vertically keeps its middle where it is at scale 1.
float CentreY(const String& text, float y) {
    float sx, sy;
    plat::GetScale(sx, sy);
    if (sy == 1.0f) return y;
    // The measured height is unscaled: a height of 20 at scale 2 grows by 20, so y moves up by 10.
    const float h = static_cast<float>(plat::TextHeight(text));
    return y - (h * sy - h) / 2;
}

float ScaledWidth(const String& text) {
    float sx, sy;
    plat::GetScale(sx, sy);
    return static_cast<float>(plat::TextWidth(text)) * sx;
}

// Characters other than digits count as 0 and are drawn as frame 0.
int DigitOf(char16_t c) {
    return c >= u'0' && c <= u'9' ? c - u'0' : 0;
}

// Indexes outside the table read as 0, so short or empty width and offset tables are allowed.
int At(const IntArray& a, int i) {
    return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<size_t>(i)] : 0;
}

}  // namespace

int ccShadowTextSet(float depthX, float depthY, float alpha) {
    ccShadowTextDepthX = depthX;
    ccShadowTextDepthY = depthY;
    ccShadowTextAlpha = alpha;
    return 0;
}

namespace {

// Walks the text with a pen that advances along the transformed baseline. The extra spacing is
// added to the drawn x only, never to the pen, which is why the transform does not affect it.
// Without an image font nothing is drawn.
int DrawSpaced(const String& text, float x, float y, int spacing, bool roundX) {
    plat::ImageFontPtr font = plat::GetImageFont();
    if (!font) return 0;
    float ix, iy, jx, jy;
    plat::GetTransform(ix, iy, jx, jy);
    // The glyphs are drawn like any picture, which adds the drawing origin to each; the
    // pen therefore starts without it, so that the origin counts once, as for the
    // layer's own text.
    float penX = x, penY = y;
    int i = 0;
    plat::ImageFont::ForEachCode(text, [&](char32_t c) {
        // Counted before the glyph test, so a character the font lacks still uses up a spacing
        // step.
        const int index = i++;
        if (!font->HasGlyph(c)) return;
        const plat::ImageFont::Glyph& g = font->GetGlyph(c);
        // A glyph without a page has nothing to draw but still advances the pen below.
        if (g.page >= 0) {
            const auto gx = static_cast<float>(g.left), gy = static_cast<float>(g.top);
            // With ix 2, iy 0, a left offset of 3, index 1 and spacing 4, the glyph lands at penX
            // + 6 + 4.
            float at = penX + gx * ix + gy * iy + static_cast<float>(index * spacing);
            // Only the drawn position is rounded; the pen keeps its fraction, so rounding errors
            // do not add up along the line.
            if (roundX) at = std::floor(at);
            ccDrawImageArea(font->Page(g.page), at, penY + gx * jx + gy * jy,
                            static_cast<float>(g.px), static_cast<float>(g.py),
                            static_cast<float>(g.width), static_cast<float>(g.height), 0);
        }
        penX += static_cast<float>(g.advance) * ix;
        penY += static_cast<float>(g.advance) * jx;
    });
    return 0;
}

}  // namespace

int ccDrawTextSpaced(const String& text, float x, float y, int spacing) {
    return DrawSpaced(text, x, y, spacing, false);
}

int ccDrawTextSpacedRounded(const String& text, float x, float y, int spacing) {
    return DrawSpaced(text, x, y, spacing, true);
}

int ccDrawText(const String& text, float x, float y, int shadow, int round) {
    return Emit(text, x, y, shadow, round);
}

int ccDrawTextAligned(const String& text, float x, float y, int shadow, int alignment, int round) {
    switch (alignment) {
        case 0:
            return ccDrawText(text, x, y, shadow, round);
        case 1:
            return ccDrawTextCentred(text, x, y, shadow, round);
        case 2:
            return ccDrawTextRight(text, x, y, shadow, round);
        default:
            return 0;
    }
}

int ccDrawTextCentred(const String& text, float x, float y, int shadow, int round) {
    return Emit(text, x - ScaledWidth(text) / 2, CentreY(text, y), shadow, round);
}

int ccDrawTextCentre(const String& text, float y, int shadow, int round) {
    return Emit(text, (static_cast<float>(ScreenWidth) - ScaledWidth(text)) / 2, CentreY(text, y),
                shadow, round);
}

// Measures the text unscaled, so the centring holds at scale 1. The integer division keeps both
// coordinates whole.
int ccDrawTextCentreAll(const String& text, int shadow, int round) {
    const int x = (ScreenWidth - plat::TextWidth(text)) / 2;
    const int y = (ScreenHeight - plat::TextHeight(text)) / 2;
    return Emit(text, static_cast<float>(x), static_cast<float>(y), shadow, round);
}

// Only x is rounded; y may stay fractional, since Emit is told not to round.
int ccDrawTextCentredRoundX(const String& text, float x, float y, int shadow) {
    return Emit(text, Snap(x - ScaledWidth(text) / 2), CentreY(text, y), shadow, 0);
}

// Rounds the right edge rather than the left one, so texts of different widths line up at the same
// x. The width subtracted is the unscaled one.
int ccDrawTextRight(const String& text, float x, float y, int shadow, int round) {
    if (round) {
        x = Snap(x);
        y = Snap(y);
    }
    return Emit(text, x - static_cast<float>(plat::TextWidth(text)), y, shadow, 0);
}

// Saves and restores the blend mode and the colour around its two passes. The shadow goes first so
// that the text covers it.
int ccShadowText(float x, float y, const String& text, int centre) {
    if (centre) x -= static_cast<float>(plat::TextWidth(text)) / 2;
    const int blend = plat::GetBlend();
    int r, g, b;
    plat::GetColor(r, g, b);
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(0, 0, 0);
    plat::SetAlpha(ccShadowTextAlpha * ccTextAlpha);
    plat::DrawText(text, x + ccShadowTextDepthX, y + ccShadowTextDepthY);
    plat::SetColor(r, g, b);
    plat::SetAlpha(ccTextAlpha);
    plat::DrawText(text, x, y);
    plat::SetBlend(blend);
    return 0;
}

int ccDrawNumbers(const String& text, float x, float y, const plat::ImagePtr& digits, float spacing,
                  int centre, int round) {
    // Must come before the centring, which uses the spacing: three digits spaced 10 apart and
    // centred on 100 start at 85.
    if (spacing == 0) spacing = static_cast<float>(plat::ImageWidth(digits));
    if (centre) {
        x -= static_cast<float>(text.size()) * spacing / 2;
        if (round) x = static_cast<float>(ccRound(x));
    }
    for (char16_t c : text) {
        plat::DrawImage(digits, x, y, DigitOf(c));
        x += spacing;
    }
    return 0;
}

// Each character adds its width and a gap, and the gap after the last is taken off again: widths
// 10 and 12 with spacing 2 at scale 1 give 24. The offsets do not affect the width.
float ccDrawNumbersVariableWidthCalcWidth(const String& text, const IntArray& widths,
                                          const IntArray&, float spacing, float scale) {
    float w = 0;
    for (char16_t c : text)
        w += static_cast<float>(At(widths, DigitOf(c))) * scale + spacing * scale;
    return w - spacing * scale;
}

// Returns the rounded total width. The scale only sizes the steps and offsets; the drawing scale
// is not set here, so the caller has to set a matching one.
int ccDrawNumbersVariableWidth(const String& text, float x, float y, const plat::ImagePtr& digits,
                               const IntArray& widths, const IntArray& offsets, float spacing,
                               int centre, int round, float scale) {
    const float w = ccDrawNumbersVariableWidthCalcWidth(text, widths, offsets, spacing, scale);
    if (centre) {
        x -= w / 2;
        if (round) x = static_cast<float>(ccRound(x));
    }
    for (char16_t c : text) {
        const int d = DigitOf(c);
        // The offset shifts this digit's picture left without moving the pen.
        plat::DrawImage(digits, x - static_cast<float>(At(offsets, d)) * scale, y, d);
        x += static_cast<float>(At(widths, d)) * scale + spacing * scale;
    }
    return ccRound(w);
}
