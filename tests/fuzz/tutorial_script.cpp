// The tutorial script "tutorial.dat" as the start-up reads it: through the archive
// manager, by its bare name, with the game's own text table "tutorial.txt", its font and
// its bubble pictures; then every step is walked through and its record written and read
// back; then both parts are begun (Init 1 and 2) and run a few ticks, and every step's
// bubble fades in, runs, is drawn with its text and fades out on the fake clock. A bubble
// that is drawn stands within a screen's size of the screen. The voice-overs come from
// the game's own speech folder of the generated data, so every bubble of the shipped
// script speaks; one the fuzzer names that does not exist, or that is a path, is the
// game's fatal error, its error path here.
#include <cmath>

#include "campaign/tutorial.h"
#include "campaign/tutorial_bubble.h"
#include "framework/bitmap_font.h"
#include "framework/errors.h"
#include "framework/game_sound.h"
#include "framework/globals.h"
#include "framework/pointer.h"
#include "platform/graphics/graphics.h"
#include "platform/io/bank.h"
#include "platform/system/fake_clock.h"
#include "resources/pak_manager.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/startup_globals.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A bubble's place and width as the drawing takes them: within a screen's size of it.
bool OnTheScreensScale(float value, int extent) {
    return std::isfinite(value) && std::fabs(value) <= 2.0f * static_cast<float>(extent);
}

// The game's texts of the steps, their font and the bubble's frame, from the generated
// data as the start-up loads them.
void LoadTheBubblesLook() {
    FUZZ_CHECK(plat::OpenGraphics(ScreenWidth, ScreenHeight));
    pakManager = TPakFileManager::Create(plat::FromUtf8(BWD_DATA_DIR "/resources/"), u".pak");
    TutorialText = QMGameText::Create(u"tutorial.txt", 1);
    FUZZ_CHECK(!TutorialText->FindString(u"Tutorial 1").empty());
    BitMapFont20 =
        TBitmapFont::Create(plat::FromUtf8(BWD_DATA_DIR "/resources/font20"), -1, 1, 0, u".bin");
    imdb = plat::New<QMImageDB>();
    imdb->Path = plat::FromUtf8(BWD_DATA_DIR "/graphics/");
    imgs = plat::New<TImages>();
    const std::pair<QMImageRef TImages::*, const char16_t*> frame[] = {
        {&TImages::bubbleTopLeft, u"bubbletopleft.png"},
        {&TImages::bubbleTopRight, u"bubbletopright.png"},
        {&TImages::bubbleBottomLeft, u"bubblebottomleft.png"},
        {&TImages::bubbleBottomRight, u"bubblebottomright.png"},
        {&TImages::bubbleTop, u"bubbletop.png"},
        {&TImages::bubbleBottom, u"bubblebottom.png"},
        {&TImages::bubbleLeft, u"bubbleleft.png"},
        {&TImages::bubbleRight, u"bubbleright.png"},
        {&TImages::arrowUp, u"arrowup.png"},
        {&TImages::arrowDown, u"arrowdown.png"},
    };
    for (const auto& [slot, name] : frame) {
        (*imgs).*slot = imdb->AddAndLoad(name, 0, 1);
        FUZZ_CHECK((*imgs).*slot && ((*imgs).*slot)->image);
    }
}

}  // namespace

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
        LoadTheBubblesLook();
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
            const TTutorialBubble& bubble = *entry->Bubble;
            const float height = bubble.SizeY;
            FUZZ_CHECK(height == 34 || height == 56 || height == 84 || height == 104 ||
                       height == 132);
            FUZZ_CHECK(OnTheScreensScale(bubble.X, ScreenWidth));
            FUZZ_CHECK(OnTheScreensScale(bubble.Y, ScreenHeight));
            FUZZ_CHECK(OnTheScreensScale(bubble.SizeX, ScreenWidth));
            FUZZ_CHECK(OnTheScreensScale(
                static_cast<float>(bubble.ArrowPosition * TTutorialBubble::kCell), ScreenWidth));
            // Opened below the speech folder as it stands: never a path.
            FUZZ_CHECK(bubble.VoFile.empty() || IsPlainVoiceName(bubble.VoFile));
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
