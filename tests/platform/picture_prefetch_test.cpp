// Decoding ahead on worker threads: the loads take the pictures in their own order,
// a missing or damaged file fails exactly its own load, and a small budget ahead
// never stalls the loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/graphics/graphics.h"
#include "platform/graphics/picture_prefetch.h"
#include "platform/services.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

class Prefetch : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPlatform(Backend::Null);
        dir_ = fs::temp_directory_path() /
               ("bwd-prefetch-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // Twelve pictures, each its own size and colour; number 5 damaged, 8 missing.
        for (int i = 0; i < 12; ++i) {
            const String path = Path(i);
            files_.push_back(path);
            if (i == 8) continue;
            PixmapPtr p = Pixmap::Create(10 + i, 4);
            p->ClearPixels(0xff000000u | std::uint32_t(i));
            ASSERT_TRUE(SavePixmapPNG(p, path, 1));
            if (i == 5) fs::resize_file(dir_ / ("p" + std::to_string(i) + ".png"), 40);
        }
    }
    void TearDown() override {
        ShutdownPlatform();
        fs::remove_all(dir_);
    }
    String Path(int i) const {
        return FromUtf8((dir_ / ("p" + std::to_string(i) + ".png")).string());
    }
    fs::path dir_;
    std::vector<String> files_;
};

TEST_F(Prefetch, TakesEachPictureInLoadOrderAndFailsOnlyTheBadOnes) {
    for (std::size_t budget : {std::size_t(64) << 20, std::size_t(1)}) {
        PicturePrefetch prefetch(files_, 4, budget);
        for (int i = 0; i < 12; ++i) {
            PixmapPtr p;
            ASSERT_TRUE(prefetch.Take(Path(i), p)) << i;
            if (i == 5 || i == 8) {
                EXPECT_EQ(p, nullptr) << i;
                continue;
            }
            ASSERT_NE(p, nullptr) << i;
            EXPECT_EQ(p->Width(), 10 + i);
            EXPECT_EQ(p->ReadPixel(3, 2), 0xff000000u | std::uint32_t(i));
        }
        PixmapPtr again;
        EXPECT_FALSE(prefetch.Take(Path(0), again));  // each file is taken once
        EXPECT_FALSE(prefetch.Take(u"elsewhere.png", again));
    }
}

TEST_F(Prefetch, LoadsTakeThePrefetchedPixelsAndTheFirstFailureIsTheFirstInLoadOrder) {
    PrefetchPictures(files_);
    int firstFailure = -1;
    for (int i = 0; i < 12; ++i) {
        ImagePtr image = LoadImage(Path(i));
        if (!image && firstFailure < 0) firstFailure = i;
        if (image) {
            EXPECT_EQ(image->FramePixmap(0)->ReadPixel(0, 0), 0xff000000u | unsigned(i));
        }
    }
    EXPECT_EQ(firstFailure, 5);
    // A strip cut from a prefetched file; ending early leaves nothing running.
    PrefetchPictures({Path(2), Path(3)});
    ImagePtr strip = LoadAnimImage(Path(2), 4, 4, 0, 3);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Frames(), 3);
    EndPrefetch();
    EXPECT_NE(LoadImage(Path(3)), nullptr);  // loaded as usual
}

}  // namespace
}  // namespace plat
