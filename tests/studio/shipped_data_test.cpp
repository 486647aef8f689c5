// The shipped resource folder, as the content generator makes it, through the archive
// manager and the text tables.
#include <gtest/gtest.h>

#include "framework/errors.h"
#include "platform/graphics/image.h"
#include "platform/graphics/image_font.h"
#include "platform/services.h"
#include "resources/pak_manager.h"
#include "studio/game_text.h"

namespace {

// SetUp and TearDown pair up around globals: the platform, the archive manager and five text
// tables, so nothing read by one test is left for the next.
class ShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        ccGraphicalErrors = 0;
        pakManager = TPakFileManager::Create(plat::FromUtf8(BWD_DATA_DIR "/resources/"), u".pak");
    }
    void TearDown() override {
        // The manager and the tables are let go while the platform is still installed; keep these
        // resets ahead of ShutdownPlatform.
        pakManager.reset();
        for (auto* t : {&GameText, &ComicStripText, &TipsText, &TutorialText, &TrophyText}) {
            t->reset();
        }
        ccGraphicalErrors = 1;
        plat::ShutdownPlatform();
    }
};

TEST_F(ShippedDataTest, TheStartUpFindsEverythingItReadsFromTheArchive) {
    ASSERT_TRUE(pakManager->GetItem(u"main.ini"));
    EXPECT_TRUE(pakManager->GetStream(u"tutorial.dat"));
    // Has to run before the next line, which goes straight through the global GameText pointer.
    MakeTextClass();
    EXPECT_NE(GameText->FindString(u"Enter Name"), u"");
    for (const char16_t* picture : {u"titlelogo.png", u"particle1.png", u"credits.png"}) {
        EXPECT_TRUE(pakManager->GetImage(picture, -1)) << plat::ToUtf8(picture);
    }
    for (int size : {20, 25}) {
        auto font = pakManager->GetImageFont(u"calibri.ttf", size, 4);
        // An assertion that ends the test, since the following line dereferences the font.
        ASSERT_TRUE(font);
        EXPECT_EQ(font->PixelSize(), size);
    }
}

}  // namespace
