/*
 * Loads a glyph picture with its text description, then measures and draws strings from the
 * resulting tables. Create loads the picture, parses the description and checks the two against
 * each other, in that order. Character codes up to 255 are their own table index; higher codes are
 * packed from slot 256 in file order and found by search. Drawing and measuring both go through
 * IndexOf, so they agree on the glyph, and slot 0 stands for a missing one. ScaleFactor converts
 * table units to the size at which text is measured and drawn.
 */
#include "framework/bitmap_font.h"

#include <cmath>

#include "framework/errors.h"
#include "framework/game_image.h"
#include "framework/image_utils.h"
#include "framework/text_drawing.h"
#include "framework/utilities.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"

// Shared by all fonts: changing it alters every measured height, and with it vertical centring and
// default line spacing.
int TBitmapFont::UseBuggedStringHeight = 1;

TBitmapFontRef BitMapFont13;
TBitmapFontRef BitMapFont16;
TBitmapFontRef BitMapFont20;
TBitmapFontRef BitMapFont25;
TBitmapFontRef BitMapFont25b;
TBitmapFontRef BitMapFont45;
TBitmapFontRef BitMapFontPrice;

namespace {

// The text right after the key's first occurrence, at most `chars` characters; empty
// when the key is missing. The key's position is kept in a byte, as the description
// format has always had it, so keys must start within the first 255 characters.
String ValueAfter(const String& line, const String& key, int chars) {
    const int position = plat::Instr(line, key) & 0xff;
    if (position == 0) return String();
    // Positions count from 1: in "char id=65" the key "id=" is at 6, so the value is read from 9.
    return plat::Mid(line, position + static_cast<int>(key.size()), chars);
}

// The character limit cuts longer values: three characters hold -99 to 999, and 1024 would be read
// as 102.
double Number(const String& line, const String& key, int chars) {
    const double v = plat::StringToDouble(ValueAfter(line, key, chars));
    // "inf" and "nan" fit in three characters; a glyph table has no use for them.
    return std::isfinite(v) ? v : 0.0;
}

// Leading blanks, an optional sign, then decimal digits up to the first other character.
int Integer(const String& text) {
    size_t i = 0;
    while (i < text.size() && text[i] <= u' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    int v = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        v = v * 10 + (text[i] - u'0');
    return negative ? -v : v;
}

}  // namespace

// The unnamed third parameter has no effect. yAdjust is added to the vertical offset of each
// parsed glyph, moving the text without changing its measured height.
TBitmapFontRef TBitmapFont::Create(const String& url, int flags, int, int yAdjust,
                                   const String& ext) {
    auto font = std::make_shared<TBitmapFont>();
    // Glyph rectangles are cut from the picture's top-left corner. The switch is global
    // and stays off for every picture loaded after the first font.
    plat::AutoMidHandle(false);
    font->Image = ccLoadBitmap(url + ext, flags);
    font->NumChars = 0;
    font->NumExtraChars = 0;
    auto description = ccLoadFile(u"littleendian::" + url + u".fnt");
    const int stated = font->ParseDescription(*description, yAdjust);
    description->Close();
    font->CheckGlyphs(url, ext, stated);
    return font;
}

// A damaged font would draw nothing, or pieces of other glyphs, without a word: the
// description must hold every glyph its chars line announces, at least one glyph with
// a picture, and no glyph reaching outside the picture.
void TBitmapFont::CheckGlyphs(const String& url, const String& ext, int stated) const {
    const String file = u"'" + url + u".fnt'";
    const String reinstall = u". Please re-install the game.";
    // A negative count means the description stated none, so there is nothing to compare.
    if (stated >= 0 && NumChars < stated) {
        ccRunTimeError(u"Error: The font description " + file + u" is cut short (" +
                           plat::IntToString(NumChars) + u" of " + plat::IntToString(stated) +
                           u" glyphs)" + reinstall,
                       1);
    }
    // Without a picture both sides are 0, so any glyph with a size fails the bounds test below.
    const double pictureW = Image ? plat::ImageWidth(Image) : 0;
    const double pictureH = Image ? plat::ImageHeight(Image) : 0;
    bool drawable = false;
    // Starts at 1 because the parser never fills slot 0. Glyphs without a size, such as a space
    // that only has an advance, need no place in the picture.
    for (size_t i = 1; i < ID.size(); ++i) {
        if (ID[i] <= 0 || width[i] <= 0 || height[i] <= 0) continue;
        drawable = true;
        if (xPos[i] < 0 || yPos[i] < 0 || xPos[i] + width[i] > pictureW ||
            yPos[i] + height[i] > pictureH) {
            ccRunTimeError(u"Error: The font description " + file + u" places glyph " +
                               plat::IntToString(ID[i]) + u" outside its picture '" + url + ext +
                               u"'" + reinstall,
                           1);
        }
    }
    if (!drawable) {
        ccRunTimeError(u"Error: The font description " + file + u" holds no glyphs" + reinstall, 1);
    }
}

// Reads the header lines in a fixed order, several of them optional, then glyph lines until a
// kerning line, the end of the stream or the glyph limit. Returns the announced glyph count, or -1
// if there is none, for CheckGlyphs.
int TBitmapFont::ParseDescription(plat::Stream& in, int yAdjust) {
    String line = in.ReadLine();
    if (plat::Upper(plat::Left(line, 6)) == u"SCALEF") {
        String value = ValueAfter(line, u"scaleF=", 4);
        // Two spellings of the key are tried. Only four characters of the value count, so 0.125 is
        // read as 0.12.
        if (plat::Instr(line, u"scaleF=") == 0) value = ValueAfter(line, u"ScaleF=", 4);
        ScaleFactor = plat::StringToDouble(value);
        if (!std::isfinite(ScaleFactor)) ScaleFactor = 0;
    } else {
        ScaleFactor = 1.0;
    }
    // If there was no scale line, the first read has already consumed the info line and this one
    // lands on the texture sizes; otherwise the info line is skipped next.
    line = in.ReadLine();
    if (plat::StartsWith(line, u"info")) line = in.ReadLine();
    TextureW = Number(line, u"scaleW=", 4);
    TextureH = Number(line, u"scaleH=", 4);
    line = in.ReadLine();
    if (plat::StartsWith(line, u"page")) line = in.ReadLine();
    int stated = -1;
    if (plat::StartsWith(line, u"chars")) {
        if (plat::Instr(line, u"count=") > 0) stated = Integer(ValueAfter(line, u"count=", 5));
        line = in.ReadLine();
    }
    for (;;) {
        // The line in hand is parsed before the end test, so the first glyph line, already read
        // above, and the last one are both kept.
        ParseCharLine(line, yAdjust);
        if (in.Eof() || NumChars >= kMaxGlyphs) break;
        line = in.ReadLine();
        if (plat::StartsWith(line, u"kerning")) break;
    }
    return stated;
}

void TBitmapFont::ParseCharLine(const String& line, int yAdjust) {
    const int id = Integer(ValueAfter(line, u"id=", 5));
    // Lines without a positive id are skipped without being counted, which also keeps slot 0 free.
    if (id <= 0) return;
    int index = id;
    if (id >= 256) {
        // Higher codes take slots in order of arrival: if 8364 comes first it goes to 256, and the
        // next one to 257. A repeated high code takes a further slot, but FindChar returns the
        // first.
        index = 256 + NumExtraChars;
        ++NumExtraChars;
        // The index grows by one at a time, so a single expansion is enough.
        if (index >= ArraySize) ExpandArrays();
    }
    const auto i = static_cast<size_t>(index);
    ID[i] = id;
    xPos[i] = Number(line, u"x=", 4);
    yPos[i] = Number(line, u"y=", 4);
    width[i] = Number(line, u"width=", 3);
    height[i] = Number(line, u"height=", 3);
    xOffset[i] = Number(line, u"xoffset=", 3);
    yOffset[i] = Number(line, u"yoffset=", 3) + yAdjust;
    xAdvance[i] = Number(line, u"xadvance=", 3);
    ++NumChars;
}

// Existing entries keep their place and new ones are zero, so an unfilled slot has no size, no
// advance and no matching id.
int TBitmapFont::ExpandArrays() {
    ArraySize += 100;
    const auto n = static_cast<size_t>(ArraySize);
    for (auto* table : {&width, &height, &xAdvance, &xOffset, &yOffset, &xPos, &yPos})
        if (table->size() < n) table->resize(n, 0.0);
    if (ID.size() < n) ID.resize(n, 0);
    return 0;
}

// Looks at the first character only and searches the packed slots; 0 means not found.
int TBitmapFont::FindChar(const String& character) const {
    if (character.empty()) return 0;
    const int code = character[0];
    for (int i = 256; i < 256 + NumExtraChars && i < ArraySize; ++i)
        if (ID[static_cast<size_t>(i)] == code) return i;
    return 0;
}

int TBitmapFont::IndexOf(char16_t code) const {
    // No check that the glyph exists: an undescribed low code simply uses whatever its slot holds.
    if (code <= 255) return code;
    return FindChar(String(1, code));
}

int TBitmapFont::CalcVRAM() {
    if (!Image) return 0;
    return ccPow2Size(plat::ImageWidth(Image)) * ccPow2Size(plat::ImageHeight(Image)) * 4;
}

// Draws one line glyph by glyph, moving x as the pen. With shadow set it draws only the shadow, in
// black and offset, so callers make a second pass for the text itself.
int TBitmapFont::Draw(const String& text, double x, double y, int centre, int right, int roundX,
                      int roundY, int shadow, int centreV) {
    if (text.empty()) return 0;
    int r = 255, g = 255, b = 255;
    if (shadow) {
        plat::GetColor(r, g, b);
        plat::SetColor(0, 0, 0);
        plat::SetAlpha(ccShadowTextAlpha * ccTextAlpha);
        x += ccShadowTextDepthX;
        y += ccShadowTextDepthY;
    }
    float sx, sy;
    plat::GetScale(sx, sy);
    double shiftX = 0, shiftY = 0;
    // StringWidth already includes ScaleFactor but not the current drawing scale, hence the
    // factor: at scale 2, a width of 100 is centred by moving 100 to the left.
    if (centre) shiftX += sx * StringWidth(text) / 2;
    if (right) shiftX += sx * StringWidth(text);
    // Uses the height of TestString rather than of the text, so different strings centred on the
    // same y share one baseline.
    if (centreV) shiftY += sy * StringHeight(TestString) / 2;
    // Handle mode keeps the start point and gathers the shifts and the pen in the
    // handle offsets instead.
    if (ChangeHandle) {
        HandleX = shiftX;
        HandleY = shiftY;
    } else {
        x -= shiftX;
        y -= shiftY;
    }
    const float kx = static_cast<float>(sx * ScaleFactor);
    const float ky = static_cast<float>(sy * ScaleFactor);
    for (char16_t c : text) {
        const auto i = static_cast<size_t>(IndexOf(c));
        double left = x + kx * xOffset[i];
        double top = y + ky * yOffset[i];
        // Unlike the offsets, the size carries ScaleFactor alone, without the current drawing
        // scale.
        double w = width[i] * ScaleFactor;
        double h = height[i] * ScaleFactor;
        // Only text at exactly 1:1 snaps to whole pixels. The pen itself is never rounded, so
        // rounding errors do not add up along the line.
        if (roundX && kx == 1.0f) {
            left = ccRound(static_cast<float>(left));
            w = ccRound(static_cast<float>(w));
        }
        if (roundY && ky == 1.0f) {
            top = ccRound(static_cast<float>(top));
            h = ccRound(static_cast<float>(h));
        }
        if (width[i] > 0 && height[i] > 0)
            plat::DrawSubImageRect(Image, static_cast<float>(left), static_cast<float>(top),
                                   static_cast<float>(w), static_cast<float>(h),
                                   static_cast<float>(xPos[i]), static_cast<float>(yPos[i]),
                                   static_cast<float>(width[i]), static_cast<float>(height[i]));
        const double advance = kx * (xAdvance[i] + CharGap);
        x += advance;
        if (ChangeHandle) HandleX -= advance;
    }
    if (shadow) {
        // The caller's colour comes back, but alpha is set to ccTextAlpha whatever it was before.
        plat::SetColor(r, g, b);
        plat::SetAlpha(ccTextAlpha);
    }
    return 0;
}

// Alignment 0 starts at x, 1 centres, 2 ends at x, and 3 centres both ways; other values draw
// nothing.
int TBitmapFont::DrawAligned(const String& text, double x, double y, int alignment, int roundX,
                             int roundY, int shadow) {
    switch (alignment) {
        case 0:
            return Draw(text, x, y, 0, 0, roundX, roundY, shadow, 0);
        case 1:
            return Draw(text, x, y, 1, 0, roundX, roundY, shadow, 0);
        case 2:
            return Draw(text, x, y, 0, 1, roundX, roundY, shadow, 0);
        case 3:
            return Draw(text, x, y, 1, 0, roundX, roundY, shadow, 1);
        default:
            return 0;
    }
}

int TBitmapFont::DrawAlignedWithShadow(const String& text, double x, double y, int alignment,
                                       int roundX, int roundY) {
    // The shadow goes first so that the text covers it, and that pass leaves ccTextAlpha set for
    // the second.
    DrawAligned(text, x, y, alignment, roundX, roundY, 1);
    return DrawAligned(text, x, y, alignment, roundX, roundY, 0);
}

int TBitmapFont::DrawStringArray(const StringArray& lines, double x, double y, int centre,
                                 int right, int roundX, int roundY, int shadow, int lineHeight,
                                 int centreV) {
    if (lineHeight == 0) lineHeight = static_cast<int>(StringHeight(TestString));
    float top = static_cast<float>(y);
    // Raises the whole block by half its height: three lines of 20 start 30 above y. Draw is
    // therefore told not to centre each line again.
    if (centreV)
        top -= static_cast<float>(
            ccRound(static_cast<float>(lines.size()) / 2 * static_cast<float>(lineHeight)));
    for (const String& line : lines) {
        if (shadow) Draw(line, x, top, centre, right, roundX, roundY, 1, 0);
        Draw(line, x, top, centre, right, roundX, roundY, 0, 0);
        top += static_cast<float>(lineHeight);
    }
    return 0;
}

// Only the picture is released; the tables remain, so text can still be measured.
int TBitmapFont::Kill() {
    Image.reset();
    return 0;
}

int TBitmapFont::Precache() {
    return ccCreateFrames(Image);
}

int TBitmapFont::ResetHandle() {
    ChangeHandle = 0;
    HandleX = 0;
    HandleY = 0;
    if (Image) plat::SetImageHandle(Image, 0, 0);
    return 0;
}

// An average rather than a maximum, taken over glyphs that have a height; spaces without one do
// not count.
double TBitmapFont::StringHeight(const String& text) const {
    double sum = 0;
    int count = 0;
    for (char16_t c : text) {
        const double h = height[static_cast<size_t>(IndexOf(c))];
        if (h > 0) {
            sum += h;
            ++count;
        }
    }
    if (count == 0) return 0;
    // With a single glyph the measured height is that glyph's own: there is no second
    // glyph to take off the count.
    const int divisor = UseBuggedStringHeight && count > 1 ? count - 1 : count;
    return sum / divisor * ScaleFactor;
}

double TBitmapFont::StringWidth(const String& text) const {
    double sum = 0;
    for (char16_t c : text) sum += xAdvance[static_cast<size_t>(IndexOf(c))] + CharGap;
    // The gap belongs between glyphs, so the last one is removed: advances of 10, 12 and 8 with a
    // gap of 2 give 34.
    if (sum > 0) sum -= CharGap;
    return sum * ScaleFactor;
}

// Keeps the longest prefix that fits, measuring it afresh for each added character so that gaps
// are counted as in StringWidth.
String TBitmapFont::TruncateString(const String& text, int maximumWidth) const {
    String result;
    for (char16_t c : text) {
        String longer = result + c;
        // The limit is in unscaled units: with a ScaleFactor of 0.5, a maximum of 200 cuts at a
        // measured width of 100.
        if (StringWidth(longer) > maximumWidth * ScaleFactor) break;
        result = std::move(longer);
    }
    return result;
}
