/*
 * Checks the archive packer by building archives in memory and decoding them with the tests' own
 * reader. The cases cover the round trip, the header's exact bytes, the limits on names and the
 * type code drawn from a name. A last case damages good archives to show that the reader does
 * refuse them, which gives its successes weight.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/content/pak_reader.h"
#include "tools/pak/pak_writer.h"

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(PakWriter, ItemsRoundTripWithNamesSizesTypesAndContents) {
    std::vector<std::uint8_t> big(300000);
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    const std::vector<pak::Item> items = {
        {"main.ini", Bytes("V1\nEND\n")},
        {"game.txt", Bytes("[TEXT]\r\nHello\r\nWorld\r\n")},
        {"empty.dat", {}},
        {"titlelogo.png", big},
        {"calibri.ttf", Bytes("ttf")},
        {"level/001.ini", Bytes("x")},
    };
    const auto read = pak_test::ReadArchive(pak::BuildArchive(items));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), items.size());
    // Expected codes in the order of items: only the txt, png and ttf names get a nonzero one.
    const std::int32_t types[] = {0, 1, 0, 2, 3, 0};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ((*read)[i].name, items[i].name);
        EXPECT_EQ((*read)[i].data, items[i].data) << items[i].name;
        EXPECT_EQ((*read)[i].varType, types[i]) << items[i].name;
    }
}

TEST(PakWriter, HeaderIsVersionOnePointOneLittleEndian) {
    const auto bytes = pak::BuildArchive({});
    // Twelve header bytes and the table's two sizes make 20; stopping here also keeps the
    // comparison below inside the buffer.
    ASSERT_GE(bytes.size(), 20u);
    const std::uint8_t head[] = {0x21, 0x50, 0x41, 0x4B, 0x01, 0x00, 0x01, 0x00, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), bytes.begin()));
    const auto read = pak_test::ReadArchive(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->empty());
}

TEST(PakWriter, RejectsNamesThatDoNotFitTheNameField) {
    // The name field holds 256 bytes: 257 is one too many, while 256 fills it with no terminator.
    EXPECT_THROW(pak::BuildArchive({{std::string(257, 'a'), {}}}), std::runtime_error);
    EXPECT_THROW(pak::BuildArchive({{"", {}}}), std::runtime_error);
    EXPECT_NO_THROW(pak::BuildArchive({{std::string(256, 'a'), {}}}));
}

TEST(PakWriter, TypeCodesFollowTheExtension) {
    // Case does not matter, and a dot in a folder name is no extension, so dir.png/file gets 0.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"a.PNG", 2},        {"a.jpg", 2}, {"a.bmp", 2}, {"a.tga", 2}, {"b.OGG", 4},
        {"b.wav", 4},        {"c.ttf", 3}, {"c.otf", 0}, {"d.txt", 1}, {"noext", 0},
        {"dir.png/file", 0}, {"e.dat", 0}, {"e.bin", 0},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(pak::VarTypeForName(name), type) << name;
}

TEST(PakReaderFixture, RejectsWrongMagicAndUnknownVersions) {
    auto bytes = pak::BuildArchive({{"a.txt", Bytes("a")}});
    auto wrongMagic = bytes;
    wrongMagic[0] = 'X';
    EXPECT_FALSE(pak_test::ReadArchive(wrongMagic).has_value());
    auto v2 = bytes;
    // The version bytes 01 00 01 00 become 02 00 00 00, which reads as 2.
    v2[4] = 2;
    v2[6] = 0;
    EXPECT_FALSE(pak_test::ReadArchive(v2).has_value());
    bytes.resize(bytes.size() - 1);  // a cut data block
    EXPECT_FALSE(pak_test::ReadArchive(bytes).has_value());
}

}  // namespace
