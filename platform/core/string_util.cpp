/*
 * Searches, cuts, maps and joins strings, and turns numbers into text and back, without keeping
 * state between calls. Instr and Contains rest on Find, which alone decides how an empty or
 * out-of-range search ends. Both number parsers skip blanks and take the sign through one helper
 * before reading digits. Floating-point output runs through FormatSignificant, and from_chars and
 * to_chars do the conversions because they ignore the process locale.
 */
#include "platform/core/string_util.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace plat {

namespace {

int Len(const String& s) {
    // Strings longer than INT_MAX characters do not occur; clamp rather than overflow.
    return s.size() > static_cast<size_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(s.size());
}

size_t SkipBlanks(const String& s) {
    size_t i = 0;
    while (i < s.size() && s[i] <= 32) ++i;
    return i;
}

// Skips leading blanks and an optional "+" or "-"; the index of what follows.
size_t SkipBlanksAndSign(const String& s, bool& negative) {
    size_t i = SkipBlanks(s);
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    return i;
}

// The ASCII tail of s from index i (a number never holds other characters), cut at the
// first character that cannot belong to a number.
std::string NumericAscii(const String& s, size_t i) {
    std::string out;
    // Letters pass through, since exponents and "inf" need them; from_chars later stops by itself
    // at the first character it cannot use, so "12abc" still reads as 12.
    for (; i < s.size() && s[i] < 128 && s[i] > 32; ++i) out += static_cast<char>(s[i]);
    return out;
}

// The sign is taken off beforehand because from_chars rejects a leading "+", and is put back at
// the end, so "-1e400" becomes minus infinity.
template <typename F>
F ParseFloating(const String& s) {
    bool negative = false;
    size_t i = SkipBlanksAndSign(s, negative);
    std::string text = NumericAscii(s, i);
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) return 0;  // "+-1" is no number
    F value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Decide between overflow and underflow by the exponent's sign.
        std::string_view parsed(text.data(), static_cast<size_t>(end - text.data()));
        size_t e = parsed.find_first_of("eE");
        bool tiny = e != std::string_view::npos && e + 1 < parsed.size() && parsed[e + 1] == '-';
        // from_chars leaves value untouched when the result is out of range, so it is set here: as
        // a double, "1e400" gives infinity and "1e-400" gives 0.
        value = tiny ? F(0) : std::numeric_limits<F>::infinity();
    } else if (ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

}  // namespace

String Mid(const String& s, int start, int count) {
    const int len = Len(s);
    if (count < 0) {  // to the end, from wherever the start lies
        if (start < 1) start = 1;
        count = len;
    }
    if (start < 1) {
        // Shorten the count by the distance below 1, without overflowing.
        long long c = static_cast<long long>(count) - (1LL - start);
        // Mid("hello", -1, 4) loses two characters before the string and becomes start 1, count 2:
        // "he". The result never exceeds the old count, so it fits an int again.
        if (c <= 0) return {};
        count = static_cast<int>(c);
        start = 1;
    }
    if (start > len) return {};
    // At least 1 here, as start lies within the string. Comparing count with what is left avoids
    // computing start + count, which could overflow.
    const int avail = len - (start - 1);
    if (count > avail) count = avail;
    return s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

String Left(const String& s, int n) {
    if (n <= 0) return {};
    return s.substr(0, static_cast<size_t>(n));
}

String Right(const String& s, int n) {
    if (n <= 0) return {};
    // Tested before the subtraction below, which would wrap around for an n beyond the length.
    if (static_cast<size_t>(n) >= s.size()) return s;
    return s.substr(s.size() - static_cast<size_t>(n));
}

int Instr(const String& s, const String& sub, int start) {
    if (start < 1) start = 1;
    const int i = Find(s, sub, start - 1);
    return i < 0 ? 0 : i + 1;
}

int Find(const String& s, const String& sub, int from) {
    if (sub.empty()) return -1;
    if (from < 0) from = 0;
    // A start at the very end counts as past it, which also covers an empty s.
    if (static_cast<size_t>(from) >= s.size()) return -1;
    const size_t p = s.find(sub, static_cast<size_t>(from));
    return p == String::npos ? -1 : static_cast<int>(p);
}

bool Contains(const String& s, const String& sub) {
    return Find(s, sub) >= 0;
}

// An empty prefix matches every string, and an empty suffix likewise, whereas Contains answers
// false for an empty sub.
bool StartsWith(const String& s, const String& prefix) {
    return s.starts_with(prefix);
}

bool EndsWith(const String& s, const String& suffix) {
    return s.ends_with(suffix);
}

char16_t UpperChar(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
    // 0xFF stays as it is: subtracting 32 would give 0xDF, which is a different letter and not its
    // capital.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
    return c;
}

char16_t LowerChar(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    return c;
}

String Upper(const String& s) {
    String out = s;
    for (auto& c : out) c = UpperChar(c);
    return out;
}

String Lower(const String& s) {
    String out = s;
    for (auto& c : out) c = LowerChar(c);
    return out;
}

String Trim(const String& s) {
    size_t b = 0, e = s.size();
    while (b < e && s[b] <= 32) ++b;
    while (e > b && s[e - 1] <= 32) --e;
    // In an all-blank string b has reached e, so this yields the empty string.
    return s.substr(b, e - b);
}

String Replace(const String& s, const String& from, const String& to) {
    if (from.empty()) return s;
    String out;
    size_t pos = 0;
    for (;;) {
        const size_t hit = s.find(from, pos);
        if (hit == String::npos) break;
        out.append(s, pos, hit - pos);
        out += to;
        // The search resumes behind the match in the source, so inserted text is not searched
        // again: replacing "aa" by "a" in "aaa" gives "aa", and a to that contains from cannot
        // loop forever.
        pos = hit + from.size();
    }
    out.append(s, pos, String::npos);
    return out;
}

std::vector<String> Split(const String& s, const String& sep) {
    std::vector<String> parts;
    if (sep.empty()) {
        parts.push_back(s);
        return parts;
    }
    size_t pos = 0;
    for (;;) {
        const size_t hit = s.find(sep, pos);
        if (hit == String::npos) break;
        parts.push_back(s.substr(pos, hit - pos));
        pos = hit + sep.size();
    }
    // The rest is added even when empty, so "a," gives "a" and "".
    parts.push_back(s.substr(pos));
    return parts;
}

String Join(const std::vector<String>& parts, const String& sep) {
    String out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += sep;
        out += parts[i];
    }
    return out;
}

int32_t StringToInt(const String& s) {
    bool negative = false;
    size_t i = SkipBlanksAndSign(s, negative);
    unsigned base = 10;
    // The prefix follows the sign, so "-$10" reads as -16.
    if (i < s.size() && s[i] == u'$') {
        base = 16;
        ++i;
    } else if (i < s.size() && s[i] == u'%') {
        base = 2;
        ++i;
    }
    uint32_t value = 0;  // unsigned: overflow wraps instead of being undefined
    for (; i < s.size(); ++i) {
        const char16_t c = s[i];
        unsigned d;
        if (c >= u'0' && c <= u'9') {
            d = c - u'0';
        } else if (base == 16 && c >= u'a' && c <= u'f') {
            d = c - u'a' + 10;
        } else if (base == 16 && c >= u'A' && c <= u'F') {
            d = c - u'A' + 10;
        } else {
            break;
        }
        // Stops at a decimal digit too large for binary: "%102" reads as 2.
        if (d >= base) break;
        value = value * base + d;
    }
    // Negating unsigned keeps the lowest value reachable: "-2147483648" gives 0x80000000 both
    // before and after, which converts to the smallest int.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

float StringToFloat(const String& s) {
    return ParseFloating<float>(s);
}

double StringToDouble(const String& s) {
    return ParseFloating<double>(s);
}

String IntToString(int64_t v) {
    // The longest int64_t text has 20 characters, sign included, so to_chars cannot run out of
    // room.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    return FromLatin1(std::string_view(buf, static_cast<size_t>(end - buf)));
}

String FormatSignificant(double v, int digits) {
    if (digits < 1) digits = 1;
    if (digits > 17) digits = 17;
    if (std::isnan(v)) return S(std::signbit(v) ? "-nan" : "nan");
    if (std::isinf(v)) return S(v < 0 ? "-inf" : "inf");
    // %g picks the form from the exponent after rounding to the requested digits.
    char buf[400];
    // One digit stands before the point, hence digits - 1 after it. The exponent is read from this
    // text because rounding can raise it: 9.99 at two digits becomes "1.0e+01", so the exponent is
    // 1, not 0.
    auto sci = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    std::string text(buf, sci.ptr);
    const size_t epos = text.find('e');
    if (epos == std::string::npos) return FromLatin1(text);  // cannot happen for finite v
    const int exponent = std::atoi(text.c_str() + epos + 1);
    if (exponent < -4 || exponent >= digits) {
        // Scientific: "%#" keeps the point even with no digits after it.
        if (text.find('.') == std::string::npos)
            text = text.substr(0, epos) + "." + text.substr(epos);
    } else {
        // The precision cannot be negative, as exponent is below digits. For 9.99 at two digits it
        // is 0, giving "10" and, with the point added, "10.".
        auto fix = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed,
                                 digits - 1 - exponent);
        text.assign(buf, fix.ptr);
        if (text.find('.') == std::string::npos) text += '.';
    }
    return FromLatin1(text);
}

String FloatToString(float v) {
    return FormatSignificant(static_cast<double>(v), 9);
}

String DoubleToString(double v) {
    return FormatSignificant(v, 17);
}

}  // namespace plat
