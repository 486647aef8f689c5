// The per-user "config.ini" as the start-up reads it: KEY=value lines through a UTF-8
// text stream, the known keys taken, the file written back. Reading the written file
// again gives the same settings.
#include "resources/config_store.h"
#include "framework/ini_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    static const fuzz::ScratchFolder scratch;
    scratch.Write("config.ini", data, size);
    ConfigIni = std::make_shared<TIniFile>();
    ShowTimer = 0;
    FirstRun = 1;
    fuzz::ReaderMayFail([&] {
        ConfigIniRead(plat::FromUtf8(scratch.Dir()));
        const int showTimer = ShowTimer, firstRun = FirstRun;
        ConfigIniRead(plat::FromUtf8(scratch.Dir()));
        FUZZ_CHECK(ShowTimer == showTimer && FirstRun == firstRun);
    });
    ConfigIni.reset();
    return 0;
}
