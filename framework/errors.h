// Error reporting, the error log and the checked loaders.
//
// ccRunTimeError carries every fatal message of the program. Until the start-up turns
// ccGraphicalErrors off it draws its own box (or, with no display open, uses the
// system alert), writes the error log and ends the program at once; from then on it
// shows the system alert and throws a plat::RuntimeError, which the top-level handler
// reports a second time, logs, and follows with the shutdown.
#pragma once

#include "platform/audio/audio.h"
#include "platform/core/object.h"
#include "platform/core/string.h"
#include "platform/graphics/image.h"
#include "platform/io/stream.h"

extern int ccGraphicalErrors;
extern int ccWriteErrors;
// Folder of "ErrorLog.txt" (ends in '/' when not empty); the working folder until the
// per-user folder is set.
extern String ccErrorPath;

// Thrown to end the program at once, without the shutdown sequence: the program body
// lets it through its handler and returns.
struct ProgramEnd {
    int code = 1;
};

// The title of every alert the game shows.
extern const String kApplicationTitle;

int ccRunTimeError(const String& message, int end);
int ccErrorLog(const String& message);
// The framework's blocking message box; reads polled input (callers switch it on).
int ccDialogOK(const String& message, int width, int height);

// Checked loaders: each opens the path with the data folder's case rule (lower case
// below the data prefix); a failure is the fatal error "Error loading ..." + the path
// as given. They never return an empty handle.
plat::ImagePtr ccLoadBitmap(const String& path, int flags);
plat::ImagePtr ccLoadAnimBitmap(const String& path, int cellWidth, int cellHeight, int firstCell,
                                int cellCount, int flags);
plat::Ref<plat::Stream> ccLoadFile(const String& path);
plat::SoundPtr ccLoadSample(const String& path, int flags);

int ccFileExists(const String& path);
String ccAppFileNonDebug();
// Gives the file the per-user files' mode (see platform/io/filesystem.h).
int ccShareFileOSX(const String& path);
int ccGiveDirectoryFullAccess();

// Shows an alert; a full-screen display steps aside for it (it would hide the alert)
// and comes back afterwards.
void ShowAlertAboveDisplay(const String& text);
