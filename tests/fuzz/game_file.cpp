// A mode's game file (".sav") as loading a player reads it beside a whole player file:
// the input's first byte picks the running mode, the rest is the game file. A file
// without its marker shows "Corrupt Save Game", stays as it is, and the player keeps
// the mode; one with it loads as far as it goes, and the game saved, loaded and saved
// again writes the same bytes both times.
#include "campaign/save_game.h"
#include "tests/fuzz/player_folder.h"

namespace {

QMProfileRef Player(int mode) {
    fuzz::PlayerFolder::Player()->savedata->gameType = mode;
    return currentProfile;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const fuzz::PlayerFolder folder;
    // A whole player file, written by the game itself, so only the game file varies.
    static const bool saved = (Player(-1)->Save(), true);
    (void)saved;
    static const char* const kSuffixes[] = {"_r", "_n", "_e", "_f", "_x"};
    const int mode = data[0] % 5;
    const std::string path =
        folder.Scratch().Write(std::string("Fuzz") + kSuffixes[mode] + ".sav", data + 1, size - 1);

    const bool marked = size >= 5 && data[1] == 1 && data[2] == 0 && data[3] == 0 && data[4] == 0;
    Player(mode);
    const std::vector<String> shown = fuzz::PlayerFolder::Load();
    FUZZ_CHECK(shown ==
               (marked ? std::vector<String>{} : std::vector<String>{u"Corrupt Save Game"}));
    TSaveData& record = *currentProfile->savedata;
    FUZZ_CHECK(record.gameType == mode);
    FUZZ_CHECK((record.hasUnsavedGameplay == 1) == marked);
    if (marked) {
        FUZZ_CHECK(record.savegame && record.savegame->GameProgress);
        currentProfile->Save();
        const std::string first = fuzz::PlayerFolder::ReadAll(path);
        Player(mode);
        FUZZ_CHECK(fuzz::PlayerFolder::Load().empty());
        currentProfile->Save();
        FUZZ_CHECK(fuzz::PlayerFolder::ReadAll(path) == first);
    } else {
        FUZZ_CHECK(fuzz::PlayerFolder::ReadAll(path) ==
                   std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    }
    currentProfile.reset();
    return 0;
}
