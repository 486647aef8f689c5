// Golden pictures: a frame read back from the display compared with a PNG kept in
// tests/golden/. With BWD_UPDATE_GOLDEN=1 in the environment the frame is written as
// the new golden picture instead (and the comparison passes).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/string.h"
#include "platform/graphics/pixmap.h"

namespace bwdtest {

// Empty when the two pictures have one size and no more than `allowed` pixels have a
// channel further than `tolerance` apart.
inline std::string MatchPixmaps(const plat::PixmapPtr& a, const plat::PixmapPtr& b, int tolerance,
                                int allowed = 0) {
    if (a->Width() != b->Width() || a->Height() != b->Height()) return "sizes differ";
    int worst = 0, bad = 0;
    for (int y = 0; y < a->Height(); ++y) {
        for (int x = 0; x < a->Width(); ++x) {
            const std::uint32_t p = a->ReadPixel(x, y), q = b->ReadPixel(x, y);
            int d = 0;
            for (int shift : {0, 8, 16}) {
                const int c = std::abs(static_cast<int>((p >> shift) & 0xff) -
                                       static_cast<int>((q >> shift) & 0xff));
                d = c > d ? c : d;
            }
            if (d > tolerance) ++bad;
            worst = d > worst ? d : worst;
        }
    }
    if (bad <= allowed) return {};
    return std::to_string(bad) + " pixels differ, by up to " + std::to_string(worst);
}

// Empty when every pixel's channels lie within `tolerance` of the golden picture's;
// otherwise what differs.
inline std::string MatchGolden(const plat::PixmapPtr& frame, const std::string& name,
                               int tolerance = 6) {
    const std::filesystem::path file =
        std::filesystem::path(BWD_SOURCE_DIR) / "tests" / "golden" / (name + ".png");
    if (!frame) return "no frame";
    const char* update = std::getenv("BWD_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(file.parent_path());
        plat::PixmapPtr rgb = plat::ConvertPixmap(frame, plat::PF_RGB888);
        return plat::SavePixmapPNG(rgb, plat::FromUtf8(file.string()), 9)
                   ? std::string()
                   : "cannot write " + file.string();
    }
    plat::PixmapPtr golden = plat::LoadPixmap(plat::FromUtf8(file.string()));
    if (!golden) return "no golden picture " + file.string() + " (BWD_UPDATE_GOLDEN=1 makes it)";
    return MatchPixmaps(frame, golden, tolerance);
}

}  // namespace bwdtest
