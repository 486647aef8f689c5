// Checks the generated data folder against the catalogue tables and the file formats the game
// reads: a missing or misnamed file is fatal at start-up, so every one is checked here.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <unzip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "resources/picture_catalogue_data.h"
#include "resources/sound_catalogue_data.h"
#include "tests/content/data_dir.h"
#include "tests/content/pak_reader.h"
#include "tests/content/picture_pixels.h"

namespace fs = std::filesystem;

namespace {

using contenttest::kData;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Turns a table name into the name on disk. "objPieMaker" becomes "objpiemaker.png", while a name
// with a dot anywhere, such as "catanimwalkdown1.png" or a .jpg, is only lowered.
std::string StillFile(std::string_view name) {
    const std::string l = Lower(name);
    return l.find('.') == std::string::npos ? l + ".png" : l;
}

// The defaults double as the failure result: not ok, with a size of 0 by 0.
struct Picture {
    bool ok = false;
    int width = 0, height = 0;
};

Picture DecodePng(const std::vector<std::uint8_t>& bytes) {
    const art_test::Pixels p = art_test::DecodePng(bytes);
    return {p.Ok(), p.width, p.height};
}

Picture DecodePngFile(const std::string& path) {
    return DecodePng(pak_test::ReadBytes(path));
}

// Decodes the whole picture though only its size is returned, so the check covers the pixel data
// as well as the header. The rows themselves are thrown away.
Picture DecodeJpegFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return {};
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    // The error manager has to be in place before the decompressor is created, since libjpeg
    // reports even creation errors through it.
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    Picture p;
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        jpeg_start_decompress(&info);
        // The output size and component count are filled in by jpeg_start_decompress, so the row
        // can only be sized after that call.
        std::vector<unsigned char> row(info.output_width * info.output_components);
        // jpeg_read_scanlines advances output_scanline itself. Every row must be read, because
        // jpeg_finish_decompress treats stopping early as an error.
        while (info.output_scanline < info.output_height) {
            JSAMPROW rows[1] = {row.data()};
            jpeg_read_scanlines(&info, rows, 1);
        }
        jpeg_finish_decompress(&info);
        p = {true, static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    }
    // Runs whether or not the header was accepted. libjpeg does not close the stdio file it reads
    // from, so that is done separately.
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return p;
}

// Works in two passes, because a still may stand before the strip that shares its file: the first
// decodes everything and records the strips, the second compares stills with them.
TEST(DataTree, EveryCataloguedPictureExistsDecodesAndHoldsItsFrames) {
    std::map<std::string, Picture> strips;
    for (const res::PictureEntry& e : res::kPictureCatalogue) {
        const std::string path = kData + "/graphics/" + StillFile(e.name);
        const Picture p = DecodePngFile(path);
        ASSERT_TRUE(p.ok) << path;
        if (e.kind == res::PictureKind::Strip) {
            // Integer division counts whole cells only. With frames of 168 by 136, a picture of
            // 1024 by 300 would hold 6 * 2 = 12. Frame sizes must be above zero here, which the
            // catalogue tests check. Spare cells at the end are allowed, hence "at least".
            const int cells = (p.width / e.frameWidth) * (p.height / e.frameHeight);
            EXPECT_GE(cells, e.frameCount) << path;
            // The key drops ".png" so that a still, listed without an extension, finds the strip
            // by its own lowered name. The size kept is that of one frame, not of the whole sheet.
            strips[Lower(e.name.substr(0, e.name.size() - 4))] = {true, e.frameWidth,
                                                                  e.frameHeight};
        }
    }
    // A still whose file is also a strip is at least the strip's frame size.
    for (const res::PictureEntry& e : res::kPictureCatalogue) {
        if (e.kind == res::PictureKind::Strip) continue;
        const auto it = strips.find(Lower(e.name));
        if (it == strips.end()) continue;
        const Picture p = DecodePngFile(kData + "/graphics/" + StillFile(e.name));
        EXPECT_GE(p.width, it->second.width) << e.name;
        EXPECT_GE(p.height, it->second.height) << e.name;
    }
}

TEST(DataTree, PicturesLoadedOutsideTheCatalogueExist) {
    for (const res::PreloadPicture& p : res::kPreloadPictures) {
        // Pictures that come from the archive have no loose file under graphics, so there is
        // nothing to open for them here.
        if (p.source == res::PreloadSource::Archive) continue;
        const std::string path = kData + "/graphics/" + StillFile(p.name);
        // The extension picks the decoder. StillFile leaves ".jpg" in place, so the path and this
        // test agree.
        const Picture pic =
            Lower(p.name).ends_with(".jpg") ? DecodeJpegFile(path) : DecodePngFile(path);
        EXPECT_TRUE(pic.ok) << path;
    }
    for (std::string_view n : res::kDirectPictures) {
        EXPECT_TRUE(DecodePngFile(kData + "/graphics/" + StillFile(n)).ok) << n;
    }
    for (std::string_view n : res::kMenuPictures) {
        EXPECT_TRUE(DecodePngFile(kData + "/menus/" + StillFile(n)).ok) << n;
    }
    // The loading bar's three pictures share one size: the empty and finished ones are drawn
    // in the bar's place.
    const Picture bar = DecodePngFile(kData + "/graphics/loadingbar.png");
    const Picture empty = DecodePngFile(kData + "/graphics/loadingbarempty.png");
    const Picture final = DecodePngFile(kData + "/graphics/loadingbarfinal.png");
    EXPECT_EQ(bar.width, empty.width);
    EXPECT_EQ(bar.width, final.width);
    EXPECT_LE(bar.width, 1024);
}

// The tests build picture paths from lowered names, so one capital letter on disk would hide a
// file on a case-sensitive file system. The walk takes in folder names as well as files.
TEST(DataTree, FileNamesOnDiskAreLowerCase) {
    for (const auto& entry : fs::recursive_directory_iterator(kData)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name, Lower(name)) << entry.path();
    }
}

TEST(DataTree, EverySoundAndTrackExistsInItsContainer) {
    // Gives the first four bytes of a file, which name its container: "RIFF" for WAV and "OggS"
    // for Ogg. A file of 44 bytes or fewer gives an empty string, which matches neither tag and
    // fails the comparison.
    auto magic = [](const std::string& path) {
        const auto b = pak_test::ReadBytes(path);
        return b.size() > 44 ? std::string(b.begin(), b.begin() + 4) : std::string();
    };
    for (const res::SoundEntry& s : res::kSoundCatalogue) {
        const std::string path = kData + "/sound/" + std::string(s.file);
        EXPECT_EQ(magic(path), s.file.ends_with(".wav") ? "RIFF" : "OggS") << path;
    }
    for (std::string_view s : res::kWidgetSounds) {
        EXPECT_EQ(magic(kData + "/sound/" + std::string(s)), "RIFF") << s;
    }
    for (std::string_view t : res::kMusicTracks) {
        EXPECT_EQ(magic(kData + "/music/" + std::string(t)), "OggS") << t;
    }
}

// The font description as the game reads it: fixed-width values after the first occurrence
// of each key.
double Value(const std::string& line, const std::string& key, std::size_t width) {
    // The search takes the key's text wherever it first occurs, so callers include the "=" to
    // avoid matching a longer word. A key that is absent or starts past position 255 reads as 0.
    const auto at = line.find(key);
    if (at == std::string::npos || at > 255) return 0;
    // atof stops at the first character that is not part of a number, so a short value followed by
    // padding is fine: "12  " gives 12. A value longer than width is cut: five digits read with
    // width 4 lose the last one.
    return std::atof(line.substr(at + key.size(), width).c_str());
}

TEST(DataTree, BitmapFontsParseUnderTheGameRules) {
    for (const char* font :
         {"font13", "font16", "font20", "font25", "font25b", "font45", "fontprice"}) {
        SCOPED_TRACE(font);
        // The font's picture has the extension .bin but holds PNG data.
        const Picture pic = DecodePngFile(kData + "/resources/" + std::string(font) + ".bin");
        ASSERT_TRUE(pic.ok);
        // Binary mode keeps line ends as they are in the file; the loop below removes the CR
        // itself.
        std::ifstream in(kData + "/resources/" + std::string(font) + ".fnt", std::ios::binary);
        ASSERT_TRUE(in);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
        // Four lines are the least that the fixed steps below can index: info, common, and the
        // optional page and chars lines.
        ASSERT_GE(lines.size(), 4u);
        std::size_t i = 0;
        ASSERT_NE(lines[0].substr(0, 6), "SCALEF");  // no scale line: the first line is info
        ++i;
        // Glyph positions are given in pixels of the declared sheet, so its size has to equal that
        // of the real picture.
        EXPECT_EQ(Value(lines[i], "scaleW=", 4), pic.width);
        EXPECT_EQ(Value(lines[i], "scaleH=", 4), pic.height);
        ++i;
        if (lines[i].rfind("page", 0) == 0) ++i;
        if (lines[i].rfind("chars", 0) == 0) ++i;
        std::set<int> codes;
        // Every line from here to the first kerning line, or to the end of the file, is taken as
        // one glyph.
        for (; i < lines.size() && lines[i].rfind("kerning", 0) != 0; ++i) {
            const std::string& l = lines[i];
            const int id = std::atoi(l.substr(l.find("id=") + 3, 5).c_str());
            ASSERT_GT(id, 0) << l;
            codes.insert(id);
            const double x = Value(l, "x=", 4), y = Value(l, "y=", 4);
            const double w = Value(l, "width=", 3), h = Value(l, "height=", 3);
            // Touching the edge is allowed: a glyph at x 500 with width 12 just fits a sheet 512
            // wide.
            EXPECT_LE(x + w, pic.width) << l;
            EXPECT_LE(y + h, pic.height) << l;
            EXPECT_GT(Value(l, "xadvance=", 3), 0) << l;
        }
        // Codes 32 to 126 are the 95 printable ASCII characters, and each font must have them all.
        for (int c = 32; c < 127; ++c) EXPECT_TRUE(codes.count(c)) << "character " << c;
        // Capitals have ink: the game's line height is measured on "ABCXYZ".
        EXPECT_TRUE(codes.count('A') && codes.count('Z'));
    }
}

// Only the item's name is lowered, so the name passed in must already be lower case. The first
// match wins, and a missing item gives an empty string. Binary items survive, as the string is
// built from a byte range and keeps zero bytes.
std::string ItemText(const std::vector<pak_test::ReadItem>& items, const std::string& name) {
    for (const auto& item : items) {
        if (Lower(item.name) == name) return std::string(item.data.begin(), item.data.end());
    }
    return {};
}

// Reads a "[TEXT]" table the way the game does: header, key line, value lines.
std::map<std::string, std::string> ReadTextTable(const std::string& text, bool& ok) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    std::map<std::string, std::string> table;
    ok = true;
    // There is no step in the loop header: the inner loop leaves i on the next line that starts
    // with "[", which must be the next record's header.
    for (std::size_t i = 0; i < lines.size();) {
        std::string header = lines[i];
        for (char& c : header) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A line other than the header, or a header with no key line after it, ends the read. The
        // records gathered so far are still returned, with ok false.
        if (header != "[TEXT]" || i + 1 >= lines.size()) {
            ok = false;
            return table;
        }
        std::string key = lines[i + 1];
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string value;
        // Lines are joined with CR LF, so "One", an empty line and "Two" become "One\r\n\r\nTwo".
        // Empty lines before the first text add nothing, as value is still empty then. A text line
        // cannot begin with "[", since that ends the value.
        for (i += 2; i < lines.size() && (lines[i].empty() || lines[i][0] != '['); ++i) {
            value += (value.empty() ? "" : "\r\n") + lines[i];
        }
        // Keys are stored in upper case, so lookups must raise theirs too. A repeated key replaces
        // the earlier text.
        table[key] = value;
    }
    return table;
}

// "game.txt" of the built archive as a table; ok is false when either cannot be read.
std::map<std::string, std::string> ArchivedGameText(bool& ok) {
    const auto items = pak_test::ReadArchive(pak_test::ReadBytes(kData + "/resources/data.pak"));
    ok = items.has_value();
    return ok ? ReadTextTable(ItemText(*items, "game.txt"), ok)
              : std::map<std::string, std::string>();
}

TEST(DataTree, ArchiveHoldsWhatStartUpReads) {
    const auto items = pak_test::ReadArchive(pak_test::ReadBytes(kData + "/resources/data.pak"));
    ASSERT_TRUE(items.has_value());
    std::set<std::string> names;
    for (const auto& item : *items) names.insert(Lower(item.name));
    for (const char* n : {"game.txt", "comicstrip.txt", "tips.txt", "tutorial.txt", "trophy.txt",
                          "main.ini", "tutorial.dat", "calibri.ttf"}) {
        EXPECT_TRUE(names.count(n)) << n;
    }
    for (std::string_view p : res::kArchivePictures) {
        const std::string bytes = ItemText(*items, std::string(p));
        EXPECT_TRUE(DecodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.end())).ok) << p;
    }
    EXPECT_EQ(ItemText(*items, "main.ini").substr(0, 3), "V1\n");
    // The length is given because the literal starts with a zero byte and would otherwise end
    // there. These four bytes are the version tag that opens a TrueType font.
    EXPECT_EQ(ItemText(*items, "calibri.ttf").substr(0, 4), std::string("\0\1\0\0", 4));

    std::map<std::string, std::map<std::string, std::string>> tables;
    for (const char* t : {"game.txt", "comicstrip.txt", "tips.txt", "tutorial.txt", "trophy.txt"}) {
        bool ok = false;
        tables[t] = ReadTextTable(ItemText(*items, t), ok);
        EXPECT_TRUE(ok) << t;
    }
    std::ifstream keys(std::string(BWD_CONTENT_DIR) + "/text/required_keys.txt");
    ASSERT_TRUE(keys);
    int checked = 0;
    for (std::string line; std::getline(keys, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Splits at the first space only, so keys may contain spaces: "game.txt Quest Text" looks
        // up "QUEST TEXT" in the game.txt table.
        const auto space = line.find(' ');
        ASSERT_NE(space, std::string::npos) << line;
        std::string key = line.substr(space + 1);
        for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A file name outside the five loaded above gets a new empty table, so the line fails the
        // check below instead of throwing.
        const auto& table = tables[line.substr(0, space)];
        EXPECT_TRUE(table.count(key) && !table.at(key).empty()) << line;
        ++checked;
    }
    // Without this, a list holding only comments would pass with nothing checked.
    EXPECT_GT(checked, 0);
}

// The side quest's record keeps a text as one byte a character and ends it at its line
// break: every text that can reach it must be one line of characters below 256, none
// of whose low byte reads as a CR or LF.
TEST(DataTree, TextsTheSideQuestSavesAreSingleLinesOfOneByteCharacters) {
    bool ok = false;
    const auto table = ArchivedGameText(ok);
    ASSERT_TRUE(ok);
    const auto text = [&](const std::string& key) {
        std::string upper = key;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const auto found = table.find(upper);
        return found == table.end() ? std::string() : found->second;
    };
    // Code points of UTF-8 bytes; a stray byte counts as itself.
    const auto codePoints = [](const std::string& s) {
        std::vector<unsigned> out;
        for (std::size_t i = 0; i < s.size();) {
            const unsigned char b = static_cast<unsigned char>(s[i]);
            // The lead byte tells how many bytes follow, and the mask keeps its payload bits. C3
            // A9 has one extra byte: 0xC3 & 0x1F is 3, then (3 << 6) | 0x29 gives 233, which fits
            // one byte. E2 82 AC comes out as 8364, which does not.
            const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
            unsigned cp = extra == 0 ? b : b & (0x3Fu >> extra);
            for (int k = 1; k <= extra && i + std::size_t(k) < s.size(); ++k)
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + std::size_t(k)]) & 0x3Fu);
            out.push_back(cp);
            i += std::size_t(extra) + 1;
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> saved;  // key, one saved line
    // Splits a text into the lines that are saved one by one, removing the CR that ReadTextTable
    // puts before each LF.
    const auto addLines = [&](const std::string& key) {
        std::stringstream ss(text(key));
        for (std::string line; std::getline(ss, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            saved.emplace_back(key, line);
        }
    };
    for (const char* key :
         {"Quest Text", "Competition Rank Name Miravel", "Competition Rank Text Miravel"}) {
        EXPECT_EQ(text(key).find('\n'), std::string::npos) << key << ": one line";
        addLines(key);
    }
    for (int n = 1; n <= 7; ++n) {
        for (const char* kind : {"Name ", "Text "}) {
            const std::string key = std::string("Competition Rank ") + kind + std::to_string(n);
            EXPECT_EQ(text(key).find('\n'), std::string::npos) << key << ": one line";
            addLines(key);
        }
    }
    // One alternative a line: each line is saved alone.
    addLines("Free Mode Victory");
    addLines("Free Mode Failure");
    for (const auto& [key, line] : saved) {
        EXPECT_FALSE(line.empty()) << key;
        for (const unsigned cp : codePoints(line)) {
            EXPECT_LT(cp, 256u) << key << ": " << line;
            // The low byte is what remains when a character is cut to one byte: U+010A would turn
            // into 10, a line feed, and end the record early.
            EXPECT_TRUE((cp & 0xFFu) != 10 && (cp & 0xFFu) != 13) << key << ": " << line;
        }
    }
}

// The failed order's window shows the order's pay, time bonus and total under its text:
// the text must say that these are what the order would have paid, not leave a bare
// "nothing is paid" over a total.
TEST(DataTree, TheFailedOrdersTextNamesItsFiguresAsWhatItWouldHavePaid) {
    bool ok = false;
    const auto table = ArchivedGameText(ok);
    ASSERT_TRUE(ok);
    const auto found = table.find("FREE MODE INFO FAILURE");
    ASSERT_NE(found, table.end());
    // The phrase must appear exactly as written, in lower case and unbroken by a line end.
    EXPECT_NE(found->second.find("would have paid"), std::string::npos) << found->second;
}

TEST(DataTree, SettingsSeedHoldsEveryKeyInOrderWithCrLf) {
    const auto bytes = pak_test::ReadBytes(kData + "/default.ini");
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> keys;
    std::size_t start = 0;
    // start moves to just past each CR LF, so after the loop it marks the end of the last complete
    // line.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = text.substr(start, end - start);
        // Catches a stray CR inside a line. A lone LF would join two settings into one line, and
        // the second key would then be missing from the list compared below.
        EXPECT_EQ(line.find('\r'), std::string::npos);
        keys.push_back(line.substr(0, line.find('=')));
    }
    EXPECT_EQ(start, text.size());  // every line ends in CR LF
    const std::vector<std::string> expected = {"VERSION NO",
                                               "FULL SCREEN",
                                               "SOUND",
                                               "MUSIC",
                                               "SPEECH",
                                               "SOUND VOLUME",
                                               "MUSIC VOLUME",
                                               "SPEECH VOLUME",
                                               "FADE",
                                               "PARTICLES",
                                               "PORTAL SPLASH",
                                               "PORTAL SPLASH2",
                                               "INTRO",
                                               "VSYNC",
                                               "DRIVER",
                                               "SOUND DRIVER",
                                               "FULL SCREEN PROCESS PRIORITY",
                                               "FULL SCREEN THREAD PRIORITY",
                                               "WINDOWED PROCESS PRIORITY",
                                               "WINDOWED THREAD PRIORITY",
                                               "PROFILE NAME",
                                               "REGION",
                                               "SUB-REGION"};
    // Comparing vectors checks order and number as well as names, so a new setting must go into
    // the list at its place in the file.
    EXPECT_EQ(keys, expected);
}

TEST(DataTree, EffectsLibraryIsAZipWithDataXmlAndItsShapes) {
    unzFile zip = unzOpen((kData + "/resources/effects.eff").c_str());
    ASSERT_NE(zip, nullptr);
    // The 2 asks minizip to ignore case when matching the member name.
    ASSERT_EQ(unzLocateFile(zip, "DATA.XML", 2), UNZ_OK);
    ASSERT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
    std::string xml;
    char buffer[4096];
    // Reads in blocks until the call returns 0 at the end of the member, or a negative value on an
    // error.
    for (int n; (n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;) xml.append(buffer, n);
    unzCloseCurrentFile(zip);
    EXPECT_NE(xml.find("<EFFECTS>"), std::string::npos);
    for (const char* effect : {"Fly", "End", "Star", "Trophy", "Combo", "Harvest"}) {
        // The closing quote is part of the search, so "Star" is not satisfied by a longer name
        // that begins with it.
        EXPECT_NE(xml.find(std::string("NAME=\"") + effect + "\""), std::string::npos) << effect;
    }
    // Every shape's picture member is present: URL without its folder.
    for (std::size_t at = 0; (at = xml.find("URL=\"", at)) != std::string::npos;) {
        at += 5;
        std::string url = xml.substr(at, xml.find('"', at) - at);
        // "shapes/star.png" becomes "star.png". Without a slash, find_last_of gives npos, and npos
        // + 1 wraps to 0, which keeps the whole name.
        url = url.substr(url.find_last_of('/') + 1);
        EXPECT_EQ(unzLocateFile(zip, url.c_str(), 2), UNZ_OK) << url;
    }
    unzClose(zip);
}

}  // namespace
