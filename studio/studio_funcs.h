// The studio's money and clock texts, the studio game clock's stop and the
// getting-started page opened at the first normal exit. The settings-stream prefix
// zqUseUtf8 lives with the framework's settings file (framework/ini_file.h).
#pragma once

#include "platform/core/string.h"

// The millisecond clock reading at which the studio game clock started (shifted by its
// pauses), and the reading at which it was stopped (0 while it runs).
extern int TimeClock;
extern int TimeClockStopValue;

// "$" and the digits grouped by "," in threes from the right: 1234567 gives
// "$1,234,567". A negative amount is written "-$" and its digits.
String zqGetMoneyString(int amount);
// Minutes ":" seconds, each as its last two digits: 150000 gives "02:30".
String zqTimeGetString(int ms);
int zqTimeStopClock();
// With a non-zero flag: leaves full screen and opens the getting-started page.
int zqOpenInstallationUrl(int flag);
