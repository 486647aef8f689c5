#include <unistd.h>

#include <string>

#include "platform/core/string.h"
#include "platform/system/system_services.h"

namespace plat {

String FileUrl(const String& path) {
    std::string absolute = ToUtf8(path);
    if (absolute.empty() || absolute[0] != '/') {
        std::string here(4096, '\0');
        if (::getcwd(here.data(), here.size()) != nullptr) {
            here.resize(here.find('\0'));
            absolute = here + (here.ends_with('/') ? "" : "/") + absolute;
        }
    }
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : absolute) {
        // Unsigned, because a byte above 127 could be negative as a plain char and c >> 4 would
        // index before kHex. A space (0x20) becomes %20.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            url += ch;
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return FromUtf8(url);
}

}  // namespace plat
