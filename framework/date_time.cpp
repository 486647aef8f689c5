/*
 * Converts dates to a running day number and back, and builds comparison, differences and the
 * adding of days on that number. Add passes overflow from smaller units to larger ones by calling
 * itself. Get_String cuts a pattern into runs of one repeated character and has Get_String_Parser
 * format each, with names picked by the shared static Language. Reading the clock's texts and
 * translating month names both depend on fixed character positions. The setters store fields
 * without a range check.
 */
#include "framework/date_time.h"

#include "platform/core/string_util.h"
#include "platform/system/clock.h"
#include "platform/system/system_services.h"

using plat::IntToString;
using plat::Mid;
using plat::StringToInt;

// Three letters a month without separators, so that SetDateFromText can work out the month from
// the position of a match.
const String TDateTime::MonthList = u"JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
int TDateTime::Language = TDateTime::lngEnglish;

// The first index is Language, the second the month counted from 0. The French row also serves
// ccMonthToFrench, whatever Language is set to.
std::array<std::array<String, 12>, 2> TDateTime::txtMonth_Abbrv = {{
    {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov",
     u"Dec"},
    {u"Janv", u"F vr", u"Mars", u"Avr", u"Mai", u"Juin", u"Juil", u"Ao t", u"Sept", u"Oct", u"Nov",
     u"D c"},
}};
std::array<std::array<String, 12>, 2> TDateTime::txtMonth_Full = {{
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September",
     u"October", u"November", u"December"},
    {u"Janvier", u"F vrier", u"Mars", u"Avril", u"Mai", u"Juin", u"Juillet", u"Ao t", u"Septembre",
     u"Octobre", u"Novembre", u"D cembre"},
}};
// Starts with Sunday because WeekDay returns 0 for it.
std::array<std::array<String, 7>, 2> TDateTime::txtDay_Abbrv = {{
    {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"},
    {u"Dim", u"Lun", u"Mar", u"Mer", u"Jeu", u"Ven", u"Sam"},
}};
std::array<std::array<String, 7>, 2> TDateTime::txtDay_Full = {{
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
    {u"Dimanche", u"Lundi", u"Mardi", u"Mercredi", u"Jeudi", u"Vendredi", u"Samedi"},
}};

namespace {

int SecondsOfDay(const TDateTime& d) {
    return 3600 * d.Hour + 60 * d.Minute + d.Second;
}

// A name from a table, or the empty text for an index outside it.
template <size_t N>
String NameAt(const std::array<std::array<String, N>, 2>& table, int index) {
    // Language is a public variable, so it is checked like the index. A date still at its default
    // month 0 arrives here with index -1 and gets the empty text.
    const int language = TDateTime::Language;
    if (language < 0 || language > 1 || index < 0 || index >= static_cast<int>(N)) return String();
    return table[static_cast<size_t>(language)][static_cast<size_t>(index)];
}

}  // namespace

int TDateTime::compare(const TDateTime& other) const {
    // The result counts days when the dates differ and seconds when they are the same, so use its
    // sign, not its size.
    const int days = Conv_Date2Julian(*this) - Conv_Date2Julian(other);
    if (days != 0) return days;
    return SecondsOfDay(*this) - SecondsOfDay(other);
}

TDateTimeRef TDateTime::Create() {
    return std::make_shared<TDateTime>();
}

TDateTimeRef TDateTime::Add(const String& unit, int amount, const TDateTime& date) {
    // The copy starts out null, which makes Copy create a new object; the caller's date stays
    // unchanged.
    TDateTimeRef copy;
    date.Copy(copy);
    if (unit == u"Y") {
        copy->Year += amount;
        return copy;
    }
    if (unit == u"D") {
        // The detour over the day number handles month ends and leap days: 31 Dec 2026 plus 1
        // becomes 2461420, which converts back to 1 Jan 2027.
        Conv_Julian2Date(Conv_Date2Julian(*copy) + amount, *copy);
        return copy;
    }
    int TDateTime::*field;
    int base;
    const char16_t* next;
    if (unit == u"M")
        field = &TDateTime::Month, base = 12, next = u"Y";
    else if (unit == u"H")
        field = &TDateTime::Hour, base = 24, next = u"D";
    else if (unit == u"N")
        field = &TDateTime::Minute, base = 60, next = u"H";
    else if (unit == u"S")
        field = &TDateTime::Second, base = 60, next = u"N";
    else
        return copy;

    // Whole larger units go up first, then the rest is added and may carry once more. 10:50 plus
    // 90 minutes: one hour gives 11:50, the remaining 30 make minute 80, and the carry leaves
    // 12:20.
    const int whole = amount / base;
    if (whole != 0) {
        copy = Add(next, whole, *copy);
        (*copy).*field += amount - whole * base;
    } else {
        (*copy).*field += amount;
    }
    if (unit == u"M") {
        // Months count from 1, so the carry is taken from Month - 1 and December stays 12 instead
        // of becoming month 0. November 2026 plus 14 goes to November 2027, then month 13, then
        // January 2028.
        if (copy->Month > 12) {
            const int carry = (copy->Month - 1) / 12;
            copy->Month -= 12 * carry;
            copy = Add(u"Y", carry, *copy);
        }
    } else {
        const int carry = (*copy).*field / base;
        if (carry > 0) {
            (*copy).*field -= carry * base;
            copy = Add(next, carry, *copy);
        }
    }
    return copy;
}

int TDateTime::Diff(const String& unit, const TDateTime& a, const TDateTime& b) {
    // Years and months compare only their own fields: from 31 Dec 2026 to 1 Jan 2027 is one year,
    // one month and one day. Hours likewise ignore minutes, and minutes ignore seconds. The result
    // is positive when b is later; seconds fit an int for spans up to about 68 years.
    const int days = Conv_Date2Julian(b) - Conv_Date2Julian(a);
    if (unit == u"Y") return b.Year - a.Year;
    if (unit == u"M") return 12 * (b.Year - a.Year) + (b.Month - a.Month);
    if (unit == u"D") return days;
    if (unit == u"H") return 24 * days + (b.Hour - a.Hour);
    if (unit == u"N") return 1440 * days + ((60 * b.Hour + b.Minute) - (60 * a.Hour + a.Minute));
    if (unit == u"S") return 86400 * days + (SecondsOfDay(b) - SecondsOfDay(a));
    return 0;
}

String TDateTime::Get_String(const TDateTime& date, const String& pattern) {
    String out;
    size_t i = 0;
    while (i < pattern.size()) {
        size_t j = i;
        while (j < pattern.size() && pattern[j] == pattern[i]) ++j;
        // The parser takes 1-based positions and j is the 0-based end of the run, hence the + 1.
        // In "YYYY-MM" the dash ends at j = 5, so the parser gets 6 and length 1 and copies
        // character 5.
        out += Get_String_Parser(pattern, String(1, pattern[i]), static_cast<int>(j) + 1,
                                 static_cast<int>(j - i), date);
        i = j;
    }
    return out;
}

// run holds the repeated character once and length says how often it stood there. The capitals Y,
// M, D, H, N and S are read as fields wherever they occur; other characters, lower case included,
// are copied from the pattern.
String TDateTime::Get_String_Parser(const String& pattern, const String& run, int positionAfter,
                                    int length, const TDateTime& date) {
    // A run of three or more gives no text, so "HHH" disappears from the output.
    const auto number = [&](int value) -> String {
        if (length == 1) return IntToString(value);
        if (length == 2) return Get_String_Parser_Formater(value, 2);
        return String();
    };
    if (run == u"Y") {
        if (length == 2 || length == 4) return Get_String_Parser_Formater(date.Year, length);
        return String();
    }
    if (run == u"M") {
        if (length == 3) return NameAt(txtMonth_Abbrv, date.Month - 1);
        if (length == 4) return NameAt(txtMonth_Full, date.Month - 1);
        return number(date.Month);
    }
    if (run == u"D") {
        if (length == 3) return NameAt(txtDay_Abbrv, WeekDay(date));
        if (length == 4) return NameAt(txtDay_Full, WeekDay(date));
        return number(date.Day);
    }
    if (run == u"H") return number(date.Hour);
    if (run == u"N") return number(date.Minute);
    if (run == u"S") return number(date.Second);
    return Mid(pattern, positionAfter - length, length);
}

String TDateTime::Get_String_Parser_Formater(int value, int width) {
    String text = IntToString(value);
    while (static_cast<int>(text.size()) < width) text = u"0" + text;
    // Keeps the last digits, which is how "YY" turns 2026 into "26".
    if (static_cast<int>(text.size()) > width)
        text = text.substr(text.size() - static_cast<size_t>(width));
    return text;
}

int TDateTime::Conv_Date2Julian(const TDateTime& d) {
    // -1 for January and February, 0 from March on: the first two months count towards the
    // previous year, so a leap day comes at the end of the counted year. Every fourth year is a
    // leap year here, without a century rule.
    const int a = (d.Month - 9) / 7;
    const int b = 7 * (d.Year + 5001 + a) / 4;
    return 367 * d.Year - b + (275 * d.Month) / 9 + d.Day + 1729777;
}

void TDateTime::Conv_Julian2Date(int dayNumber, TDateTime& d) {
    const int j = dayNumber + 1402;
    // Splits the days into blocks of four years, 1461 days each, that begin on 1 March; l is the
    // day within the block, from 1.
    const int k = (j - 1) / 1461;
    const int l = j - 1461 * k;
    // The second term is 1 only on the block's last day, 29 February, and keeps it in year 3
    // instead of a fifth year.
    const int n = (l - 1) / 365 - l / 1461;
    const int i = l - 365 * n + 30;
    const int m = (80 * i) / 2447;
    d.Day = i - (2447 * m) / 80;
    // q is 1 for January and February, which end the March-based year but belong to the next
    // calendar year.
    const int q = m / 11;
    d.Month = m + 2 - 12 * q;
    d.Year = 4 * k + n + q - 4716;
}

int TDateTime::WeekDay(const TDateTime& d) {
    int m = d.Month;
    int y = d.Year;
    // January and February become months 13 and 14 of the year before, so the leap day comes last.
    // Unlike the day numbers, the sum below has the century terms. 14 Dec 2026 gives 2556, and
    // 2556 % 7 = 1, Monday.
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    return (d.Day + (13 * m - 27) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
}

void TDateTime::Copy(TDateTimeRef& target) const {
    // An existing target is overwritten in place, so others sharing it see the new values.
    if (!target) target = Create();
    target->Year = Year;
    target->Month = Month;
    target->Day = Day;
    target->Hour = Hour;
    target->Minute = Minute;
    target->Second = Second;
}

void TDateTime::Set_DateSerial(int year, int month, int day) {
    Year = year;
    Month = month;
    Day = day;
}

void TDateTime::Set_TimeSerial(int hour, int minute, int second) {
    Hour = hour;
    Minute = minute;
    Second = second;
}

void TDateTime::Set_DateTimeSerial(int year, int month, int day, int hour, int minute, int second) {
    Set_TimeSerial(hour, minute, second);
    Set_DateSerial(year, month, day);
}

void TDateTime::SetDateFromText(const String& date) {
    Day = StringToInt(Mid(date, 1, 2));
    // The position counts from 1: "DEC" is found at 34, and 34 / 3 + 1 = 12.
    const int p = plat::Instr(MonthList, plat::Upper(Mid(date, 4, 3)));
    Month = p / 3 + 1;
    Year = StringToInt(plat::Right(date, 4));
}

void TDateTime::SetTimeFromText(const String& time) {
    Hour = StringToInt(Mid(time, 1, 2));
    // For "09:07:03" this cuts out "07:", so the minute depends on StringToInt reading the digits
    // before the colon.
    Minute = StringToInt(Mid(time, 4, 3));
    Second = StringToInt(Mid(time, 7));
}

void TDateTime::Set_DateCurrent() {
    SetDateFromText(plat::CurrentDate());
}
void TDateTime::Set_TimeCurrent() {
    SetTimeFromText(plat::CurrentTime());
}

void TDateTime::Set_DateTimeCurrent() {
    Set_DateCurrent();
    Set_TimeCurrent();
}

void TDateTime::Debug_PrintDate() const {
    const String line = IntToString(Year) + u"/" + IntToString(Month) + u"/" + IntToString(Day) +
                        u"  " + IntToString(Hour) + u":" + IntToString(Minute) + u":" +
                        IntToString(Second);
    plat::PrintLine(line);
}

namespace {

String MonthIn(const String& month, const std::array<String, 12>& names) {
    static const char16_t* const english[12] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
    const String upper = plat::Upper(month);
    // Matches the English abbreviation in upper or lower case; the names must be in calendar
    // order. Other text gives an empty name.
    for (size_t i = 0; i < 12; ++i) {
        if (upper == english[i]) return names[i];
    }
    return String();
}

String DateIn(const String& date, String (*monthName)(const String&)) {
    // The outer pieces keep their spaces, "14 " and " 2026", so the translated month may have a
    // different length.
    return Mid(date, 1, 3) + monthName(Mid(date, 4, 3)) + Mid(date, 7, 5);
}

}  // namespace

String ccMonthToFrench(const String& month) {
    return MonthIn(month, TDateTime::txtMonth_Abbrv[1]);
}

String ccMonthToGerman(const String& month) {
    return MonthIn(month, {u"Jan", u"Feb", u"M rz", u"April", u"Mai", u"Juni", u"Juli", u"Aug",
                           u"Sept", u"Okt", u"Nov", u"Dez"});
}

String ccMonthToSpanish(const String& month) {
    return MonthIn(month, {u"Ene", u"Feb", u"Mar", u"Abr", u"May", u"Jun", u"Jul", u"Ago", u"Sep",
                           u"Oct", u"Nov", u"Dic"});
}

String ccCurrentDateToFrench(const String& date) {
    return DateIn(date, ccMonthToFrench);
}
String ccCurrentDateToGerman(const String& date) {
    return DateIn(date, ccMonthToGerman);
}
String ccCurrentDateToSpanish(const String& date) {
    return DateIn(date, ccMonthToSpanish);
}
