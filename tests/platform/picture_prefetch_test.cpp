// Decoding ahead on worker threads: the loads take the pictures in their own order,
// a missing or damaged file fails exactly its own load, and a small budget ahead
// never stalls the loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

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
    std::vector<PictureRequest> requests;
    for (const String& f : files_) requests.push_back({f});
    for (std::size_t budget : {std::size_t(64) << 20, std::size_t(1)}) {
        PicturePrefetch prefetch(requests, {}, 4, budget);
        for (int i = 0; i < 12; ++i) {
            PrefetchedPicture picture;
            ASSERT_TRUE(prefetch.Take(Path(i), picture)) << i;
            if (i == 5 || i == 8) {
                EXPECT_TRUE(picture.frames.empty()) << i;
                continue;
            }
            ASSERT_EQ(picture.frames.size(), 1u) << i;
            const PixmapPtr& p = picture.frames[0];
            EXPECT_EQ(p->Width(), 10 + i);
            EXPECT_EQ(p->ReadPixel(3, 2), 0xff000000u | std::uint32_t(i));
        }
        PrefetchedPicture again;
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

// Every frame's pixels, for comparing a load against another.
std::vector<std::vector<std::uint32_t>> FramePixels(const ImagePtr& image) {
    std::vector<std::vector<std::uint32_t>> frames;
    for (int f = 0; image && f < image->Frames(); ++f) {
        const Pixmap* p = image->FramePixmap(f);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < p->Height(); ++y)
            for (int x = 0; x < p->Width(); ++x) pixels.push_back(p->ReadPixel(x, y));
        frames.push_back(std::move(pixels));
    }
    return frames;
}

// A strip of 3 x 2 cells of 4 x 4, each its own colour, with one texel of the mask
// colour in every cell.
TEST_F(Prefetch, StripsCutAndMaskedOnTheWorkersLoadAsWithoutThem) {
    const String strip = FromUtf8((dir_ / "strip.png").string());
    PixmapPtr p = Pixmap::Create(12, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            p->WritePixel(x, y, 0xff000000u | std::uint32_t((x / 4 + 3 * (y / 4)) * 40 + x % 4));
    for (int cell = 0; cell < 6; ++cell)
        p->WritePixel(cell % 3 * 4 + 1, cell / 3 * 4 + 2, 0xfffa5fe1u);
    ASSERT_TRUE(SavePixmapPNG(p, strip, 1));
    SetMaskColor(250, 95, 225);
    auto plainStrip = [&](int w, int h, int first, int count) {
        return FramePixels(LoadAnimImage(strip, w, h, first, count));
    };
    const auto cells = plainStrip(4, 4, 1, 4);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0][2 * 4 + 1], 0u) << "the mask colour is cleared";
    const auto whole = FramePixels(LoadImage(strip));
    const auto wide = plainStrip(6, 4, 0, 2);

    struct Case {
        const char* what;
        PictureRequest request;
        int w, h, first, count;  // the load
        std::vector<std::vector<std::uint32_t>> expected;
    };
    const Case cases[] = {
        {"cut as asked", {strip, 4, 4, 1, 4}, 4, 4, 1, 4, cells},
        {"asked whole, cut by the load", {strip}, 4, 4, 1, 4, cells},
        {"cut in other cells than the load's", {strip, 4, 4, 0, 6}, 6, 4, 0, 2, wide},
        {"cut, loaded whole", {strip, 4, 4, 0, 6}, 0, 0, 0, 0, whole},
        {"cells that do not fit the strip", {strip, 4, 4, 0, 7}, 4, 4, 0, 7, {}},
    };
    for (const Case& c : cases) {
        PrefetchPictures(std::vector<PictureRequest>{c.request});
        const ImagePtr image =
            c.count > 0 ? LoadAnimImage(strip, c.w, c.h, c.first, c.count) : LoadImage(strip);
        EXPECT_EQ(FramePixels(image), c.expected) << c.what;
        EndPrefetch();
    }

    // The mask colour changed after the decoding began: the load still clears the
    // colour in force at its own time.
    PrefetchPictures(std::vector<PictureRequest>{{strip, 4, 4, 1, 4}, {strip}});
    SetMaskColor(-1, -1, -1);
    const auto unmasked = FramePixels(LoadAnimImage(strip, 4, 4, 1, 4));
    ASSERT_EQ(unmasked.size(), 4u);
    EXPECT_EQ(unmasked[0][2 * 4 + 1], 0xfffa5fe1u);
    EXPECT_EQ(FramePixels(LoadImage(strip))[0][2 * 12 + 1], 0xfffa5fe1u);
    EndPrefetch();

    // A damaged strip fails its load.
    fs::resize_file(dir_ / "strip.png", 40);
    PrefetchPictures(std::vector<PictureRequest>{{strip, 4, 4, 0, 6}});
    EXPECT_EQ(LoadAnimImage(strip, 4, 4, 0, 6), nullptr);
    EndPrefetch();
}

// What the loads hand back is freed by a worker while there are workers, at once
// where there are none.
TEST(DecodeAheadRelease, FreesOnAWorkerOrAtOnce) {
    auto freedOn = [](DecodeAhead<int>& pool) {
        auto id = std::make_shared<std::thread::id>();
        std::thread::id* where = id.get();
        pool.Release(std::shared_ptr<int>(new int(1), [where](int* p) {
            *where = std::this_thread::get_id();
            delete p;
        }));
        return id;
    };
    auto decode = [](std::size_t index, const String&, std::size_t& bytes) {
        bytes = 1;
        return int(index) + 1;
    };
    std::shared_ptr<std::thread::id> onWorker;
    {
        DecodeAhead<int> pool({u"a", u"b"}, decode, 2, 1);
        int value = 0;
        ASSERT_TRUE(pool.Take(u"b", value));  // decoded here or by a worker, in order
        EXPECT_EQ(value, 2);
        onWorker = freedOn(pool);
    }
    EXPECT_NE(*onWorker, std::thread::id());
    EXPECT_NE(*onWorker, std::this_thread::get_id());
    DecodeAhead<int> none({}, decode, 4, 1);
    EXPECT_EQ(*freedOn(none), std::this_thread::get_id());
}

}  // namespace
}  // namespace plat
