// The studio's settings files (level files are read the same way): the whole file
// decoded by its byte-order mark, split into lines, the declared keys updated, then
// saved. The saved file, read again, gives the same values.
#include <algorithm>

#include "studio/ini_settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::vector<String> Values(const QMIniFile& file) {
    std::vector<String> out;
    for (const auto& line : file) out.push_back(line->Value);
    return out;
}

void Declare(QMIniFile& file, const String& path) {
    file.FileName = path;
    for (const char* key : {"Music", "Sound", "FullScreen", "Level", "Name", "Time"})
        file.Add(plat::S(key), plat::S("0"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    static const fuzz::ScratchFolder scratch;
    scratch.Write("settings.ini", data, size);
    const String path = plat::FromUtf8(scratch.Dir() + "settings");
    fuzz::ReaderMayFail([&] {
        QMIniFile first;
        Declare(first, path);
        first.Load(1, 0);
        QMIniFile second;
        Declare(second, path);
        second.Load(0, 0);
        // Saving writes UTF-8 without a mark, which reads back as UTF-8: every value
        // that UTF-8 can hold (no lone half of a surrogate pair) is the same after the
        // round trip.
        const auto before = Values(first), after = Values(second);
        for (size_t i = 0; i < before.size(); ++i) {
            const bool whole = std::none_of(before[i].begin(), before[i].end(),
                                            [](char16_t c) { return c >= 0xD800 && c <= 0xDFFF; });
            if (whole) FUZZ_CHECK(after[i] == before[i]);
        }
    });
    return 0;
}
