// Spaced text in the drawing layer's image font: each character moved along the screen's
// x axis by its index times the spacing against the layer's own layout, with the font's
// real glyph advances; characters the font lacks count but draw nothing.
#include <cmath>
#include <functional>
#include <vector>

#include "framework/text_drawing.h"
#include "pics_support.h"
#include "platform/core/string_util.h"
#include "platform/graphics/image_font.h"

namespace pics {
namespace {

// Takes the font's plain DrawText, or its glyph metrics, as the measure and checks spaced text
// against it quad by quad. Comparisons draw the text twice through the recording layer under the
// same scale, rotation and origin. A character without a picture gives no quad, so a quad's place
// in the list can differ from its character's index.
class SpacedTextTest : public PicsTest {
protected:
    void SetUp() override {
        PicsTest::SetUp();
        font = plat::GetImageFont();  // the default font
        ASSERT_TRUE(font);
    }
    // Scale, rotation and origin are put back while the graphics still exist; the base TearDown
    // shuts the platform down, so it comes last.
    void TearDown() override {
        plat::SetScale(1, 1);
        plat::SetRotation(0);
        plat::SetOrigin(0, 0);
        PicsTest::TearDown();
    }
    std::vector<DrawnQuad> Draw(const std::function<void()>& draw) {
        gfx->quads.clear();
        draw();
        return gfx->quads;
    }
    plat::ImageFontPtr font;
};

TEST_F(SpacedTextTest, LettersMoveByIndexTimesSpacingAgainstTheFontsOwnLayout) {
    struct Case {
        const char16_t* text;
        int spacing;
        float scale, rotation, originX;
    };
    // The shift is in screen pixels and is neither scaled nor turned: at scale 2 the X of MAX
    // moves 2 x 5 = 10, not 20, and at 90 degrees left still changes and top doesn't.
    for (const Case& c :
         {Case{u"WAVE", 2, 1, 0, 0}, Case{u"Tiled", -1, 1, 0, 0}, Case{u"MAX", 5, 2, 0, 0},
          Case{u"ab", 3, 1, 90, 0}, Case{u"xyz", 4, 1, 0, 100}}) {
        plat::SetScale(c.scale, c.scale);
        plat::SetRotation(c.rotation);
        plat::SetOrigin(c.originX, 0);
        const auto own = Draw([&] { plat::DrawText(c.text, 40.25f, 60); });
        const auto spaced = Draw([&] { ccDrawTextSpaced(c.text, 40.25f, 60, c.spacing); });
        ASSERT_EQ(spaced.size(), own.size()) << plat::ToUtf8(c.text);
        for (size_t i = 0; i < own.size(); ++i) {
            EXPECT_FLOAT_EQ(spaced[i].left, own[i].left + static_cast<float>(i) * c.spacing)
                << plat::ToUtf8(c.text) << " " << i;
            EXPECT_FLOAT_EQ(spaced[i].top, own[i].top) << plat::ToUtf8(c.text) << " " << i;
            EXPECT_FLOAT_EQ(spaced[i].width, own[i].width);
            EXPECT_EQ(spaced[i].u0, own[i].u0);  // the same glyph picture
            EXPECT_EQ(spaced[i].frame, own[i].frame);
        }
    }
}

TEST_F(SpacedTextTest, ThePenMovesByTheGlyphAdvances) {
    const String text = u"AVOW";
    const auto spaced = Draw([&] { ccDrawTextSpaced(text, 10, 20, 3); });
    ASSERT_EQ(spaced.size(), 4u);
    // The pen takes the advances alone, with no pair adjustment for AV; spacing is added by index,
    // so the last letter moves 3 x 3 = 9.
    float pen = 10;
    for (size_t i = 0; i < 4; ++i) {
        const auto& g = font->GetGlyph(text[i]);
        EXPECT_FLOAT_EQ(spaced[i].left, pen + static_cast<float>(g.left) + 3.0f * i) << i;
        EXPECT_FLOAT_EQ(spaced[i].top, 20.0f + static_cast<float>(g.top));
        pen += static_cast<float>(g.advance);
    }
}

TEST_F(SpacedTextTest, AMissingCharacterCountsButNeitherDrawsNorMovesThePen) {
    ASSERT_FALSE(font->HasGlyph(U'\u4e00'));
    ASSERT_TRUE(font->HasGlyph(U'A'));
    const auto own = Draw([&] { plat::DrawText(u"ABCD", 10, 20); });
    const auto spaced = Draw([&] { ccDrawTextSpaced(u"AB\u4e00CD", 10, 20, 2); });
    ASSERT_EQ(spaced.size(), 4u);
    // C and D keep the indices 3 and 4 behind the missing character, so they move 6 and 8;
    // measuring against plain ABCD shows that it adds no advance.
    const float shift[4] = {0, 2, 6, 8};
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(spaced[i].left, own[i].left + shift[i]) << i;
    // A blank has an advance and no picture.
    const auto blank = Draw([&] { ccDrawTextSpaced(u"A C", 10, 20, 2); });
    ASSERT_EQ(blank.size(), 2u);
    // C is the second quad but has index 2, as the blank counts: 2 x 2 = 4.
    EXPECT_FLOAT_EQ(blank[1].left, 10.0f + font->GetGlyph(U'A').advance +
                                       font->GetGlyph(U' ').advance + font->GetGlyph(U'C').left +
                                       4.0f);
    EXPECT_TRUE(Draw([&] { ccDrawTextSpaced(u"", 10, 20, 2); }).empty());
}

TEST_F(SpacedTextTest, TheRoundedFormPutsEachLetterOnAWholePixelDownwards) {
    const auto own = Draw([&] { plat::DrawText(u"WAVE", 30.75f, 50.5f); });
    const auto rounded = Draw([&] { ccDrawTextSpacedRounded(u"WAVE", 30.75f, 50.5f, 2); });
    ASSERT_EQ(rounded.size(), own.size());
    for (size_t i = 0; i < own.size(); ++i) {
        // Spacing is added to the unrounded layout and each left edge is rounded down once, so
        // fractions don't build up from letter to letter; an edge at 30.75 goes to 30.
        EXPECT_FLOAT_EQ(rounded[i].left, std::floor(own[i].left + 2.0f * i)) << i;
        EXPECT_FLOAT_EQ(rounded[i].top, own[i].top) << "y is not rounded";
    }
}

}  // namespace
}  // namespace pics
