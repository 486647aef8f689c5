// Positions of the studio's bitmap-font text, read back from the quads drawn.
#include "../framework_pics/pics_support.h"
#include "framework/bitmap_font.h"
#include "framework/text_drawing.h"
#include "studio/studio_text.h"

namespace {

// Two glyphs without offsets: B 8 x 20 and C 6 x 20, each advancing 12.
const char* const kFont =
    "info face=\"Fixture\" size=20 bold=0\n"
    "common lineHeight=24 base=18 scaleW=64   scaleH=32   pages=1\n"
    "page id=0 file=\"fixture.png\"\n"
    "chars count=2\n"
    "char id=66   x=10   y=0    width=8   height=20  xoffset=0   yoffset=0   xadvance=12  page=0\n"
    "char id=67   x=20   y=0    width=6   height=20  xoffset=0   yoffset=0   xadvance=12  page=0\n";

// Draws into a recorder whose quads keep the drawing order, so tests pick out a shadow, line or
// glyph by its index. Clear the list between calls, or the old quads are counted again.
class BitmapTextTest : public pics::PicsTest {
protected:
    void SetUp() override {
        PicsTest::SetUp();
        ccShadowTextSet(2, 3, 0.5f);
        ccTextAlpha = 1.0f;
        // The page picture and the glyph table are written first, since the font is created from
        // these files.
        WritePicture("fonts/fixture.png", 64, 32);
        Write("fonts/fixture.fnt", kFont);
        font = TBitmapFont::Create(P("fonts/fixture"), -1, 1, 0, u".png");
    }
    std::vector<float> Tops() const {
        std::vector<float> tops;
        for (const auto& q : gfx->quads) tops.push_back(q.top);
        return tops;
    }
    TBitmapFontRef font;
};

TEST_F(BitmapTextTest, LinesStandTwentyFivePixelsApart) {
    // With this flag set, y is the top of the last line: three lines begin at 100 - 2 * 25 = 50.
    // The closing line break adds no fourth line, which would have moved the start to 25, and \r\n
    // counts as one break.
    zqDrawMultiLineTextBitmapFont(u"B\nC\r\nB\n", 10, 100, font, 0, 1, 0, 0, 0);
    EXPECT_EQ(Tops(), (std::vector<float>{50, 75, 100}));
    gfx->quads.clear();
    // Without the flag y is the top of the first line. The last argument lifts the whole block,
    // here from 100 to 75.
    zqDrawMultiLineTextBitmapFont(u"B\nC\nB", 10, 100, font, 0, 0, 0, 0, 25);
    EXPECT_EQ(Tops(), (std::vector<float>{75, 100, 125}));
    gfx->quads.clear();
    // The fraction of y is cut off, not rounded: 100.8 draws at 100.
    zqDrawMultiLineTextBitmapFont(u"B\nC\nB", 10, 100.8f, font, 0, 0, 0, 0, 0);
    EXPECT_EQ(Tops(), (std::vector<float>{100, 125, 150}));
    gfx->quads.clear();
    zqDrawMultiLineTextBitmapFont(u"", 10, 100, font, 0, 0, 0, 0, 0);
    EXPECT_TRUE(gfx->quads.empty());
}

TEST_F(BitmapTextTest, MinusOneCentresEachLineOnTheScreen) {
    // Widths are sums of advances, not of glyph pictures: one B counts 12 although its picture is
    // 8 wide, so it starts at 506 and not at 508.
    zqDrawMultiLineTextBitmapFont(u"B\nBB", -1, 100, font, 0, 0, 0, 0, 0);
    ASSERT_EQ(gfx->quads.size(), 3u);
    EXPECT_EQ(gfx->quads[0].left, 512 - 6);   // one glyph, 12 wide
    EXPECT_EQ(gfx->quads[1].left, 512 - 12);  // two glyphs, 24 wide
}

TEST_F(BitmapTextTest, CentredFlagMovesTheTextByHalfItsWidth) {
    // Five advances of 12 make 60, so the text starts at 300 - 30 = 270. The multi-line call below
    // has its centring flag in another position and gives 300 - 12 = 288.
    zqDrawBitmapText(u"BBBBB", 300, 40, font, 0, 0, 0, 1);
    ASSERT_EQ(gfx->quads.size(), 5u);
    EXPECT_EQ(gfx->quads[0].left, 270);  // 60 wide
    gfx->quads.clear();
    zqDrawMultiLineTextBitmapFont(u"BB", 300, 40, font, 0, 0, 1, 0, 0);
    EXPECT_EQ(gfx->quads[0].left, 288);
}

TEST_F(BitmapTextTest, ShadowPassComesFirstInBlackAtTheShadowOffset) {
    zqDrawBitmapText(u"C", 100, 40, font, 0, 0, 1, 0);
    // One glyph makes two quads, the shadow before the text so that the text covers it. The
    // offsets 2 and 3 and the alpha of 0.5 come from SetUp.
    ASSERT_EQ(gfx->quads.size(), 2u);
    EXPECT_EQ(gfx->quads[0].left, 102);
    EXPECT_EQ(gfx->quads[0].top, 43);
    EXPECT_EQ(gfx->quads[0].r, 0);
    EXPECT_FLOAT_EQ(gfx->quads[0].alpha, 0.5f);
    EXPECT_EQ(gfx->quads[1].left, 100);
    EXPECT_EQ(gfx->quads[1].top, 40);
}

// The image-font version: always shadowed, lines 25 apart, x = -1 centres each line.
TEST_F(BitmapTextTest, ImageFontLinesAreShadowedAndTwentyFiveApart) {
    // Each line draws its shadow before its text, so the quads run shadow, text, shadow, text and
    // the second line's text is at index 3.
    zqDrawMultiLineText(u"i\ni", 50, 100, nullptr, 1, 1, 1, 0);
    ASSERT_EQ(gfx->quads.size(), 4u);  // shadow and text of each line
    const auto& shadow1 = gfx->quads[0];
    const auto& text1 = gfx->quads[1];
    const auto& text2 = gfx->quads[3];
    EXPECT_EQ(shadow1.r, 0);
    EXPECT_EQ(text1.r, 255);
    EXPECT_EQ(shadow1.left - text1.left, 2);
    EXPECT_EQ(shadow1.top - text1.top, 3);
    EXPECT_EQ(text2.top - text1.top, 25);
    EXPECT_EQ(text2.left, text1.left);
    const float firstTop = text1.top;
    gfx->quads.clear();
    zqDrawMultiLineText(u"i", 50, 75, nullptr, 1, 0, 1, 0);
    ASSERT_EQ(gfx->quads.size(), 2u);
    EXPECT_EQ(gfx->quads[1].top, firstTop);  // bottom-aligned: the first line 25 above y

    gfx->quads.clear();
    zqDrawMultiLineText(u"i\niii", -1, 100, nullptr, 1, 0, 1, 0);
    // Eight quads are one shadow and one text glyph for the first line, then three and three for
    // the second. The second line's text is thus quads 5 to 7, and its middle lies between the
    // left edge of 5 and the right edge of 7.
    ASSERT_EQ(gfx->quads.size(), 8u);
    const float firstMiddle = gfx->quads[1].left + gfx->quads[1].width / 2;
    const float secondMiddle = (gfx->quads[5].left + gfx->quads[7].left + gfx->quads[7].width) / 2;
    EXPECT_NEAR(firstMiddle, 512, 2);
    EXPECT_NEAR(secondMiddle, 512, 2);

    gfx->quads.clear();
    zqDrawMultiLineText(u"", 50, 100, nullptr, 1, 0, 1, 0);
    EXPECT_TRUE(gfx->quads.empty());
}

}  // namespace
