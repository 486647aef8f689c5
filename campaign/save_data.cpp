#include "campaign/save_data.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/running_game.h"
#include "campaign/running_level_hook.h"
#include "campaign/save_game.h"
#include "campaign/screen_list.h"
#include "campaign/tutorial.h"
#include "dize/farmplay.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "platform/core/errors.h"
#include "platform/core/object.h"
#include "platform/core/string_util.h"
#include "platform/io/bank.h"
#include "platform/io/filesystem.h"
#include "platform/system/system_services.h"
#include "studio/game_text.h"
#include "studio/profile.h"
#include "studio/qb_player_manager.h"

namespace {

const char16_t* const kVersionLine = u"1.10";
constexpr int32_t kFormatMarker = 1;
constexpr int32_t kEndMarker = 2;

// The current player's trophy counters; a record without them gets a cleared set.
TTrophies* CurrentTrophies() {
    TSaveData* record = CurrentRecord();
    if (!record) return nullptr;
    if (!record->trophies) record->trophies = std::make_shared<TTrophies>();
    return record->trophies.get();
}

// The counters a new chapter (maps 1 and 2) starts afresh.
void ResetMapCounters() {
    if (TTrophies* t = CurrentTrophies()) {
        t->numMagicSpellsUsed = 0;
        t->numFailedOrdersInThisGame = 0;
        t->numPlantsDestroyedByRodents = 0;
    }
}

// The counters of one game; numBigItemsMade, totalPointsEarned and checkNewTrophies
// last over all games.
void ResetGameCounters() {
    TTrophies* t = CurrentTrophies();
    if (!t) return;
    for (int32_t* counter :
         {&t->lastItem, &t->lastItemCount, &t->numIceCreamsInARow, &t->numEggsWithoutBeingPecked,
          &t->numCompletedOrdersInARow, &t->numMilkStoredForAuction, &t->numEggsStoredForAuction,
          &t->numOrangesStoredForAuction, &t->numIceCreamStoredForAuction,
          &t->numPiesStoredForAuction, &t->numSweatersStoredForAuction, &t->numWoolStoredForAuction,
          &t->numFailedOrdersInThisGame, &t->numMagicSpellsUsed, &t->numPlantsDestroyedByRodents}) {
        *counter = 0;
    }
}

String TextOrKey(const char16_t* key) {
    return GameText ? GameText->FindString(key) : String(key);
}

int ShellInit() {
    return gameplay ? gameplay->Init() : 0;
}

// A message the player must see while the game goes on: the error box, whose thrown
// error is dropped here.
void ShowLoadError(const String& message) {
    try {
        ccRunTimeError(message, 0);
    } catch (const plat::RuntimeError&) {
    }
}

// A file that is there but cannot be read: it is held (never written over in this
// run), and the player is told the store's text and the file, so that they know which
// one to look at. The load ends there.
int HoldUnreadable(String& held, const char16_t* key, const String& path) {
    held = path;
    ShowLoadError(TextOrKey(key) + u"\n" + path);
    ShellInit();
    return 0;
}

// What the player file holds of the record (bytes 10 to 201), read whole and checked
// before any of it is taken over.
struct EarnedRecord {
    int32_t expert = 0;
    int32_t freeMode = 0;
    int32_t extra = 0;
    std::array<int32_t, TSaveData::kTrophySlots> trophies{};
    std::array<int32_t, TSaveData::kComicStrips> comics{};
    TTrophies counters;
};

bool IsUnlockFlag(int32_t value) {
    return value == 0 || value == 1;
}

// False when a flag holds what the game never writes: unlocks are 0 or 1, an earned
// trophy 0 (not won), 1 (won) or 2 (won and revealed).
bool ReadEarned(plat::Stream& stream, EarnedRecord& earned) {
    earned.expert = stream.ReadInt();
    earned.freeMode = stream.ReadInt();
    earned.extra = stream.ReadInt();
    for (int32_t& trophy : earned.trophies) trophy = stream.ReadInt();
    for (int32_t& comic : earned.comics) comic = stream.ReadInt();
    earned.counters.Load(stream);
    if (!IsUnlockFlag(earned.expert) || !IsUnlockFlag(earned.freeMode) ||
        !IsUnlockFlag(earned.extra))
        return false;
    for (int32_t trophy : earned.trophies) {
        if (trophy < 0 || trophy > 2) return false;
    }
    for (int32_t comic : earned.comics) {
        if (!IsUnlockFlag(comic)) return false;
    }
    return true;
}

// A whole player file's bytes: its size, its marker and its checked record.
bool ReadPlayerFile(std::vector<uint8_t> bytes, EarnedRecord& earned) {
    if (bytes.size() < static_cast<size_t>(TSaveData::kPlayerFileSize)) return false;
    auto in = plat::OpenBankStream(plat::New<plat::Bank>(std::move(bytes)));
    if (in->ReadInt() != kFormatMarker) return false;
    in->ReadString(6);
    return ReadEarned(*in, earned);
}

void PutEarned(TSaveData& record, const EarnedRecord& earned) {
    record.unlockedExpertMode = earned.expert;
    record.unlockedFreeMode = earned.freeMode;
    record.unlockedExtraMode = earned.extra;
    record.TrophiesList = earned.trophies;
    record.UnlockedComicStrips = earned.comics;
    if (!record.trophies) record.trophies = std::make_shared<TTrophies>();
    *record.trophies = earned.counters;
}

// A total over all games that the held file counts beyond what the record last knew
// of it: added to the record's, which already holds this run's own count. Neither the
// larger of the two (the run's count would be lost when the file's is larger) nor
// their sum (the record may have read the file earlier in the run).
void JoinTotal(int32_t& total, int32_t known, int32_t file) {
    const int64_t beyond = std::max<int64_t>(0, int64_t(file) - int64_t(known));
    total = int32_t(std::min<int64_t>(int64_t(total) + beyond, INT32_MAX));
}

// A held player file that reads again (or a refused one mended): what it had earned
// joins what this run has earned, so that neither is lost. The counters of the game
// are this run's play; the two totals over all games join as JoinTotal says.
void JoinEarned(TSaveData& record, const EarnedRecord& file) {
    record.unlockedExpertMode = std::max(record.unlockedExpertMode, file.expert);
    record.unlockedFreeMode = std::max(record.unlockedFreeMode, file.freeMode);
    record.unlockedExtraMode = std::max(record.unlockedExtraMode, file.extra);
    for (size_t i = 0; i < file.trophies.size(); ++i)
        record.TrophiesList[i] = std::max(record.TrophiesList[i], file.trophies[i]);
    for (size_t i = 0; i < file.comics.size(); ++i)
        record.UnlockedComicStrips[i] = std::max(record.UnlockedComicStrips[i], file.comics[i]);
    if (!record.trophies) record.trophies = std::make_shared<TTrophies>();
    TTrophies& counters = *record.trophies;
    JoinTotal(counters.numBigItemsMade, record.fileBigItemsMade, file.counters.numBigItemsMade);
    JoinTotal(counters.totalPointsEarned, record.filePointsEarned, file.counters.totalPointsEarned);
}

// The totals the player file holds now, just read from it or written to it.
void KnowFileTotals(TSaveData& record, const TTrophies& file) {
    record.fileBigItemsMade = file.numBigItemsMade;
    record.filePointsEarned = file.totalPointsEarned;
}

// A load that reads the player file this record held or refused: the play of the run
// since is not in the file, so the file's earned flags and totals join the record's
// (see JoinEarned) instead of replacing them. The counters of one game go with the game
// file the load reads next, and are the file's.
void TakeHeldFile(TSaveData& record, const EarnedRecord& file) {
    JoinEarned(record, file);
    TTrophies counters = file.counters;
    counters.numBigItemsMade = record.trophies->numBigItemsMade;
    counters.totalPointsEarned = record.trophies->totalPointsEarned;
    *record.trophies = counters;
}

// Tells the player, once a run, that the held player file keeps this run's play from
// being saved, and which file it is.
void TellUnsaved(TSaveData& record, const String& path) {
    if (record.toldUnsavedFile == path) return;
    record.toldUnsavedFile = path;
    ShowLoadError(TextOrKey(u"Progress Not Saved") + u"\n" + path);
}

// The held player file tried again before a save: false while it still cannot be read.
// Once it reads it is no longer held; a whole one joins the record, a damaged one is
// refused like one a load found.
bool HeldFileReadsAgain(TSaveData& record, const String& path) {
    plat::FileHead head = plat::ReadFileHead(path, TSaveData::kPlayerFileSize);
    if (head.outcome == plat::ReadOutcome::Unreadable) return false;
    record.heldPlayerFile.clear();
    if (head.outcome == plat::ReadOutcome::Missing) return true;
    EarnedRecord earned;
    if (ReadPlayerFile(std::move(head.bytes), earned)) {
        JoinEarned(record, earned);
    } else {
        record.refusedPlayerFile = path;
    }
    return true;
}

// The refused player file kept beside itself before the save writes over it, under the
// first free name of NAME.dat.damaged, NAME.dat.damaged.2, ...: an earlier kept file is
// never written over. The player is left a notice naming it. False when it could not
// be kept: then nothing may be written over it. A file the player has mended since (it
// reads whole now) is no longer damaged: it joins the record, as a held one does.
bool KeepRefused(TSaveData& record, const String& path) {
    if (!ccFileExists(path)) {
        record.refusedPlayerFile.clear();
        return true;
    }
    plat::FileHead head = plat::ReadFileHead(path, TSaveData::kPlayerFileSize);
    EarnedRecord mended;
    if (head.outcome == plat::ReadOutcome::Read && ReadPlayerFile(std::move(head.bytes), mended)) {
        JoinEarned(record, mended);
        record.refusedPlayerFile.clear();
        return true;
    }
    constexpr int kMostKept = 1000;
    String kept;
    for (int n = 1; n <= kMostKept && kept.empty(); ++n) {
        const String name = path + u".damaged" + (n == 1 ? String() : u"." + plat::IntToString(n));
        if (!ccFileExists(name)) kept = name;
    }
    if (kept.empty() || !plat::CopyFile(path, kept)) return false;
    record.refusedPlayerFile.clear();
    record.notice = TextOrKey(u"Damaged Player File Kept") + u"\n" + plat::StripDir(kept);
    return true;
}

// One file in its frame, written through the atomic save; fatal when it cannot be.
void WriteFramed(const String& path,
                 const std::function<void(const plat::Ref<plat::Stream>&)>& content) {
    const String fatal = TextOrKey(u"Could Not Create File") + path + u"'";
    plat::Ref<plat::Stream> out = plat::OpenFile(path, plat::OpenMode::Save);
    if (!out) {
        ccRunTimeError(fatal, 1);
        return;
    }
    bool written = true;
    try {
        out->WriteInt(kFormatMarker);
        out->WriteLine(kVersionLine);
        content(out);
        out->WriteInt(kEndMarker);
    } catch (const plat::StreamWriteError&) {
        written = false;
    }
    // A failed write leaves the previous file in place.
    if (!out->Close() || !written) {
        ccRunTimeError(fatal, 1);
        return;
    }
    ccShareFileOSX(path);
}

// What reading a game file replaces, kept aside so that a damaged file changes
// nothing: the running game, the play controller, the saved-game flag, the tutorial and
// the level messages, the campaign's current and previous entries. Put back unless the
// read was taken over, also when an error leaves the load.
class KeptAside {
public:
    explicit KeptAside(TSaveData& record)
        : record_(record),
          game_(record.savegame),
          unsaved_(record.hasUnsavedGameplay),
          loadingOldGame_(isLoadingOldGame),
          tutorial_(Tutorial),
          messages_(LevelMessages) {
        if (gameplay) {
            farm_ = gameplay->farmplay;
            if (gameplay->ScreenList) {
                current_ = gameplay->ScreenList->CurrentScreen;
                previous_ = gameplay->ScreenList->PreviousScreen;
            }
        }
    }
    KeptAside(const KeptAside&) = delete;
    KeptAside& operator=(const KeptAside&) = delete;
    ~KeptAside() { Restore(); }

    void Restore() {
        if (done_) return;
        done_ = true;
        record_.savegame = game_;
        record_.hasUnsavedGameplay = unsaved_;
        isLoadingOldGame = loadingOldGame_;
        Tutorial = tutorial_;
        LevelMessages = messages_;
        if (gameplay) {
            gameplay->farmplay = farm_;
            if (gameplay->ScreenList) {
                gameplay->ScreenList->CurrentScreen = current_;
                gameplay->ScreenList->PreviousScreen = previous_;
            }
        }
    }

    // The read game stays; the campaign state, the tutorial and the level messages are
    // the same objects as before, holding what was read.
    void TakeOver(TSaveData& record) {
        done_ = true;
        if (game_ && game_->GameProgress && record.savegame) {
            *game_->GameProgress = *record.savegame->GameProgress;
            record.savegame->GameProgress = game_->GameProgress;
        }
        if (tutorial_ && Tutorial && tutorial_ != Tutorial) {
            *tutorial_ = *Tutorial;
            Tutorial = tutorial_;
        }
        if (messages_ && LevelMessages && messages_ != LevelMessages) {
            *messages_ = *LevelMessages;
            LevelMessages = messages_;
        }
        record.hasUnsavedGameplay = 1;
    }

private:
    TSaveData& record_;
    std::shared_ptr<TSaveGame> game_;
    int unsaved_;
    int loadingOldGame_;
    std::shared_ptr<TTutorial> tutorial_;
    std::shared_ptr<TLevelMessages> messages_;
    std::shared_ptr<TFarmplay> farm_;
    TCurrentScreenRef current_;
    TCurrentScreenRef previous_;
    bool done_ = false;
};

// Reads the game file after its first integer into a new game, a new play controller
// and copies of the tutorial and the level messages, all made current for the read;
// false when the file is damaged. The campaign's entries are cleared first, as by a
// new game: the farm's set-up must not see the last player's level.
bool ReadGameFile(TSaveData& record, const plat::Ref<plat::Stream>& in) {
    if (gameplay) {
        gameplay->farmplay = std::make_shared<TFarmplay>();
        if (gameplay->ScreenList) {
            gameplay->ScreenList->CurrentScreen.reset();
            gameplay->ScreenList->PreviousScreen.reset();
        }
    }
    if (Tutorial) {
        Tutorial = std::make_shared<TTutorial>(*Tutorial);
        // Reading a step lets go of the glowing button; the kept tutorial's glows on.
        Tutorial->GlowButton.reset();
    }
    if (LevelMessages) LevelMessages = std::make_shared<TLevelMessages>(*LevelMessages);
    auto loaded = std::make_shared<TSaveGame>();
    loaded->Clear();
    record.savegame = loaded;
    try {
        in->ReadLine();
        loaded->LoadGameplay(in);
        return in->ReadInt() == kEndMarker;
    } catch (const plat::StreamReadError&) {
        return false;
    }
}

}  // namespace

// --- The record.

TSaveData::TSaveData() : savegame(std::make_shared<TSaveGame>()) {}

TSaveDataRef TSaveData::Create() {
    auto record = std::make_shared<TSaveData>();
    record->savegame->Clear();
    record->trophies->Clear();
    return record;
}

int TSaveData::HaveGameplaySaves() {
    if (!currentProfile || !Game) return 0;
    for (int mode = 0; mode <= 4; ++mode) {
        if (ccFileExists(GameFilePath(currentProfile->Name, mode))) return 1;
    }
    return 0;
}

String GameFileSuffix(int gameType) {
    static const char16_t* const suffixes[] = {u"_r", u"_n", u"_e", u"_f", u"_x"};
    return gameType >= 0 && gameType <= 4 ? String(suffixes[gameType]) : String();
}

String GameFilePath(const String& name, int gameType) {
    return plat::Deref(Game).ProfilePath + name + GameFileSuffix(gameType) + u".sav";
}

int SaveProfileGameData(plat::Stream& stream) {
    TSaveData* found = CurrentRecord();
    if (!found) return 0;
    TSaveData& record = *found;
    stream.WriteInt(record.unlockedExpertMode);
    stream.WriteInt(record.unlockedFreeMode);
    stream.WriteInt(record.unlockedExtraMode);
    for (int32_t trophy : record.TrophiesList) stream.WriteInt(trophy);
    for (int32_t comic : record.UnlockedComicStrips) stream.WriteInt(comic);
    plat::Deref(record.trophies).Save(stream);
    return 0;
}

int LoadProfileGameData(plat::Stream& stream) {
    TSaveData* record = CurrentRecord();
    if (!record) return 0;
    EarnedRecord earned;
    if (!ReadEarned(stream, earned)) return 0;
    PutEarned(*record, earned);
    return 1;
}

String TakeSaveNotice() {
    TSaveData* record = CurrentRecord();
    if (!record) return String();
    String notice;
    std::swap(notice, record->notice);
    return notice;
}

// --- The hooks.

int SaveProfile() {
    TSaveData* record = CurrentRecord();
    if (!record) return 0;
    // A won level saved before its window's trophy check keeps its points and trophies.
    if (gameplay && gameplay->RoundEndWindow) gameplay->RoundEndWindow->RunDueLevelEndCheck();
    const String name = currentProfile->Name;
    const String playerFile = plat::Deref(Game).ProfilePath + name + u".dat";
    // A player file that cannot be read is not written over, and neither is a game file
    // of that player: the play is not saved, and the player learns it. A damaged one is
    // kept before it is written over; when it cannot be, it is not written over either.
    const bool foundAtLoad =
        record->heldPlayerFile == playerFile || record->refusedPlayerFile == playerFile;
    const bool held =
        record->heldPlayerFile == playerFile && !HeldFileReadsAgain(*record, playerFile);
    // The play stays unsaved: a later save (the title's, the shutdown's) tries again, and
    // writes it once the file reads.
    if (held || (record->refusedPlayerFile == playerFile && !KeepRefused(*record, playerFile))) {
        TellUnsaved(*record, playerFile);
        return 1;
    }
    // A new player file is never accompanied by a game file. One that the load found
    // (held or refused) and that has gone since, the player having deleted it to mend
    // it, is no new player's: the run's game is saved with it, in its mode.
    if (!foundAtLoad && !ccFileExists(playerFile)) record->gameType = -1;
    WriteFramed(playerFile, [](const plat::Ref<plat::Stream>& out) { SaveProfileGameData(*out); });
    if (record->trophies) KnowFileTotals(*record, *record->trophies);
    if (record->gameType >= 0 && record->gameType <= 4 &&
        record->heldGameFile != GameFilePath(name, record->gameType)) {
        const String gameFile = GameFilePath(name, record->gameType);
        if (ccFileExists(gameFile)) {
            const String backup = gameFile.substr(0, gameFile.size() - 4) + u".bak";
            if (!plat::CopyFile(gameFile, backup)) plat::PrintLine(u"Could not save backup");
        }
        auto game = record->savegame;
        WriteFramed(gameFile, [&game](const plat::Ref<plat::Stream>& out) {
            if (game) game->SaveGameplay(out);
        });
    }
    record->hasUnsavedGameplay = 0;
    return 1;
}

int LoadProfile() {
    TSaveData* record = CurrentRecord();
    if (!record) return 0;
    const String name = currentProfile->Name;
    const String playerFile = plat::Deref(Game).ProfilePath + name + u".dat";
    // Never more than the record: a huge file in the player file's place is not read.
    plat::FileHead player = plat::ReadFileHead(playerFile, TSaveData::kPlayerFileSize);
    // The record took nothing from a file it held or refused.
    const bool heldOrRefused =
        record->heldPlayerFile == playerFile || record->refusedPlayerFile == playerFile;
    record->heldPlayerFile.clear();
    record->heldGameFile.clear();
    record->refusedPlayerFile.clear();
    record->lastLoad = TGameFileLoad::PlayerFileDamaged;
    if (player.outcome == plat::ReadOutcome::Unreadable)
        return HoldUnreadable(record->heldPlayerFile, u"Error loading save game", playerFile);
    if (player.outcome == plat::ReadOutcome::Missing) {
        record->lastLoad = TGameFileLoad::PlayerFileMissing;
        currentProfile->Save();
        ShellInit();
        return 0;
    }
    // Read whole and checked before anything is taken over: a wrong marker, a file cut
    // short and a flag outside its values are all one damage, and the record keeps what
    // it held.
    EarnedRecord earned;
    if (!ReadPlayerFile(std::move(player.bytes), earned)) {
        record->refusedPlayerFile = playerFile;
        ShowLoadError(TextOrKey(u"Error loading save game"));
        ShellInit();
        return 0;
    }
    if (heldOrRefused) {
        TakeHeldFile(*record, earned);
    } else {
        PutEarned(*record, earned);
    }
    KnowFileTotals(*record, earned.counters);
    record->lastLoad = TGameFileLoad::NoMode;
    if (record->gameType >= 0) {
        record->lastLoad = TGameFileLoad::Corrupt;
        const String gameFile = GameFilePath(name, record->gameType);
        // A file far bigger than any game file is refused before it is read.
        const bool huge = plat::FileSize(gameFile) > int64_t(TSaveData::kMaxGameFileSize);
        plat::FileHead game = plat::ReadFileHead(gameFile, huge ? 0 : TSaveData::kMaxGameFileSize);
        if (game.outcome == plat::ReadOutcome::Unreadable)
            return HoldUnreadable(record->heldGameFile, u"Corrupt Save Game", gameFile);
        if (game.outcome == plat::ReadOutcome::Missing) {
            record->lastLoad = TGameFileLoad::Missing;
            ShellInit();
            record->gameType = -1;
            return 0;
        }
        const size_t gameSize = game.bytes.size();
        auto gameIn = plat::OpenBankStream(plat::New<plat::Bank>(std::move(game.bytes)));
        if (gameSize < 4 || game.size > int64_t(TSaveData::kMaxGameFileSize) ||
            gameIn->ReadInt() != kFormatMarker) {
            ShowLoadError(TextOrKey(u"Corrupt Save Game"));
            ShellInit();
            return 0;
        }
        KeptAside kept(*record);
        if (!ReadGameFile(*record, gameIn)) {
            kept.Restore();
            ShowLoadError(TextOrKey(u"Corrupt Save Game"));
            ShellInit();
            return 0;
        }
        kept.TakeOver(*record);
        record->lastLoad = TGameFileLoad::Loaded;
    }
    ShellInit();
    return 1;
}

int ClearForNewGame() {
    isLoadingOldGame = 0;
    if (gameplay) gameplay->farmplay = std::make_shared<TFarmplay>();
    TSaveData* record = CurrentRecord();
    if (record) {
        record->savegame = std::make_shared<TSaveGame>();
        record->savegame->Clear();
        record->hasUnsavedGameplay = 1;
        record->savegame->GameProgress->ScreenListIndex = 0;
    }
    if (!gameplay) return 0;
    if (gameplay->ScreenList) gameplay->ScreenList->CurrentScreen.reset();
    if (gameplay->farmplay) gameplay->farmplay->Init();
    gameplay->JustStartedNewGame = 1;
    return 0;
}

TGameFileLoad LoadGameOfMode(int mode) {
    TSaveData* record = CurrentRecord();
    if (!record || !currentProfile) return TGameFileLoad::NoMode;
    const int previous = record->gameType;
    record->gameType = mode;
    currentProfile->Load();
    // The profile may have been replaced by its own hooks; ask the current one.
    TSaveData* now = CurrentRecord();
    const TGameFileLoad outcome = now ? now->lastLoad : TGameFileLoad::NoMode;
    if (outcome != TGameFileLoad::Loaded && now) now->gameType = previous;
    return outcome;
}

int CustomDeleteProfile(QBPlayerManager& chooser) {
    const String name = chooser.ListBox ? chooser.ListBox->Value : String();
    if (name.empty() || !Game) return 0;
    for (const char16_t* ext : {u".sav", u".bak"}) {
        for (int mode = 0; mode <= 4; ++mode) {
            plat::DeleteFile(Game->ProfilePath + name + GameFileSuffix(mode) + ext);
        }
    }
    return 0;
}

void InstallPlayerFileHooks() {
    QMProfile::PlayerFileSave = SaveProfile;
    QMProfile::PlayerFileLoad = LoadProfile;
    QMProfile::NewSaveData = [] { return TSaveData::Create(); };
    TGameProgress::Current = []() -> TGameProgress* {
        TSaveData* record = CurrentRecord();
        return record && record->savegame ? record->savegame->GameProgress.get() : nullptr;
    };
    TGameProgress::CurrentGameType = [] {
        TSaveData* record = CurrentRecord();
        return record ? record->gameType : -1;
    };
    TLevelMessages::PlayerUnlocks = []() -> std::pair<int*, int*> {
        TSaveData* record = CurrentRecord();
        if (!record) return {nullptr, nullptr};
        return {&record->unlockedExpertMode, &record->unlockedFreeMode};
    };
    TScreenList::Screens.resetMapCounters = ResetMapCounters;
    TScreenList::Screens.resetGameCounters = ResetGameCounters;
    InstallLevelHooks();
}
