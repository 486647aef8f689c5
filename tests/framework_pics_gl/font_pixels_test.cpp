// Bitmap-font text in real pixels: glyphs cut from the generated font pictures land
// where the pen puts them, the drop shadow one offset further, and nothing elsewhere.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/bitmap_font.h"
#include "framework/text_drawing.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"

namespace {

// Counts the pixels of the rectangle for which the test holds.
template <typename F>
int Count(const plat::PixmapPtr& shot, int x0, int y0, int x1, int y1, F&& test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(shot->ReadPixel(x, y) & 0xffffffu) ? 1 : 0;
    return n;
}

bool Bright(std::uint32_t c) {
    return (c >> 16) > 200 && ((c >> 8) & 255) > 200 && (c & 255) > 200;
}
bool Dark(std::uint32_t c) {
    return (c & 255) < 60;  // shadow over the blue background
}

TEST(FontPixels, TextAndShadowLandWhereThePenPutsThem) {
    plat::InstallPlatform(plat::Backend::Null);
    plat::Platform().graphics = plat::CreateGraphics(plat::Backend::Real);
    ASSERT_TRUE(plat::OpenGraphics(1024, 768, 0, 60));
    const auto resources = std::filesystem::path(BWD_DATA_DIR) / "resources";
    auto font =
        TBitmapFont::Create(plat::FromUtf8((resources / "font25").string()), -1, 1, 0, u".bin");
    const String text = u"HELLO";
    const int width = static_cast<int>(font->StringWidth(text));
    const int height = static_cast<int>(font->StringHeight(font->TestString));
    ASSERT_GT(width, 20);

    plat::SetClsColor(0, 0, 160);
    plat::Cls();
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    ccShadowTextSet(6, 6, 1.0f);
    ccTextAlpha = 1.0f;
    font->DrawAlignedWithShadow(text, 200, 100, 0, 1, 1);
    font->DrawAligned(text, 800, 400, 2, 1, 1, 0);  // right edge at 800
    auto shot = plat::GrabPixmap(0, 0, 1024, 768);

    // The text's own pixels lie right of the pen and within one line height below it.
    const int inside = Count(shot, 190, 95, 210 + width, 100 + height + 10, Bright);
    EXPECT_GT(inside, 50);
    // Nothing bright between the two texts or left of the first.
    EXPECT_EQ(Count(shot, 0, 0, 180, 768, Bright), 0);
    EXPECT_EQ(Count(shot, 260 + width, 0, 700 - width, 768, Bright), 0);
    // The shadow shows below and right of the text, where the text does not cover it.
    EXPECT_GT(Count(shot, 200, 100, 216 + width, 116 + height, Dark), 30);
    EXPECT_EQ(Count(shot, 0, 0, 190, 768, Dark), 0);
    // Right-aligned: the text ends at 800.
    EXPECT_GT(Count(shot, 790 - width, 395, 805, 410 + height, Bright), 50);
    EXPECT_EQ(Count(shot, 806, 380, 1024, 440 + height, Bright), 0);
    plat::ShutdownPlatform();
}

}  // namespace
