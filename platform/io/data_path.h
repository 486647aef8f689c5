// The lower-casing rule for paths.
//
// The loaders used to lower-case whole paths, which only worked on a file system that
// ignores case. Here every shipped data file carries a lower-case name, so only the
// part of a path below the data prefix is lower-cased: never the prefix itself (the
// game may be installed under /home/Ana/Games) and never a per-user path (player
// names keep their case in file names).
#pragma once

#include "platform/core/string.h"

namespace plat {

// The path with the part after prefix lower-cased when it starts with prefix; any
// other path comes back unchanged. A stream protocol before "::" (as in
// "littleendian::" + path) is lower-cased and the rule applies to the rest.
String LowerBelowPrefix(const String& path, const String& prefix);

// LowerBelowPrefix with the registry's data prefix (Platform().dataPrefix).
String LowerForData(const String& path);

// The data prefix followed by the lower-cased relative path.
String DataPath(const String& relative);

}  // namespace plat
