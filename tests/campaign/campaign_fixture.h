// Shared set-up of the campaign tests: the null platform on a fake clock, a game object
// that records the music it is asked to stream, a running game whose campaign state
// and mode the tests set, bank streams and an archive manager over a folder of loose
// files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/screen_list.h"
#include "campaign/tutorial.h"
#include "dize/game_progress.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/logic_clock.h"
#include "platform/io/bank.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "resources/pak_manager.h"
#include "studio/corvantis_game.h"
#include "studio/game_text.h"
#include "studio/image_db.h"
#include "studio/startup_globals.h"
#include "tests/framework/temp_dir.h"
#include "tests/support/heroine_pictures.h"
#include "tests/support/test_campaign.h"

namespace camptest {

// Streams nothing; records every stream it is asked to open, and stands in for the
// end of a track when the test says so.
class MusicGame : public TCorvantisGame {
public:
    int LogicWrapper() override { return 1; }
    int MusicStreamLoad(const String& file, int loop) override {
        loads.push_back(plat::ToUtf8(file));
        MusicRestart = 1;
        MusicFileName = file;
        MusicLooped = loop;
        return 0;
    }
    int MusicStreamPlay() override {
        // A missing song does not start: its restart stays pending.
        if (Music && !missing.count(plat::ToUtf8(MusicFileName))) {
            MusicStopped = 0;
            MusicRestart = 0;
        }
        return 0;
    }
    int MusicStreamStop() override {
        ++stops;
        return 0;
    }
    std::vector<std::string> loads;
    std::set<std::string> missing;
    int stops = 0;
};

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        clock = &plat::InstallFakeClock(1000);
        ccGraphicalErrors = 0;
        game = std::make_shared<MusicGame>();
        Game = game;
        Game->FixedRateLogic->Create();
        Game->FixedRateLogic->Init();
        progress = TGameProgress::New();
        TGameProgress::Current = [this] { return hasGame ? progress.get() : nullptr; };
        TGameProgress::CurrentGameType = [this] { return hasGame ? gameType : -1; };
        imdb = plat::New<QMImageDB>();
        bwdtest::RegisterHeroinePictures(*imdb);
        gameplay = std::make_shared<TGamePlay>();
        // What a level start opens: the tutorial's, the windows' and the shop's buttons.
        static const fwtest::TempDir play;
        bwdtest::InstallPlayFiles(*Game, play.path());
    }
    void TearDown() override {
        gameplay.reset();
        TGameProgress::Current = nullptr;
        TGameProgress::CurrentGameType = nullptr;
        TGamePlay::InterfaceHoldsPlay = nullptr;
        TGamePlay::FarmShowsUnderFadeTo = nullptr;
        TGamePlay::CurrentLevelFileNumbers = nullptr;
        TScreenList::Screens = CampaignScreens{};
        TLevelMessages::PlayerUnlocks = nullptr;
        GameText.reset();
        TipsText.reset();
        TutorialText.reset();
        pakManager.reset();
        ccGraphicalErrors = 1;
        imdb.reset();
        Game.reset();
        plat::ShutdownPlatform();
    }

    // The archive manager over a folder holding these loose files.
    void OpenArchive(const std::vector<std::pair<std::string, std::string>>& files) {
        for (const auto& [name, bytes] : files) dir.Write("resources/" + name, bytes);
        ResourcesPath = dir.P("resources/");
        LevelsPath = dir.P("levels/");
        pakManager = TPakFileManager::Create(ResourcesPath, u".pak");
    }

    fwtest::TempDir dir;
    plat::FakeClock* clock = nullptr;
    std::shared_ptr<MusicGame> game;
    TGameProgressRef progress;
    bool hasGame = true;
    int gameType = 1;
};

// A stream over a fresh bank, and the bytes written to it.
struct BankStream {
    plat::Ref<plat::Bank> bank = plat::New<plat::Bank>();
    plat::Ref<plat::Stream> stream = plat::OpenBankStream(bank);
    std::vector<uint8_t> Bytes() const { return {bank->Bytes().begin(), bank->Bytes().end()}; }
};

inline plat::Ref<plat::Stream> StreamOf(const std::string& bytes) {
    return plat::OpenBankStream(
        plat::New<plat::Bank>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
}

inline std::shared_ptr<QMGameText> TextTable(const std::string& text) {
    auto table = std::make_shared<QMGameText>();
    table->ReadText(plat::FromUtf8(text));
    return table;
}

inline std::string Le32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    return {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char(u >> 24)};
}

// The little-endian 32-bit number at a byte offset of a record.
inline int32_t IntAt(const std::string& bytes, size_t offset) {
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | uint8_t(bytes[offset + size_t(i)]);
    return int32_t(u);
}

}  // namespace camptest
