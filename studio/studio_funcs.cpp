/*
 * Formats money and times, keeps a pausable clock, picks level files, maintains the
 * completed-levels and log files, and opens web pages. The clock's whole state is the pair
 * TimeClock and TimeClockStopValue, which the start, stop and continue functions rewrite. File
 * paths pass through PerUserPath, which needs Game and leaves a path unchanged before Game exists.
 * Opening a page from full screen ends the graphics first, so zqOpenURL then asks for the program
 * to end.
 */
#include "studio/studio_funcs.h"

#include <cstdint>

#include "framework/errors.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/ini_file.h"
#include "platform/core/string_util.h"
#include "platform/graphics/graphics.h"
#include "platform/io/data_path.h"
#include "platform/io/filesystem.h"
#include "platform/io/stream.h"
#include "platform/system/clock.h"
#include "platform/system/system_services.h"

int TimeClock = 0;
int TimeClockStopValue = 0;
std::function<void(int)> zqShutdownHook;

namespace {
// The maker's pages are the game's own, installed in the data folder and opened from
// there: nothing outside the machine is ever asked for. They keep their query keys.
String LocalPageAddress(const String& page, const String& query) {
    return plat::FileUrl(plat::DataPath(u"data/pages/" + page)) + u"?" + query;
}

String LastTwoDigits(int value) {
    // The two leading zeros pad short numbers, so 7 gives "07". Longer numbers lose their front
    // digits: 125 gives "25", so a clock text wraps after 99 minutes.
    return plat::Right(u"00" + plat::IntToString(value), 2);
}

// A relative path is taken inside the per-user folder.
String PerUserPath(const String& path) {
    if (path.empty() || path[0] == u'/' || !Game) return path;
    return Game->SubPath + path;
}

// Decimal digits only: a name such as "$10" is not read as hexadecimal.
int DecimalNumber(const String& text) {
    // The first character above the space decides: a "$" or "%" there gives 0, anything else
    // leaves the whole text to StringToInt.
    for (char16_t c : text) {
        if (c <= 32) continue;
        if (c == u'$' || c == u'%') return 0;
        break;
    }
    return plat::StringToInt(text);
}

String ThreeDigits(int n) {
    if (n < 10) return u"00" + plat::IntToString(n);
    if (n < 100) return u"0" + plat::IntToString(n);
    return plat::IntToString(n);
}

// Closes full screen before a web page opens, so the browser is not hidden behind it.
bool LeaveFullScreen() {
    // The result is true only when the graphics were ended here, which is how zqOpenURL knows that
    // the game cannot simply go on.
    if (!Game || Game->FullScreen == 0) return false;
    plat::EndGraphics();
    return true;
}
}  // namespace

String zqGetMoneyString(int amount) {
    // Widened before the sign is changed, because the lowest int has no positive counterpart in 32
    // bits.
    const int64_t wide = amount;
    const String digits = plat::IntToString(wide < 0 ? -wide : wide);
    String grouped;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in when the digits still to come are a multiple of three. For 1234567, n is
        // 7, so commas precede the digits at i = 1 and i = 4; the test on i keeps 123456 from
        // starting with one.
        if (i > 0 && (n - i) % 3 == 0) grouped += u',';
        grouped += digits[i];
    }
    return (wide < 0 ? u"-$" : u"$") + grouped;
}

String zqTimeGetString(int ms) {
    const int seconds = ms / 10 / 100;
    // Hours are not split off: 3725000 ms is 3725 seconds, so 62 minutes and 5 seconds, shown as
    // "62:05".
    const int minutes = seconds / 60;
    return LastTwoDigits(minutes) + u":" + LastTwoDigits(seconds - 60 * minutes);
}

String zqTimeGetSecondsString(int ms) {
    const int hundredths = ms / 10;
    return plat::IntToString(hundredths / 100) + u"." + LastTwoDigits(hundredths % 100);
}

String zqTimeGetSecondsStringNoDecimals(int ms) {
    const String hundredths = plat::IntToString(ms / 10);
    if (hundredths.size() <= 2) return u"0";
    // Dropping the last two characters divides the hundredths by 100. For -500 ms the text "-50"
    // leaves just "-", which the next line turns into "0".
    const String seconds = hundredths.substr(0, hundredths.size() - 2);
    return seconds == u"-" ? String(u"0") : seconds;
}

int zqTimeStartClock() {
    TimeClockStopValue = 0;
    TimeClock = plat::MilliSecs();
    return 0;
}

int zqTimeStopClock() {
    TimeClockStopValue = plat::MilliSecs();
    return 0;
}

int zqTimeContinueClock() {
    // Moves the start forward by the length of the pause, using the reading zqTimeStopClock took.
    // Started at 1000, stopped at 4000 and continued at 9000, the start becomes 6000, so the clock
    // still shows 3000 ms.
    TimeClock = plat::MilliSecs() - (TimeClockStopValue - TimeClock);
    TimeClockStopValue = 0;
    return 0;
}

String zqTimeGetClock() {
    const int elapsed =
        TimeClockStopValue == 0 ? plat::MilliSecs() - TimeClock : TimeClockStopValue - TimeClock;
    return zqTimeGetString(elapsed);
}

String zqGetNextLevelFileName(const String& current, const String& folder, const String& extension,
                              int lastNumber, const String& firstName) {
    const String first = folder + firstName + u"." + extension;
    const int n = DecimalNumber(plat::StripAll(current));
    // With lastNumber 40, level 39 may lead to 040, but level 40 wraps to the first level, as does
    // a name whose number is 0 or less.
    if (n <= 0 || n >= lastNumber) return first;
    const String next = folder + ThreeDigits(n + 1) + u"." + extension;
    return plat::FileType(next) == plat::kFileRegular ? next : first;
}

std::shared_ptr<TIniFile> zqCreateCompletedIniFileObject(const String& name) {
    auto ini = std::make_shared<TIniFile>();
    ini->FileName = PerUserPath(name);
    ini->Clear();
    // Read through the same UTF-8 text stream that Save writes, so a second open
    // leaves the file byte for byte as the first one left it.
    if (auto in = plat::OpenStream(zqUseUtf8() + ini->FileName + u".ini", plat::OpenMode::Read)) {
        while (!in->Eof()) {
            const String line = in->ReadLine();
            // Only the first equals sign splits the line, so a value may contain more of them:
            // "A=b=c" gives the name A and the value "b=c".
            const size_t equals = line.find(u'=');
            if (equals == String::npos)
                ini->Add(line, u"");
            else
                ini->Add(line.substr(0, equals), line.substr(equals + 1));
        }
        in->Close();
    }
    ini->Save();
    return ini;
}

int zqAddLevelAsCompleted(const String& completedFile, const String& levelFile,
                          const String& value) {
    // The comparison below is exact, so the level name takes the same upper case as the stored
    // keys.
    const String level = plat::Upper(plat::StripAll(levelFile));
    const auto ini = zqCreateCompletedIniFileObject(completedFile);
    for (const auto& line : *ini) {
        if (!line || line->Name != level) continue;
        if (line->Value != value) return 0;
        ini->Remove(line);
    }
    ini->Add(level, value);
    ini->Save();
    return 0;
}

int zqLogToFile(const String& message) {
    const String path = Game ? Game->SubPath + u"log.txt" : String(u"log.txt");
    zqAppendTextToFile(path,
                       u"[" + plat::CurrentDate() + u" " + plat::CurrentTime() + u"] " + message);
    return 1;
}

int zqLogToFile(const plat::ThrownObject& item) {
    // The cast gives null for a thrown object that is not a RuntimeError; its own text is then
    // logged without the prefix or the DebugInt value.
    const auto* error = dynamic_cast<const plat::RuntimeError*>(&item);
    if (!error) return zqLogToFile(item.ToString());
    String text = u"Exception Caught: ";
    if (DebugInt != 0) text += u"(" + plat::IntToString(DebugInt) + u") ";
    return zqLogToFile(text + error->Message());
}

String zqAppendTextToFile(const String& path, const String& text) {
    const String file = PerUserPath(path);
    if (plat::FileType(file) == plat::kFileNone) plat::CreateFile(file);
    auto out = plat::OpenFile(file, plat::OpenMode::ReadWrite);
    if (!out) return u"";
    try {
        // The file is opened for reading and writing, so the position must move to its end or the
        // new line would overwrite the oldest text.
        out->Seek(out->Size());
        out->WriteLine(text);
    } catch (const plat::StreamWriteError&) {
        // A log line that does not fit is dropped; logging never raises a second error.
    }
    out->Close();
    ccShareFileOSX(file);
    return u"";
}

int ConsolePrint(const String& text) {
    plat::PrintLine(text);
    return 0;
}

int zqOpenURL(const String& address) {
    const bool leftFullScreen = LeaveFullScreen();
    plat::OpenUrl(address);
    if (!leftFullScreen) return 0;
    // The display is already closed at this point. The hook takes precedence and is passed 1 for
    // saveProfile; InstantExit is set only when no hook is installed.
    if (zqShutdownHook)
        zqShutdownHook(1);
    else if (Game)
        Game->InstantExit = 1;
    return 0;
}

int zqOpenCorvantisWebsite() {
    return zqOpenURL(LocalPageAddress(u"about.html", u"f=PL-QB0GW&t=HP-QB"));
}

int zqOpenInstallationUrl(int flag) {
    if (flag == 0) return 0;
    LeaveFullScreen();
    plat::OpenUrl(LocalPageAddress(u"getstarted.html", u"id=QB"));
    return 0;
}
