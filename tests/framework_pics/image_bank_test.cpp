// The image bank: folder, extensions, upper-cased keys, replacement, the missing-name
// fatal error and the memory estimates.
#include <gtest/gtest.h>

#include "framework/globals.h"
#include "framework/image_bank.h"
#include "pics_support.h"

namespace pics {
namespace {

class ImageBankTest : public PicsTest {
protected:
    // The folder is set once here, so the names in the tests below are relative to it.
    void SetUp() override {
        PicsTest::SetUp();
        bank.SetPath(P("graphics"));
    }
    TImageBank bank;
};

TEST(ImageBankPath, SetPathAddsOneSlash) {
    TImageBank bank;
    EXPECT_EQ(bank.Ext, u".png");
    for (auto [in, out] : {std::pair<String, String>{u"data/graphics", u"data/graphics/"},
                           {u"data/graphics/", u"data/graphics/"},
                           {u"data\\graphics\\", u"data\\graphics\\"},
                           {u"", u"/"}}) {
        // The same bank is used for every pair, which shows that each call replaces the path
        // instead of adding to it. A closing slash or backslash is kept, and an empty path becomes
        // a lone slash.
        bank.SetPath(in);
        EXPECT_EQ(bank.Path, out);
    }
}

TEST_F(ImageBankTest, LoadsByFileNameAndFindsIgnoringCase) {
    WritePicture("graphics/paused.png", 33, 20);
    // With no key given, the key comes from the file name, and a name without an extension gets
    // the bank's Ext.
    bank.Load(u"paused", u"", -1, 1);
    auto paused = bank.Find(u"Paused");
    ASSERT_TRUE(paused);
    EXPECT_EQ(paused, bank.Find(u"PAUSED"));
    EXPECT_EQ(paused->name, u"PAUSED");
    EXPECT_EQ(paused->w, 33);
    EXPECT_EQ(paused->h, 20);
    // The stored half width is a whole-number half, 33 / 2 = 16, while the image's own handle
    // keeps the fraction, 16.5. The two can differ by half a pixel for odd sizes.
    EXPECT_FLOAT_EQ(paused->w2, 16);
    EXPECT_FLOAT_EQ(paused->h2, 10);
    EXPECT_FLOAT_EQ(plat::ImageXHandle(paused->image), 16.5f);
    EXPECT_EQ(paused->midhandled, 1);
    EXPECT_EQ(bank.FindTImage(u"paused"), paused->image);

    // A dot in a folder name is no extension; a file's own extension is kept.
    WritePicture("graphics/old.dir/paused.png", 4, 4);
    WritePicture("graphics/Title.JPG", 5, 5);
    // The folder is left out of the key, so this picture is also PAUSED and takes the place of the
    // one 33 wide.
    bank.Load(u"old.dir/paused", u"", -1, 0);
    bank.Load(u"Title.JPG", u"", -1, 0);
    EXPECT_EQ(bank.Find(u"paused")->w, 4);  // replaced under the same key
    EXPECT_EQ(bank.Find(u"title")->w, 5);
    EXPECT_EQ(bank.Count(), 2u);
}

TEST_F(ImageBankTest, MissingNamesAreFatalWhileShowErrorsIsSet) {
    WritePicture("graphics/bg1.jpg", 8, 8);
    // A given key is used instead of the file name, so BG1 is unknown afterwards.
    bank.Load(u"bg1.jpg", u"Back", -1, 1);
    EXPECT_TRUE(bank.Find(u"back"));
    EXPECT_EQ(FatalMessage([&] { bank.Find(u"bg1"); }),
              u"Image 'BG1' was Not found in the ImageBank");
    EXPECT_EQ(FatalMessage([&] { bank.Find(u"paused"); }),
              u"Image 'PAUSED' was Not found in the ImageBank");
    // FindTImage returns null for a missing name even while ShowErrors is set, where Find stops
    // with the fatal error.
    EXPECT_FALSE(bank.FindTImage(u"bg1"));
    ShowErrors = 0;
    EXPECT_FALSE(bank.Find(u"bg1"));
    ShowErrors = 1;
    // The message carries the full path with the added extension. The failed load leaves no entry
    // behind, so the count stays at 1.
    EXPECT_EQ(FatalMessage([&] { bank.Load(u"nothere", u"", -1, 1); }),
              u"Error loading bitmap " + P("graphics/nothere.png"));
    EXPECT_EQ(bank.Count(), 1u);
}

TEST_F(ImageBankTest, StripsCentreOnlyForMidOne) {
    WritePicture("graphics/strip.png", 300, 50);
    // The 300 by 50 picture is cut into three cells of 100 by 50. The last argument, 2, leaves the
    // handle at 0 here.
    bank.LoadAnim(u"strip", 100, 50, 0, 3, -1, 2);
    auto strip = bank.Find(u"STRIP");
    EXPECT_EQ(strip->w, 100);
    EXPECT_EQ(plat::CountFrames(strip->image), 3);
    EXPECT_FLOAT_EQ(plat::ImageXHandle(strip->image), 0);
    // RAM is 100 * 50 pixels * 4 bytes * 3 frames = 60000. For video memory each side is rounded
    // up to a power of two: 128 * 64 * 4 * 3 = 98304.
    EXPECT_EQ(strip->CalcRAM(), 60000);
    EXPECT_EQ(strip->CalcVRAM(), 98304);
    // The bank reports whole kilobytes, rounded down: 60000 / 1024 is 58.6, giving 58, and 98304 /
    // 1024 is exactly 96.
    EXPECT_EQ(bank.CalcRAM(), 58);
    EXPECT_EQ(bank.CalcVRAM(), 96);
    bank.LoadAnim(u"strip", 100, 50, 0, 3, -1, 1);
    EXPECT_FLOAT_EQ(plat::ImageXHandle(bank.Find(u"strip")->image), 50);
    // The wrapper's own Load centres for any non-zero value.
    EXPECT_EQ(TGameImage::Create(P("graphics/strip.png"), -1, 2)->midhandled, 1);
    bank.Precache();
}

}  // namespace
}  // namespace pics
