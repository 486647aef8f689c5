// Pictures written to files: a PNG screenshot of the back buffer named from the date and
// time, and uncompressed 24-bit BMP files.
#pragma once

#include "framework/date_time.h"
#include "platform/graphics/image.h"
#include "platform/graphics/pixmap.h"
#include "platform/io/stream.h"

// "YYYY-MM-DD HHNNSS screenshot.png" in the folder (joined as given, so the caller ends
// it with a slash; a missing folder is made first), or in the current directory when the
// folder is empty. Nothing is reported when the file cannot be written.
int ccScreenShot(const String& folder);
// The name of the game's own (JPEG) screenshots: the game's name as a literal, so that
// none of its letters is read as a date field.
String ccGameScreenshotName(const TDateTime& date);
// The game's picture of the level: the frame (the back buffer when none) as a JPEG of
// quality 90 in the user's Documents folder, named from the current local date and
// time; a second picture in the same second gets " (2)" before ".jpg", the next " (3)".
// Written through the atomic save; a missing Documents folder is made first (mode 0755
// narrowed by the umask). True when the file was written.
bool SaveScreenshot(const plat::PixmapPtr& frame);
// Frame 0 as a BMP file, shared with the machine's other users; nothing when the file
// cannot be written.
int ccSaveImage(const plat::ImagePtr& image, const String& path);
// The pixmap in the BMP layout: 54-byte header, rows bottom-up as blue, green, red, each
// padded to a multiple of 4 bytes. The stream stays open.
int ccWriteBMP(plat::Stream& stream, const plat::Pixmap& pixmap);
int ccConvertJPGToBMP(const String& source, const String& target);
