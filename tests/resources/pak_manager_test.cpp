/*
 * Checks the catalogue that TPakFileManager builds from a folder of archives and loose files, and
 * what its getters return for found, missing and undecodable names. A test writes its files under
 * a temporary res folder first and creates the manager afterwards, because the folder is read
 * during creation. Lookups then go through the manager's Map, whose keys are lower-case paths,
 * while the items keep the stored spelling. The last test reaches the same items through
 * protocol-prefixed stream names, first on a factory called directly and then through
 * registration.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "pak_fixtures.h"
#include "platform/audio/audio.h"
#include "platform/core/errors.h"
#include "platform/graphics/image.h"
#include "platform/graphics/image_font.h"
#include "platform/graphics/pixmap.h"
#include "platform/io/filesystem.h"
#include "resources/pak_manager.h"

namespace {

using namespace paktest;

// PakTest installs the null platform before a test body and shuts it down afterwards, so a manager
// local to the body is released while the platform still exists. The temporary folder is a fixture
// member and outlives both.
class PakManagerTest : public PakTest {
protected:
    // Call this after the files are written: a file added later is not what these tests cover, and
    // a damaged archive throws from here rather than from a getter.
    plat::Ref<TPakFileManager> Make() { return TPakFileManager::Create(dir.P("res"), u".pak"); }
    std::string Text(const plat::Ref<TPakFileManager>& m, const String& name) {
        return Bytes(std::vector<uint8_t>(m->GetBinary(name)->Bytes().begin(),
                                          m->GetBinary(name)->Bytes().end()));
    }
    std::vector<String> Keys(const plat::Ref<TPakFileManager>& m) { return m->Map.Keys(); }
};

TEST_F(PakManagerTest, NamesAreFoundWithoutCase) {
    dir.Write("res/data.pak", Archive11({Item("Main.INI", "campaign")}));
    auto m = Make();
    // Each pass takes a new stream, so reading 8 characters, the length of "campaign", starts at
    // the beginning again.
    for (const char16_t* name : {u"main.ini", u"MAIN.INI", u"Main.Ini"}) {
        auto s = m->GetStream(name);
        ASSERT_TRUE(s) << plat::ToUtf8(name);
        EXPECT_EQ(plat::ToUtf8(s->ReadString(8)), "campaign");
    }
    EXPECT_EQ(m->GetItem(u"MAIN.ini")->Name, u"Main.INI");  // stored case kept
    EXPECT_EQ(m->Path, plat::RealPath(dir.P("res")));
}

TEST_F(PakManagerTest, LooseFilesOverrideArchivesAndLaterArchivesOverrideEarlierOnes) {
    dir.Write("res/one.pak", Archive10({Item("shared.txt", "one"), Item("main.ini", "archive")}));
    // The shared item differs in case between the two archives, so it also shows that overriding
    // compares names without case. The repeated only2.txt tests a duplicate inside a single table.
    dir.Write("res/two.pak", Archive11({Item("SHARED.txt", "two"), Item("only2.txt", "2"),
                                        Item("only2.txt", "2 again")}));
    dir.Write("res/Main.ini", "loose");
    auto m = Make();
    EXPECT_EQ(Text(m, u"main.ini"), "loose");
    EXPECT_EQ(m->GetString(u"main.ini"), u"loose");
    EXPECT_EQ(m->GetText(u"MAIN.INI"), u"loose");
    EXPECT_EQ(plat::ToUtf8(m->GetStream(u"main.ini")->ReadString(5)), "loose");
    EXPECT_EQ(m->GetItem(u"main.ini")->Name, u"Main.ini");
    EXPECT_EQ(Text(m, u"only2.txt"), "2 again");  // later item of one archive
    // The archive the listing yields later wins, whatever the names' order.
    const auto listing = *plat::ListFolder(dir.P("res"));
    // Folder listings have no promised order, so the expected winner is worked out from the
    // positions: if one.pak is listed first, two.pak is read later and "two" is expected.
    const auto one = std::find(listing.begin(), listing.end(), u"one.pak");
    const auto two = std::find(listing.begin(), listing.end(), u"two.pak");
    EXPECT_EQ(Text(m, u"shared.txt"), one < two ? "two" : "one");
}

TEST_F(PakManagerTest, LooseFileWalk) {
    dir.Write("res/data.pak", Archive11({Item("a.txt", "a")}));
    dir.Write("res/levels/L1.ini", "level one");
    dir.Write("res/levels/deeper/x.png", "png?");
    // This needs a file system that tells case apart, since data.pak already exists beside it. The
    // archive ending is matched exactly, so this file is catalogued under the key data.pak without
    // being opened as an archive.
    dir.Write("res/DATA.PAK", "upper-case ending: a loose file");
    dir.Write("res/sub/inner.pak", Archive11({Item("hidden.txt", "h")}));
    dir.Write("res/folder.pak/skipped.txt", "in a folder whose name ends with .pak");
    auto m = Make();
    EXPECT_EQ(Text(m, u"LEVELS/l1.INI"), "level one");
    // Keys include the folder path, so the bare file name finds nothing.
    EXPECT_FALSE(m->GetItem(u"l1.ini"));
    // The content is no picture, so type 2 cannot have come from decoding it.
    EXPECT_EQ(m->GetItem(u"levels/deeper/x.png")->VarType, 2);
    EXPECT_EQ(m->GetItem(u"levels/deeper/x.png")->Name, u"levels/deeper/x.png");
    auto upper = m->GetItem(u"data.pak");
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->Name, u"DATA.PAK");
    EXPECT_EQ(upper->VarType, 0);
    EXPECT_FALSE(m->GetItem(u"hidden.txt"));
    EXPECT_FALSE(m->GetItem(u"sub/inner.pak"));
    EXPECT_FALSE(m->GetItem(u"folder.pak/skipped.txt"));
    // Comparing the whole key list also proves that nothing from sub/inner.pak or folder.pak
    // slipped in under another name.
    EXPECT_EQ(Keys(m), (std::vector<String>{u"a.txt", u"data.pak", u"levels/deeper/x.png",
                                            u"levels/l1.ini"}));
}

TEST_F(PakManagerTest, LinksAreFollowedButNeverIntoALoop) {
    dir.Write("res/a.txt", "a");
    dir.Write("outside/o.txt", "outside");
    std::filesystem::create_directories(dir.path() / "res/sub");
    // Following this link leads from res/sub back to res, so a walk without a loop check would go
    // through sub/up/sub/up and on. The self link gives a second way into the same circle.
    std::filesystem::create_directory_symlink(dir.path() / "res", dir.path() / "res/sub/up");
    std::filesystem::create_directory_symlink(dir.path() / "res/sub", dir.path() / "res/self");
    std::filesystem::create_directory_symlink(dir.path() / "outside", dir.path() / "res/ext");
    std::filesystem::create_symlink(dir.path() / "nowhere", dir.path() / "res/dangling.txt");
    ::mkfifo(dir.S("res/pipe.txt").c_str(), 0600);
    auto m = Make();
    EXPECT_EQ(Text(m, u"ext/o.txt"), "outside");
    EXPECT_EQ(Text(m, u"a.txt"), "a");
    EXPECT_FALSE(m->GetItem(u"dangling.txt"));
    EXPECT_FALSE(m->GetItem(u"pipe.txt"));
    for (const String& key : Keys(m)) {
        EXPECT_LT(key.size(), 40u) << plat::ToUtf8(key);  // no path through a loop
    }
    // Beyond a.txt and ext/o.txt this leaves room for one more key, such as a.txt reached once
    // through a link.
    EXPECT_LE(m->Map.Count(), 3u);
}

TEST_F(PakManagerTest, MissingNamesAndMissingFolder) {
    auto m = TPakFileManager::Create(dir.P("no-such-folder"), u".pak");
    EXPECT_TRUE(m->Map.IsEmpty());
    // GetBinary gives an empty object for a missing name, so it can be used unchecked, and the
    // text getters give empty strings. The getters below return null instead.
    EXPECT_EQ(m->GetBinary(u"x")->Size(), 0u);
    EXPECT_EQ(m->GetString(u"x"), u"");
    EXPECT_EQ(m->GetText(u"x"), u"");
    EXPECT_FALSE(m->GetItem(u"x"));
    EXPECT_FALSE(m->GetBank(u"x"));
    EXPECT_FALSE(m->GetStream(u"x"));
    EXPECT_FALSE(m->GetPixmap(u"x"));
    EXPECT_FALSE(m->GetImage(u"x", -1));
    EXPECT_FALSE(m->GetAnimImage(u"x", 1, 1, 0, 1, -1));
    EXPECT_FALSE(m->GetImageFont(u"x", 20, 4));
    EXPECT_FALSE(m->GetSound(u"x", 0));
    EXPECT_FALSE(m->GetAudioSample(u"x"));
}

TEST_F(PakManagerTest, DamagedArchiveStopsTheCatalogue) {
    // A valid archive starts with 0x4B415021 in little-endian order, which is the bytes "!PAK";
    // here the fourth byte differs.
    dir.Write("res/data.pak", "!PAC" + Le32(1));
    // The inner catch checks the message and rethrows, so that EXPECT_THROW still sees the
    // exception.
    EXPECT_THROW(
        {
            try {
                Make();
            } catch (const plat::RuntimeError& e) {
                EXPECT_EQ(e.Message(), u"TPakFile::Invalid pak file in '" + dir.P("res/data.pak") +
                                           u"'. Please re-install the game.");
                throw;
            }
        },
        plat::RuntimeError);
}

TEST_F(PakManagerTest, StringIsBytesWhileTextHonoursTheByteOrderMark) {
    // The literal is split because a hex escape takes in all hex digits after it, and "abc" would
    // become part of the last one.
    dir.Write("res/bom.txt",
              "\xEF\xBB\xBF"
              "abc");
    // The length 6 is given because the text holds zero bytes; without it the string would end
    // after the "a".
    dir.Write("res/le.txt", std::string("\xFF\xFE"
                                        "a\0b\0",
                                        6));
    auto m = Make();
    EXPECT_EQ(m->GetString(u"bom.txt"), u"\u00ef\u00bb\u00bfabc");
    EXPECT_EQ(m->GetText(u"bom.txt"), u"abc");
    EXPECT_EQ(m->GetText(u"le.txt"), u"ab");
}

TEST_F(PakManagerTest, StreamsAreIndependentAndBanksShared) {
    dir.Write("res/n.bin", std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    auto m = Make();
    auto a = m->GetStream(u"n.bin"), b = m->GetStream(u"n.bin");
    // The bytes 01 02 03 04 are read lowest first, giving 0x04030201. Stream b gets the same value
    // after a has moved on, so the positions are separate.
    EXPECT_EQ(a->ReadInt(), 0x04030201);
    EXPECT_EQ(b->ReadInt(), 0x04030201);
    EXPECT_EQ(a->ReadInt(), 0x08070605);
    EXPECT_EQ(m->GetBank(u"n.bin"), m->GetItem(u"n.bin")->Data);
}

TEST_F(PakManagerTest, PicturesSoundsAndFontsAreDecodedFromTheBytes) {
    // The folder must exist before the picture is saved straight into it.
    std::filesystem::create_directories(dir.path() / "res");
    auto pixmap = plat::CreatePixmap(8, 4);
    ASSERT_TRUE(plat::SavePixmapPNG(pixmap, dir.P("res/pic.png")));
    // A 16-bit mono WAV of four samples.
    std::string wav = "RIFF" + Le32(36 + 8) + "WAVEfmt " + Le32(16) +
                      std::string("\x01\x00\x01\x00", 4) + Le32(22050) + Le32(44100) +
                      std::string("\x02\x00\x10\x00", 4) + "data" + Le32(8) + std::string(8, '\0');
    dir.Write("res/click.wav", wav);
    dir.Write("res/broken.png", "not a picture");
    const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The font is a system file that may be absent, so the font checks further down run only if it
    // was copied.
    if (std::filesystem::exists(fontPath)) {
        std::filesystem::copy_file(fontPath, dir.path() / "res/calibri.ttf");
    }
    dir.Write("res/empty.ttf", "");
    auto m = Make();

    auto image = m->GetImage(u"PIC.png", -1);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 8);
    EXPECT_EQ(image->Height(), 4);
    // The picture is 8 by 4, so 4 by 4 frames give exactly two. A third would need a width of 12,
    // and the request below returns null.
    auto strip = m->GetAnimImage(u"pic.png", 4, 4, 0, 2, -1);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->Frames(), 2);
    EXPECT_FALSE(m->GetAnimImage(u"pic.png", 4, 4, 0, 3, -1));
    EXPECT_EQ(plat::PixmapWidth(m->GetPixmap(u"pic.png")), 8);
    EXPECT_FALSE(m->GetImage(u"broken.png", -1));
    EXPECT_FALSE(m->GetPixmap(u"broken.png"));

    auto sound = m->GetSound(u"click.wav", plat::kSoundLoop);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Samples().size(), 4u);
    EXPECT_TRUE(m->GetAudioSample(u"click.wav"));
    EXPECT_FALSE(m->GetSound(u"broken.png", 0));

    EXPECT_FALSE(m->GetImageFont(u"empty.ttf", 20, 4));
    EXPECT_FALSE(m->GetImageFont(u"broken.png", 20, 4));
    if (m->GetItem(u"calibri.ttf")) {
        auto font = m->GetImageFont(u"calibri.ttf", 20, 4);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->PixelSize(), 20);
        EXPECT_FALSE(m->GetImageFont(u"calibri.ttf", 0, 4));
    }
}

TEST_F(PakManagerTest, StreamFactoryAnswersOnlyReadsOfItsProtocol) {
    dir.Write("res/main.ini", "x");
    auto m = Make();
    TPakFileStreamFactory f;
    f.PakMan = m;
    f.Protocoll = u"pak";
    // The chain is empty because the factory is called directly here, with no registration
    // involved.
    const plat::StreamFactories chain;
    EXPECT_TRUE(f.CreateStream(chain, u"pak", u"MAIN.ini", plat::OpenMode::Read));
    EXPECT_FALSE(f.CreateStream(chain, u"pak", u"main.ini", plat::OpenMode::Write));
    EXPECT_FALSE(f.CreateStream(chain, u"pax", u"main.ini", plat::OpenMode::Read));
    EXPECT_FALSE(f.CreateStream(chain, u"pak", u"other.ini", plat::OpenMode::Read));
    f.PakMan = nullptr;
    EXPECT_FALSE(f.CreateStream(chain, u"pak", u"main.ini", plat::OpenMode::Read));

    // This has to run before the manager is registered, to show that the later success comes from
    // the registration.
    EXPECT_FALSE(plat::ReadStream(u"pak::main.ini"));
    RegisterPakFileStream(nullptr, u"pak");
    EXPECT_FALSE(plat::ReadStream(u"pak::main.ini"));
    RegisterPakFileStream(m, u"pak");
    auto s = plat::ReadStream(u"PAK::main.ini");  // the protocol arrives lower-cased
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadByte(), 'x');
    RegisterPakFileStream(m, u"Upper");  // can never match a lower-cased protocol
    EXPECT_FALSE(plat::ReadStream(u"Upper::main.ini"));
}

}  // namespace
