// The one save routine: every file the game writes for the player (player and game
// files, settings, high scores, the config store, backups) goes through it.
//
// The bytes go to a temporary file in the target's own folder, which is flushed to the
// disk (fsync), renamed over the old file and followed by a sync of the folder. A crash
// or a full disk at any moment leaves either the old file or the new one, whole; never
// a torn mix. The new file takes the process umask's mode (normally 0644).
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/object.h"
#include "platform/io/stream.h"

namespace plat {

// Writes the whole file; false (and the old file untouched) when any step fails.
bool SaveFileAtomically(const String& path, std::span<const uint8_t> bytes);

// A stream whose Close commits: the empty handle when the temporary file cannot be
// made (missing or read-only folder). Close returns whether the new file is in place;
// a stream destroyed without Close (an error thrown mid-save) leaves the old file as
// it was. OpenStream(url, OpenMode::Save) gives the same behind any prefix, so
// "utf8::" + path saves a text file atomically.
Ref<Stream> OpenSaveStream(const String& path);

}  // namespace plat
