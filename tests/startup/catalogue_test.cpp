// The image database, the picture slots and the picture catalogue over the generated
// data folder. The null drawing layer keeps decoded pixels, so this runs headless.
#include <gtest/gtest.h>

#include <string>

#include "framework/animation.h"
#include "framework/errors.h"
#include "framework/game.h"
#include "generated_data.h"
#include "platform/core/errors.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"
#include "resources/pak_manager.h"
#include "resources/picture_catalogue_data.h"
#include "studio/image_db.h"
#include "studio/picture_catalogue.h"
#include "studio/picture_slots.h"

namespace {

using starttest::kPrefix;

// One catalogue run shared by the suite: it decodes every picture loaded at once.
class CatalogueTest : public ::testing::Test {
protected:
    // The order counts. The preload pictures are registered into imdb and imgs before LoadImages
    // adds the catalogue's, so they are the first kPreloadPictureCount records, and the totals
    // test splits the list at that index.
    static void SetUpTestSuite() {
        starttest::InstallGeneratedData();
        pakManager = TPakFileManager::Create(plat::FromUtf8(kPrefix + "data/resources/"), u".pak");
        imdb = plat::New<QMImageDB>();
        imdb->Init();
        imgs = plat::New<TImages>();
        RegisterPreloadPictures();
        // Taken between the two registrations, so the slots filled before the loading screen can
        // be told from those the catalogue fills.
        preloadSlots = imgs->FilledCount();
        CatalogueProgress progress;
        progress.sectionDone = [] { ++sections; };
        progress.credits = [](const plat::ImagePtr& picture) { credits = picture; };
        LoadImages(progress);
    }
    static void TearDownTestSuite() {
        // The pictures and the objects that hold them go first, then the pak manager, and the
        // generated data they were read from last.
        credits.reset();
        imgs.reset();
        imdb.reset();
        pakManager.reset();
        starttest::ForgetGeneratedData();
    }

    // Gives the slot itself, which may be empty; only an unknown name throws. An exception is used
    // because the ASSERT macros work only in functions returning void, and the test framework
    // reports it as a failure of the running test.
    static QMImageRef& Slot(std::string_view name) {
        QMImageRef* slot = imgs->Slot(name);
        if (!slot) throw std::runtime_error("no slot " + std::string(name));
        return *slot;
    }

    // Static because SetUpTestSuite fills them before there is a fixture object.
    static inline int sections = 0;
    static inline int preloadSlots = 0;
    static inline plat::ImagePtr credits;
};

// The split between loaded and on-demand stills holds only while no on-demand picture has been
// drawn. The suite shares one database, so this test has to run before those that draw.
TEST_F(CatalogueTest, RegistersLoadsAndKeepsTheCatalogueTotals) {
    const auto& records = imdb->images;
    // The 661 catalogue records are the three groups counted below: 303 loaded stills, 181
    // on-demand stills and 177 strips.
    ASSERT_EQ(records.size(), res::kPreloadPictureCount + 661u);
    EXPECT_EQ(imdb->currNumImages, static_cast<int>(records.size()));
    int loadedStills = 0, onDemand = 0, strips = 0;
    for (size_t i = res::kPreloadPictureCount; i < records.size(); ++i) {
        const auto& r = *records[i];
        // Type 1 is a strip, which must already be loaded; a still may be either, and is counted
        // by whether it has its image.
        if (r.imageType == 1) {
            ++strips;
            EXPECT_TRUE(r.image) << plat::ToUtf8(r.filename);
        } else if (r.image) {
            ++loadedStills;
        } else {
            ++onDemand;
        }
        EXPECT_NE(r.tmidhandle, 0);
        EXPECT_EQ(r.flags, -1);
    }
    EXPECT_EQ(loadedStills, 303);
    EXPECT_EQ(onDemand, 181);
    EXPECT_EQ(strips, 177);
    EXPECT_EQ(sections, 39);
    EXPECT_TRUE(credits);
    // 13 slots before the loading screen, 253 by the catalogue, one never filled.
    EXPECT_EQ(preloadSlots, 13);
    EXPECT_EQ(imgs->FilledCount(), 13 + 253);
    // Slot throws for an unknown name, so this shows that the slot exists and holds no record.
    EXPECT_FALSE(Slot("containerBigFeather"));
    for (size_t i = 0; i < res::kPreloadPictureCount; ++i) EXPECT_TRUE(records[i]->image);
}

TEST_F(CatalogueTest, StripsAreCutIntoTheirCataloguedFrames) {
    auto walk = imdb->FindImage(u"catanimwalkdown1.png");
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->imageType, 1);
    EXPECT_EQ(walk->frameWidth, 42);
    EXPECT_EQ(walk->frameHeight, 58);
    EXPECT_EQ(walk->numAnimFrames, 24);
    EXPECT_EQ(plat::CountFrames(walk->image->image), 24);
    // The image's width is that of one frame, not of all 24 side by side.
    EXPECT_EQ(walk->image->w, 42);
    // Strips are found with their extension only.
    EXPECT_FALSE(imdb->FindImage(u"catanimwalkdown1"));
}

TEST_F(CatalogueTest, FindsByNameWithoutRegardToCaseAndWithTheExtension) {
    EXPECT_EQ(imdb->FindImage(u"PLAYER"), imdb->FindImage(u"player"));
    auto maker = imdb->FindImage(u"OBJICECREAMMAKER");
    ASSERT_TRUE(maker);
    // The search ignores case, but the record keeps the spelling it was registered with.
    EXPECT_EQ(maker->filename, u"objIceCreamMaker");
    // A still registered without an extension is not found with one, though its fileExt is ".png";
    // titlesky.jpg was registered with its extension and is found by it.
    EXPECT_FALSE(imdb->FindImage(u"objIceCreamMaker.png"));
    // A name with no record gives an empty reference, not an error.
    EXPECT_FALSE(imdb->FindImage(u"objCowPlank3"));
    // A slot may hold a picture of another name.
    EXPECT_EQ(Slot("needWater"), imdb->FindImage(u"iconNeedWater"));
    EXPECT_EQ(Slot("titleSky"), imdb->FindImage(u"titlesky.jpg"));
    EXPECT_EQ(Slot("titleSky")->fileExt, u".jpg");
    EXPECT_EQ(maker->fileExt, u".png");
}

TEST_F(CatalogueTest, AnOnDemandPictureLoadsAtItsFirstDraw) {
    QMImageRef tip = Slot("tips44");
    ASSERT_TRUE(tip);
    // The record is there from registration; only its image waits for the draw.
    ASSERT_FALSE(tip->image);
    tip->Draw(100, 100);
    ASSERT_TRUE(tip->image);
    EXPECT_GT(tip->image->w, 0);
    EXPECT_EQ(tip->image->midhandled, 1);
    EXPECT_EQ(tip->fileExt, u".png");
}

// Draws (loads) every picture of the release sets, releases for one screen and says
// which of the probes lost their picture.
struct ReleaseCase {
    ReleaseFor screen;
    // The two lists need not cover every probe: one named in neither, as tips1 for the title
    // screen, is not checked in that case.
    std::vector<std::string_view> kept;
    std::vector<std::string_view> released;
};

TEST_F(CatalogueTest, LoadingAScreenReleasesTheOtherScreensSets) {
    const std::vector<std::string_view> probes = {
        "character1",    "character13h", "tips1",        "tips44",
        "backgroundMap", "mapChapter1",  "mapChapter8d", "backgroundTrophyRoom",
        "comic1",        "comicOver",    "TitleScreen",  "titleHills",
        "introLogo1",    "introLogo2"};
    // A picture can be kept for more than one screen: backgroundMap stays for both the map and the
    // competition, while mapChapter1 stays for the map alone.
    const std::vector<ReleaseCase> cases = {
        {ReleaseFor::GameScreen, {}, probes},
        {ReleaseFor::TitleScreen,
         {"TitleScreen", "titleHills", "introLogo1", "introLogo2"},
         {"character1", "tips44", "backgroundMap", "mapChapter1", "comic1"}},
        {ReleaseFor::TrophyRoomScreen,
         {"backgroundTrophyRoom", "comic1", "comicOver"},
         {"character1", "backgroundMap", "mapChapter1", "TitleScreen"}},
        {ReleaseFor::MapScreen,
         {"backgroundMap", "mapChapter1", "mapChapter8d"},
         {"character1", "tips1", "comic1", "titleHills"}},
        {ReleaseFor::CompetitionScreen,
         {"character1", "character13h", "tips1", "backgroundMap"},
         {"mapChapter1", "comic1", "introLogo1"}},
    };
    const auto comicScene = imdb->FindImage(u"comicplayer1");
    const auto comicFade = imdb->FindImage(u"comicfadetop");
    ASSERT_TRUE(comicScene && comicFade);
    for (const auto& c : cases) {
        // Everything is drawn again in each round, so a picture found missing afterwards was
        // released by this case and not by the one before.
        for (auto name : probes) Slot(name)->Draw(0, 0);
        comicScene->Draw(0, 0);
        comicFade->Draw(0, 0);
        Slot("textBox")->Draw(0, 0);
        imdb->FindImage(u"comicbackhills1")->Draw(0, 0);
        DeleteImages(c.screen);
        DeleteImages(c.screen);  // a second call changes nothing more
        for (auto name : c.kept) EXPECT_TRUE(Slot(name)->image) << name;
        for (auto name : c.released) {
            EXPECT_FALSE(Slot(name)->image) << name;
            EXPECT_TRUE(Slot(name));  // the record stays in its slot
        }
        // The comic scene pictures go for every screen tried here, even the trophy room, which
        // keeps comic1 and comicOver.
        EXPECT_FALSE(comicScene->image);
        EXPECT_FALSE(comicFade->image);
        // In no set: once loaded they stay.
        EXPECT_TRUE(Slot("textBox")->image);
        EXPECT_TRUE(imdb->FindImage(u"comicbackhills1")->image);
        // Released pictures come back at their next draw.
        for (auto name : c.released) {
            Slot(name)->Draw(0, 0);
            EXPECT_TRUE(Slot(name)->image) << name;
        }
    }
    // Loaded-at-once pictures outside the sets are never released.
    DeleteImages(ReleaseFor::GameScreen);
    // Checked after the game screen's release because that one keeps none of the probes.
    EXPECT_TRUE(Slot("background")->image);
    EXPECT_TRUE(imdb->FindImage(u"catanimpreen1.png")->image);
}

TEST_F(CatalogueTest, EveryComicScenePictureOfTheReleaseIsRegistered) {
    // The release looks these up by name; a gap would leave one loaded for good.
    int found = 0;
    for (const char* prefix : {"comicplayer", "comicplayermouth", "comicmother"}) {
        for (int i = 1; i <= 6; ++i) {
            found += imdb->FindImage(plat::FromUtf8(prefix + std::to_string(i))) ? 1 : 0;
        }
    }
    // Three prefixes with six numbers each.
    EXPECT_EQ(found, 18);
    EXPECT_TRUE(imdb->FindImage(u"comicfadebottom"));
    EXPECT_TRUE(imdb->FindImage(u"comicworkermouth3"));
}

// --- The database on its own, without the generated pictures.

class ImageDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        starttest::InstallGeneratedData();
        db = plat::New<QMImageDB>();
        db->Init();
        // The global and the fixture share one database, so code that goes through imdb sees the
        // records a test adds.
        imdb = db;
    }
    void TearDown() override {
        // Both references must be dropped for the database to go before the generated data does.
        imdb.reset();
        db.reset();
        starttest::ForgetGeneratedData();
    }
    plat::Ref<QMImageDB> db;
};

TEST_F(ImageDbTest, FilesComeFromTheFolderWithTheNamesOwnOrTheDefaultExtension) {
    const String folder = db->Path;
    struct Case {
        const char16_t* name;
        const char16_t* file;
        const char16_t* ext;
    };
    // The last two cases are the edges: a name ending in a bare dot gets "png" after that dot, so
    // "odd." becomes "odd.png", and a dot in a folder's name does not count as an extension.
    for (const Case& c :
         {Case{u"titlesky.jpg", u"titlesky.jpg", u".jpg"},
          Case{u"objIceCreamMaker", u"objIceCreamMaker.png", u".png"},
          Case{u"animBroom1.png", u"animBroom1.png", u".png"}, Case{u"odd.", u"odd.png", u".png"},
          Case{u"sub.d/pic", u"sub.d/pic.png", u".png"}}) {
        // The record is never added to the database; FilePath works from its filename alone.
        QMImage record;
        record.filename = c.name;
        String ext;
        EXPECT_EQ(db->FilePath(record, &ext), folder + c.file) << plat::ToUtf8(c.name);
        EXPECT_EQ(ext, c.ext);
    }
}

TEST_F(ImageDbTest, ADuplicateNameFindsTheEarlierRecord) {
    auto first = db->Add(u"Twice", -1, 1, 0, 0, 0, 1);
    auto second = db->Add(u"twice", -1, 0, 0, 0, 0, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(db->FindImage(u"TWICE"), first);
    // The second record is still stored and counted, though a search by name does not reach it.
    EXPECT_EQ(db->currNumImages, 2);
}

// Names are asked for again every frame and answered from what was asked before: the
// answers must follow the records registered and cleared since.
TEST_F(ImageDbTest, AnswersAskedAgainFollowTheRecords) {
    // Asking before the record exists matters: if this miss were remembered past the Add, the next
    // search would wrongly come back empty.
    EXPECT_FALSE(db->FindImage(u"Later"));
    const auto later = db->Add(u"later", -1, 1, 0, 0, 0, 1);
    EXPECT_EQ(db->FindImage(u"Later"), later);
    EXPECT_EQ(db->FindImage(u"Later"), later);
    db->Add(u"LATER", -1, 1, 0, 0, 0, 1);  // a duplicate changes no answer
    EXPECT_EQ(db->FindImage(u"Later"), later);
    // Init empties the database, so a remembered hit must be dropped just as a remembered miss
    // was.
    db->Init();
    EXPECT_FALSE(db->FindImage(u"Later"));
    const auto again = db->Add(u"Later", -1, 1, 0, 0, 0, 1);
    EXPECT_EQ(db->FindImage(u"Later"), again);
}

TEST_F(ImageDbTest, AMissingPictureIsFatalAtItsFirstDraw) {
    // Registering does not look for the file, so the error comes only from Draw.
    auto ghost = db->Add(u"NoSuchPicture", -1, 1, 0, 0, 0, 1);
    try {
        ghost->Draw(0, 0);
        FAIL() << "no error";
    } catch (const plat::RuntimeError& error) {
        EXPECT_EQ(error.ToString(), u"Error loading bitmap " + db->Path + u"NoSuchPicture.png");
    }
    EXPECT_FALSE(ghost->image);
}

TEST_F(ImageDbTest, AnimationsBuildTheirFramesAndStartFinished) {
    auto strip = db->Add(u"strip.png", -1, 1, 1, 10, 10, 21);
    auto anim = strip->AddAnimation(nullptr, 21, 0.7f, 1);
    ASSERT_EQ(anim->frames->size(), 21u);
    EXPECT_EQ(anim->frames->front(), 0);
    EXPECT_EQ(anim->frames->back(), 20);
    // The length is in whole milliseconds, cut and not rounded: 0.7f is slightly below 0.7 and
    // gives 699, 0.9f gives 899, while 1.2f is slightly above and gives 1200. A product taken in
    // float would round to 700 and 900, so the precision of the multiplication matters.
    EXPECT_EQ(anim->length, 699);
    EXPECT_EQ(strip->AddAnimation(nullptr, 3, 0.9f, 1)->length, 899);
    EXPECT_EQ(strip->AddAnimation(nullptr, 3, 1.2f, 1)->length, 1200);
    EXPECT_EQ(anim->images[0], strip);
    EXPECT_EQ(anim->IsFinished(), 1);
    EXPECT_EQ(anim->AddAnimationImage(strip), 0);  // its one slot is taken

    // The strip takes the first of the four places itself, which leaves room for three more; the
    // fourth call is refused with 0.
    auto parts = strip->AddAnimation(nullptr, 41, 2.0f, 4);
    EXPECT_EQ(parts->AddAnimationImage(strip), 1);
    EXPECT_EQ(parts->AddAnimationImage(strip), 1);
    EXPECT_EQ(parts->AddAnimationImage(strip), 1);
    EXPECT_EQ(parts->AddAnimationImage(strip), 0);
    anim->admin->Start();
    EXPECT_EQ(anim->IsFinished(), 0);

    // With no places even the strip itself is not stored, and Draw must return 0 without reaching
    // for a first image.
    auto empty = strip->AddAnimation(nullptr, 5, 1.0f, 0);
    EXPECT_TRUE(empty->images.empty());
    EXPECT_EQ(empty->AddAnimationImage(strip), 0);
    EXPECT_EQ(empty->Draw(0, 0), 0);
}

}  // namespace
