// Word wrap, font styles and word-wrapped labels, measured in a bitmap font whose every
// printable character is 8 x 10 and advances 10 pixels.
#include <gtest/gtest.h>

#include "framework/bitmap_font.h"
#include "framework/font.h"
#include "framework/label.h"
#include "framework/text_drawing.h"
#include "framework/word_wrap.h"
#include "pics_support.h"

namespace pics {
namespace {

// Measures text layout through a bitmap font built from scratch for each test. SetUp writes the
// picture and its character table, loads them into the shared font, and resets the global shadow
// and text alpha, because styles and labels write to those globals. The first tests check wrapping
// as plain string arrays, and the later ones draw through styles and labels and read the recorded
// quads in gfx. With every advance at 10 pixels, expected widths are just the character count
// times 10.
class TextTest : public PicsTest {
protected:
    void SetUp() override {
        PicsTest::SetUp();
        // The count of 95 matches the loop below, which describes codes 32 to 126, so a blank has
        // a glyph of its own and takes 10 pixels like a letter.
        std::string fnt = "info\ncommon scaleW=128 scaleH=128\nchars count=95\n";
        for (int id = 32; id < 127; ++id)
            fnt += "char id=" + std::to_string(id) + " x=0 y=0 width=8 height=10 xoffset=0 " +
                   "yoffset=0 xadvance=10\n";
        // Both files must exist before Create runs, as it finds them by the common name "mono".
        WritePicture("mono.bin", 128, 128);
        Write("mono.fnt", fnt);
        font = TBitmapFont::Create(P("mono"), -1, 1, 0, u".bin");
        ccShadowTextSet(1, 1, 0.5f);
        ccTextAlpha = 1.0f;
    }
    TBitmapFontRef font;
};

// A width is compared with characters times 10 times the scale, so "aa bb cc" needs 80 and "a
// bbbb" needs 120 at scale 2. A word wider than the limit is not cut: "aaaaaaaa" stands whole on
// its own line at 50. A leading blank counts as a break point, so " aa" at 29 gives an empty line
// and then "aa".
TEST_F(TextTest, WordWrapBreaksAtBlanks) {
    struct Case {
        StringArray in;
        int width;
        float scale;
        StringArray out;
    } cases[] = {
        {{}, 100, 1, {}},
        {{u""}, 100, 1, {u""}},
        {{u"aa bb cc"}, 80, 1, {u"aa bb cc"}},  // exactly the width fits
        {{u"aa bb cc"}, 79, 1, {u"aa bb", u"cc"}},
        {{u"aa  bb"}, 100, 1, {u"aa bb"}},
        // A longer run of blanks is one blank too: the rest of the line is kept.
        {{u"aa   bb     cc"}, 100, 1, {u"aa bb cc"}},
        {{u"aa bb "}, 100, 1, {u"aa bb"}},
        {{u" aa"}, 30, 1, {u" aa"}},
        {{u" aa"}, 29, 1, {u"", u"aa"}},
        {{u"aaaaaaaa bb cc"}, 50, 1, {u"aaaaaaaa", u"bb cc"}},
        {{u"a bbbb"}, 120, 2, {u"a bbbb"}},  // 60 pixels at scale 2
        {{u"a bbbb"}, 119, 2, {u"a", u"bbbb"}},
        {{u"aa bb", u"", u"cc dd"}, 30, 1, {u"aa", u"bb", u"", u"cc", u"dd"}},
    };
    for (const Case& c : cases) {
        // The case with no input lines has no element 0 to name it by, hence the substitute text.
        SCOPED_TRACE(plat::ToUtf8(c.in.empty() ? String(u"(none)") : c.in[0]) + " / " +
                     std::to_string(c.width));
        EXPECT_EQ(ccWordWrapArray(c.in, c.width, font.get(), c.scale), c.out);
    }
}

TEST_F(TextTest, WordWrapSpecialSwitchesWidthAfterTheGivenLine) {
    const StringArray in{u"aa bb cc dd ee ff"};
    // Lines 1 and 2 at 50 pixels, the rest at 20.
    EXPECT_EQ(ccWordWrapArraySpecial(in, 50, 20, 3, font.get(), 1),
              (StringArray{u"aa bb", u"cc dd", u"ee", u"ff"}));
    // With 1 as the line argument the width of 20 does not take effect: "ee ff" needs 50 pixels
    // and still stays on one line.
    EXPECT_EQ(ccWordWrapArraySpecial(in, 50, 20, 1, font.get(), 1),
              (StringArray{u"aa bb", u"cc dd", u"ee ff"}));
}

TEST_F(TextTest, ShadowTextWrappedSpacesLines) {
    // A blend mode is set beforehand so that the check after the call shows the drawing leaves it
    // as it found it.
    plat::SetBlend(plat::SOLIDBLEND);
    ccShadowTextWrapped(10, 100, {u"x", u"x", u"x"}, 0, 20);
    ASSERT_FALSE(gfx->quads.empty());
    EXPECT_EQ(plat::GetBlend(), plat::SOLIDBLEND);
    // Each line draws its shadow first (black, one pixel down) and then itself.
    std::vector<float> tops;
    // Shadow quads have red 0 and the text is white, so filtering on red 255 leaves one quad for
    // each one-letter line.
    for (const DrawnQuad& q : gfx->quads)
        if (q.r == 255) tops.push_back(q.top);
    // The count is asserted, not just expected, since the next checks index into the vector.
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_FLOAT_EQ(tops[1] - tops[0], 20);
    EXPECT_FLOAT_EQ(tops[2] - tops[1], 20);
}

// Apply copies a style's parts into the global text state, and a part passed as null leaves its
// global alone. The scale goes to the style's bitmap font if it has one, otherwise to the drawing
// scale of the platform.
TEST_F(TextTest, FontStyleApplyAndScale) {
    auto shadowOnly =
        TFont::Create(nullptr, nullptr, TShadow::Create(4, 5, 0.25f), 0, font, nullptr, u"plain");
    // A value other than the fixture's 1.0 shows whether Apply touched the alpha.
    ccTextAlpha = 0.7f;
    shadowOnly->Apply();
    EXPECT_FLOAT_EQ(ccShadowTextDepthX, 4);
    EXPECT_FLOAT_EQ(ccShadowTextAlpha, 0.25f);
    EXPECT_FLOAT_EQ(ccTextAlpha, 0.7f);  // no colour: the text alpha stays
    EXPECT_FLOAT_EQ(shadowOnly->H, 12);  // six glyphs of 10 over five

    auto coloured = TFont::Create(nullptr, TColor::Create(1, 2, 3, 0.4f), TShadow::Create(1, 1, 1),
                                  0, font, TColor::Create(9, 9, 9, 1.0f), u"c");
    coloured->Apply();
    EXPECT_FLOAT_EQ(ccTextAlpha, 0.4f);
    // The colour's alpha reaches both the text global and the platform's own alpha.
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.4f);
    // The inverse colour carries alpha 1.0, yet 0.4 is still expected afterwards: the inverse
    // replaces the red, green and blue but not the text alpha.
    coloured->ApplyInverse();
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(r, 9);
    EXPECT_FLOAT_EQ(ccTextAlpha, 0.4f);

    // A second ApplyScale keeps the first one's value as the one to restore.
    font->ScaleFactor = 1;
    coloured->ApplyScale(2);
    coloured->ApplyScale(3);
    EXPECT_DOUBLE_EQ(font->ScaleFactor, 3);
    // The factor goes 1, 2, 3 and one restore brings back 2, so two ApplyScale calls followed by
    // one RestoreScale do not return to the starting 1.
    coloured->RestoreScale();
    EXPECT_DOUBLE_EQ(font->ScaleFactor, 2);

    auto imageStyle = TFont::Create(nullptr, nullptr, nullptr, 0, nullptr, nullptr, u"i");
    plat::SetScale(0.5f, 0.7f);
    imageStyle->ApplyScale(2);
    float sx, sy;
    plat::GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sy, 2);
    imageStyle->RestoreScale();
    plat::GetScale(sx, sy);
    // Restoring sets the drawing scale to 1 and not to what it was before: putting back 0.5 and
    // 0.7 would give a product of 0.35.
    EXPECT_FLOAT_EQ(sx * sy, 1);
}

// Builds a label at (100, 50) with a half-transparent orange and no shadow, so each glyph gives
// one quad. A wrap of 0 keeps the text on a single line.
TLabelRef MakeLabel(const TBitmapFontRef& font, const String& text, int alignment, int wrap) {
    auto label = TLabel::CreateSpecial(text, 100, 50, alignment, wrap, 0);
    label->Init(nullptr, TColor::Create(200, 100, 0, 0.5f), nullptr, 0, font, nullptr, u"l");
    return label;
}

TEST_F(TextTest, LabelDrawsAndLeavesWhiteAtFullAlpha) {
    auto label = MakeLabel(font, u"ab", 0, 0);
    EXPECT_FLOAT_EQ(label->H, 12);
    // Neither white nor the label's colour, so the checks can tell which of the three was used.
    plat::SetColor(1, 2, 3);
    label->Draw(0, 0, 1);
    ASSERT_EQ(gfx->quads.size(), 2u);
    EXPECT_EQ(gfx->quads[0].r, 200);
    EXPECT_FLOAT_EQ(gfx->quads[0].alpha, 0.5f);
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 100);
    int r, g, b;
    plat::GetColor(r, g, b);
    // The sum reaches 765 only if all three channels are at 255.
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 1);

    // Without the colour the text takes the current colour; the state still ends white.
    gfx->quads.clear();
    plat::SetColor(1, 2, 3);
    // With the last Draw argument at 0 the label's own Alpha counts, and the 0.5 of its colour is
    // not used.
    label->Alpha = 0.25f;
    label->Draw(5, 6, 0);
    EXPECT_EQ(gfx->quads[0].r, 1);
    EXPECT_FLOAT_EQ(gfx->quads[0].alpha, 0.25f);
    // The Draw offsets are added to the label's position: 100 + 5 across and 50 + 6 down.
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 105);
    EXPECT_FLOAT_EQ(gfx->quads[0].top, 56);
    plat::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 1);

    // Invisible: nothing drawn, nothing changed.
    gfx->quads.clear();
    plat::SetColor(7, 7, 7);
    label->Visible = 0;
    EXPECT_EQ(label->Draw(0, 0, 1), 0);
    EXPECT_TRUE(gfx->quads.empty());
    plat::GetColor(r, g, b);
    // An invisible label returns before the step that resets the colour to white, so 7 survives.
    EXPECT_EQ(r, 7);
}

TEST_F(TextTest, LabelScaleAlignmentAndRounding) {
    auto label = MakeLabel(font, u"ab", 3, 0);
    label->Scale = 0.5f;
    label->Draw(0, 0, 0);
    ASSERT_EQ(gfx->quads.size(), 2u);
    EXPECT_FLOAT_EQ(gfx->quads[0].width, 4);       // half size
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 100 - 5);  // 20 wide at half scale, centred
    EXPECT_FLOAT_EQ(gfx->quads[0].top, 50 - 3);    // 12 high at half scale, centred
    float sx, sy;
    // The label's scale must not leak into whatever is drawn next.
    plat::GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1);
    EXPECT_FLOAT_EQ(sy, 1);

    // Alignment 3 is a bitmap-font code only.
    auto imageLabel = TLabel::CreateSpecial(u"ab", 100, 50, 3, 0, 0);
    gfx->quads.clear();
    // This label never had Init called, so it has no bitmap font and alignment 3 draws nothing.
    imageLabel->Draw(0, 0, 1);
    EXPECT_TRUE(gfx->quads.empty());

    auto snapped = MakeLabel(font, u"a", 0, 0);
    snapped->X = 10.4f;
    snapped->Y = 10.6f;
    // Rounding of both axes is off and only X is rounded: 10.4 becomes 10 while 10.6 stays.
    snapped->RoundCoords = 0;
    snapped->RoundXCoord = 1;
    gfx->quads.clear();
    snapped->Draw(0, 0, 0);
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 10);
    EXPECT_FLOAT_EQ(gfx->quads[0].top, 10.6f);
}

TEST_F(TextTest, LabelAutoScaleOnlyShrinks) {
    auto label = MakeLabel(font, u"aaaaaaaaaaaaaaaaaaaa", 0, 0);  // 200 wide
    label->AutoScale(100);
    EXPECT_FLOAT_EQ(label->Scale, 0.5f);
    // 300 / 200 would be 1.5, but the scale is not raised again, so a label keeps the smallest fit
    // it was given.
    label->AutoScale(300);
    EXPECT_FLOAT_EQ(label->Scale, 0.5f);
    EXPECT_FLOAT_EQ(label->CalcWidth(), 100);
}

TEST_F(TextTest, LabelWrapsIntoLines) {
    auto label = MakeLabel(font, u"aa bb cc", 0, 50);
    EXPECT_FLOAT_EQ(label->CalcHeight(), 0);  // nothing wrapped yet
    label->PreCalcWordWrap();
    EXPECT_EQ(label->TextArray, (StringArray{u"aa bb", u"cc"}));
    EXPECT_EQ(label->TotalLines, 2);
    // The gap comes from the font's line height of 12, and H is lines times gap: 2 x 12 = 24.
    EXPECT_EQ(label->LineGap, 12);
    EXPECT_FLOAT_EQ(label->H, 24);
    label->Scale = 2;
    EXPECT_FLOAT_EQ(label->CalcHeight(), 48);
    label->Scale = 1;
    label->Draw(0, 0, 1);
    // "aa bb" gives five quads, as the blank is drawn too, and "cc" gives two. Quad 5 is therefore
    // the first of the second line, at 50 + 12.
    ASSERT_EQ(gfx->quads.size(), 7u);
    EXPECT_FLOAT_EQ(gfx->quads[0].top, 50);
    EXPECT_FLOAT_EQ(gfx->quads[5].top, 62);

    // Changing the gap recomputes H at once, 2 x 20, without wrapping again.
    label->SetLineGap(20);
    EXPECT_FLOAT_EQ(label->H, 40);

    // A carriage return and line feed count as one break, and a break at the very end adds no
    // line. Empty text gives no lines and a height of 0.
    struct Case {
        String text;
        int lines;
    } cases[] = {{u"", 0}, {u"a\n\nb", 3}, {u"a\r\nb\n", 2}};
    for (const Case& c : cases) {
        auto l = MakeLabel(font, c.text, 0, 100);
        l->PreCalcWordWrap();
        EXPECT_EQ(l->TotalLines, c.lines);
        EXPECT_FLOAT_EQ(l->H, static_cast<float>(c.lines * 12));
    }
    auto gap = MakeLabel(font, u"a\n\nb", 0, 100);
    gap->PreCalcWordWrap();
    // The blank line keeps its own entry, so the lines after it hold their distance.
    EXPECT_EQ(gap->TextArray[1], u"");
}

}  // namespace
}  // namespace pics
