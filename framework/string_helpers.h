// Small string, string-array and integer-array helpers of the framework.
//
// Positions count UTF-16 units from 1, searches find the first occurrence and
// comparisons are exact. None of these functions keeps state.
#pragma once

#include <vector>

#include "platform/core/string.h"

using StringArray = std::vector<String>;
using IntArray = std::vector<int>;

String ccAddQuotes(const String& text);
String ccAddSlash(const String& path);
int ccCopyStringArray(const StringArray& source, StringArray& destination, int first, int last);
String ccFirstString(const String& text);
String ccFirstStringToSub(const String& text, const String& separator);
String ccFirstStringToSubChop(String& text, const String& separator);
String ccIntToStringWithSign(int number);
String ccLastStringToSub(const String& text, const String& separator);
String ccMid(const String& text, int start, int count);
String ccPadRightWithChar(const String& text, int length, const String& pad);
String ccPadWithChar(const String& text, int length, const String& pad);
String ccPadWithZeros(const String& text, int length);
StringArray ccRemoveStringArraySlots(const StringArray& array, int first, int last);
String ccRoundFloatToString(float value, int places);
StringArray ccSplitStringIntoLines(const String& text);
int ccSortIntArray(IntArray& array, int ascending);
int ccMillisecsToMinutes(float milliseconds, int& minutes, int& seconds);
String ccTimeTo12Hour(const String& time);
String ccIniFirstString(const String& line);
String ccIniLastString(const String& line);

// The runtime's substring: a start below 1 shortens the count, a start past the end
// or a count of 0 or less gives the empty string.
String MidStr(const String& text, int start, int count);
// Position (from 1) of the first occurrence of what in text, 0 when absent.
int InstrStr(const String& text, const String& what);
// Decimal text of an integer.
String IntToStr(long long value);
// The runtime's text-to-integer conversion: leading blanks skipped, an optional sign,
// then decimal digits ("$" hexadecimal, "%" binary) up to the first other character.
int StrToInt(const String& text);
// Upper and lower case of the Latin letters and of the Latin-1 letters.
String UpperStr(const String& text);
String LowerStr(const String& text);
