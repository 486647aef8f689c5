/*
 * Gives the process-wide values their storage and their starting contents.
 */
#include "framework/globals.h"

int ScreenWidth = 1024;
int ScreenHeight = 768;
int ScreenWidth2 = 512;
int ScreenHeight2 = 384;
int DebugInt = 0;
const String VERSION_NO = u"0.1";
int ShowErrors = 1;
