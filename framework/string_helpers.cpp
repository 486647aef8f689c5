#include "framework/string_helpers.h"

#include <algorithm>
#include <cmath>
#include <functional>

using plat::S;

String MidStr(const String& text, int start, int count) {
    if (start < 1) {
        count += start - 1;
        start = 1;
    }
    const int size = static_cast<int>(text.size());
    if (count <= 0 || start > size) return String();
    count = std::min(count, size - start + 1);
    return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

int InstrStr(const String& text, const String& what) {
    const size_t p = text.find(what);
    return p == String::npos ? 0 : static_cast<int>(p) + 1;
}

String IntToStr(long long value) {
    return S(std::to_string(value));
}

int StrToInt(const String& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    unsigned base = 10;
    if (i < text.size() && text[i] == u'$')
        base = 16, ++i;
    else if (i < text.size() && text[i] == u'%')
        base = 2, ++i;
    unsigned value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        unsigned digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            break;
        if (digit >= base) break;
        value = value * base + digit;  // wraps like the runtime's 32-bit integers
    }
    return static_cast<int>(negative ? 0u - value : value);
}

String UpperStr(const String& text) {
    String out = text;
    for (auto& c : out) {
        if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 32;
    }
    return out;
}

String LowerStr(const String& text) {
    String out = text;
    for (auto& c : out) {
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 32;
    }
    return out;
}

String ccAddQuotes(const String& text) {
    return u"\"" + text + u"\"";
}

String ccAddSlash(const String& path) {
    if (!path.empty() && (path.back() == u'/' || path.back() == u'\\')) return path;
    return path + u"/";
}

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
    const int p = InstrStr(text, separator);
    return p == 0 ? text : text.substr(0, static_cast<size_t>(p - 1));
}

String ccLastStringToSub(const String& text, const String& separator) {
    const int p = InstrStr(text, separator);
    return p == 0 ? String() : text.substr(static_cast<size_t>(p - 1) + separator.size());
}

String ccFirstString(const String& text) {
    return ccFirstStringToSub(text, u",");
}

String ccFirstStringToSubChop(String& text, const String& separator) {
    const int p = InstrStr(text, separator);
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

String ccIntToStringWithSign(int number) {
    return number > 0 ? u"+" + IntToStr(number) : IntToStr(number);
}

String ccMid(const String& text, int start, int count) {
    if (count < 0) return String();
    return MidStr(text, start, count);
}

String ccPadRightWithChar(const String& text, int length, const String& pad) {
    String out = text;
    if (pad.empty()) return out;
    while (static_cast<int>(out.size()) < length) out = pad + out;
    return out;
}

String ccPadWithChar(const String& text, int length, const String& pad) {
    String out = text;
    if (pad.empty()) return out;
    while (static_cast<int>(out.size()) < length) out += pad;
    return out;
}

String ccPadWithZeros(const String& text, int length) {
    return ccPadRightWithChar(text, length, u"0");
}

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
    String text = IntToStr(n);
    while (static_cast<int>(text.size()) <= places) text = u"0" + text;
    if (places > 0) text.insert(text.size() - static_cast<size_t>(places), u".");
    return text;
}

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

String ccTimeTo12Hour(const String& time) {
    int hour = StrToInt(MidStr(time, 1, 2));
    String suffix = u"am";
    if (hour >= 12) {
        suffix = u"pm";
        hour -= 12;
    }
    if (hour == 0) hour = 12;
    return IntToStr(hour) + MidStr(time, 3, static_cast<int>(time.size())) + suffix;
}

String ccIniFirstString(const String& line) {
    return ccFirstStringToSub(line, u"=");
}
String ccIniLastString(const String& line) {
    return ccLastStringToSub(line, u"=");
}
