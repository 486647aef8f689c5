// The shipped story comics: every script of the generated archive read by the game's own
// reader, against what the game has and what the comic screen can show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "campaign/screen_list.h"
#include "framework/bitmap_font.h"
#include "frontend/comic_script.h"
#include "frontend/comic_strip_screen.h"
#include "platform/audio/sound_decode.h"
#include "platform/core/string_util.h"
#include "resources/pak_manager.h"
#include "resources/picture_catalogue_data.h"
#include "studio/game_text.h"
#include "tests/campaign/campaign_fixture.h"

namespace {

using camptest::CampaignTest;

// Every path in these tests starts here. The macro comes from the build, so the tests read the
// data folder they were built against.
const std::string kData = BWD_DATA_DIR;

// Loads the text table and all ten scripts before each test, so the tests only walk parsed
// commands. The scripts are pushed in the order of their numbers: comic n is scripts[n - 1], which
// is why messages print i + 1.
class ComicContentTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        ResourcesPath = plat::FromUtf8(kData + "/resources/");
        // Needs ResourcesPath from the line above. The text table and every script below are read
        // through this manager.
        pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
        texts = std::make_shared<QMGameText>();
        texts->ReadText(pakManager->GetText(u"comicstrip.txt"));
        // The asserts are fatal: when a script is absent or does not parse, gtest skips the test's
        // body. The tests can therefore index scripts 0 to 9 without checking the size.
        for (int n = 1; n <= 10; ++n) {
            auto stream = pakManager->GetStream(ComicScriptName(n));
            ASSERT_TRUE(stream) << n;
            const auto bytes = stream->ReadRest();
            String error;
            auto script = ParseComicScript(bytes, error);
            ASSERT_TRUE(script) << "comic " << n << ": " << plat::ToUtf8(error);
            scripts.push_back(std::move(*script));
        }
    }
    std::shared_ptr<QMGameText> texts;
    std::vector<ComicScript> scripts;
};

// A bubble's voice as the game's speech playback decodes it, in seconds; negative when
// the file is missing or does not decode.
double VoiceSeconds(const String& voice) {
    // The voice name must carry its own extension, as nothing is added here.
    std::ifstream file(kData + "/speech/" + plat::ToUtf8(voice), std::ios::binary);
    if (!file) return -1;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const auto pcm = plat::audio::DecodeSound(bytes);
    // A rate or channel count of zero would make the division below meaningless, so it counts as
    // not decoding.
    if (!pcm || pcm->rate <= 0 || pcm->channels <= 0) return -1;
    // The samples of all channels are counted together, hence both divisions: 88200 samples in 2
    // channels at 44100 Hz last 1 second.
    return double(pcm->samples.size()) / double(pcm->channels) / double(pcm->rate);
}

// Looks a file up below the data folder by its lower-case name, so a script may write a name in
// any case while the file on disk must be lower case. The data folder's own path is left as it is.
bool Exists(const std::string& rel) {
    std::string lower = rel;
    // std::tolower is undefined for negative values, which a plain char can hold for UTF-8 bytes,
    // so each goes through unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::filesystem::is_regular_file(kData + "/" + lower);
}

TEST_F(ComicContentTest, EveryNameAScriptUsesExists) {
    // The four lookups CheckComicNames is given to resolve a script's names. It hands back a
    // message, and an empty one is the pass, so a failure prints what it reported.
    ComicNames names;
    names.picture = [](const String& n) {
        const std::string s = plat::ToUtf8(n);
        // A picture name that has a dot is taken as it stands; one without gets ".png".
        return Exists("graphics/" + s + (s.find('.') == std::string::npos ? ".png" : ""));
    };
    names.sound = [](const String& n) { return Exists("sound/" + plat::ToUtf8(n) + ".ogg"); };
    // A key whose text has no lines counts as missing.
    names.text = [this](const String& k) { return !texts->Find(k).empty(); };
    names.voice = [](const String& v) { return Exists("speech/" + plat::ToUtf8(v)); };
    for (size_t i = 0; i < scripts.size(); ++i)
        EXPECT_EQ(CheckComicNames(scripts[i], names), u"") << "comic " << i + 1;
}

TEST_F(ComicContentTest, EveryBubbleSpeaksFromItsOwnFileThatDecodesAsSpeech) {
    // Each voice file with the place that speaks it first, shared across all comics so that a file
    // reused in another comic is caught too.
    std::map<String, std::string> spokenBy;
    for (size_t i = 0; i < scripts.size(); ++i) {
        for (const auto& c : scripts[i].commands) {
            if (c.op != ComicOp::Talk) continue;
            const std::string where = "comic " + std::to_string(i + 1) + " line " +
                                      std::to_string(c.line) + " (" + plat::ToUtf8(c.name) + ")";
            ASSERT_FALSE(c.voice.empty()) << where << " is silent";
            // emplace leaves an existing entry alone and returns false, so on a repeat the map
            // still holds the first place and the message can name both.
            EXPECT_TRUE(spokenBy.emplace(c.voice, where).second)
                << plat::ToUtf8(c.voice) << " is spoken at " << spokenBy[c.voice] << " and "
                << where;
            const double seconds = VoiceSeconds(c.voice);
            ASSERT_GE(seconds, 0) << where << ": " << plat::ToUtf8(c.voice) << " does not decode";
            // At least a word; no bubble of three short lines takes longer to say.
            EXPECT_GT(seconds, 0.3) << where;
            EXPECT_LT(seconds, 12.0) << where;
        }
    }
}

TEST_F(ComicContentTest, TogetherTheyShowEveryComicPictureSoundBirdAndFight) {
    // Names are gathered in lower case and compared whole, extension included, with the
    // catalogue's names.
    std::set<std::string> used, sounds;
    for (const auto& script : scripts) {
        for (const auto& c : script.commands) {
            auto lower = [](const String& s) { return plat::ToUtf8(plat::Lower(s)); };
            if (c.op == ComicOp::Sound) sounds.insert(lower(c.name));
            if (c.op == ComicOp::Scene || c.op == ComicOp::Figure || c.op == ComicOp::Pose)
                used.insert(lower(c.name));
            if (!c.mouth.empty()) used.insert(lower(c.mouth));
            // Bands, birds and fights bring fixed pictures, so their names are added by hand
            // instead of being taken from the command.
            if (c.op == ComicOp::Bands) used.insert({"comicfadetop", "comicfadebottom"});
            if (c.op == ComicOp::Bird) used.insert("animbirdflying.png");
            if (c.op == ComicOp::Fight)
                used.insert(
                    {"animcartoonfight1.png", "animcartoonfight2.png", "animcartoonfight3.png"});
        }
    }
    // Counted so that the loop cannot pass by matching no entry at all. The total is 73 scene
    // pictures, 1 bird strip and 3 fight strips. A picture added to the section needs both a comic
    // that shows it and a new total.
    int scenePictures = 0;
    for (const auto& e : res::kPictureCatalogue) {
        if (e.section != 37) continue;
        ++scenePictures;
        std::string name(e.name);
        for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_TRUE(used.count(name)) << name << " is in no comic";
    }
    EXPECT_EQ(scenePictures, 77);  // the 73 scene pictures and the bird's and fight's strips
    // Equality works both ways: a sound no comic plays any more fails, and so does a new one
    // missing from this list.
    EXPECT_EQ(sounds, (std::set<std::string>{"comiccat1", "comicdoor1", "comicfight1",
                                             "comicknock1", "comicnature1"}));
}

// A bubble that names a thing the comic brings is spoken while the thing is on the scene:
// the figures on it followed through the script (a scene clears them, a pose changes one).
TEST_F(ComicContentTest, WhatABubbleAnnouncesIsOnTheSceneWhileItIsSaid) {
    struct Shown {
        int comic;
        std::string words;    // in the bubble's text
        std::string picture;  // the start of a picture's name on the scene
    };
    // The words are matched with their case, and the picture must be given in lower case because
    // the names on the scene are lowered.
    const Shown kShown[] = {
        {3, "knitting machine", "objsweatermaker"},
        {4, "needs a cat", "comiccat"},
    };
    for (const Shown& want : kShown) {
        SCOPED_TRACE("comic " + std::to_string(want.comic) + ": " + want.words);
        std::map<String, std::string> onScene;  // figure -> its picture, lower case
        int said = 0;
        // The scene is updated before the bubble check, so each bubble is judged against what the
        // commands above it have left standing.
        for (const auto& c : scripts[static_cast<size_t>(want.comic - 1)].commands) {
            if (c.op == ComicOp::Scene) onScene.clear();
            if (c.op == ComicOp::Figure || c.op == ComicOp::Pose)
                onScene[c.figure] = plat::ToUtf8(plat::Lower(c.name));
            if (c.op == ComicOp::Hide) onScene.erase(c.figure);
            if (c.op != ComicOp::Talk) continue;
            std::string text;
            // Lines are joined with a space so that a phrase broken over two of them, "knitting"
            // and "machine", is still found.
            for (const String& line : texts->Find(c.name)) text += plat::ToUtf8(line) + " ";
            if (text.find(want.words) == std::string::npos) continue;
            ++said;
            bool shown = false;
            for (const auto& [figure, picture] : onScene)
                shown = shown || picture.starts_with(want.picture);
            EXPECT_TRUE(shown) << "line " << c.line << " names it with no " << want.picture
                               << " on the scene";
        }
        // Without this count a reworded bubble would never reach the check above, and the test
        // would pass having tested nothing.
        EXPECT_EQ(said, 1) << "the bubble that names it";
    }
}

TEST_F(ComicContentTest, EveryCampaignComicHasAScriptAndLastsHalfAMinuteToAMinuteAndAHalf) {
    auto list = std::make_shared<TScreenList>();
    list->LoadList();
    std::set<int> comics;
    for (const auto& e : *list->List)
        if (e->ScreenType == TCurrentScreen::SCREENTYPE_COMIC)
            comics.insert(plat::StringToInt(e->ScreenValue));
    // The screen list uses comics 1 to 9; the tenth script is outside it but is held to the same
    // length below.
    EXPECT_EQ(comics, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (size_t i = 0; i < scripts.size(); ++i) {
        // Played without a click: the waits, and each bubble's voice and its hold, or its
        // reading time when it is silent.
        double ticks = 0;
        for (const auto& c : scripts[i].commands) {
            if (c.op == ComicOp::Wait) ticks += c.ticks;
            if (c.op == ComicOp::Talk && !c.voice.empty()) {
                // Playback runs at 200 ticks a second, so a 3 second voice adds 600 ticks and the
                // hold. The clamp keeps the -1 of an unreadable voice from shortening the total.
                ticks +=
                    std::max(0.0, VoiceSeconds(c.voice)) * 200 + TComicStripScreen::kVoiceHoldTicks;
            } else if (c.op == ComicOp::Talk) {
                size_t chars = 0;
                for (const String& line : texts->Find(c.name)) chars += line.size();
                ticks += TComicStripScreen::kReadTicks +
                         TComicStripScreen::kReadTicksPerChar * double(chars);
            }
        }
        // In ticks the allowed range is 6000 to 18000, both ends included.
        EXPECT_GE(ticks / 200, 30.0) << "comic " << i + 1;
        EXPECT_LE(ticks / 200, 90.0) << "comic " << i + 1;
    }
}

TEST_F(ComicContentTest, EveryBubbleFitsOnTheScreen) {
    const TBitmapFontRef font =
        TBitmapFont::Create(plat::FromUtf8(kData + "/resources/font20"), -1, 1, 0, u".bin");
    for (const auto& script : scripts) {
        for (const auto& c : script.commands) {
            if (c.op != ComicOp::Talk) continue;
            const auto lines = texts->Find(c.name);
            // A key without text passes here with no lines and no width; the name check is what
            // catches it.
            EXPECT_LE(lines.size(), 3u) << plat::ToUtf8(c.name);
            double widest = 0;
            for (const String& l : lines) widest = std::max(widest, font->StringWidth(l));
            // The text and its frame's margins inside the screen, clear of the skip button.
            const double half = widest / 2 + 22, halfHeight = lines.size() * 25 / 2.0 + 14;
            // The bubble is taken as centred on (x, y). A widest line of 300 px gives a half width
            // of 172, so x may run from 182 to 842.
            EXPECT_GE(c.x - half, 10) << plat::ToUtf8(c.name);
            EXPECT_LE(c.x + half, 1014) << plat::ToUtf8(c.name);
            // Three lines give a half height of 37.5 + 14 = 51.5, so y may run from 126.5 to
            // 548.5; a single line gives 26.5 and a range of 101.5 to 573.5.
            EXPECT_GE(c.y - halfHeight, 75) << plat::ToUtf8(c.name);
            EXPECT_LE(c.y + halfHeight, 600) << plat::ToUtf8(c.name);
        }
    }
}

}  // namespace
