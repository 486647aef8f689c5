// Fatal-error reporting, the error log and the checked loaders.
//
// With ccGraphicalErrors 0 (the game's setting once it has started) an error shows a
// system message box and throws plat::RuntimeError to the top-level handler. Before
// that it is reported at once and ends the program.
#pragma once

#include "platform/core/object.h"
#include "platform/core/string.h"
#include "platform/graphics/image.h"
#include "platform/io/stream.h"

extern int ccGraphicalErrors;
extern int ccWriteErrors;
// Folder of "ErrorLog.txt" (ends with a separator when not empty).
extern String ccErrorPath;

// Reports the error. Throws plat::RuntimeError with graphical errors off; otherwise
// writes the log and, with the end flag set, ends the process.
int ccRunTimeError(const String& message, int end);
// Writes ccErrorPath + "ErrorLog.txt" anew: a "Date: " line, a "Time: " line and the
// message, 8-bit, CR LF. Silently skipped when the file cannot be written.
int ccErrorLog(const String& message);

int ccFileExists(const String& path);
// The executable's path cut before its first ".app" (without a final "debug" and the
// character before it), then ".app".
String ccAppFileNonDebug();
// Gives the file the per-user file mode; failures are ignored.
int ccShareFileOSX(const String& path);
int ccGiveDirectoryFullAccess();

// Checked loaders: a resource that cannot be loaded is fatal ("Error loading ..." +
// the path as given). They never return an empty handle.
plat::Ref<plat::Stream> ccLoadFile(const String& path);
plat::ImagePtr ccLoadBitmap(const String& path, int flags);
plat::ImagePtr ccLoadAnimBitmap(const String& path, int cellWidth, int cellHeight, int firstCell,
                                int cellCount, int flags);
