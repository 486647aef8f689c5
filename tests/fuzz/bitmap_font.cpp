// Bitmap-font descriptions as the start-up loads them: the picture and the ".fnt" beside
// it through TBitmapFont::Create, then the measuring, truncating and drawing every
// label and button asks of a font. Whatever the description holds, the glyph tables
// keep their size, every value in them is a finite number and no code of a text can
// index past them.
#include <cmath>

#include "framework/bitmap_font.h"
#include "framework/errors.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The folder with the one picture every font of the run shares.
const fuzz::ScratchFolder& Folder() {
    static const fuzz::ScratchFolder scratch;
    static const bool ready = [] {
        fuzz::UseNullPlatform();
        FUZZ_CHECK(plat::OpenGraphics(640, 480));
        ccGraphicalErrors = 0;  // a fatal error throws, as once the game runs
        ccWriteErrors = 0;
        auto picture = plat::CreatePixmap(16, 16);
        picture->ClearPixels(0xffffffffu);
        const std::string path = scratch.Dir() + "font.bin";
        FUZZ_CHECK(plat::SavePixmapPNG(picture, plat::FromUtf8(path), 1));
        return true;
    }();
    (void)ready;
    return scratch;
}

bool Finite(const std::vector<double>& table) {
    for (double v : table)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ScratchFolder& scratch = Folder();
    scratch.Write("font.fnt", data, size);
    fuzz::ReaderMayFail([&] {
        auto font = TBitmapFont::Create(plat::FromUtf8(scratch.Dir() + "font"), -1, 1, 3, u".bin");
        FUZZ_CHECK(font && font->Image);
        const auto n = static_cast<size_t>(font->ArraySize);
        FUZZ_CHECK(font->ID.size() == n);
        FUZZ_CHECK(256 + size_t(font->NumExtraChars) <= n);
        for (const auto* table : {&font->width, &font->height, &font->xAdvance, &font->xOffset,
                                  &font->yOffset, &font->xPos, &font->yPos}) {
            FUZZ_CHECK(table->size() == n);
            FUZZ_CHECK(Finite(*table));
        }
        FUZZ_CHECK(std::isfinite(font->ScaleFactor));
        FUZZ_CHECK(std::isfinite(font->TextureW) && std::isfinite(font->TextureH));

        // A few codes the font holds above 255, eight-bit ones and some it may not hold
        // (short: truncating measures every prefix, and each code above 255 is a search).
        String text = u"ABCXYZ 0123 \u00e9\u0100\u20ac\uffff\u0001\u00ff";
        for (size_t i = 256, n = 0; i < 256 + size_t(font->NumExtraChars) && n < 8; ++i, ++n)
            if (font->ID[i] > 0 && font->ID[i] <= 0xffff)
                text += static_cast<char16_t>(font->ID[i]);
        FUZZ_CHECK(!std::isnan(font->StringWidth(text)));
        FUZZ_CHECK(!std::isnan(font->StringHeight(text)));
        FUZZ_CHECK(font->TruncateString(text, 100).size() <= text.size());
        font->DrawStringArray({text, String(u"ABCXYZ")}, 10, 20, 1, 0, 1, 1, 1, 0, 1);
        font->ChangeHandle = 1;
        font->DrawAlignedWithShadow(text, 5, 5, 3, 0, 0);
        font->ResetHandle();
        (void)font->FindChar(u"\u20ac");
    });
    return 0;
}
