// The ".fnt" reader's fixed-width rules, measuring, and aligned, shadowed and scaled
// drawing in a bitmap font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framework/bitmap_font.h"
#include "framework/text_drawing.h"
#include "pics_support.h"
#include "platform/core/string_util.h"

namespace pics {
namespace {

// A font of three glyphs, A (10 x 20 at 0,0), B (8 x 20 at 10,0) and C (6 x 20 at 20,0),
// each advancing 12, with a kerning block whose following lines must not be read.
const char* const kFixture =
    "info face=\"Fixture\" size=20 bold=0\n"
    "common lineHeight=24 base=18 scaleW=64   scaleH=32   pages=1\n"
    "page id=0 file=\"fixture.png\"\n"
    "chars count=3\n"
    "char id=65   x=0    y=0    width=10  height=20  xoffset=1   yoffset=2   xadvance=12  page=0\n"
    "char id=66   x=10   y=0    width=8   height=20  xoffset=0   yoffset=0   xadvance=12  page=0\n"
    "char id=67   x=20   y=0    width=6   height=20  xoffset=0   yoffset=0   xadvance=12  page=0\n"
    "kerning count=1\n"
    "char id=68   x=30   y=0    width=6   height=20  xoffset=0   yoffset=0   xadvance=12  page=0\n";

// One drawable glyph, for descriptions that test the reader's other rules.
const std::string kOneGlyph = "char id=65 x=0 y=0 width=4 height=4 xadvance=5\n";

class BitmapFontTest : public PicsTest {
protected:
    TBitmapFontRef Load(const std::string& name, const std::string& description, int yAdjust = 0,
                        int pictureW = 64, int pictureH = 32) {
        WritePicture("fonts/" + name + ".bin", pictureW, pictureH);
        Write("fonts/" + name + ".fnt", description);
        return TBitmapFont::Create(P("fonts/" + name), -1, 1, yAdjust, u".bin");
    }
    TBitmapFontRef Fixture() { return Load("fixture", kFixture); }
    void SetUp() override {
        PicsTest::SetUp();
        ccShadowTextSet(2, 3, 0.5f);
        ccTextAlpha = 1.0f;
    }
};

TEST_F(BitmapFontTest, ScaleLineIsOptionalAndReadAsFourCharacters) {
    const std::string rest(std::strchr(kFixture, '\n') + 1);  // from the common line on
    struct Case {
        std::string first;
        double scale;
    } cases[] = {
        {"info face=\"x\"", 1.0}, {"scaleF=0.75", 0.75}, {"scaleF=0.625", 0.62},
        {"ScaleF=0.5", 0.5},      {"SCALEF=0.5", 0.0},  // neither spelling of the key: no factor at
                                                        // all
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // A scale line is followed by the info line, which is skipped as well.
        std::string text = c.first + "\n";
        if (c.first.rfind("info", 0) != 0) text += "info face=\"x\"\n";
        auto font = Load("scale" + std::to_string(n++), text + rest);
        EXPECT_NEAR(font->ScaleFactor, c.scale, 1e-9);
        EXPECT_EQ(font->TextureW, 64);
        EXPECT_EQ(font->TextureH, 32);
        EXPECT_EQ(font->NumChars, 3);
    }
}

TEST_F(BitmapFontTest, CharacterLinesUseFixedWidthsAndStopAtKerning) {
    auto font = Load("widths",
                     "info\ncommon scaleW=128 scaleH=64\n"
                     "char id=65 x=12 y=7 width=1000 height=20 xoffset=-2 yoffset=5 xadvance=1234\n"
                     "char id=66 x=3\n"
                     "char id=0 x=5 xadvance=9\n"
                     "char id=-4 x=5 xadvance=9\n"
                     "\n"
                     "kerning count=2\n"
                     "char id=67 x=1 xadvance=9\n",
                     10, 128, 64);
    EXPECT_EQ(font->NumChars, 2);   // 0, a negative id and a blank line do not count
    EXPECT_EQ(font->xPos[65], 12);  // "12 y" reads 12
    EXPECT_EQ(font->yPos[65], 7);
    EXPECT_EQ(font->width[65], 100);  // three characters of "1000"
    EXPECT_EQ(font->xOffset[65], -2);
    EXPECT_EQ(font->yOffset[65], 15);  // with the adjustment given to Create
    EXPECT_EQ(font->xAdvance[65], 123);
    EXPECT_EQ(font->xPos[66], 3);
    EXPECT_EQ(font->xAdvance[66], 0);  // a missing key reads 0
    EXPECT_EQ(font->yOffset[66], 10);
    EXPECT_EQ(font->xAdvance[67], 0);  // after "kerning": never read
    EXPECT_EQ(font->xAdvance[0], 0);
}

TEST_F(BitmapFontTest, CodesAbove255GrowTheTablesAtThe151st) {
    std::string text = "info\ncommon scaleW=64 scaleH=32\nchars count=152\n" + kOneGlyph;
    for (int i = 0; i < 151; ++i)
        text += "char id=" + std::to_string(1000 + i) + " x=" + std::to_string(i) + " xadvance=7\n";
    auto font = Load("extra", text);
    EXPECT_EQ(font->NumExtraChars, 151);
    EXPECT_EQ(font->ArraySize, 506);
    EXPECT_EQ(font->width.size(), 506u);
    EXPECT_EQ(font->ID.size(), 506u);
    EXPECT_EQ(font->FindChar(String(1, char16_t(1000 + 150))), 406);
    EXPECT_EQ(font->xPos[406], 150);
    EXPECT_EQ(font->FindChar(String(1, char16_t(1000))), 256);
    EXPECT_EQ(font->FindChar(String(1, char16_t(999))), 0);
    EXPECT_DOUBLE_EQ(font->StringWidth(String(1, char16_t(1150))), 7);

    // 150 extras still fit the first tables.
    std::string fewer = "info\ncommon\n" + kOneGlyph;
    for (int i = 0; i < 150; ++i) fewer += "char id=" + std::to_string(2000 + i) + "\n";
    EXPECT_EQ(Load("fewer", fewer)->ArraySize, 406);
}

// A forged description of more glyphs than any text can use: reading stops at the
// limit, so the counts do not wrap round and the first extra glyph stays findable.
TEST_F(BitmapFontTest, ReadingStopsAtTheGlyphLimit) {
    std::string text = "info\ncommon\nchar id=8364 width=2 height=2 xadvance=7\n";
    for (int i = 1; i < TBitmapFont::kMaxGlyphs; ++i) text += "char id=300\n";
    text += "char id=8482 xadvance=9\n";  // one glyph too many
    auto font = Load("limit", text);
    EXPECT_EQ(font->NumChars, TBitmapFont::kMaxGlyphs);
    EXPECT_EQ(font->NumExtraChars, TBitmapFont::kMaxGlyphs);
    EXPECT_EQ(font->FindChar(u"\u20ac"), 256);
    EXPECT_DOUBLE_EQ(font->StringWidth(u"\u20ac"), 7);
    EXPECT_EQ(font->FindChar(u"\u2122"), 0);
    EXPECT_LE(256 + font->NumExtraChars, font->ArraySize);
}

TEST_F(BitmapFontTest, MeasuresWidthAndHeight) {
    auto font = Fixture();
    EXPECT_EQ(font->StringWidth(u""), 0);
    EXPECT_EQ(font->StringWidth(u"A"), 12);
    EXPECT_EQ(font->StringWidth(u"AB"), 24);
    font->CharGap = 2;
    EXPECT_EQ(font->StringWidth(u"A"), 12);  // the one gap is taken off again
    EXPECT_EQ(font->StringWidth(u"AB"), 26);
    EXPECT_EQ(font->StringWidth(u"A?"), 14);  // an unknown character advances by the gap
    font->ScaleFactor = 0.5;
    EXPECT_EQ(font->StringWidth(u"AB"), 13);
    font->ScaleFactor = 1;

    // Six glyphs of 20 make a line height of 24: the sum is divided by five.
    EXPECT_DOUBLE_EQ(font->StringHeight(u"ABCABC"), 24);
    EXPECT_DOUBLE_EQ(font->StringHeight(u"AB"), 40);
    // One glyph alone measures its own height instead of dividing by zero.
    EXPECT_DOUBLE_EQ(font->StringHeight(u"A"), 20);
    EXPECT_DOUBLE_EQ(font->StringHeight(u"A  "), 20);
    EXPECT_EQ(font->StringHeight(u""), 0);
    EXPECT_EQ(font->StringHeight(u"   "), 0);
    TBitmapFont::UseBuggedStringHeight = 0;
    EXPECT_DOUBLE_EQ(font->StringHeight(u"ABCABC"), 20);
    TBitmapFont::UseBuggedStringHeight = 1;

    font->CharGap = 0;
    EXPECT_EQ(font->TruncateString(u"ABCA", 30), u"AB");
    EXPECT_EQ(font->TruncateString(u"ABCA", 11), u"");
}

TEST_F(BitmapFontTest, CreateSwitchesAutomaticMidHandleOffForGood) {
    plat::AutoMidHandle(true);
    auto font = Fixture();
    EXPECT_FALSE(plat::Platform().graphics->AutoMidHandleOn());
    EXPECT_EQ(plat::ImageXHandle(font->Image), 0);
    WritePicture("later.png", 10, 10);
    EXPECT_EQ(plat::ImageXHandle(plat::LoadImage(P("later.png"))), 0);
}

TEST_F(BitmapFontTest, MissingFilesAreFatal) {
    WritePicture("fonts/nofnt.bin", 8, 8);
    EXPECT_EQ(FatalMessage([&] { TBitmapFont::Create(P("fonts/nofnt"), -1, 1, 0, u".bin"); }),
              u"Error loading file littleendian::" + P("fonts/nofnt") + u".fnt");
    Write("fonts/nopic.fnt", kFixture);
    EXPECT_EQ(FatalMessage([&] { TBitmapFont::Create(P("fonts/nopic"), -1, 1, 0, u".bin"); }),
              u"Error loading bitmap " + P("fonts/nopic") + u".bin");
}

TEST_F(BitmapFontTest, DrawsGlyphsFromThePictureAlongThePen) {
    auto font = Fixture();
    plat::SetColor(10, 20, 30);
    font->Draw(u"AB", 100, 50, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(gfx->quads.size(), 2u);
    const DrawnQuad& a = gfx->quads[0];
    EXPECT_EQ(a.frame, font->Image->FrameAt(0));
    EXPECT_FLOAT_EQ(a.left, 101);  // pen + xoffset
    EXPECT_FLOAT_EQ(a.top, 52);    // pen + yoffset
    EXPECT_FLOAT_EQ(a.width, 10);
    EXPECT_FLOAT_EQ(a.height, 20);
    EXPECT_FLOAT_EQ(a.u0, 0);
    EXPECT_FLOAT_EQ(a.u1, 10);
    EXPECT_EQ(a.r * 10000 + a.g * 100 + a.b, 10 * 10000 + 20 * 100 + 30);  // current colour
    const DrawnQuad& b = gfx->quads[1];
    EXPECT_FLOAT_EQ(b.left, 112);
    EXPECT_FLOAT_EQ(b.u0, 10);
    EXPECT_FLOAT_EQ(b.u1, 18);
    gfx->quads.clear();
    font->Draw(u"", 100, 50, 0, 0, 0, 0, 0, 0);
    font->Draw(u"A\nB", 0, 0, 0, 0, 0, 0, 0, 0);  // the line break is an empty glyph
    ASSERT_EQ(gfx->quads.size(), 2u);
    EXPECT_FLOAT_EQ(gfx->quads[1].left, 12);  // and advances nothing
}

TEST_F(BitmapFontTest, AlignmentCodes) {
    auto font = Fixture();  // "AB" is 24 wide; the sample "ABCXYZ" measures 60 / 2 = 30 high
    struct Case {
        int alignment;
        float left, top;
    } cases[] = {{0, 101, 52}, {1, 89, 52}, {2, 77, 52}, {3, 89, 52 - 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        gfx->quads.clear();
        font->DrawAligned(u"AB", 100, 50, c.alignment, 0, 0, 0);
        ASSERT_EQ(gfx->quads.size(), 2u);
        EXPECT_FLOAT_EQ(gfx->quads[0].left, c.left);
        EXPECT_FLOAT_EQ(gfx->quads[0].top, c.top);
    }
    gfx->quads.clear();
    font->DrawAligned(u"AB", 100, 50, 4, 0, 0, 0);
    EXPECT_TRUE(gfx->quads.empty());
}

TEST_F(BitmapFontTest, ScaledDrawingAndRounding) {
    auto font = Fixture();
    plat::SetScale(2, 2);
    font->Draw(u"AB", 10, 10, 1, 0, 1, 1, 0, 0);  // centred: 2 x 24 / 2 to the left
    ASSERT_EQ(gfx->quads.size(), 2u);
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 10 - 24 + 2);
    EXPECT_FLOAT_EQ(gfx->quads[0].top, 14);
    EXPECT_FLOAT_EQ(gfx->quads[0].width, 20);  // the layer scales the size
    EXPECT_FLOAT_EQ(gfx->quads[1].left, 10 - 24 + 24);

    // Round x snaps glyph edges only at an effective scale of exactly 1.
    plat::SetScale(1, 1);
    gfx->quads.clear();
    font->Draw(u"A", 10.4, 10.6, 0, 0, 1, 0, 0, 0);
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 11);
    EXPECT_FLOAT_EQ(gfx->quads[0].top, 12.6f);
    plat::SetScale(1.5f, 1.5f);
    gfx->quads.clear();
    font->Draw(u"A", 10.4, 10.6, 0, 0, 1, 1, 0, 0);
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 10.4f + 1.5f);

    // The font's own scale multiplies offsets, sizes and advances.
    plat::SetScale(1, 1);
    font->ScaleFactor = 0.5;
    gfx->quads.clear();
    font->Draw(u"AB", 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 0.5f);
    EXPECT_FLOAT_EQ(gfx->quads[0].width, 5);
    EXPECT_FLOAT_EQ(gfx->quads[1].left, 6);
}

TEST_F(BitmapFontTest, ShadowPassDrawsBlackOffsetAndLeavesTheTextAlpha) {
    auto font = Fixture();
    plat::SetColor(200, 100, 50);
    plat::SetAlpha(0.3f);
    ccTextAlpha = 0.8f;
    font->DrawAlignedWithShadow(u"A", 100, 50, 0, 0, 0);
    ASSERT_EQ(gfx->quads.size(), 2u);
    const DrawnQuad& shadow = gfx->quads[0];
    EXPECT_EQ(shadow.r + shadow.g + shadow.b, 0);
    EXPECT_FLOAT_EQ(shadow.alpha, 0.5f * 0.8f);
    EXPECT_FLOAT_EQ(shadow.left, 103);
    EXPECT_FLOAT_EQ(shadow.top, 55);
    const DrawnQuad& text = gfx->quads[1];
    EXPECT_EQ(text.r, 200);
    EXPECT_FLOAT_EQ(text.alpha, 0.8f);
    EXPECT_FLOAT_EQ(text.left, 101);
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(r * 10000 + g * 100 + b, 200 * 10000 + 100 * 100 + 50);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.8f);
}

TEST_F(BitmapFontTest, StringArrayLinesAndVerticalCentring) {
    auto font = Fixture();
    font->DrawStringArray({u"A", u"B", u"C"}, 0, 100, 0, 0, 0, 0, 0, 0, 0);
    ASSERT_EQ(gfx->quads.size(), 3u);
    EXPECT_FLOAT_EQ(gfx->quads[0].top, 102);
    EXPECT_FLOAT_EQ(gfx->quads[1].top, 130);  // the sample's height, 30
    EXPECT_FLOAT_EQ(gfx->quads[2].top, 160);
    gfx->quads.clear();
    font->DrawStringArray({u"A", u"B", u"C"}, 0, 100, 0, 0, 0, 0, 1, 20, 1);
    ASSERT_EQ(gfx->quads.size(), 6u);                  // shadow, text per line
    EXPECT_FLOAT_EQ(gfx->quads[1].top, 100 - 30 + 2);  // 3 / 2 x 20 up
    EXPECT_FLOAT_EQ(gfx->quads[3].top, 100 - 30 + 20);
}

TEST(GeneratedFonts, EveryShippedFontParses) {
    plat::InstallPlatform(plat::Backend::Null);
    const std::filesystem::path resources = std::filesystem::path(BWD_DATA_DIR) / "resources";
    for (const char* name :
         {"font13", "font16", "font20", "font25", "font25b", "font45", "fontprice"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::exists(resources / (std::string(name) + ".fnt")));
        auto font =
            TBitmapFont::Create(plat::FromUtf8((resources / name).string()), -1, 1, 0, u".bin");
        ASSERT_TRUE(font->Image);
        EXPECT_GT(font->ScaleFactor, 0);
        EXPECT_GT(font->NumChars, 90);
        EXPECT_GT(font->StringWidth(u"Bramblewick"), 0);
        EXPECT_GT(font->StringHeight(font->TestString), 0);
        for (char16_t c = u'A'; c <= u'Z'; ++c) {
            EXPECT_GT(font->xAdvance[c], 0) << char(c);
            EXPECT_LE(font->xPos[c] + font->width[c], plat::ImageWidth(font->Image)) << char(c);
            EXPECT_LE(font->yPos[c] + font->height[c], plat::ImageHeight(font->Image)) << char(c);
        }
    }
    plat::ShutdownPlatform();
}

}  // namespace
}  // namespace pics

namespace pics {
namespace {

TEST_F(BitmapFontTest, TextureMemoryUsesPowerOfTwoSides) {
    WritePicture("fonts/odd.bin", 100, 33);
    Write("fonts/odd.fnt", kFixture);
    EXPECT_EQ(TBitmapFont::Create(P("fonts/odd"), -1, 1, 0, u".bin")->CalcVRAM(), 128 * 64 * 4);
}

}  // namespace
}  // namespace pics

namespace pics {
namespace {

// Damaged descriptions: each would draw nothing or pieces of the wrong glyphs. Every one
// is fatal with a message that names the description and asks for a reinstall.
class DamagedFontTest : public BitmapFontTest {};

TEST_F(DamagedFontTest, DescriptionsThatCannotDrawAreFatalNamingTheFile) {
    const std::string full(kFixture);
    const std::string half = full.substr(0, full.find("char id=66"));
    std::string random;
    std::srand(7);
    for (int i = 0; i < 600; ++i) random += char(std::rand() % 256);
    const struct {
        const char* name;
        std::string description;
        const char* says;
    } cases[] = {
        {"empty", "", "holds no glyphs"},
        {"random", random, "holds no glyphs"},
        {"spaces", "info\ncommon\nchar id=32 xadvance=5\n", "holds no glyphs"},
        {"half", half, "is cut short (1 of 3 glyphs)"},
        {"wide", "info\ncommon\nchar id=65 x=60 y=0 width=10 height=4\n",
         "places glyph 65 outside its picture"},
        {"low", "info\ncommon\nchar id=66 x=0 y=30 width=4 height=4\n",
         "places glyph 66 outside its picture"},
        {"negative", "info\ncommon\nchar id=256 x=-3 y=0 width=4 height=4\n",
         "places glyph 256 outside its picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const String message = FatalMessage([&] { Load(c.name, c.description); });
        const std::string text = plat::ToUtf8(message);
        EXPECT_NE(text.find("'" + plat::ToUtf8(P(std::string("fonts/") + c.name)) + ".fnt'"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find("Please re-install the game."), std::string::npos) << text;
    }
    // The whole fixture, a glyph on the picture's last pixels and one without a picture
    // of its own (a space) are fine.
    EXPECT_EQ(Fixture()->NumChars, 3);
    EXPECT_EQ(Load("edge",
                   "info\ncommon\nchar id=65 x=54 y=12 width=10 height=20\n"
                   "char id=32 x=900 y=900 xadvance=5\n")
                  ->NumChars,
              2);
}

}  // namespace
}  // namespace pics
