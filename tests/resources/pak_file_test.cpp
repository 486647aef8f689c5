/*
 * Checks TPakFile::Create with archives of the versions 1.0 and 1.1 that are built in memory,
 * sound ones and ones with a single thing wrong. The bytes go into a file in the test's own
 * folder, and the test then looks at the items or at the text of the error. Most cases run against
 * both versions, because the same fault has to be told in the same words. The last tests cover the
 * type taken from a file name, the text of a version, and archives from the content packer.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "pak_fixtures.h"
#include "platform/core/errors.h"
#include "platform/system/recording_system.h"
#include "resources/pak_file.h"
#include "tools/pak/pak_writer.h"

namespace {

using namespace paktest;

// Open and ErrorOf write the given bytes over the same a.pak each time. A test that needs several
// files at once, or names of its own, calls Create and Reason directly.
class PakFileTest : public PakTest {
protected:
    plat::Ref<TPakFile> Open(const std::string& bytes) {
        dir.Write("a.pak", bytes);
        return TPakFile::Create(dir.P("a.pak"));
    }
    // What the archive's error says is wrong, or "" when it opens. Every such error
    // also names the file and tells the player to reinstall; that ending is checked
    // here and left off.
    String ErrorOf(const std::string& bytes) {
        // The archive itself is dropped, as only the error matters. An exception of another type
        // is not caught and fails the test.
        try {
            Open(bytes);
        } catch (const plat::RuntimeError& e) {
            return Reason(e.Message(), dir.P("a.pak"));
        }
        return u"";
    }
    // Cuts the fixed ending off, so "TPakFile::Invalid pak file in '<path>'. Please re-install the
    // game." gives "TPakFile::Invalid pak file". A message without that ending fails the test and
    // is returned whole, to be seen in the comparison too.
    static String Reason(const String& message, const String& path) {
        const String ending = u" in '" + path + u"'. Please re-install the game.";
        // The length is compared first, because the subtraction after it would wrap around for a
        // message shorter than the ending.
        if (message.size() < ending.size() ||
            message.compare(message.size() - ending.size(), ending.size(), ending) != 0) {
            ADD_FAILURE() << "no file named in: " << plat::ToUtf8(message);
            return message;
        }
        return message.substr(0, message.size() - ending.size());
    }
    std::vector<String> Console() { return plat::RecordedSystem()->Lines(); }
};

String Name(const plat::Ref<TPakFile>& pak, size_t i) {
    return pak->Items.at(i)->Name;
}
// Copies by length and not up to a zero, so binary data compares in full. The at() calls throw on
// an index that is not there.
std::string Data(const plat::Ref<TPakFile>& pak, size_t i) {
    const auto& bank = *pak->Items.at(i)->Data;
    return std::string(bank.Bytes().begin(), bank.Bytes().end());
}

// The third item has no data, and must still come out as an item with an empty bank.
TEST_F(PakFileTest, BothVersionsReadItemsInFileOrder) {
    const std::vector<Entry> entries = {Item("main.ini", "[MAIN]\r\n1\r\n", 0),
                                        Item("sub/Game.txt", "hello", 1), Item("empty.dat", "")};
    for (const std::string& bytes : {Archive10(entries), Archive11(entries)}) {
        auto pak = Open(bytes);
        ASSERT_TRUE(pak);
        ASSERT_EQ(pak->Items.size(), 3u);
        EXPECT_EQ(Name(pak, 0), u"main.ini");
        EXPECT_EQ(Data(pak, 0), "[MAIN]\r\n1\r\n");
        EXPECT_EQ(Name(pak, 1), u"sub/Game.txt");
        EXPECT_EQ(pak->Items[1]->VarType, 1);
        EXPECT_EQ(Data(pak, 1), "hello");
        EXPECT_EQ(Data(pak, 2), "");
    }
    EXPECT_TRUE(Console().empty());
}

// A count of zero is a valid archive, not a damaged one.
TEST_F(PakFileTest, EmptyArchivesOfBothVersions) {
    EXPECT_TRUE(Open(Archive10({}))->Items.empty());
    EXPECT_TRUE(Open(Archive11({}))->Items.empty());
}

TEST_F(PakFileTest, NameFieldsAreTrimmedOfCodesUpTo32AtBothEnds) {
    // Put together from pieces, as a plain literal would end at the zero. The zero is inside the
    // name, so trimming must leave it there, while the tabs, spaces and the code 1 at the ends go.
    const std::string inner = std::string("ab") + '\0' + "cd";
    const std::vector<Entry> entries = {Item("  \tmain.ini", "x"), Item(inner, "y"),
                                        Item(std::string("\xe9t\xe9 ") + '\x01', "z")};
    for (const std::string& bytes : {Archive10(entries), Archive11(entries)}) {
        auto pak = Open(bytes);
        EXPECT_EQ(Name(pak, 0), u"main.ini");
        EXPECT_EQ(Name(pak, 1), String(u"ab") + u'\0' + u"cd");
        EXPECT_EQ(Name(pak, 2), u"\u00e9t\u00e9");  // one character per byte
    }
}

TEST_F(PakFileTest, DamagedItemsMakeTheArchiveFailNamingTheItem) {
    // Data that does not inflate, or not to the size the archive states, is a damaged
    // install: it is never used, zero-filled or cut.
    auto with = [](Entry e, auto change) {
        // The entry comes in by value, so each case changes its own copy and the sound one stays
        // as it is.
        change(e);
        return e;
    };
    const Entry text = Item("game.txt", "some text here");
    // Where packed bytes are removed, packedSize is lowered with them. The layout of the archive
    // then stays right, and the fault is found in the item's data and not in its place in the
    // file. The case with an empty text shows that even an item of no data needs its packed
    // stream.
    const Entry cases[] = {
        with(text, [](Entry& e) { e.packed = e.packed.substr(0, 6), e.packedSize = 6; }),
        with(text, [](Entry& e) { e.packed[4] = char(e.packed[4] ^ 0x5A); }),
        with(text, [](Entry& e) { e.packed[e.packed.size() - 1] ^= 1; }),  // checksum
        with(text, [](Entry& e) { e.realSize += 3; }),
        with(text, [](Entry& e) { e.realSize -= 3; }),
        with(text, [](Entry& e) { e.realSize = 0; }),
        with(text, [](Entry& e) { e.packed.clear(), e.packedSize = 0; }),
        with(Item("game.txt", ""), [](Entry& e) { e.packed.clear(), e.packedSize = 0; }),
        Entry{"game.txt", 0, "not zlib", 8, 4},
    };
    int i = 0;
    for (const Entry& bad : cases) {
        // A sound item stands in front, so the error has to name the second item and not simply
        // the first.
        const std::vector<Entry> entries = {Item("main.ini", "1"), bad};
        for (const std::string& bytes : {Archive10(entries), Archive11(entries)}) {
            EXPECT_EQ(ErrorOf(bytes), u"TPakFile::Damaged item 'game.txt'") << "case " << i;
        }
        ++i;
    }
    EXPECT_TRUE(Console().empty());
}

// A record takes 272 bytes, so the table of two items has 544. The cases state 545, 543 and, with
// a count of 3, 816; in that last one count and size agree with each other, but not with the
// table. The first case has a table that does not inflate at all.
TEST_F(PakFileTest, DamagedItemTableMakesTheArchiveInvalid) {
    const std::vector<Entry> entries = {Item("a", "first"), Item("b", "second")};
    auto options = [](auto change) {
        Archive11Options o;
        change(o);
        return o;
    };
    const std::string cases[] = {
        Archive11({}, options([](auto& o) {
                      o.packedTable = "garbage!", o.count = 1, o.tableReal = 272;
                  })),
        Archive11(entries, options([](auto& o) { o.tableReal = 2 * 272 + 1; })),
        Archive11(entries, options([](auto& o) { o.tableReal = 2 * 272 - 1; })),
        Archive11(entries, options([](auto& o) { o.count = 3, o.tableReal = 3 * 272; })),
    };
    int i = 0;
    for (const auto& bytes : cases) {
        EXPECT_EQ(ErrorOf(bytes), u"TPakFile::Invalid pak file (damaged item table)") << i++;
    }
}

// One offset lies far beyond the file and the other is negative, yet both items read well, so the
// offsets must not be used to find the data.
TEST_F(PakFileTest, OffsetsInTheTableAreIgnored) {
    Entry a = Item("a", "first"), b = Item("b", "second");
    a.offset = 123456;
    b.offset = -7;
    auto pak = Open(Archive11({a, b}));
    EXPECT_EQ(Data(pak, 0), "first");
    EXPECT_EQ(Data(pak, 1), "second");
}

// The magic is checked before the version, and the version before anything behind it: the last
// case ends right after its version and still gets the version error. The halves count as
// unsigned, so -1 reads as 65535.65535.
TEST_F(PakFileTest, MagicAndVersionErrors) {
    const struct {
        std::string bytes;
        String message;
    } cases[] = {
        {"!PAC" + Le32(1) + Le32(0), u"TPakFile::Invalid pak file"},
        {Le32(0) + Le32(1) + Le32(0), u"TPakFile::Invalid pak file"},
        {Header(2) + Le32(0), u"TPakFile::Unsupported pakfile version 2.0"},
        {Header(3) + Le32(0), u"TPakFile::Unsupported pakfile version 3.0"},
        {Header(0x20001) + Le32(0), u"TPakFile::Unsupported pakfile version 1.2"},
        {Header(-1), u"TPakFile::Unsupported pakfile version 65535.65535"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.bytes), c.message);
}

TEST_F(PakFileTest, ForgedCountsAndSizesMakeTheArchiveInvalid) {
    const Entry good = Item("a.txt", "hello hello hello");
    // Captures the sound entry and changes a copy, so every entry below has exactly one wrong
    // size.
    auto with = [&](auto change) {
        Entry e = good;
        change(e);
        return e;
    };
    const Entry negPacked = with([](Entry& e) { e.packedSize = -1; });
    const Entry hugePacked = with([](Entry& e) { e.packedSize = 1 << 30; });
    // One byte more than the item has is already too much; the check must be exact.
    const Entry pastEnd = with([](Entry& e) { e.packedSize += 1; });
    const Entry negReal = with([](Entry& e) { e.realSize = -5; });
    const Entry hugeReal = with([](Entry& e) { e.realSize = 0x7FFFFFFF; });
    auto options = [](auto change) {
        Archive11Options o;
        change(o);
        return o;
    };
    // In the second case the first 12 bytes of a sound archive, its magic, version and count, are
    // replaced by a head that claims 1000 items where one follows. The huge numbers must be
    // refused by comparing them and not by trying to reserve the memory.
    const std::string cases[] = {
        Header(1) + Le32(-1),
        Header(1) + Le32(1000) + Archive10({good}).substr(12),
        Archive10({negPacked}),
        Archive10({hugePacked}),
        Archive10({pastEnd}),
        Archive10({negReal}),
        Archive10({hugeReal}),
        Archive11({good}, options([](auto& o) { o.count = -1; })),
        Archive11({good}, options([](auto& o) { o.count = 0x7FFFFFFF; })),
        Archive11({good}, options([](auto& o) { o.tablePacked = -1; })),
        Archive11({good}, options([](auto& o) { o.tablePacked = 1 << 30; })),
        Archive11({good}, options([](auto& o) { o.tableReal = -1; })),
        Archive11({good}, options([](auto& o) { o.tableReal = 0x7FFFFFFF; })),
        Archive11({negPacked}),
        Archive11({hugePacked}),
        Archive11({pastEnd}),
        Archive11({negReal}),
        Archive11({hugeReal}),
    };
    int i = 0;
    for (const auto& bytes : cases) {
        EXPECT_EQ(ErrorOf(bytes), u"TPakFile::Invalid pak file") << "case " << i;
        ++i;
    }
}

TEST_F(PakFileTest, SizesAndCountsBeyondTheLimitsMakeTheArchiveInvalid) {
    // Packed bytes that do not inflate: a damaged item is zero-filled up to its stated
    // size, so without limits a few hundred kilobytes could ask for gigabytes.
    const std::string junk(140 * 1024, 'x');
    // Takes 64 bits so the limit plus one can be worked out by the caller; the entry itself holds
    // 32.
    auto claiming = [&](int64_t realSize) {
        return Entry{"big.dat", 0, junk, int32_t(junk.size()), int32_t(realSize)};
    };
    // One byte over the limit for a single item.
    const Entry tooBig = claiming(kPakMaxItemBytes + 1);
    const Entry atLimit = claiming(kPakMaxItemBytes);
    // Each of these items is just within its own limit. The division gives how many fit into the
    // total, and one more takes the sum over it.
    const std::vector<Entry> overTotal(kPakMaxTotalBytes / kPakMaxItemBytes + 1, atLimit);
    // The count is one over the limit, while the table's stated sizes match that count and the
    // bytes given, so nothing but the limits is left to refuse it.
    Archive11Options manyRecords;
    manyRecords.count = kPakMaxItems + 1;
    manyRecords.packedTable = std::string(40 * 1024, 'y');
    manyRecords.tablePacked = int32_t(manyRecords.packedTable.size());
    manyRecords.tableReal = (kPakMaxItems + 1) * TTableItem::ITEM_SIZE;
    // (Version 1.1 states every size in its table and is refused before inflating.)
    int n = 0;
    for (const std::string& bytes : {Archive10({tooBig}), Archive11({tooBig}), Archive11(overTotal),
                                     Archive11({}, manyRecords)}) {
        // Each case a new file: a large file cut and written again is forced to the disk.
        const std::string name = "limit" + std::to_string(++n) + ".pak";
        dir.Write(name, bytes);
        try {
            TPakFile::Create(dir.P(name));
            ADD_FAILURE() << name << " opened";
        } catch (const plat::RuntimeError& e) {
            EXPECT_EQ(Reason(e.Message(), dir.P(name)), u"TPakFile::Invalid pak file") << name;
        }
    }
}

// The loops cut both versions at many places, and an archive that opens at any of them makes
// ErrorOf return "" and fails the test.
TEST_F(PakFileTest, TruncatedFiles) {
    // Cut inside a number: the stream's read error, told as a short file. Cut where a count or size
    // announces more than is left: the archive is invalid. Never an archive.
    const std::vector<Entry> entries = {Item("a", "abc"), Item("b", "defgh")};
    for (const std::string& full : {Archive10(entries), Archive11(entries)}) {
        // Each cut falls inside one of the three leading numbers of four bytes: the magic, the
        // version and the third one.
        for (size_t cut : {size_t(2), size_t(6), size_t(10)}) {
            EXPECT_EQ(ErrorOf(full.substr(0, cut)), u"TPakFile::Invalid pak file (cut short)")
                << cut;
        }
        // From byte 12 on the leading numbers are whole. Which error comes depends on what the cut
        // hits, so only that there is one is checked here.
        for (size_t cut = 12; cut < full.size(); cut += 3) {
            EXPECT_NE(ErrorOf(full.substr(0, cut)), u"") << cut;
        }
    }
    // Pins the message for one such cut, 60 bytes after the head of 12.
    EXPECT_EQ(ErrorOf(Archive10(entries).substr(0, 12 + 60)), u"TPakFile::Invalid pak file");
}

// Unlike a damaged archive, which throws, something that cannot be opened as a file gives a null
// reference, and callers have to check for it.
TEST_F(PakFileTest, WhatCannotBeOpenedGivesNoArchive) {
    EXPECT_FALSE(TPakFile::Create(dir.P("missing.pak")));
    std::filesystem::create_directories(dir.path() / "folder.pak");
    EXPECT_FALSE(TPakFile::Create(dir.P("folder.pak")));
    ::mkfifo(dir.S("pipe.pak").c_str(), 0600);
    // Opening a pipe for reading normally waits until somebody writes to it. Nobody does here, so
    // Create has to return without waiting or the test would hang.
    EXPECT_FALSE(TPakFile::Create(dir.P("pipe.pak")));
}

// Ties the packer to the game's reader: names, data and types must come through unchanged, for
// text, a long item, bytes that begin with a zero, and an empty item.
TEST_F(PakFileTest, ReadsWhatTheContentPackerWrites) {
    std::vector<pak::Item> items;
    std::string big;
    // 5000 letters running from a to z over and over, an item far longer than the others.
    for (int i = 0; i < 5000; ++i) big += char('a' + i % 26);
    items.push_back({"main.ini", {'1', '\r', '\n'}});
    items.push_back({"Levels/L1.ini", std::vector<uint8_t>(big.begin(), big.end())});
    items.push_back({"calibri.ttf", {0, 1, 2, 3}});
    items.push_back({"empty.txt", {}});
    auto pak = Open(Bytes(pak::BuildArchive(items)));
    ASSERT_EQ(pak->Items.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(plat::ToUtf8(Name(pak, i)), items[i].name);
        EXPECT_EQ(Data(pak, i), Bytes(items[i].data));
        // The packer and the game each have their own function for the type. Both are compared
        // with the stored one, so a change to only one of them fails here.
        EXPECT_EQ(pak->Items[i]->VarType, pak::VarTypeForName(items[i].name));
        EXPECT_EQ(pak->Items[i]->VarType, GetPakVarType(Name(pak, i)));
    }
}

// Only a dot in the last part of the path counts: "old.png/boom" has no extension and gives 0,
// while "a.b/c.txt" gives 1. A name that ends in its dot gives 0, as does an extension that is not
// known, such as otf.
TEST(PakVarType, ByExtensionWithoutCase) {
    const struct {
        const char16_t* name;
        int type;
    } cases[] = {
        {u"a.PNG", 2},        {u"b.jpg", 2},     {u"c.Tga", 2},       {u"d.bmp", 2},
        {u"song.OGG", 4},     {u"click.wav", 4}, {u"calibri.ttf", 3}, {u"font.otf", 0},
        {u"game.txt", 1},     {u"x.dat", 0},     {u"x.bin", 0},       {u"noext", 0},
        {u"old.png/boom", 0}, {u"a.b/c.txt", 1}, {u"trailing.", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GetPakVarType(c.name), c.type) << plat::ToUtf8(c.name);
}

// The low 16 bits are the number before the dot and the high 16 bits the one after it, so 0x20001
// is 1.2 and not 2.1.
TEST(PakVersionText, HalvesOfTheVersion) {
    EXPECT_EQ(PakVersionString(1), u"1.0");
    EXPECT_EQ(PakVersionString(0x10001), u"1.1");
    EXPECT_EQ(PakVersionString(0x20001), u"1.2");
}

}  // namespace
