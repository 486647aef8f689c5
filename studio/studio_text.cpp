/*
 * Splits and cleans short texts, and draws multi-line text with an image font or a bitmap font.
 * Both multi-line functions break the text with ccSplitStringIntoLines, get their starting height
 * from zqFirstLineY and step down by kLineGap. The bitmap version passes each line on to
 * zqDrawBitmapText.
 */
#include "studio/studio_text.h"

#include "framework/globals.h"
#include "framework/text_drawing.h"
#include "platform/core/object.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"

namespace {
constexpr int kLineGap = 25;

StringArray SplitAt(const String& text, const String& separator) {
    if (text.empty()) return {};
    StringArray parts = plat::Split(text, separator);
    // A closing separator leaves one empty part at the end, and just that one is removed: "a,b,"
    // gives "a" and "b", while "a,," keeps an empty second part.
    if (plat::EndsWith(text, separator)) parts.pop_back();
    return parts;
}
}  // namespace

StringArray zqSplitCommaSeperatedStringIntoLines(const String& text) {
    return SplitAt(text, u",");
}

StringArray zqSplitEqualSeperatedStringIntoLines(const String& text) {
    return SplitAt(text, u"=");
}

StringArray zqSplitMinusSeperatedStringIntoLines(const String& text) {
    return SplitAt(text, u"-");
}

int zqIsAlphaNum(int code) {
    if (code >= 97 && code <= 122) return 1;
    if (code >= 48 && code <= 57) return 1;
    if (code >= 65 && code <= 90) return 1;
    return 0;
}

String zqTrimLeadingZeros(const String& text) {
    const size_t first = text.find_first_not_of(u'0');
    // A text of zeros alone becomes empty, not "0"; "0070" becomes "70".
    return first == String::npos ? String() : text.substr(first);
}

String zqTrimNewline(const String& text) {
    return plat::Trim(plat::Replace(plat::Replace(text, u"\n", u""), u"\r", u""));
}

int zqFirstLineY(float y, int lines, int bottomAlign, int centringLineHeight) {
    float first = y;
    if (bottomAlign != 0) {
        // Three lines at y 300 start at 250, so the third stands at 300. Bottom alignment wins
        // when both options are set.
        first = y - static_cast<float>((lines - 1) * kLineGap);
    } else if (centringLineHeight != 0) {
        // Four lines with a height of 25 move up by 75 / 2, cut to 37. This height affects only
        // the starting point; the drawing loops still step by kLineGap.
        first = y - static_cast<float>(((lines - 1) * centringLineHeight) / 2);
    }
    return static_cast<int>(first);
}

int zqDrawMultiLineText(const String& text, float x, float y, const plat::ImageFontPtr& font,
                        int white, int bottomAlign, int snap, int alignment) {
    if (text.empty()) return 0;
    // With white at 0 the text takes whatever drawing colour is current.
    if (white != 0) plat::SetColor(255, 255, 255);
    plat::SetImageFont(font);
    const StringArray lines = ccSplitStringIntoLines(text);
    float lineY =
        static_cast<float>(zqFirstLineY(y, static_cast<int>(lines.size()), bottomAlign, 0));
    for (const String& line : lines) {
        if (x == -1.0f) {
            ccDrawTextCentre(line, lineY, 1, snap);
        } else {
            ccDrawTextAligned(line, x, lineY, 1, alignment, snap);
        }
        lineY += kLineGap;
    }
    return 0;
}

int zqDrawBitmapText(const String& text, float x, float y, const TBitmapFontRef& font, int centre,
                     int right, int shadow, int centred) {
    TBitmapFont& f = plat::Deref(font);
    const double shift = centred != 0 ? f.StringWidth(text) / 2.0 : 0.0;
    const double left = static_cast<double>(x) - shift;
    // The shadow goes first so that the text proper is painted over it.
    if (shadow != 0) f.Draw(text, left, y, centre, right, 1, 1, 1, 0);
    f.Draw(text, left, y, centre, right, 1, 1, 0, 0);
    return 0;
}

int zqDrawMultiLineTextBitmapFont(const String& text, float x, float y, const TBitmapFontRef& font,
                                  int /*unused*/, int bottomAlign, int centred, int shadow,
                                  int centringLineHeight) {
    if (text.empty()) return 0;
    const StringArray lines = ccSplitStringIntoLines(text);
    int lineY = zqFirstLineY(y, static_cast<int>(lines.size()), bottomAlign, centringLineHeight);
    for (const String& line : lines) {
        if (x == -1.0f) {
            // The font centres the line here, so centred is passed as 0; otherwise half the width
            // would be taken off twice.
            zqDrawBitmapText(line, static_cast<float>(ScreenWidth / 2), static_cast<float>(lineY),
                             font, 1, 0, shadow, 0);
        } else {
            zqDrawBitmapText(line, x, static_cast<float>(lineY), font, 0, 0, shadow, centred);
        }
        lineY += kLineGap;
    }
    return 0;
}
