// Every message the farm can show over a tips scene, laid out as the message window and the
// tips pop-up draw it: the shipped texts measured with the game's own fonts, the scenes read
// back pixel by pixel. A header or body line may cross only the scene's open sky, never one
// of its things; text and scene end above the OK button (or the tips buttons), inside the
// window's paper.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "campaign/message_window.h"
#include "dize/game_progress.h"
#include "framework/bitmap_font.h"
#include "framework/text_drawing.h"
#include "frontend/tips_window.h"
#include "platform/core/string_util.h"
#include "studio/game_text.h"
#include "tests/content/picture_pixels.h"
#include "tests/startup/startup_fixture.h"

namespace {

using art_test::LoadPng;
using art_test::Pixels;

constexpr int kCentreX = 512, kCentreY = 384;
// Sky is translucent and pale; anything the scene stands there is drawn nearly solid.
constexpr int kThingAlpha = 160;

struct Rect {
    double x0, y0, x1, y1;
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1 << ")";
}

// The ink of a line drawn centred on x from top by the font, as its glyphs are placed.
Rect LineInk(const TBitmapFont& font, const String& line, double x, double top, bool shadow) {
    double inkTop = 1e9, inkBottom = -1e9;
    for (char16_t c : line) {
        // The texts are plain ASCII, whose codes index the glyph tables directly.
        if (c == 0 || c > 255) continue;
        const auto i = static_cast<std::size_t>(c);
        if (font.width[i] <= 0 || font.height[i] <= 0) continue;
        inkTop = std::min(inkTop, font.yOffset[i] * font.ScaleFactor);
        inkBottom = std::max(inkBottom, (font.yOffset[i] + font.height[i]) * font.ScaleFactor);
    }
    if (inkTop > inkBottom) return {x, top, x, top};
    const double w = font.StringWidth(line);
    const double dx = shadow ? ccShadowTextDepthX : 0, dy = shadow ? ccShadowTextDepthY : 0;
    return {x - w / 2, top + inkTop, x + w / 2 + dx, top + inkBottom + dy};
}

// One message as a window lays it out.
struct Layout {
    std::string what;   // how a failure names it
    String text;        // the text table's lines, the first the header
    std::string scene;  // the picture's file under graphics/, empty for none
    double sceneY = 0;  // the picture's centre
    double headerTop = 0, bodyTop = 0;
    double buttonTop = 0;    // nothing may reach it
    std::string background;  // the window's paper under graphics/, drawn centred
    bool headerOnBanner = false;
};

bool Cream(const Pixels& p, int x, int y) {
    const std::uint8_t* c = p.At(x, y);
    return c[3] > 200 && c[0] > 200 && c[1] > 190 && c[2] > 150;
}

// The window's paper, inside its wooden frame: the cream run through its middle row and
// column, on the screen.
Rect PaperOf(const Pixels& p) {
    const int mx = p.width / 2, my = p.height / 2;
    int x0 = mx, x1 = mx, y0 = my, y1 = my;
    while (x0 > 0 && Cream(p, x0 - 1, my)) --x0;
    while (x1 < p.width && Cream(p, x1, my)) ++x1;
    while (y0 > 0 && Cream(p, mx, y0 - 1)) --y0;
    while (y1 < p.height && Cream(p, mx, y1)) ++y1;
    const double left = kCentreX - p.width / 2.0, top = kCentreY - p.height / 2.0;
    return {left + x0, top + y0, left + x1, top + y1};
}

// The banner's red band, where the large window writes its header.
Rect BandOf(const Pixels& banner, double y) {
    const int my = banner.height / 2;
    int x0 = banner.width / 2, x1 = x0;
    auto red = [&](int x) {
        const std::uint8_t* c = banner.At(x, my);
        return c[3] > 200 && c[0] > 120 && c[1] < 90;
    };
    while (x0 > 0 && red(x0 - 1)) --x0;
    while (x1 < banner.width && red(x1)) ++x1;
    const double left = kCentreX - banner.width / 2.0;
    return {left + x0, y - banner.height / 2.0, left + x1, y + banner.height / 2.0};
}

class TipsLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        starttest::FreshProcessState();
        plat::InstallPlatform(plat::Backend::Null);
        plat::Platform().dataPrefix = starttest::kShare.string() + "/";
        CreateGlobals();
        GameInits();
        LoadScreen->Draw();  // registers the pictures and fills the slots
    }
    void TearDown() override {
        starttest::ForgetRun();
        plat::ShutdownPlatform();
    }
    starttest::StartupFolders folders;  // a private per-user folder

    static Pixels Graphic(const std::string& name) {
        return LoadPng(starttest::kShare.string() + "/data/graphics/" + name + ".png");
    }
    static std::string FileOf(const QMImageRef& picture) {
        return picture ? plat::ToUtf8(plat::Lower(picture->filename)) : std::string();
    }

    Layout Message(const std::string& what, const String& key, const QMImageRef& scene, int y,
                   int type) const {
        const bool large = type == 0;
        return {what,
                TipsText->FindString(key),
                FileOf(scene),
                double(y),
                double(large ? TMessageWindow::kLargeHeaderTop : TMessageWindow::kSmallHeaderTop),
                double(large ? TMessageWindow::kLargeBodyTop : TMessageWindow::kSmallBodyTop),
                double(large ? TMessageWindow::kLargeButtonTop : TMessageWindow::kSmallButtonTop),
                large ? "backgroundpopup" : "backgroundpopup2",
                large};
    }

    void Check(const Layout& m) const {
        SCOPED_TRACE(m.what);
        ASSERT_FALSE(m.text.empty()) << "no text";
        const Pixels paper = Graphic(m.background);
        ASSERT_TRUE(paper.Ok()) << m.background;
        const Rect onPaper = PaperOf(paper);
        EXPECT_GT(onPaper.y1, m.buttonTop) << "the buttons stand below the paper";
        Rect band = onPaper;
        if (m.headerOnBanner) {
            const Pixels banner = Graphic("banner");
            ASSERT_TRUE(banner.Ok());
            band = BandOf(banner, TMessageWindow::kBannerY);
        }

        Pixels scene;
        Rect sceneRect{0, 0, 0, 0};
        if (!m.scene.empty()) {
            scene = Graphic(m.scene);
            ASSERT_TRUE(scene.Ok()) << m.scene;
            const art_test::Box b = OpaqueBox(scene, 24);
            const double sx = kCentreX - scene.width / 2.0, sy = m.sceneY - scene.height / 2.0;
            sceneRect = {sx + b.x0, sy + b.y0, sx + b.x1, sy + b.y1};
            EXPECT_LE(sceneRect.y1, m.buttonTop) << m.scene << " reaches the buttons";
            EXPECT_GE(sceneRect.x0, onPaper.x0) << m.scene << " leaves the paper";
            EXPECT_LE(sceneRect.x1, onPaper.x1) << m.scene << " leaves the paper";
            EXPECT_GE(sceneRect.y0, onPaper.y0) << m.scene << " leaves the paper";
        }

        const std::vector<String> lines = plat::Split(m.text, u"\n");
        for (std::size_t i = 0; i < lines.size(); ++i) {
            String line = lines[i];
            if (!line.empty() && line.back() == u'\r') line.pop_back();
            const bool header = i == 0;
            const TBitmapFont& font = header ? *BitMapFont25b : *BitMapFont20;
            const double lineTop = header ? m.headerTop : m.bodyTop + 25.0 * double(i - 1);
            const Rect ink = LineInk(font, line, kCentreX, lineTop, header);
            const std::string said = plat::ToUtf8(line);
            const Rect& under = header ? band : onPaper;
            EXPECT_GE(ink.x0, under.x0) << "\"" << said << "\" leaves its ground at " << ink;
            EXPECT_LE(ink.x1, under.x1) << "\"" << said << "\" leaves its ground at " << ink;
            EXPECT_GE(ink.y0, under.y0) << "\"" << said << "\" leaves its ground at " << ink;
            EXPECT_LE(ink.y1, m.buttonTop) << "\"" << said << "\" reaches the buttons";
            if (!scene.Ok()) continue;
            // The scene's things under the line's ink: none may be there.
            const double sx = kCentreX - scene.width / 2.0, sy = m.sceneY - scene.height / 2.0;
            const int x0 = std::max(0, int(ink.x0 - sx)),
                      x1 = std::min(scene.width, int(ink.x1 - sx) + 1);
            const int y0 = std::max(0, int(ink.y0 - sy)),
                      y1 = std::min(scene.height, int(ink.y1 - sy) + 1);
            int things = 0, firstRow = -1;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (scene.Alpha(x, y) <= kThingAlpha) continue;
                    ++things;
                    if (firstRow < 0) firstRow = y;
                }
            }
            EXPECT_EQ(things, 0) << "\"" << said << "\" at " << ink << " crosses " << m.scene
                                 << " from its row " << firstRow;
        }
    }
};

// The start messages, the free mode's, the event hints, the buy reminders and the shop's
// peacock notice, each with the picture and height the level messages give it.
TEST_F(TipsLayoutTest, EveryMessageKeepsItsLinesOffTheScenesThingsAndAboveOK) {
    ASSERT_TRUE(LevelMessages && TipsText && BitMapFont20 && BitMapFont25b && imgs);
    int starts = 0;
    for (int c = 1; c <= TLevelMessages::kChapters; ++c) {
        for (int l = 1; l <= TLevelMessages::kLevelsPerChapter; ++l) {
            if (!LevelMessages->HasLevelStartMessage[c - 1][l - 1]) continue;
            ++starts;
            const std::string where = std::to_string(c) + std::to_string(l);
            const QMImageRef scene = LevelMessages->GetStartupMessageImage(c, l);
            EXPECT_TRUE(scene) << where;
            Check(Message("start " + where, u"Startup #" + plat::FromUtf8(where), scene,
                          LevelMessages->GetStartupMessageImageLocationY(c, l), 0));
        }
    }
    EXPECT_EQ(starts, 28);

    // Free mode's start message and the hints, through the real start-up check and event
    // table: each one shown is recorded, not opened.
    struct Recorder : TLevelMessages {
        int ShowMessageWindow(int type, const QMImageRef& image, const String&, int y,
                              int check) override {
            shown.push_back({type, image, y, check});
            return 0;
        }
        struct Shown {
            int type;
            QMImageRef image;
            int y, check;
        };
        std::vector<Shown> shown;
    } hints;
    const auto gameType = TGameProgress::CurrentGameType;
    TGameProgress::CurrentGameType = [] { return 3; };
    hints.CheckStartupMessage();
    TGameProgress::CurrentGameType = gameType;
    ASSERT_EQ(hints.shown.size(), 1u);
    EXPECT_TRUE(hints.shown[0].image) << "free mode";
    Check(Message("free mode", u"Startup Freemode", hints.shown[0].image, hints.shown[0].y, 0));
    hints.shown.clear();
    for (int id = 0; id < TLevelMessages::CHECKS_COUNT; ++id) hints.StartEvent(id);
    EXPECT_EQ(hints.shown.size(), 24u);
    for (const auto& h : hints.shown) {
        const String key = u"Ingame #" + plat::IntToString(h.check + 1);
        EXPECT_TRUE(h.image) << plat::ToUtf8(key);
        Check(Message("hint " + plat::ToUtf8(key), key, h.image, h.y, h.type));
    }

    // The reminders stand 55 px above the middle in the small window.
    const struct {
        int key;
        QMImageRef TImages::*slot;
    } reminders[] = {{11, &TImages::tips11}, {1, &TImages::tips12},  {2, &TImages::tips12},
                     {5, &TImages::tips13},  {8, &TImages::tips17},  {3, &TImages::tips18},
                     {12, &TImages::tips14}, {4, &TImages::tips19},  {13, &TImages::tips15},
                     {7, &TImages::tips21},  {14, &TImages::tips16}, {6, &TImages::tips9},
                     {10, &TImages::tips8}};
    for (const auto& r : reminders) {
        const String key = u"Ingame #" + plat::IntToString(r.key);
        Check(Message("reminder " + plat::ToUtf8(key), key, (*imgs).*r.slot, kCentreY - 55, 1));
    }
    // The shop's notice that the farm takes no third peacock.
    Check(Message("peacock notice", u"Message NoMorePeacock", imgs->tips13, kCentreY - 55, 1));
}

// The tips pop-up's pages: title under the banner, body over the scene's sky, the scene
// above the buttons.
TEST_F(TipsLayoutTest, TheTipsPagesKeepTheirLinesOffTheScenesThingsAndAboveTheButtons) {
    ASSERT_TRUE(TipsText && BitMapFont20 && BitMapFont25b && imgs);
    const QMImageRef TImages::*pages[TTipsWindow::kPages] = {
        &TImages::tips1, &TImages::tips2, &TImages::tips3,  &TImages::tips4, &TImages::tips5,
        &TImages::tips6, &TImages::tips8, &TImages::tips10, &TImages::tips13};
    for (int page = 0; page < TTipsWindow::kPages; ++page) {
        const String key = u"Tips Page " + plat::IntToString(page + 1);
        Check({plat::ToUtf8(key), TipsText->FindString(key), FileOf((*imgs).*pages[page]),
               double(TTipsWindow::kSceneY), double(TTipsWindow::kTitleTop),
               double(TTipsWindow::kBodyTop), double(TTipsWindow::kButtonTop), "backgroundpopup",
               false});
    }
}

}  // namespace
