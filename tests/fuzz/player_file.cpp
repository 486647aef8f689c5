// The player file as loading a player reads it: a file that is not a whole player file
// with its marker is reported and takes nothing over; one that is loads, and saving it
// again writes the same record with the standard version line and end marker.
#include <cstring>
#include <fstream>
#include <iterator>

#include "campaign/save_data.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "studio/profile.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

class PlainGame : public TGame {
public:
    int LogicWrapper() override { return 1; }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    static const fuzz::ScratchFolder scratch;
    static const bool once = [] {
        ccGraphicalErrors = 0;
        Game = std::make_shared<PlainGame>();
        Game->ProfilePath = plat::FromUtf8(scratch.Dir());
        InstallPlayerFileHooks();
        return true;
    }();
    (void)once;
    const std::string path = scratch.Write("Fuzz.dat", data, size);
    currentProfile = QMProfile::Create(u"Fuzz");
    currentProfile->SaveFunction = QMProfile::PlayerFileSave;
    currentProfile->LoadFunction = QMProfile::PlayerFileLoad;
    const int loaded = currentProfile->Load();
    const bool whole = size >= 206 && data[0] == 1 && data[1] == 0 && data[2] == 0 && data[3] == 0;
    FUZZ_CHECK((loaded == 1) == whole);
    FUZZ_CHECK(currentProfile->savedata->gameType == -1);
    if (whole) {
        currentProfile->Save();
        const std::string saved = ReadAll(path);
        FUZZ_CHECK(saved.size() == 206);
        FUZZ_CHECK(std::memcmp(saved.data() + 10, data + 10, 192) == 0);
        FUZZ_CHECK(saved.compare(4, 6, "1.10\r\n") == 0);
    } else {
        FUZZ_CHECK(ReadAll(path) == std::string(reinterpret_cast<const char*>(data), size));
    }
    currentProfile.reset();
    return 0;
}
