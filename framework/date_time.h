// The framework's calendar value, with date arithmetic by unit letters, day numbers
// and a small pattern language for formatting ("YYYY-MM-DD HHNNSS").
//
// Names come from fixed English tables, never from the machine's locale.
#pragma once

#include <array>
#include <memory>

#include "platform/core/string.h"

class TDateTime;
using TDateTimeRef = std::shared_ptr<TDateTime>;

class TDateTime {
public:
    static constexpr int lngEnglish = 0;
    static constexpr int lngFrench = 1;
    static const String MonthList;

    static int Language;
    static std::array<std::array<String, 12>, 2> txtMonth_Abbrv;
    static std::array<std::array<String, 12>, 2> txtMonth_Full;
    static std::array<std::array<String, 7>, 2> txtDay_Abbrv;
    static std::array<std::array<String, 7>, 2> txtDay_Full;

    int Year = 0;
    int Month = 0;
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    // Negative when this date is earlier than the other, 0 when equal.
    int compare(const TDateTime& other) const;

    static TDateTimeRef Create();
    // Units: "Y", "M", "D", "H", "N", "S" (exact case); anything else leaves the copy.
    static TDateTimeRef Add(const String& unit, int amount, const TDateTime& date);
    static int Diff(const String& unit, const TDateTime& first, const TDateTime& second);
    static String Get_String(const TDateTime& date, const String& pattern);
    static String Get_String_Parser(const String& pattern, const String& run, int positionAfter,
                                    int length, const TDateTime& date);
    static String Get_String_Parser_Formater(int value, int width);
    static int Conv_Date2Julian(const TDateTime& date);
    static void Conv_Julian2Date(int dayNumber, TDateTime& date);
    static int WeekDay(const TDateTime& date);

    void Copy(TDateTimeRef& target) const;
    void Set_DateSerial(int year, int month, int day);
    void Set_TimeSerial(int hour, int minute, int second);
    void Set_DateTimeSerial(int year, int month, int day, int hour, int minute, int second);
    void Set_DateCurrent();
    void Set_TimeCurrent();
    void Set_DateTimeCurrent();
    void Debug_PrintDate() const;

    // The clock's texts ("14 Dec 2026", "09:07:03") read into the fields.
    void SetDateFromText(const String& date);
    void SetTimeFromText(const String& time);
};

String ccMonthToFrench(const String& month);
String ccMonthToGerman(const String& month);
String ccMonthToSpanish(const String& month);
String ccCurrentDateToFrench(const String& date);
String ccCurrentDateToGerman(const String& date);
String ccCurrentDateToSpanish(const String& date);
