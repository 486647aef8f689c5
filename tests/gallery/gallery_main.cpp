// The gallery: each state of the tour reached in the real program on a private Xvfb
// and its frame written as NAME.png into the folder BWD_GALLERY_DIR names (build/gallery
// when unset). scripts/gallery.sh runs the states side by side, one process each, and
// makes the contact sheet of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/graphics/pixmap.h"
#include "screen_tour.h"
#include "tests/platform_gl/xvfb.h"

namespace gallery {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

class Gallery : public ScreenTour, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(Gallery, Picture) {
    const ScreenState& state = ScreenStates()[GetParam()];
    Reach(state);
    if (HasFatalFailure()) return;
    Draw();
    const plat::PixmapPtr frame = plat::GrabPixmap(0, 0, 1024, 768);
    ASSERT_TRUE(frame);
    const char* dir = std::getenv("BWD_GALLERY_DIR");
    const std::filesystem::path folder = dir && *dir ? dir : BWD_BINARY_DIR "/gallery";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / (std::string(state.name) + ".png");
    EXPECT_TRUE(plat::SavePixmapPNG(plat::ConvertPixmap(frame, plat::PF_RGB888),
                                    plat::FromUtf8(file.string()), 6))
        << file;
}

INSTANTIATE_TEST_SUITE_P(States, Gallery, ::testing::Range<std::size_t>(0, ScreenStates().size()),
                         [](const auto& info) {
                             return std::string(ScreenStates()[info.param].name);
                         });

}  // namespace
}  // namespace gallery
