// The player file as loading a player reads it: a file that is not a whole player file
// with its marker, unlock flags of 0 or 1 and earned flags of 0, 1 or 2 is reported,
// takes nothing over and is left as it is; one
// that is loads, and saving it again writes the same record with the standard version
// line and end marker.
#include <cstring>

#include "tests/fuzz/player_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::PlayerFolder folder;
    const std::string path = folder.Scratch().Write("Fuzz.dat", data, size);
    fuzz::PlayerFolder::Player();
    const std::vector<String> shown = fuzz::PlayerFolder::Load();
    bool whole = size >= 206 && data[0] == 1 && data[1] == 0 && data[2] == 0 && data[3] == 0;
    // Every unlock flag (three modes from byte 10, ten comic strips from byte 90) is 0
    // or 1, every earned flag (17 integers from byte 22) 0, 1 or 2.
    const auto flagsUpTo = [&](size_t from, size_t to, uint8_t most) {
        for (size_t flag = from; whole && flag < to; flag += 4) {
            whole = data[flag] <= most && data[flag + 1] == 0 && data[flag + 2] == 0 &&
                    data[flag + 3] == 0;
        }
    };
    flagsUpTo(10, 22, 1);
    flagsUpTo(22, 90, 2);
    flagsUpTo(90, 130, 1);
    FUZZ_CHECK(shown ==
               (whole ? std::vector<String>{} : std::vector<String>{u"Error loading save game"}));
    FUZZ_CHECK(currentProfile->savedata->gameType == -1);
    if (whole) {
        currentProfile->Save();
        const std::string saved = fuzz::PlayerFolder::ReadAll(path);
        FUZZ_CHECK(saved.size() == 206);
        FUZZ_CHECK(std::memcmp(saved.data() + 10, data + 10, 192) == 0);
        FUZZ_CHECK(saved.compare(4, 6, "1.10\r\n") == 0);
    } else {
        FUZZ_CHECK(fuzz::PlayerFolder::ReadAll(path) ==
                   std::string(reinterpret_cast<const char*>(data), size));
    }
    currentProfile.reset();
    return 0;
}
