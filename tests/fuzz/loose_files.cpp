// The loose-file walk of the resource folder as the start-up's catalogue makes it:
// TPakFileManager::Create over a folder of files named by the input (one path a line,
// "/" between folders; each file holds its own path). Every file the walk can name
// comes back under its path below the folder, found in any case, with its own bytes;
// names that are no UTF-8 are left out, never misread; archives (".pak") are not
// loose files, and a damaged one is dropped or refused with the archive's error.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/core/string_util.h"
#include "resources/pak_manager.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxFiles = 12;
constexpr size_t kMaxPath = 60;

bool ValidUtf8(const std::string& s) {
    return plat::ToUtf8(plat::FromUtf8(s)) == s;
}

// The input's paths, cleaned to names a folder can hold: no empty, "." or ".."
// component, no NUL byte.
std::vector<std::string> Paths(const uint8_t* data, size_t size) {
    std::vector<std::string> out;
    std::string line;
    auto finish = [&] {
        std::string clean;
        size_t start = 0;
        while (start <= line.size() && out.size() < kMaxFiles) {
            size_t end = line.find('/', start);
            if (end == std::string::npos) end = line.size();
            const std::string part = line.substr(start, end - start);
            if (!part.empty() && part != "." && part != "..")
                clean += (clean.empty() ? "" : "/") + part;
            start = end + 1;
        }
        if (!clean.empty() && clean.size() <= kMaxPath && out.size() < kMaxFiles)
            out.push_back(clean);
        line.clear();
    };
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            finish();
        else if (data[i] != 0)
            line += static_cast<char>(data[i]);
    }
    finish();
    return out;
}

bool EndsWithPak(const std::string& part) {
    return part.size() >= 4 && part.compare(part.size() - 4, 4, ".pak") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    static const fuzz::ScratchFolder scratch;
    const fs::path root = fs::path(scratch.Dir()) / "resources";
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directory(root);

    // What the walk must find: by the lower-cased name, the contents of each file.
    std::map<String, std::set<std::string>> expected;
    size_t archives = 0;
    for (const std::string& path : Paths(data, size)) {
        const fs::path file = root / path;
        fs::create_directories(file.parent_path(), ec);
        if (ec || fs::exists(file, ec)) continue;  // a file already stands where a folder must
        std::ofstream(file, std::ios::binary) << path;
        if (!fs::is_regular_file(file, ec)) continue;
        bool loose = ValidUtf8(path);
        size_t start = 0;
        for (size_t end = 0; end != std::string::npos; start = end + 1) {
            end = path.find('/', start);
            if (EndsWithPak(path.substr(start, end == std::string::npos ? end : end - start)))
                loose = false;
        }
        if (path.find('/') == std::string::npos && EndsWithPak(path)) ++archives;
        if (loose) expected[plat::Lower(plat::FromUtf8(path))].insert(path);
    }

    fuzz::ReaderMayFail([&] {
        const auto manager = TPakFileManager::Create(plat::FromUtf8(root.string()), u".pak");
        FUZZ_CHECK(manager != nullptr);
        for (const auto& [name, files] : expected) {
            const auto item = manager->GetItem(plat::Upper(name));
            FUZZ_CHECK(item != nullptr);
            FUZZ_CHECK(plat::Lower(item->Name) == name);
            const auto bytes = item->Data->Bytes();
            FUZZ_CHECK(files.count(std::string(bytes.begin(), bytes.end())) == 1);
        }
        // Nothing else but the items of archives (whose files hold a path, not an
        // archive, so at most a handful of items).
        if (archives == 0) FUZZ_CHECK(manager->Map.Count() == expected.size());
    });
    fs::remove_all(root, ec);
    return 0;
}
