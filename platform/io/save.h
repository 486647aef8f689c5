// The one save routine: every file the game writes for the player (player and game
// files, settings, high scores, the config store, backups) goes through it.
//
// The bytes go to a temporary file in the target's own folder, which is flushed to the
// disk (fsync), renamed over the old file and followed by a sync of the folder. A crash
// or a full disk at any moment leaves either the old file or the new one, whole; never
// a torn mix. The new file gets mode 0644 narrowed by the umask: never writable by
// anyone but its owner.
//
// The temporary file is "." + the target's name + ".tmp-" + six letters or digits. A
// save killed half-way leaves it behind; RemoveSaveLeftovers clears such leftovers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/object.h"
#include "platform/io/stream.h"

namespace plat {

// The points of a save at which Platform().saveFault is asked (tests cut saves off
// there). Open, Write, Written and Synced can be made to fail; Renamed and
// FolderSynced come after the new file is in place, so they are only points to stop at.
enum class SaveStep : int {
    Open,          // before the temporary file is made
    Write,         // before each piece of the bytes (at most kSaveFaultPiece) is written
    Written,       // every byte written, nothing flushed to the disk yet
    Synced,        // the temporary file flushed to the disk, not yet renamed
    Renamed,       // the new file in place, the folder not yet synced
    FolderSynced,  // the save finished
};

// With a fault hook installed, writes go to the file in pieces of at most this many
// bytes, each flushed before the hook is asked, so a cut at a write offset leaves just
// those bytes in the temporary file.
inline constexpr std::size_t kSaveFaultPiece = 256;

// Writes the whole file; false (and the old file untouched) when any step fails.
bool SaveFileAtomically(const String& path, std::span<const uint8_t> bytes);

// A stream whose Close commits: the empty handle when the temporary file cannot be
// made (missing or read-only folder). Close returns whether the new file is in place;
// a stream destroyed without Close (an error thrown mid-save) leaves the old file as
// it was. OpenStream(url, OpenMode::Save) gives the same behind any prefix, so
// "utf8::" + path saves a text file atomically.
Ref<Stream> OpenSaveStream(const String& path);

// Deletes the temporary files of saves that never finished from a folder (not its
// subfolders): only regular files whose names follow the pattern above, so nothing of
// the player's is ever taken. Run at start-up, once this copy of the program holds
// the per-user folder (a second copy's save in progress is never cut). Returns how
// many were deleted.
int RemoveSaveLeftovers(const String& folder);

}  // namespace plat
