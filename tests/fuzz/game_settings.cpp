// The game object's settings file as its start-up reads it: KEY=value lines taken into
// the fields, then written back. Whatever the file holds, the window mode the display
// is asked for is a window or full screen and every volume lies within 0 to 100; the
// written file, read again, gives the same settings.
#include "framework/game.h"
#include "framework/ini_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

struct ReadValues {
    int fullScreen, sound, music, speech;
    bool operator==(const ReadValues&) const = default;
};

// As the start-up does: the list of known keys, the file's values for them, the fields.
ReadValues ReadSettings(TGame& game) {
    game.IniFill();
    game.Ini->Read();
    game.IniExtract();
    return {game.FullScreen, game.SoundVolume, game.MusicVolume, game.SpeechVolume};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    static const fuzz::ScratchFolder scratch;
    scratch.Write("settings.ini", data, size);
    fuzz::ReaderMayFail([&] {
        TGame game;
        game.Ini->FileName = plat::FromUtf8(scratch.Dir() + "settings");
        const ReadValues first = ReadSettings(game);
        FUZZ_CHECK(first.fullScreen == 0 || first.fullScreen == 1);
        for (int volume : {first.sound, first.music, first.speech})
            FUZZ_CHECK(volume >= 0 && volume <= 100);
        game.IniUpdate(0);
        FUZZ_CHECK(ReadSettings(game) == first);
    });
    return 0;
}
