// Pictures as the drawing layer loads them: PNG, JPEG, BMP and TGA files in memory,
// recognised by their content. A picture either loads within the size limits, with
// every pixel readable, or is refused with the empty handle.
#include "platform/graphics/pixmap.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const plat::PixmapPtr p = plat::LoadPixmapFromMemory(data, size);
    if (!p) return 0;
    FUZZ_CHECK(p->Width() >= 1 && p->Width() <= plat::Pixmap::kMaxSide);
    FUZZ_CHECK(p->Height() >= 1 && p->Height() <= plat::Pixmap::kMaxSide);
    FUZZ_CHECK(int64_t(p->Width()) * p->Height() <= plat::Pixmap::kMaxPixels);
    // Reading every pixel touches the whole buffer: the sanitizer sees a short one.
    uint32_t all = 0;
    for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x) all |= p->ReadPixel(x, y);
    (void)all;
    return 0;
}
