/*
 * Finds the user's folders and the game's data folder from the environment, the password database
 * and the XDG settings. The home folder is the base: the data and documents lookups start from it
 * and use it for their defaults. Work is done on UTF-8 std::string values, and the public
 * functions for user folders convert to String at the very end. Nothing is cached, so a changed
 * environment variable shows in the next call.
 */
#include "platform/system/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/services.h"
#include "platform/system/posix_path.h"

namespace plat {
namespace {

namespace fs = posix_path;

// An environment variable's value when it is an absolute path, else empty.
std::string AbsoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    // The first-character test also turns away a variable that is set but empty.
    if (v == nullptr || v[0] != '/') return {};
    return v;
}

// Stops at one character, so the root "/" survives while "/home/u//" becomes "/home/u".
std::string WithoutTrailingSlashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string HomeUtf8() {
    std::string home = AbsoluteEnv("HOME");
    if (home.empty()) {
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf gives -1 when the system names no limit, hence the fallback size. The strings in
        // entry point into buf, so pw_dir must be copied while buf is alive.
        std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384u);
        passwd entry{};
        passwd* found = nullptr;
        // getpwuid_r also returns 0 when the user has no entry; only a null found tells that case
        // apart.
        if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found != nullptr &&
            found->pw_dir != nullptr && found->pw_dir[0] == '/') {
            home = found->pw_dir;
        }
    }
    if (home.empty()) home = fs::RealPath(".");
    if (home.empty()) home = ".";
    return WithoutTrailingSlashes(home);
}

std::string XdgDataHomeUtf8() {
    const std::string home = HomeUtf8();
    std::string data = AbsoluteEnv("XDG_DATA_HOME");
    if (data.empty()) data = home + "/.local/share";
    data = WithoutTrailingSlashes(data);
    // A data "folder" that is really a file cannot hold ours: use the home instead.
    if (fs::KindOf(data) == fs::Kind::File) return home;
    return data;
}

// The value of a user-dirs.dirs assignment, quotes and backslash escapes removed.
std::string UnquoteValue(std::string_view v) {
    // A quoted value ends at its first unescaped quote and the rest of the line is ignored; an
    // unquoted one ends at a blank or '#'.
    std::string out;
    if (!v.empty() && v[0] == '"') {
        for (std::size_t i = 1; i < v.size(); ++i) {
            if (v[i] == '"') return out;
            if (v[i] == '\\' && i + 1 < v.size()) ++i;
            out += v[i];
        }
        return {};  // no closing quote: not a valid line
    }
    for (char c : v) {
        if (c == ' ' || c == '\t' || c == '#') break;
        out += c;
    }
    return out;
}

}  // namespace

std::string UserDirsLookup(std::string_view text, std::string_view key, std::string_view home) {
    std::string result;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        // The length test keeps line[key.size()] in range, and the '=' test keeps a longer name
        // that merely begins with key from matching.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key ||
            line[key.size()] != '=') {
            continue;
        }
        const std::string value = UnquoteValue(line.substr(key.size() + 1));
        std::string path;
        for (std::string_view var : {std::string_view("$HOME"), std::string_view("${HOME}")}) {
            // The variable must be the whole value or be followed by '/': with home "/home/u",
            // "$HOME/Docs" gives "/home/u/Docs", while "$HOMEWORK" is not expanded.
            if (value.compare(0, var.size(), var) == 0 &&
                (value.size() == var.size() || value[var.size()] == '/')) {
                path = std::string(home) + value.substr(var.size());
            }
        }
        if (path.empty() && !value.empty() && value[0] == '/') path = value;
        // An unusable later assignment leaves the earlier result standing.
        if (!path.empty()) result = WithoutTrailingSlashes(path);
    }
    return result;
}

String HomeFolder() {
    return FromUtf8(HomeUtf8());
}
String ApplicationSupportFolder() {
    return FromUtf8(XdgDataHomeUtf8());
}
String SharedUserDataFolder() {
    return FromUtf8(XdgDataHomeUtf8());
}

String DocumentsFolder() {
    const std::string home = HomeUtf8();
    std::string config = AbsoluteEnv("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    std::string text;
    std::string docs;
    // A missing file, or one over 65536 bytes, leaves docs empty and so leads to the default
    // below.
    if (fs::ReadSmallFile(WithoutTrailingSlashes(config) + "/user-dirs.dirs", text, 1u << 16)) {
        docs = UserDirsLookup(text, "XDG_DOCUMENTS_DIR", home);
    }
    if (docs.empty()) docs = home + "/Documents";
    return FromUtf8(docs);
}

std::string DefaultDataPrefix() {
    const std::string exe = fs::ExecutablePath();
    const std::size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return {};  // unknown: the working folder
    const std::string wanted = exe.substr(0, slash) + "/../share/bramblewick-deza";
    std::string prefix = fs::RealPath(wanted);
    // RealPath needs the folder to exist; the textual form still gives a usable prefix when it
    // does not. For "/opt/g/bin/game" that is "/opt/g/share/bramblewick-deza", and the '/' is
    // added next.
    if (prefix.empty()) prefix = fs::LexicallyNormal(wanted);
    if (prefix.back() != '/') prefix += '/';
    return prefix;
}

}  // namespace plat
