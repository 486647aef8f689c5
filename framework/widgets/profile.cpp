/*
 * Holds one player's values and moves them to and from a small binary file. Save and Load must
 * agree on one layout: five masked integers, a double, three plain integers, the hint flags, then
 * the owner's data. Both check Name before opening anything, because the path is built from it.
 * Load falls back on Save when there is no file yet, and ShowHint can call Save as soon as a flag
 * changes.
 */
#include "framework/widgets/profile.h"

#include <cstdint>
#include <cstring>

#include "framework/errors.h"
#include "framework/game.h"
#include "framework/widgets/player_name.h"
#include "platform/core/errors.h"
#include "platform/io/save.h"
#include "platform/io/stream.h"

std::function<int(TProfile&)> TProfile::CreateUserFunction;

TProfileRef TProfile::Create(const String& name) {
    auto profile = std::make_shared<TProfile>();
    profile->Init(name);
    // Runs after Init, so the hook can replace the start values.
    if (CreateUserFunction) CreateUserFunction(*profile);
    return profile;
}

int TProfile::Init(const String& name) {
    Name = name;
    CurrentLevel = 1;
    LockedLevel = 2;
    Score = 0;
    Lives = 3;
    Kills = 0;
    TimeTaken = 0.0;
    Difficulty = 0;
    TipsFlag = 1;
    InstructionsFlag = 1;
    return ClearHints();
}

int TProfile::ClearHints() {
    HintsShown.fill(0);
    return 0;
}

namespace {

// The first five values are stored plus a constant of their own, wrapping at 32 bits.
constexpr std::array<std::uint32_t, 5> kMasks = {0x3C5A96E1u, 0x7D14B02Fu, 0x1E6F4A93u, 0x52C7E80Du,
                                                 0x0B9D3F66u};
// Five masked integers (20 bytes), the double (8) and three plain integers (12): the part that
// must be complete before Load accepts a file.
constexpr size_t kFixedBytes = 40;

// Level 1 in field 0 is stored as 0x3C5A96E1 + 1 = 0x3C5A96E2, and Unmasked takes the constant off
// again. The sum is unsigned because signed overflow would be undefined.
std::int32_t Masked(int value, size_t field) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + kMasks[field]);
}

int Unmasked(std::int32_t stored, size_t field) {
    return static_cast<int>(static_cast<std::uint32_t>(stored) - kMasks[field]);
}

// The bytes 01 02 00 00 give 0x0201, or 513, whatever the machine's byte order. Each byte is
// widened to unsigned before the shift, so a high top byte does not shift into the sign of an int.
std::int32_t ReadLE32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

// Joins without checking the name; Save and Load do that before they open the path.
String TProfile::FilePath() const {
    return Game->ProfilePath + Name + u".dat";
}

int TProfile::Save() {
    const String path = FilePath();
    // A name becomes a path only when it can stand as a file name.
    plat::Ref<plat::Stream> file =
        ccIsUsablePlayerName(Name) ? plat::OpenSaveStream(path) : nullptr;
    if (!file) return ccRunTimeError(u"Could not create file '" + path + u"'", 1);
    try {
        // The order is part of the file format: the index selects the mask, and Load reads the
        // same values at offsets 0, 4, 8, 12 and 16.
        const int masked[] = {CurrentLevel, LockedLevel, Score, Lives, Kills};
        for (size_t i = 0; i < kMasks.size(); ++i) file->WriteInt(Masked(masked[i], i));
        file->WriteDouble(TimeTaken);
        file->WriteInt(Difficulty);
        file->WriteInt(TipsFlag);
        file->WriteInt(InstructionsFlag);
        for (int flag : HintsShown) file->WriteInt(flag);
        // Inside the try block, so a write error in the owner's data is handled like one in the
        // fixed part.
        if (SaveUserFunction) SaveUserFunction(*file);
    } catch (const plat::StreamWriteError&) {
        // The old file stays in place; the new one never replaces it half written.
        return ccRunTimeError(u"Could not create file '" + path + u"'", 1);
    }
    // Closing can fail as well, so the save counts as done only after this.
    if (!file->Close()) return ccRunTimeError(u"Could not create file '" + path + u"'", 1);
    ccShareFileOSX(path);
    return 0;
}

int TProfile::Load() {
    if (!ccIsUsablePlayerName(Name)) return 0;
    plat::Ref<plat::Stream> file = plat::OpenStream(FilePath(), plat::OpenMode::Read);
    if (!file) {
        Save();
        return 0;
    }
    // The whole fixed part is read into a buffer before any member changes, so a short file cannot
    // leave a half-loaded profile.
    std::array<std::uint8_t, kFixedBytes> fixed{};
    if (file->Read(fixed.data(), fixed.size()) != fixed.size()) {
        // Not a profile file: nothing is taken from it and nothing overwritten.
        file->Close();
        return 0;
    }
    const std::uint8_t* p = fixed.data();
    CurrentLevel = Unmasked(ReadLE32(p + 0), 0);
    LockedLevel = Unmasked(ReadLE32(p + 4), 1);
    Score = Unmasked(ReadLE32(p + 8), 2);
    Lives = Unmasked(ReadLE32(p + 12), 3);
    Kills = Unmasked(ReadLE32(p + 16), 4);
    std::uint64_t bits = 0;
    // Builds the double's bit pattern from the highest byte, p[27], down to p[20]; memcpy then
    // moves the bits without converting the value.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | p[20 + i];
    std::memcpy(&TimeTaken, &bits, sizeof TimeTaken);
    Difficulty = ReadLE32(p + 28);
    TipsFlag = ReadLE32(p + 32);
    InstructionsFlag = ReadLE32(p + 36);
    // Flags the file does not reach must read as not shown: a 60-byte file sets the first five,
    // and the other 95 stay 0.
    ClearHints();
    for (int& flag : HintsShown) {
        if (file->Eof()) break;
        std::array<std::uint8_t, 4> bytes{};
        // A flag cut short by the file's end is not taken.
        if (file->Read(bytes.data(), bytes.size()) != bytes.size()) break;
        flag = ReadLE32(bytes.data());
    }
    if (LoadUserFunction) {
        try {
            LoadUserFunction(*file);
        } catch (const plat::StreamReadError&) {
            // The owner's part ended early; the fixed part stands as read.
        }
    }
    file->Close();
    return 1;
}

int TProfile::HintsSet(int value) {
    HintsShown.fill(value);
    return 0;
}

int TProfile::ShowHint(int hint, int save) {
    if (hint < 0 || hint >= MAX_HINTS) return 0;
    auto& flag = HintsShown[static_cast<size_t>(hint)];
    if (flag != 0) return 0;
    // Set before saving, so that the file already records the hint as shown.
    flag = 1;
    if (save != 0) Save();
    return 1;
}
