// Internal to platform/system: the few file-system calls the folder lookups and the
// instance lock need, on UTF-8 paths.
#pragma once

#include <string>

namespace plat::posix_path {

enum class Kind { None, File, Folder };

Kind KindOf(const std::string& path);
// The canonical absolute path (links resolved, no "." or ".."); empty when the path
// does not exist or cannot be resolved.
std::string RealPath(const std::string& path);
// The path with "." and ".." folded away by text alone (for paths that may not exist).
std::string LexicallyNormal(const std::string& path);
// The running executable's absolute path; empty when unknown.
std::string ExecutablePath();
// Creates the folder and any missing parents with the process umask; true when the
// folder exists afterwards. Existing folders are left as they are.
bool MakeFolders(const std::string& path);
// Reads a whole small file into out; false when it cannot be read or is larger
// than maxBytes.
bool ReadSmallFile(const std::string& path, std::string& out, std::size_t maxBytes);

}  // namespace plat::posix_path
