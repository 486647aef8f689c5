// Text drawn from one font picture whose glyphs are rectangles, placed and spaced by a
// ".fnt" description beside it (the text form of a BMFont description, with an optional
// scale line first).
//
// The description is read with fixed value widths: ids 5 characters, x and y 4, every
// other number 3 ("xadvance=1234" reads 123), and nothing after the first line that
// begins with "kerning". Codes 1 to 255 index the glyph tables directly; higher codes
// take the entries from 256 on in the order listed, and the tables grow by 100 entries
// when they run out. A description holds at most kMaxGlyphs glyphs (every code a text
// can have): reading stops there, so the counts never wrap and a forged file cannot
// grow the tables without end.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/string_helpers.h"
#include "platform/graphics/image.h"
#include "platform/io/stream.h"

class TBitmapFont;
using TBitmapFontRef = std::shared_ptr<TBitmapFont>;

class TBitmapFont {
public:
    // StringHeight divides by the number of measured glyphs minus one while this is set,
    // which makes the line height of "ABCXYZ" 1.2 times its glyph height.
    static int UseBuggedStringHeight;
    static constexpr int kMaxGlyphs = 65535;

    virtual ~TBitmapFont() = default;

    double CharGap = 0;
    int ChangeHandle = 0;
    double HandleX = 0;
    double HandleY = 0;
    double ScaleFactor = 0;
    String TestString = u"ABCXYZ";
    int ArraySize = 406;
    std::vector<int> ID = std::vector<int>(406);
    plat::ImagePtr Image;
    std::uint16_t NumChars = 0;
    std::uint16_t NumExtraChars = 0;
    double TextureH = 0;
    double TextureW = 0;
    std::vector<double> width = std::vector<double>(406);
    std::vector<double> height = std::vector<double>(406);
    std::vector<double> xAdvance = std::vector<double>(406);
    std::vector<double> xOffset = std::vector<double>(406);
    std::vector<double> yOffset = std::vector<double>(406);
    std::vector<double> xPos = std::vector<double>(406);
    std::vector<double> yPos = std::vector<double>(406);

    // Loads url + ext as the picture and "littleendian::" + url + ".fnt" as the
    // description, both through the checked loaders (a missing file is fatal). Turns the
    // drawing layer's automatic mid-handle off for good. The third argument is unused.
    static TBitmapFontRef Create(const String& url, int flags, int unused, int yAdjust,
                                 const String& ext);
    virtual int CalcVRAM();
    // The pen starts at (x, y); centre puts the middle at x, right the right end,
    // centreV the sample's vertical middle at y. shadow draws only the drop shadow.
    virtual int Draw(const String& text, double x, double y, int centre, int right, int roundX,
                     int roundY, int shadow, int centreV);
    // 0 left, 1 centred, 2 right, 3 centred both ways; anything else draws nothing.
    virtual int DrawAligned(const String& text, double x, double y, int alignment, int roundX,
                            int roundY, int shadow);
    virtual int DrawAlignedWithShadow(const String& text, double x, double y, int alignment,
                                      int roundX, int roundY);
    // Lines one under the other; a line height of 0 takes the sample's height.
    virtual int DrawStringArray(const StringArray& lines, double x, double y, int centre, int right,
                                int roundX, int roundY, int shadow, int lineHeight, int centreV);
    virtual int ExpandArrays();
    // The table index of the first character's code among the codes above 255; 0 when
    // the font does not hold it.
    virtual int FindChar(const String& character) const;
    virtual int Kill();
    virtual int Precache();
    virtual int ResetHandle();
    virtual double StringHeight(const String& text) const;
    virtual double StringWidth(const String& text) const;
    virtual String TruncateString(const String& text, int maximumWidth) const;

private:
    int IndexOf(char16_t code) const;
    // Returns the glyph count the chars line states, -1 without one.
    int ParseDescription(plat::Stream& description, int yAdjust);
    // Fatal, naming the files, when the description cannot draw text from the picture.
    void CheckGlyphs(const String& url, const String& ext, int stated) const;
    void ParseCharLine(const String& line, int yAdjust);
};

// The game's seven fonts, made at start-up and kept to the end.
extern TBitmapFontRef BitMapFont13;
extern TBitmapFontRef BitMapFont16;
extern TBitmapFontRef BitMapFont20;
extern TBitmapFontRef BitMapFont25;
extern TBitmapFontRef BitMapFont25b;
extern TBitmapFontRef BitMapFont45;
extern TBitmapFontRef BitMapFontPrice;
