// The campaign list "main.ini" as the start-up reads it: through the archive manager,
// by its bare name, into the play shell's list; then every entry is switched to once.
#include "campaign/game_play.h"
#include "campaign/screen_list.h"
#include "dize/game_progress.h"
#include "resources/pak_manager.h"
#include "studio/startup_globals.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    static const fuzz::ScratchFolder scratch;
    scratch.Write("main.ini", data, size);
    ResourcesPath = plat::FromUtf8(scratch.Dir());
    pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
    gameplay = std::make_shared<TGamePlay>();
    auto progress = TGameProgress::New();
    TGameProgress::Current = [&] { return progress.get(); };
    TGameProgress::CurrentGameType = [] { return 1; };
    fuzz::ReaderMayFail([&] {
        TScreenList& list = *gameplay->ScreenList;
        FUZZ_CHECK(list.LoadList() == 1);
        FUZZ_CHECK(list.List);
        const size_t count = list.List->Count();
        // One entry per line at most, the version entry first and only there.
        FUZZ_CHECK(count <= size + 1);
        FUZZ_CHECK((count > 0) == (list.ListVersion == u"V1"));
        size_t index = 0;
        for (const auto& entry : *list.List) {
            FUZZ_CHECK(entry->ScreenType >= TCurrentScreen::SCREENTYPE_LEVEL &&
                       entry->ScreenType <= TCurrentScreen::SCREENTYPE_END);
            FUZZ_CHECK((entry->ScreenType == TCurrentScreen::SCREENTYPE_VERSION) == (index == 0));
            ++index;
        }
        // A list the start-up accepts has its version, a level, at least 7 entries and
        // its end last.
        if (list.CheckList().empty()) {
            FUZZ_CHECK(count >= 7);
            FUZZ_CHECK(list.List->ValueAtIndex(count - 1)->ScreenType ==
                       TCurrentScreen::SCREENTYPE_END);
            bool level = false;
            for (const auto& entry : *list.List)
                level = level || entry->ScreenType == TCurrentScreen::SCREENTYPE_LEVEL;
            FUZZ_CHECK(level);
        }
        for (size_t i = 0; i <= count; ++i) {
            progress->ScreenListIndex = static_cast<int>(i);
            list.SetNextScreen(progress->ScreenListIndex);
        }
    });
    TGameProgress::Current = nullptr;
    TGameProgress::CurrentGameType = nullptr;
    gameplay.reset();
    pakManager.reset();
    return 0;
}
