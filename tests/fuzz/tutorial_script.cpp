// The tutorial script "tutorial.dat" as the start-up reads it: through the archive
// manager, by its bare name; then every step is walked through and its record written
// and read back; then both parts are begun (Init 1 and 2) and run a few ticks, and
// every step's bubble fades in, runs and fades out on the fake clock. The voice-overs
// come from the game's own speech folder of the generated data, so every bubble of the
// shipped script speaks; one the fuzzer names that does not exist is the game's fatal
// error, its error path here.
#include "campaign/tutorial.h"
#include "campaign/tutorial_bubble.h"
#include "framework/errors.h"
#include "framework/pointer.h"
#include "platform/io/bank.h"
#include "platform/system/fake_clock.h"
#include "resources/pak_manager.h"
#include "studio/startup_globals.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::UseNullPlatform();
    // The bubbles' fades and arrows count in the game object's ticks.
    fuzz::UseGameObject();
    static const bool ready = [] {
        // The game's own folders of the generated data: the skip button's pictures and
        // the voice-overs. The skip button reads the pointer.
        Game->DataPrefix = plat::FromUtf8(BWD_DATA_DIR "/../");
        Game->SetDefaultPaths();
        Game->Mouse = std::make_shared<TMousePointer>();
        return true;
    }();
    (void)ready;
    ccGraphicalErrors = 0;  // a fatal error throws, as once the game runs
    static const fuzz::ScratchFolder scratch;
    scratch.Write("tutorial.dat", data, size);
    ResourcesPath = plat::FromUtf8(scratch.Dir());
    pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
    Tutorial = std::make_shared<TTutorial>();
    fuzz::ReaderMayFail([&] {
        FUZZ_CHECK(Tutorial->LoadTutorial() == 1);
        FUZZ_CHECK(Tutorial->Messages);
        const int count = static_cast<int>(Tutorial->Messages->Count());
        FUZZ_CHECK(static_cast<size_t>(count) <= size);
        for (const auto& entry : *Tutorial->Messages) {
            if (!entry->Bubble) continue;
            const float height = entry->Bubble->SizeY;
            FUZZ_CHECK(height == 34 || height == 56 || height == 84 || height == 104 ||
                       height == 132);
        }
        for (int step = 1; step <= count + 1; ++step) {
            Tutorial->NextBubble();
            FUZZ_CHECK(Tutorial->Active == (Tutorial->CurrentMessage != nullptr));
            auto bank = plat::New<plat::Bank>();
            Tutorial->Save(plat::OpenBankStream(bank));
            const int index = Tutorial->CurrentMessageIndex;
            Tutorial->Load(plat::OpenBankStream(bank));
            FUZZ_CHECK(Tutorial->CurrentMessageIndex == index);
        }
        for (const int part : {1, 2}) {
            Tutorial->Init(part);
            FUZZ_CHECK(Tutorial->Active == (Tutorial->CurrentMessage != nullptr));
            for (int tick = 0; tick < 8; ++tick) {
                Tutorial->Logic();
                Tutorial->Draw();
            }
        }
        auto& clock = dynamic_cast<plat::FakeClock&>(*plat::Platform().clock);
        for (const auto& entry : *Tutorial->Messages) {
            if (!entry->Bubble) continue;
            TTutorialBubble& bubble = *entry->Bubble;
            bubble.FadeIn();
            for (int tick = 0; tick < 120; ++tick) {
                clock.Advance(5);
                bubble.Logic();
                if (tick % 30 == 0) bubble.Draw();
            }
            // Faded in, a bubble with a voice-over has found and started it.
            FUZZ_CHECK(bubble.VoFile.empty() || bubble.HasPlayedVo == 1);
            bubble.FadeOut();
            for (int tick = 0; tick < 120 && !bubble.HasFadedOut; ++tick) {
                clock.Advance(5);
                bubble.Logic();
            }
        }
    });
    Tutorial.reset();
    pakManager.reset();
    return 0;
}
