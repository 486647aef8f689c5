// Small string, string-array and integer-array helpers of the framework.
//
// Positions count UTF-16 units from 1, searches find the first occurrence and
// comparisons are exact. None of these functions keeps state.
#pragma once

#include <vector>

#include "platform/core/list.h"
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
// Position from 0 of that very object in the list, or -1; empty entries are skipped
// and not counted.
template <typename T>
int ccListIndex(const plat::TList<T>& list, const plat::Ref<T>& object) {
    int index = 0;
    for (const auto& entry : list) {
        if (!entry) continue;
        if (entry == object) return index;
        ++index;
    }
    return -1;
}
// Position from 0 of the first entry equal to the text, or -1; empty entries are
// skipped and not counted.
int ccListStringIndex(const plat::TList<String>& list, const String& text);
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
