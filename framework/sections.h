// Line-based text: blocks under "[NAME]" header lines, and KEY=value settings lines.
//
// A block runs from the line after its header to the next line whose first
// character is "[". Keys are the text before the first "=", compared upper-cased;
// nothing is trimmed.
#pragma once

#include "framework/string_helpers.h"
#include "platform/core/object.h"
#include "platform/io/stream.h"

// Fatal "[NAME] header hot found" unless the upper-cased line is "[" + name + "]"; with a
// file named, the message ends " in '" + file + "'".
int ccTestSectionHeader(const String& name, const String& line, const String& file = String());
StringArray ccLoadSectionArrayFromArray(const StringArray& lines, int& index);
String ccLoadSectionStringFromArray(const StringArray& lines, int& index);
StringArray ccLoadSectionArrayFromFile(plat::Stream& stream, String& lastLine);
String ccLoadSectionStringFromFile(plat::Stream& stream, String& followingLine);

// The value of the first line whose key matches, or the empty string (also when the
// file cannot be read). The file is only read, and only its first mebibyte.
String ccReadIniLine(const String& file, const String& key);
// Copies source to destination line by line, every line with a matching key replaced
// by KEY=value; 1 when the copy was made, 0 when the source cannot be read or the
// destination cannot be written. The source is only read; the destination is saved
// whole or not at all.
int ccWriteIniLine(const String& source, const String& destination, const String& key,
                   const String& value);
int ccWriteIniNumber(plat::Stream& stream, const String& key, int number);
int ccWriteIniString(plat::Stream& stream, const String& key, const String& value);
