// The framework profile: its starting values, its 440-byte file (byte for byte), the
// hint flags, and files that are missing, short or damaged.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

#include "framework/game.h"
#include "framework/screen.h"
#include "framework/widgets/profile.h"
#include "platform/core/errors.h"
#include "platform/io/stream.h"
#include "widget_fixture.h"

namespace {

// Checks a player's profile from its starting values to the file it is kept in. The file tests
// save a filled sample, compare its bytes with ones built here by hand, and load it back into a
// second profile that knows only the name. Others cut the file short, use names that cannot be
// file names, or point to a folder that does not exist. The last test counts saves to see when
// quitting the game stores the current player.
TEST(Profile, InitGivesTheStartingValues) {
    TProfile p;
    p.HintsShown[7] = 1;
    p.Score = 99;
    p.Init(u"Bob");
    EXPECT_EQ(p.Name, u"Bob");
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_EQ(p.LockedLevel, 2);
    EXPECT_EQ(p.Score, 0);
    EXPECT_EQ(p.Lives, 3);
    EXPECT_EQ(p.Kills, 0);
    EXPECT_EQ(p.TimeTaken, 0.0);
    EXPECT_EQ(p.Difficulty, 0);
    EXPECT_EQ(p.TipsFlag, 1);
    EXPECT_EQ(p.InstructionsFlag, 1);
    for (int f : p.HintsShown) EXPECT_EQ(f, 0);
}

using Bytes = std::vector<std::uint8_t>;

// Appends the n lowest bytes of v, the lowest first: 0x01020304 with n = 4 gives 04 03 02 01.
// Shifting does this the same way whatever the byte order of the machine.
void PutLE(Bytes& out, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The masks of the first five values: part of the file format, so stored files read
// back only while they stay the same.
constexpr std::uint32_t kMasks[] = {0x3C5A96E1u, 0x7D14B02Fu, 0x1E6F4A93u, 0x52C7E80Du,
                                    0x0B9D3F66u};

// Works on real files in the temporary profile folder, read and written as raw bytes so that the
// layout itself can be tested.
class ProfileFileTest : public wtest::WidgetTest {
protected:
    // A file that does not exist gives an empty result, the same as an empty file.
    Bytes FileBytes(const std::string& name) const {
        std::ifstream in(dir_ / "profiles" / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces the whole file. Binary mode matters, since text mode may change bytes that look
    // like line ends.
    void WriteFile(const std::string& name, const Bytes& bytes) const {
        std::ofstream(dir_ / "profiles" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // The values differ from those of Init and cover zero, a negative number and INT_MAX. Only the
    // first and the last hint are set, so a shift in the flags would show.
    static TProfile Sample() {
        TProfile p;
        p.Init(u"Anna");
        p.CurrentLevel = 7;
        p.LockedLevel = -2;
        p.Score = 123456;
        p.Lives = 0;
        p.Kills = INT_MAX;
        p.TimeTaken = 1.5;
        p.Difficulty = 2;
        p.TipsFlag = 0;
        p.InstructionsFlag = 1;
        p.HintsShown[0] = 1;
        p.HintsShown[99] = 1;
        return p;
    }
};

TEST_F(ProfileFileTest, SaveWritesTheFixedLayoutThenTheOwnersData) {
    TProfile p = Sample();
    // The owner's data comes after the 440 fixed bytes, with no length or marker in between.
    p.SaveUserFunction = [](plat::Stream& s) {
        s.WriteInt(0x01020304);
        return 0;
    };
    EXPECT_EQ(p.Save(), 0);
    Bytes expected;
    const int masked[] = {7, -2, 123456, 0, INT_MAX};
    // The mask is added in unsigned arithmetic, where wrapping is well defined: -2 is 0xFFFFFFFE
    // and becomes 0x7D14B02D with the second mask.
    for (int i = 0; i < 5; ++i)
        PutLE(expected, static_cast<std::uint32_t>(masked[i]) + kMasks[i], 4);
    PutLE(expected, 0x3FF8000000000000ull, 8);  // 1.5
    // Difficulty and the two flags are stored without a mask, and so are the hints.
    for (int v : {2, 0, 1}) PutLE(expected, static_cast<std::uint32_t>(v), 4);
    for (int i = 0; i < 100; ++i) PutLE(expected, i == 0 || i == 99 ? 1 : 0, 4);
    // Five masked values, a double, three plain ints and 100 flags: 20 + 8 + 12 + 400 = 440.
    ASSERT_EQ(expected.size(), 440u);
    PutLE(expected, 0x01020304, 4);
    EXPECT_EQ(FileBytes("Anna.dat"), expected);
}

TEST_F(ProfileFileTest, SaveAndLoadGiveBackEveryField) {
    // Limits of int in different positions, so that adding the mask passes the signed range and
    // loading has to come back to the exact value.
    const int extremes[][5] = {{7, -2, 123456, 0, INT_MAX},
                               {INT_MIN, INT_MAX, -1, INT_MIN + 1, 0},
                               {-123, 0x7FFFFFF0, INT_MIN, -7, 65536}};
    for (const auto& v : extremes) {
        TProfile p = Sample();
        p.CurrentLevel = v[0];
        p.LockedLevel = v[1];
        p.Score = v[2];
        p.Lives = v[3];
        p.Kills = v[4];
        // Below the smallest 32-bit int and exact as a double, so a detour through int would be
        // noticed.
        p.TimeTaken = -2.25e9;
        p.Save();
        TProfile q;
        // The name alone decides which file Load reads; every other field must come from it.
        q.Name = u"Anna";
        EXPECT_EQ(q.Load(), 1);
        EXPECT_EQ(q.CurrentLevel, v[0]);
        EXPECT_EQ(q.LockedLevel, v[1]);
        EXPECT_EQ(q.Score, v[2]);
        EXPECT_EQ(q.Lives, v[3]);
        EXPECT_EQ(q.Kills, v[4]);
        EXPECT_EQ(q.TimeTaken, -2.25e9);
        EXPECT_EQ(q.Difficulty, 2);
        EXPECT_EQ(q.TipsFlag, 0);
        EXPECT_EQ(q.InstructionsFlag, 1);
        EXPECT_EQ(q.HintsShown, p.HintsShown);
    }
}

TEST_F(ProfileFileTest, AMissingFileIsCreatedFromTheCurrentValues) {
    TProfile p = Sample();
    p.Name = u"Ben";
    // 0 says that nothing was loaded, though a file now exists; the next Load of that name returns
    // 1.
    EXPECT_EQ(p.Load(), 0);
    EXPECT_EQ(p.Score, 123456) << "values untouched";
    EXPECT_EQ(FileBytes("Ben.dat").size(), 440u);
    TProfile q;
    q.Name = u"Ben";
    EXPECT_EQ(q.Load(), 1);
    EXPECT_EQ(q.Score, 123456);
}

TEST_F(ProfileFileTest, ShortHintListsAndDamagedFiles) {
    Sample().Save();
    const Bytes full = FileBytes("Anna.dat");
    struct Case {
        size_t keep;    // bytes of the saved file that stay
        int loaded;     // Load's result
        int hintsRead;  // flags taken from the file
    };
    // 37 whole flags; 37 and half of the next; the fixed part only; a cut inside the
    // fixed part; an empty file.
    const Case cases[] = {
        {40 + 37 * 4, 1, 37}, {40 + 37 * 4 + 2, 1, 37}, {40, 1, 0}, {20, 0, -1}, {0, 0, -1}};
    for (const Case& c : cases) {
        Bytes bytes(full.begin(), full.begin() + static_cast<long>(c.keep));
        // Every flag of the file set, so the ones read are told from the cleared ones.
        for (size_t i = 40; i + 4 <= bytes.size(); i += 4) bytes[i] = 1;
        WriteFile("Anna.dat", bytes);
        TProfile q;
        q.Name = u"Anna";
        q.Score = -5;
        // 7 is neither set nor cleared, so it shows whether Load touched a flag at all.
        q.HintsShown.fill(7);
        int userCalls = 0;
        q.LoadUserFunction = [&](plat::Stream&) { return ++userCalls; };
        EXPECT_EQ(q.Load(), c.loaded) << c.keep;
        // A cut inside the fixed part counts as damage. Unlike a missing file, it is left as it
        // is, and the profile keeps its values.
        if (c.hintsRead < 0) {
            EXPECT_EQ(q.Score, -5) << "nothing taken from a damaged file";
            EXPECT_EQ(q.HintsShown[0], 7);
            EXPECT_EQ(userCalls, 0);
            EXPECT_EQ(FileBytes("Anna.dat"), bytes) << "and nothing overwritten";
            continue;
        }
        EXPECT_EQ(q.Score, 123456);
        EXPECT_EQ(userCalls, 1) << "the owner's hook runs also after a short hint list";
        // Flags beyond the end of the file are cleared to 0 and do not keep the 7.
        for (int i = 0; i < TProfile::MAX_HINTS; ++i)
            ASSERT_EQ(q.HintsShown[static_cast<size_t>(i)], i < c.hintsRead ? 1 : 0)
                << c.keep << " hint " << i;
    }
}

TEST_F(ProfileFileTest, HintsAreShownOnce) {
    TProfile p;
    p.Init(u"Cleo");
    // The first call answers 1 and marks the hint as shown, so the second answers 0. The second
    // argument decides whether the profile is saved at once.
    EXPECT_EQ(p.ShowHint(5, 0), 1);
    EXPECT_EQ(p.ShowHint(5, 0), 0);
    EXPECT_FALSE(Exists("profiles/Cleo.dat"));
    EXPECT_EQ(p.ShowHint(6, 1), 1);
    EXPECT_TRUE(Exists("profiles/Cleo.dat")) << "written when the hint is first shown";
    // Just outside the valid 0 to 99 on both sides: such a hint is never shown.
    for (int outside : {-1, 100}) EXPECT_EQ(p.ShowHint(outside, 1), 0);
    // Marks all hints as shown, even 42, which was never asked for; HintsSet(0) makes them all new
    // again.
    p.HintsSet(1);
    EXPECT_EQ(p.ShowHint(42, 0), 0);
    p.HintsSet(0);
    EXPECT_EQ(p.ShowHint(42, 0), 1);
}

TEST_F(ProfileFileTest, ANameThatIsNoFileNameIsNeverAPath) {
    for (const char16_t* name : {u"../escape", u"a/b", u""}) {
        TProfile p;
        p.Init(name);
        // No file can be created for such a name, but Load only reports 0, whereas Save throws.
        EXPECT_EQ(p.Load(), 0);
        EXPECT_THROW(p.Save(), plat::RuntimeError);
    }
    // "../escape" would lead out of the profiles folder to this place.
    EXPECT_FALSE(Exists("escape.dat"));
    // A profile folder that cannot take the file is fatal, not a silent loss.
    Game->ProfilePath = Path("missing/");
    TProfile p;
    p.Init(u"Dora");
    EXPECT_THROW(p.Save(), plat::RuntimeError);
    // The hook of Create runs with the new profile.
    int created = 0;
    // The hook is static and holds a reference to the local variable, so it must be cleared before
    // the test ends.
    TProfile::CreateUserFunction = [&](TProfile& made) {
        created = made.Lives;
        return 0;
    };
    auto q = TProfile::Create(u"Eve");
    TProfile::CreateUserFunction = nullptr;
    // Three lives are the starting value of Init, so the hook saw a profile that was already set
    // up.
    EXPECT_EQ(created, 3);
    EXPECT_EQ(q->Name, u"Eve");
}

// A quit while play is on screen saves the framework's player, when the game keeps one.
class CountingProfile : public TProfile {
public:
    int saves = 0;
    // Counts instead of writing a file; the comma makes it return 0 all the same.
    int Save() override { return ++saves, 0; }
};

TEST_F(ProfileFileTest, AQuitFromTheGameScreenSavesTheCurrentProfile) {
    struct Case {
        const char* name;
        bool profile;
        const char16_t* screen;  // nullptr: no screen current
        int saves;
    };
    const Case cases[] = {
        {"player on the game screen", true, u"game", 1},
        {"player on another screen", true, u"title", 0},
        {"a screen named alike but not the same", true, u"Game", 0},
        {"player, no screen", true, nullptr, 0},
        {"no player on the game screen", false, u"game", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made in every round, even when the game is not given it, so that its count can be read
        // at the end.
        auto profile = std::make_shared<CountingProfile>();
        Game->CurrentProfile = c.profile ? profile : nullptr;
        Game->CurrentTScreen.reset();
        if (c.screen) {
            Game->CurrentTScreen = std::make_shared<TScreen>();
            Game->CurrentTScreen->name = c.screen;
        }
        // The result is the number of profiles saved, 0 or 1. The name of the screen must match
        // exactly: "Game" is not "game".
        EXPECT_EQ(Game->SaveProfileOnGameScreen(), c.saves);
        // The window's close request takes the same way.
        Game->TerminatedEvent = 1;
        EXPECT_EQ(Game->GameTerminated(), -1);
        // The direct call and the close request each save once, so the count is twice the expected
        // number.
        EXPECT_EQ(profile->saves, 2 * c.saves);
        // Reset so that the exit just requested does not carry over into the next case.
        Game->InstantExit = 0;
    }
    Game->CurrentProfile.reset();
}

}  // namespace
