// The file system on String paths. Paths become UTF-8 only at the system boundary, so
// a home such as /home/José works end to end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/string.h"

namespace plat {

// What lies at a path, numbered as the runtime's FileType answers.
enum FileKind : int { kFileNone = 0, kFileRegular = 1, kFileFolder = 2 };
int FileType(const String& path);

// Size in bytes of a file; -1 when there is no file there.
int64_t FileSize(const String& path);

// What a read of a file found. A file that is there but cannot be read (no
// permission, a folder or a pipe in its place, an I/O error) is not a missing file:
// the stores that create a missing file afresh must leave such a one alone.
enum class ReadOutcome { Read, Missing, Unreadable };
struct FileHead {
    ReadOutcome outcome = ReadOutcome::Missing;
    int64_t size = 0;            // the whole file's size (when read)
    std::vector<uint8_t> bytes;  // its first bytes, at most the limit asked for
};
// Reads at most limit bytes from the start of a regular file, so that a huge file in
// the place of a small record is never read whole. Missing: nothing there (a link to
// nothing included). Never blocks on a pipe or a device.
FileHead ReadFileHead(const String& path, size_t limit);
// Last modification, in seconds since 1970; 0 when there is nothing there.
int64_t FileTime(const String& path);

// An empty file (an existing one is cut to zero length), with the mode of new files.
bool CreateFile(const String& path);
// Copies a file through the atomic save routine: the copy takes the mode of new files,
// not the source's (a copy of an installed, read-only file is the player's to change).
bool CopyFile(const String& from, const String& to);
// Deletes a file (not a folder).
bool DeleteFile(const String& path);

// Creates a folder with the mode of new folders; recursive creates every missing
// parent too. True when the folder exists afterwards.
bool CreateFolder(const String& path, bool recursive = false);
// Deletes an empty folder; recursive deletes its content first (links are removed,
// never followed).
bool DeleteFolder(const String& path, bool recursive = false);

// The names in a folder in the order the system yields them, "." and ".." included,
// unsorted. Nothing when the folder cannot be listed.
std::optional<std::vector<String>> ListFolder(const String& path);

// The canonical absolute path (links resolved, no "." or ".."); empty when the path
// does not exist.
String RealPath(const String& path);
// The running executable's absolute path; empty when unknown.
String ExecutablePath();

// Path helpers ('/' separates folders).
String StripDir(const String& path);                        // "a/b.c" -> "b.c"
String ExtractDir(const String& path);                      // "a/b.c" -> "a"; "b.c" -> ""
String ExtractExt(const String& path);                      // "a/b.c" -> "c"; "old.set/boom" -> ""
String StripExt(const String& path);                        // "a/b.c" -> "a/b"
String StripAll(const String& path);                        // "a/b.c" -> "b"
String JoinPath(const String& folder, const String& name);  // one '/' between

// File modes.
//
// The game's per-user files used to be made mode 0777, readable, writable and
// executable by every user of the machine, and the folders above them were walked and
// changed the same way. On a shared machine that lets any user rewrite another
// player's saves and settings. New files now get at most 0644 and new folders at most
// 0755, each narrowed further by the process umask: only their owner may ever write
// them, whatever the umask (even 000). "Sharing" a path only puts those modes back,
// and never touches anything outside the per-user folder.
unsigned FileModeForNewFiles();      // 0644 narrowed by the umask
unsigned FolderModeForNewFolders();  // 0755 narrowed by the umask
// Gives a file or folder the umask's mode (links are left alone). False when the
// path is missing or cannot be changed; callers ignore that.
bool ShareFile(const String& path);
// The walk that used to share a new per-user folder and its parents: shares path and
// each parent in turn while it lies strictly below top (the user's data folder),
// which is itself never changed. A path outside top changes nothing.
void ShareFoldersUpTo(const String& path, const String& top);

}  // namespace plat
