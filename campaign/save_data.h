// The player's progress record and the player file: what a player has earned over all
// games (the unlocked modes, trophies, comic strips and trophy counters), the mode being
// played and the running game of that mode.
//
// The player file is Game.ProfilePath + name + ".dat", 206 bytes, little-endian:
//     0  int 1 (format marker)        4  "1.10" CR LF (read and ignored)
//    10  unlockedExpertMode          14  unlockedFreeMode      18  unlockedExtraMode
//    22  TrophiesList[0..16]         90  UnlockedComicStrips[0..9]
//   130  the 18 trophy counters     202  int 2 (end marker, read and ignored)
// The running game of a mode goes to its own game file: name + "_r", "_n", "_e", "_f"
// or "_x" + ".sav" with the same frame around the game's record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "campaign/trophies.h"
#include "platform/core/string.h"
#include "platform/io/stream.h"

class TSaveGame;
class QBPlayerManager;

class TSaveData;
using TSaveDataRef = std::shared_ptr<TSaveData>;

// What the last LoadProfile made of the player's files.
enum class TGameFileLoad {
    // Nothing read yet, or no mode set: the player file alone was read.
    NoMode,
    // The mode's game file was read whole and taken over.
    Loaded,
    // The mode has no game file: the mode was set to none.
    Missing,
    // "Corrupt Save Game" was shown: the game file was damaged or could not be read,
    // and nothing of it was taken over.
    Corrupt,
    // The player file was missing and has been created.
    PlayerFileMissing,
    // "Error loading save game" was shown: the player file was damaged or could not be
    // read, and the record keeps what it held.
    PlayerFileDamaged,
};

class TSaveData {
public:
    static constexpr int kTrophySlots = 17;
    static constexpr int kComicStrips = 10;
    // Size of the player file and of the record's part of it (bytes 10 to 201).
    static constexpr int kPlayerFileSize = 206;
    static constexpr int kRecordSize = 192;
    // No game file the game writes comes near this; a bigger one is not read.
    static constexpr size_t kMaxGameFileSize = size_t(16) << 20;

    virtual ~TSaveData() = default;

    std::shared_ptr<TSaveGame> savegame;
    // Play that neither file holds yet.
    int hasUnsavedGameplay = 0;
    // -1 none, 0 relaxed, 1 normal, 2 expert, 3 free mode, 4 extra; never stored.
    int gameType = -1;
    int unlockedExpertMode = 0;
    int unlockedFreeMode = 0;
    int unlockedExtraMode = 0;
    // Entry n is trophy n (1 to 16); entry 0 is no trophy.
    std::array<int32_t, kTrophySlots> TrophiesList{};
    // Entry n - 1 is comic strip n.
    std::array<int32_t, kComicStrips> UnlockedComicStrips{};
    std::shared_ptr<TTrophies> trophies = std::make_shared<TTrophies>();
    // The player file and the game file that LoadProfile found but could not read (no
    // permission, a folder in the way): they are left as they are, and SaveProfile
    // writes neither over them, until a later load can read them.
    String heldPlayerFile;
    String heldGameFile;
    // The two totals over all games as the player file holds them as far as this record
    // knows (last read from it or written to it; 0 before either): what a held file
    // counts beyond them when it reads again is the file's own, the rest the record's.
    int32_t fileBigItemsMade = 0;
    int32_t filePointsEarned = 0;
    // A player file that LoadProfile read and refused as damaged: it is never written
    // over unseen. The first save over it keeps it first beside itself (see SaveProfile).
    String refusedPlayerFile;
    // The held player file whose play the player has been told is not saved: once a run.
    String toldUnsavedFile;
    // What a save has to tell the player and cannot show itself (it runs inside another
    // window's step, or at shutdown): the screen that runs next shows it in its dialog.
    String notice;
    TGameFileLoad lastLoad = TGameFileLoad::NoMode;

    TSaveData();
    // A record with a cleared game and cleared trophy counters.
    static TSaveDataRef Create();
    // 1 when one of the current player's five game files exists.
    virtual int HaveGameplaySaves();
};

// The game file's suffix of a mode ("_r" .. "_x"), "" for any other value.
String GameFileSuffix(int gameType);
// Game.ProfilePath + name + suffix + ".sav".
String GameFilePath(const String& name, int gameType);

// Bytes 10 to 201 of the player file, on currentProfile's record. Loading takes nothing
// over and answers 0 when an unlock flag (modes, comic strips) is not 0 or 1 or an
// earned flag not 0, 1 or 2 (a damaged file); 1 when the record was read.
int SaveProfileGameData(plat::Stream& stream);
int LoadProfileGameData(plat::Stream& stream);

// A new game of the record's mode, as the title's New game starts it: the saved-game
// flag off, a new play controller, a new cleared game at campaign index 0, play not yet
// saved, no current campaign entry, the controller's fresh farm and the shell's
// just-started flag. The mode's old game file stays until the next save.
int ClearForNewGame();
// Continue: the current player loaded anew with `mode` as the mode. Gives what the load
// made of it; on any outcome but Loaded the mode is put back as it was, and nothing was
// written (a damaged file stays as it is for the player to keep).
TGameFileLoad LoadGameOfMode(int mode);

// The message a save left for the current player (see TSaveData::notice), taken: the
// next call gives nothing. Empty when there is none.
String TakeSaveNotice();

// The profile's hooks. SaveProfile writes the player file, then the current mode's game
// file, through the atomic save; a file that cannot be written is fatal. Before it
// writes over a player file that the last load refused, it keeps that file as
// NAME.dat.damaged (NAME.dat.damaged.2, .3 ... when that name is taken) and leaves the
// player a notice naming it; one the player has mended since joins the record instead.
// While the player file is held it writes nothing, leaves the play unsaved
// (hasUnsavedGameplay as it was), tells the player once a run that the play is not
// saved and why, and tries the file again at every save: once it reads, its earned
// flags join the record's, what its totals over all games count beyond what the record
// last read from it or wrote to it is added to the record's, and the save goes on; a
// readable file that is damaged is kept first, as above. LoadProfile reads them back: a
// missing player file is created at once; one that does not begin with the integer 1 or
// is cut short shows "Error loading save game" and leaves the record as it was; one
// that is there but cannot be read shows that text with its path and is held (see
// heldPlayerFile); a file this record held or refused that reads at a later load joins
// the record as at a save, the counters of one game being the file's. The game file is
// read all or nothing: before it the campaign's current and previous entries are
// cleared; a damaged one shows "Corrupt Save Game" and leaves the record, the play
// controller, the saved-game flag, the tutorial and the level messages as they were. 1
// when the player file was read and no mode is set or its game file was loaded; the
// record's lastLoad tells which.
int SaveProfile();
int LoadProfile();
// Deletes the game files and backups of the player the chooser has selected.
int CustomDeleteProfile(QBPlayerManager& chooser);

// Makes every new profile carry a progress record and the two hooks above, and lets the
// campaign reach the running game of the current player; installed by the title screen
// before it makes the first profile.
void InstallPlayerFileHooks();
