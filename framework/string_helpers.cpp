/*
 * Cuts, pads, rounds and converts text, and copies, filters and sorts small arrays. Instr gives a
 * position from 1, or 0 when nothing is found, so the cutting functions test for 0 and then
 * subtract 1 to get an index into the string. The comma and equals-sign forms only choose a
 * separator for the general cutting functions, and zero padding goes through the left-padding one.
 * Results come back by value except where a reference parameter is changed in place.
 */
#include "framework/string_helpers.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/string_util.h"

using plat::Instr;
using plat::IntToString;
using plat::Mid;
using plat::StringToInt;

String ccAddQuotes(const String& text) {
    return u"\"" + text + u"\"";
}

String ccAddSlash(const String& path) {
    if (!path.empty() && (path.back() == u'/' || path.back() == u'\\')) return path;
    return path + u"/";
}

// Slots keep their index, so those before first become empty strings: first 2 and last 3 give four
// slots, the first two empty. A last of -1 means the final slot. The arrays must be different
// objects, because destination is cleared before source is read.
int ccCopyStringArray(const StringArray& source, StringArray& destination, int first, int last) {
    if (last == -1) last = static_cast<int>(source.size()) - 1;
    destination.clear();
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(source.size()); ++i) {
        destination.resize(static_cast<size_t>(i) + 1);
        destination[static_cast<size_t>(i)] = source[static_cast<size_t>(i)];
    }
    return 0;
}

String ccFirstStringToSub(const String& text, const String& separator) {
    const int p = Instr(text, separator);
    return p == 0 ? text : text.substr(0, static_cast<size_t>(p - 1));
}

// Cuts after the first occurrence, not the last: "a,b,c" with "," gives "b,c". Without the
// separator the result is empty, whereas ccFirstStringToSub returns the whole text.
String ccLastStringToSub(const String& text, const String& separator) {
    const int p = Instr(text, separator);
    return p == 0 ? String() : text.substr(static_cast<size_t>(p - 1) + separator.size());
}

String ccFirstString(const String& text) {
    return ccFirstStringToSub(text, u",");
}

// Lets a caller take a list apart by repeated calls: "a,b,c" with "," returns "a" and leaves
// "b,c". When no separator is left, the whole text is returned and the variable emptied.
String ccFirstStringToSubChop(String& text, const String& separator) {
    const int p = Instr(text, separator);
    if (p == 0) {
        String all = text;
        text.clear();
        return all;
    }
    String before = text.substr(0, static_cast<size_t>(p - 1));
    // The rest starts after the separator's first character only.
    text = text.substr(static_cast<size_t>(p));
    return before;
}

int ccListStringIndex(const plat::TList<String>& list, const String& text) {
    int index = 0;
    for (const auto& entry : list) {
        if (!entry) continue;
        if (*entry == text) return index;
        ++index;
    }
    return -1;
}

// Zero gets no sign: 5 gives "+5", 0 gives "0".
String ccIntToStringWithSign(int number) {
    return number > 0 ? u"+" + IntToString(number) : IntToString(number);
}

String ccMid(const String& text, int start, int count) {
    if (count < 0) return String();
    return Mid(text, start, std::max(count, 0));
}

// Adds the padding in front of the text. The length is a minimum: longer text is not cut, and a
// pad of several characters can overshoot, as "7" padded to 4 with "ab" becomes "abab7".
String ccPadRightWithChar(const String& text, int length, const String& pad) {
    String out = text;
    // An empty pad would never lengthen the text and the loop would not end.
    if (pad.empty()) return out;
    while (static_cast<int>(out.size()) < length) out = pad + out;
    return out;
}

// The counterpart that adds the padding after the text.
String ccPadWithChar(const String& text, int length, const String& pad) {
    String out = text;
    if (pad.empty()) return out;
    while (static_cast<int>(out.size()) < length) out += pad;
    return out;
}

String ccPadWithZeros(const String& text, int length) {
    return ccPadRightWithChar(text, length, u"0");
}

// Both ends are inclusive: removing 1 to 2 from five slots keeps 0, 3 and 4. A first greater than
// last removes nothing.
StringArray ccRemoveStringArraySlots(const StringArray& array, int first, int last) {
    StringArray out;
    for (int i = 0; i < static_cast<int>(array.size()); ++i) {
        if (i < first || i > last) out.push_back(array[static_cast<size_t>(i)]);
    }
    return out;
}

String ccRoundFloatToString(float value, int places) {
    const int factor = static_cast<int>(std::pow(10.0, places));
    const long long n =
        static_cast<long long>(std::floor(static_cast<double>(value) * factor + 0.5));
    // Pads until a digit stands before the point: 5 with two places becomes "005", then "0.05".
    String text = IntToString(n);
    while (static_cast<int>(text.size()) <= places) text = u"0" + text;
    if (places > 0) text.insert(text.size() - static_cast<size_t>(places), u".");
    return text;
}

// Accepts LF and CR LF endings. A newline at the very end adds no empty last line, and empty text
// gives no lines.
StringArray ccSplitStringIntoLines(const String& text) {
    StringArray lines;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t lf = text.find(u'\n', pos);
        if (lf == String::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        size_t end = lf;
        // An empty line has no character of its own before the LF, so it is not tested for a CR.
        if (lf > pos && text[lf - 1] == u'\r') --end;
        lines.push_back(text.substr(pos, end - pos));
        pos = lf + 1;
    }
    return lines;
}

int ccSortIntArray(IntArray& array, int ascending) {
    if (ascending)
        std::sort(array.begin(), array.end());
    else
        std::sort(array.begin(), array.end(), std::greater<int>());
    return 0;
}

// Splits the magnitude and then puts the sign on both parts, so that floor rounds toward zero:
// -90500 gives -1 and -30.
int ccMillisecsToMinutes(float milliseconds, int& minutes, int& seconds) {
    float s = milliseconds / 1000.0f;
    const bool negative = s < 0;
    if (negative) s = -s;
    minutes = static_cast<int>(std::floor(s / 60.0f));
    seconds = static_cast<int>(std::floor(s - static_cast<float>(minutes) * 60.0f));
    if (negative) {
        minutes = -minutes;
        seconds = -seconds;
    }
    return 0;
}

// The time must begin with a two-digit hour; the rest is kept from the third character on: "13:05"
// gives "1:05pm".
String ccTimeTo12Hour(const String& time) {
    int hour = StringToInt(Mid(time, 1, 2));
    String suffix = u"am";
    if (hour >= 12) {
        suffix = u"pm";
        hour -= 12;
    }
    // Catches midnight as well as noon, which the subtraction has just turned into 0.
    if (hour == 0) hour = 12;
    return IntToString(hour) + Mid(time, 3, static_cast<int>(time.size())) + suffix;
}

// Only the first equals sign divides the line, so a value may contain more of them. A line without
// one is all key, with an empty value.
String ccIniFirstString(const String& line) {
    return ccFirstStringToSub(line, u"=");
}
String ccIniLastString(const String& line) {
    return ccLastStringToSub(line, u"=");
}
