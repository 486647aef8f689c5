// The sound bank: names from files or aliases, case-insensitive lookup.
#include "framework/sound_bank.h"
#include "framework/errors.h"
#include "framework/globals.h"
#include "platform/core/errors.h"
#include "tests/framework_media/media_test_support.h"
#include "tests/platform_audio/audio_test_support.h"

using namespace mediatest;

namespace {
// Runs the bank against sound files written into the test's own folder, checking the names entries
// get, how they are found and what fails. SetUp points the bank at that folder, so a test writes
// its files, loads them by name and then looks them up. googletest builds a new fixture for each
// test, so no entries carry over.
class Bank : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        bank.SetPath(dir.P("install/data/sound"));
    }
    void WriteOgg(const std::string& name) const {
        const auto bytes = audiotest::MakeOgg(audiotest::Sine(1, 8000, 0.2), 1, 8000);
        dir.Write("install/data/sound/" + name, std::string(bytes.begin(), bytes.end()));
    }
    TSoundBank bank;
};
}  // namespace

TEST_F(Bank, ThePathEndsInASlash) {
    EXPECT_EQ(bank.Path, dir.P("install/data/sound/"));
    // A path that already ends in either kind of slash is kept as given.
    bank.SetPath(u"data/sound/");
    EXPECT_EQ(bank.Path, u"data/sound/");
    bank.SetPath(u"data\\sound\\");
    EXPECT_EQ(bank.Path, u"data\\sound\\");
}

TEST_F(Bank, SoundsAreNamedByTheirFileAndFoundInAnyCase) {
    WriteSound("buttonclick.wav");
    WriteOgg("splash.ogg");
    bank.Load(u"buttonclick", 1.0f, 1.0f, u"", 0);
    bank.Load(u"Splash.ogg", 1.5f, 0.5f, u"", 0);  // opened as splash.ogg
    EXPECT_NE(bank.Find(u"BUTTONCLICK"), nullptr);
    const auto splash = bank.Find(u"splash");
    // Comparing pointers shows that each spelling reaches the same entry.
    EXPECT_EQ(bank.Find(u"Splash"), splash);
    EXPECT_EQ(bank.Find(u"SPLASH"), splash);
    EXPECT_FLOAT_EQ(splash->pitch, 1.5f);
    EXPECT_FLOAT_EQ(splash->volume, 0.5f);
    EXPECT_EQ(bank.Count(), 2u);
}

TEST_F(Bank, AliasesAndReplacements) {
    WriteSound("ding.wav");
    WriteOgg("ding.ogg");
    WriteOgg("x.ogg");
    WriteSound("old.set/boom.wav");
    bank.Load(u"ding.wav", 1.0f, 1.0f, u"", 0);
    // Without its extension this is "ding" again, so it replaces the WAV entry and the count stays
    // 1.
    bank.Load(u"ding.ogg", 1.0f, 1.0f, u"", 0);
    EXPECT_EQ(bank.Count(), 1u);
    EXPECT_EQ(bank.Find(u"ding")->sound->Rate(), 8000);
    bank.Load(u"x.ogg", 1.0f, 1.0f, u"bell", 0);
    EXPECT_NE(bank.Find(u"Bell"), nullptr);
    // With ShowErrors at 0 a failed Find returns null instead of throwing. The setting is global,
    // so it goes back to 1 for later tests.
    ShowErrors = 0;
    EXPECT_EQ(bank.Find(u"x"), nullptr);
    ShowErrors = 1;
    // The folder is left out of the name too, and the final 1 makes the sound loop.
    bank.Load(u"old.set/boom", 1.0f, 1.0f, u"", 1);  // no extension: ".wav"
    EXPECT_TRUE(bank.Find(u"boom")->sound->Loops());
}

TEST_F(Bank, AMissingNameOrFileIsFatal) {
    try {
        bank.Find(u"nosuchsound");
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Sound 'NOSUCHSOUND' was not found in the SoundBank");
    }
    try {
        bank.Load(u"Gone", 1.0f, 1.0f, u"", 0);
        ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.Message(), u"Error loading sample " + dir.P("install/data/sound/Gone.wav"));
    }
    // A failed Load leaves no entry behind.
    EXPECT_EQ(bank.Count(), 0u);
}
