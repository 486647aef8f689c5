// The runtime's string functions, on the game's one String type.
//
// Positions follow the runtime: Mid, Instr, Left and Right count characters (UTF-16
// units) from 1; Find counts from 0 and answers -1. Every function forgives
// out-of-range positions and counts the way the runtime does: it clamps them, or
// answers the empty string, never undefined behaviour.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/string.h"

namespace plat {

// The substring from the 1-based position start with count characters; a negative
// count means "to the end". A start below 1 shortens the count by as much as it lies
// below 1; a start past the end gives the empty string; the count is clipped at the end.
String Mid(const String& s, int start, int count = -1);
// The first / last n characters; n <= 0 gives the empty string, n past the length the
// whole string.
String Left(const String& s, int n);
String Right(const String& s, int n);

// The 1-based position of the first occurrence of sub at or after the 1-based start,
// or 0. A start below 1 searches from 1. The empty sub is never found (0), so loops
// that step past a match always end.
int Instr(const String& s, const String& sub, int start = 1);
// The 0-based index of the first occurrence of sub at or after from, or -1.
int Find(const String& s, const String& sub, int from = 0);
bool Contains(const String& s, const String& sub);
bool StartsWith(const String& s, const String& prefix);
bool EndsWith(const String& s, const String& suffix);

// Case mapping of ASCII and the Latin-1 letters (U+00C0..U+00DE <-> U+00E0..U+00FE,
// without the multiplication and division signs); other characters stay as they are.
// Data file names are ASCII, so this is all the loaders need, and it never depends on
// the process locale.
String Upper(const String& s);
String Lower(const String& s);
char16_t UpperChar(char16_t c);
char16_t LowerChar(char16_t c);

// Removes the characters with codes 0..32 (blanks and control characters) at both ends.
String Trim(const String& s);

// Every non-overlapping occurrence of from, left to right, replaced by to. An empty
// from leaves the string as it is.
String Replace(const String& s, const String& from, const String& to);

// Splits at every occurrence of sep: "a,,b" gives "a", "", "b"; the empty string gives
// one empty piece; an empty sep gives the whole string as the one piece.
std::vector<String> Split(const String& s, const String& sep);
String Join(const std::vector<String>& parts, const String& sep);

// The runtime's text-to-integer conversion: leading characters 0..32 are skipped, an
// optional "+" or "-" follows, then decimal digits up to the first other character; a
// "$" before the digits reads hexadecimal digits, a "%" binary digits. No digits give
// 0. Values beyond 32 bits wrap (two's complement), as the runtime's 32-bit ints do.
int32_t StringToInt(const String& s);
// Decimal floating-point text (C locale, optional sign and exponent, "inf", "nan"):
// leading characters 0..32 skipped, the longest numeric beginning taken, 0 when there
// is none. A value too large gives +-infinity, one too small 0.
float StringToFloat(const String& s);
double StringToDouble(const String& s);

// Decimal text with a leading "-" when negative.
String IntToString(int64_t v);
// Floats become text the way the runtime writes them: C's "%#.9g" for 32-bit floats and
// "%#.17g" for doubles (enough significant digits to read the same value back, the
// decimal point always present, exponent form for very large and very small values),
// always with "." whatever the process locale.
String FloatToString(float v);
String DoubleToString(double v);
// C's "%#.<digits>g" of v, locale-independent (digits 1..17; the runtime-compatible
// number formatting of the framework builds on this).
String FormatSignificant(double v, int digits);

}  // namespace plat
