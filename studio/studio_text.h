// The studio's text functions: multi-line text with the image font or a bitmap font,
// and the splitters and small cleaners the data-file readers use.
//
// Lines of a multi-line text are always 25 pixels apart; an x of exactly -1 centres
// each line on the screen.
#pragma once

#include "framework/bitmap_font.h"
#include "framework/string_helpers.h"
#include "platform/graphics/graphics.h"

// The parts between the separators: an empty text gives none, a separator at the end
// adds no empty part, nothing is trimmed.
StringArray zqSplitCommaSeperatedStringIntoLines(const String& text);
StringArray zqSplitEqualSeperatedStringIntoLines(const String& text);
StringArray zqSplitMinusSeperatedStringIntoLines(const String& text);

// 1 for the ASCII letters and digits only.
int zqIsAlphaNum(int code);
String zqTrimLeadingZeros(const String& text);
// Every line feed and carriage return removed, then the ends trimmed.
String zqTrimNewline(const String& text);

// The y of the first of n lines: bottom-aligned so that the last line stands at y, or
// moved up by half the block of centring lines (whole-number halving), or y itself.
int zqFirstLineY(float y, int lines, int bottomAlign, int centringLineHeight);

// Lines with the image font and always the drop shadow. alignment: 0 left, 1 centred
// on x, 2 right-aligned at x.
int zqDrawMultiLineText(const String& text, float x, float y, const plat::ImageFontPtr& font,
                        int white, int bottomAlign, int snap, int alignment);

// One line in a bitmap font on whole pixels: centre and right are the font's own
// alignment (by the scaled width); centred moves x left by half the string width
// itself; shadow draws the drop-shadow pass first.
int zqDrawBitmapText(const String& text, float x, float y, const TBitmapFontRef& font, int centre,
                     int right, int shadow, int centred);
// Lines in a bitmap font; unused is not read. With bottomAlign the last line stands at
// y, else a non-zero centring line height moves the first line up by half the block.
int zqDrawMultiLineTextBitmapFont(const String& text, float x, float y, const TBitmapFontRef& font,
                                  int unused, int bottomAlign, int centred, int shadow,
                                  int centringLineHeight);
