// The per-user config store: "config.ini" in the per-user folder, holding the lines
// SHOWTIMER=n and FIRSTRUN=n. FirstRun makes the shutdown open the getting-started page
// once, after the first run; ShowTimer is kept and written back.
#pragma once

#include <memory>

#include "platform/core/string.h"

class TIniFile;

extern int ShowTimer;
extern int FirstRun;
// Made by the program body; its FileName is set at start-up, and until then the store
// writes nothing.
extern std::shared_ptr<TIniFile> ConfigIni;

// Empties the store and adds SHOWTIMER and FIRSTRUN with the globals' values.
int ConfigIniFill();
// The globals from the store's SHOWTIMER and FIRSTRUN entries (0 for a non-number).
int ConfigIniExtract();
// ConfigIniFill, then saves the file (atomically); nothing while the store has no file
// name.
int ConfigIniUpdate();
// The start-up read: names the file folder + "config", fills the store with the
// globals, takes the file's values (creating the file when it is missing) and sets the
// globals from them.
int ConfigIniRead(const String& folder);
