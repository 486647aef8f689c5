// The studio's small services: money and clock texts, the studio game clock, numbered
// level files and the completed-levels file, the log file, the console and web links.
// The settings-stream prefix zqUseUtf8 lives with the framework's settings file
// (framework/ini_file.h).
//
// Files named by a relative path are taken inside the per-user folder (Game.SubPath):
// nothing here writes beside the program or into the current folder.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/errors.h"
#include "platform/core/string.h"

class TIniFile;

// The millisecond clock reading at which the studio game clock started (shifted by its
// pauses), and the reading at which it was stopped (0 while it runs).
extern int TimeClock;
extern int TimeClockStopValue;

// "$" and the digits grouped by "," in threes from the right: 1234567 gives
// "$1,234,567". A negative amount is written "-$" and its digits.
String zqGetMoneyString(int amount);
// Minutes ":" seconds, each as its last two digits: 150000 gives "02:30".
String zqTimeGetString(int ms);
// Whole seconds and two decimals, cut (not rounded): 12345 gives "12.34".
String zqTimeGetSecondsString(int ms);
// Whole seconds, cut: 12345 gives "12", 999 gives "0".
String zqTimeGetSecondsStringNoDecimals(int ms);

// The studio game clock: started, stopped, continued without counting the stopped
// time, and its reading as a clock text.
int zqTimeStartClock();
int zqTimeStopClock();
int zqTimeContinueClock();
String zqTimeGetClock();

// The level file after current ("007.lvl" to folder + "008.lvl") while that file exists
// and current's number lies between 1 and lastNumber - 1; otherwise folder + firstName
// + "." + extension.
String zqGetNextLevelFileName(const String& current, const String& folder, const String& extension,
                              int lastNumber, const String& firstName);
// The completed-levels file name + ".ini" read into a settings object, one entry per
// line (keys upper-cased, an empty line an empty entry), and written straight back in
// the same UTF-8 text, so that opening it again changes nothing.
std::shared_ptr<TIniFile> zqCreateCompletedIniFileObject(const String& name);
// Records the level (levelFile's name without folder and extension) with the value at
// the end of the completed-levels file; a level already recorded with another value
// keeps that value (the file is only rewritten as its open rewrites it).
int zqAddLevelAsCompleted(const String& completedFile, const String& levelFile,
                          const String& value);

// One line "[dd Mon yyyy hh:mm:ss] text" at the end of Game.SubPath + "log.txt".
// A run-time error is logged as "Exception Caught: " with its "(DebugInt) " breadcrumb.
int zqLogToFile(const String& message);
int zqLogToFile(const plat::ThrownObject& item);
// Appends the text (one byte per character) and CR LF to the file, creating it when
// nothing is there; a file that cannot be opened gets nothing. Returns "".
String zqAppendTextToFile(const String& path, const String& text);
// The text and a line end on the standard output.
int ConsolePrint(const String& text);

// Hands the address to the browser. From full screen the display is closed first and
// the program then ends through zqShutdownHook (the normal shutdown, saving the
// player's play); in a window the game goes on.
int zqOpenURL(const String& address);
// The maker's page: the about page with the credits, from the data folder.
int zqOpenCorvantisWebsite();
// With a non-zero flag: leaves full screen and opens the getting-started page (how to
// play), from the data folder.
int zqOpenInstallationUrl(int flag);
// The game's shutdown, installed by the layer that owns it. Unset, leaving full screen
// for a web page asks the program body to end at its next tick (Game.InstantExit).
extern std::function<void(int saveProfile)> zqShutdownHook;
