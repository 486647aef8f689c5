// The debug overlay and spaced text in real pixels: the translucent panel in the top-left
// corner with white lines on it, and spaced letters that land apart by the spacing.
#include <gtest/gtest.h>

#include <vector>

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/probes.h"
#include "framework/text_drawing.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image_font.h"
#include "platform/services.h"
#include "real_display_fixture.h"

namespace {

class OverlayPixels : public RealDisplayTest {
protected:
    template <typename F>
    static int Count(const plat::PixmapPtr& shot, int x0, int y0, int x1, int y1, F&& test) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(shot->ReadPixel(x, y) & 0xffffffu) ? 1 : 0;
        return n;
    }
    static int Red(std::uint32_t c) { return static_cast<int>((c >> 16) & 255); }
};

TEST_F(OverlayPixels, ThePanelDarkensTheTopLeftCornerBehindWhiteLines) {
    plat::SetClsColor(0, 0, 200);
    plat::Cls();
    plat::SetBlend(plat::ALPHABLEND);
    Game->Debug = 1;
    Game->DebugReset();
    EXPECT_EQ(Game->DebugPrint(), 0);
    auto shot = plat::GrabPixmap(0, 0, 1024, 768);

    // The panel: 345 x 329 pixels on screen (it starts 5 pixels off the corner), the blue
    // at 60 %; beyond it the blue stands as it was.
    auto panel = [](std::uint32_t c) {
        const int b = static_cast<int>(c & 255);
        return b > 110 && b < 130 && (c >> 8) == 0;
    };
    auto untouched = [](std::uint32_t c) { return c == 200u; };
    EXPECT_EQ(Count(shot, 330, 0, 345, 329, panel), 15 * 329);
    EXPECT_EQ(Count(shot, 345, 0, 400, 400, untouched), 55 * 400);
    EXPECT_EQ(Count(shot, 0, 329, 345, 400, untouched), 345 * 71);
    // White text on the panel, in every 12-pixel band of the 27 lines.
    auto white = [&](std::uint32_t c) { return Red(c) > 200 && (c & 255) > 200; };
    for (int line = 0; line < 27; ++line)
        EXPECT_GT(Count(shot, 0, line * 12, 330, line * 12 + 12, white), 5) << line;
    EXPECT_EQ(Count(shot, 0, 27 * 12 + 4, 1024, 768, white), 0);

    // Switched off, nothing is drawn.
    plat::Cls();
    Game->Debug = 0;
    Game->DebugPrint();
    shot = plat::GrabPixmap(0, 0, 400, 400);
    EXPECT_EQ(Count(shot, 0, 0, 400, 400, untouched), 400 * 400);
}

TEST_F(OverlayPixels, SpacedLettersStandApartByTheSpacing) {
    auto font = plat::GetImageFont();
    ASSERT_TRUE(font);
    plat::SetClsColor(0, 0, 0);
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    // The columns that hold lit pixels of two "I"s drawn with and without spacing.
    auto litColumns = [&](int spacing) {
        plat::Cls();
        ccDrawTextSpacedRounded(u"II", 100, 100, spacing);
        auto shot = plat::GrabPixmap(0, 0, 400, 200);
        std::vector<int> columns;
        for (int x = 0; x < 400; ++x)
            if (Count(shot, x, 90, x + 1, 140, [&](std::uint32_t c) { return Red(c) > 128; }) > 0)
                columns.push_back(x);
        return columns;
    };
    const auto tight = litColumns(0);
    const auto wide = litColumns(30);
    ASSERT_FALSE(tight.empty());
    ASSERT_EQ(wide.size(), tight.size());
    // The first letter stays, the second moves 30 pixels right.
    const size_t half = tight.size() / 2;
    EXPECT_EQ(wide.front(), tight.front());
    EXPECT_EQ(wide.back(), tight.back() + 30);
    EXPECT_EQ(wide[half], tight[half] + 30);
    const int advance = font->GetGlyph(U'I').advance;
    EXPECT_EQ(tight[half] - tight[0], advance);
}

}  // namespace
