/*
 * Paths are rebuilt as new strings around the data prefix, which is read from the registry on each
 * call rather than kept here.
 */
#include "platform/io/data_path.h"

#include "platform/core/string_util.h"
#include "platform/services.h"

namespace plat {

String LowerBelowPrefix(const String& path, const String& prefix) {
    const int sep = Find(path, S("::"));
    if (sep >= 0) {
        const size_t rest = static_cast<size_t>(sep) + 2;
        // Protocols come off before the prefix is tested: with prefix "/opt/Game",
        // "A::/opt/Game/Map.TXT" becomes "a::/opt/Game/map.txt".
        return Lower(path.substr(0, rest)) + LowerBelowPrefix(path.substr(rest), prefix);
    }
    if (prefix.empty() || !StartsWith(path, prefix)) return path;
    // "/opt/Game" is no prefix of "/opt/GameX/...": the prefix must end at a folder.
    if (prefix.back() != u'/' && path.size() > prefix.size() && path[prefix.size()] != u'/')
        return path;
    return prefix + Lower(path.substr(prefix.size()));
}

String LowerForData(const String& path) {
    return LowerBelowPrefix(path, FromUtf8(Platform().dataPrefix));
}

String DataPath(const String& relative) {
    // No slash is put between the two.
    return FromUtf8(Platform().dataPrefix) + Lower(relative);
}

}  // namespace plat
