// A fresh folder for one test or one test process, removed with everything in it at
// the end, and the per-user variables pointed into it, so that nothing a test runs
// reads or writes the real home.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace bwdtest {

// A new folder "<base>/<prefix>XXXXXX" (base: the system's temporary folder).
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix, std::filesystem::path base = {}) {
        if (base.empty()) base = std::filesystem::temp_directory_path();
        std::string pattern = (base / (prefix + "XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder in " + base.string());
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken the owner's rights away to make a write fail.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Where HOME and the XDG folders point, each relative to the temporary folder ("" is the
// folder itself). The cache folder is set (and made) only when named.
struct HomeLayout {
    std::string home;
    std::string data = "data";
    std::string config = "config";
    std::optional<std::string> cache;
};

// A temporary folder holding the test's home. With `enter` it is also the working
// folder until the end, when the previous one comes back.
class TempHome {
public:
    explicit TempHome(const std::string& prefix, const HomeLayout& layout = {}, bool enter = false)
        : folder_(prefix) {
        const auto& root = folder_.path();
        // "" is the folder itself, without the '/' that appending it would add.
        const auto at = [&](const std::string& rel) { return rel.empty() ? root : root / rel; };
        ::setenv("HOME", at(layout.home).c_str(), 1);
        ::setenv("XDG_DATA_HOME", at(layout.data).c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", at(layout.config).c_str(), 1);
        if (layout.cache) {
            std::filesystem::create_directories(at(*layout.cache));
            ::setenv("XDG_CACHE_HOME", at(*layout.cache).c_str(), 1);
        }
        if (enter) {
            previous_ = std::filesystem::current_path();
            std::filesystem::current_path(root);
        }
    }
    ~TempHome() {
        std::error_code ec;
        if (previous_) std::filesystem::current_path(*previous_, ec);
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;  // removed after the working folder has moved out of it
    std::optional<std::filesystem::path> previous_;
};

}  // namespace bwdtest
