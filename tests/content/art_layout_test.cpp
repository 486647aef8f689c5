// The generated pictures where the screens place them: every picture of a screen stands at its
// place with its generated size, and two overlap only where one is meant to lie on the other
// (a button on its panel, a padlock on its button). Also the title's own checks of its art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "tests/content/data_dir.h"
#include "tests/content/picture_pixels.h"

namespace {

using art_test::Box;
using art_test::LoadPng;
using art_test::Pixels;

using contenttest::kData;
constexpr int kScreenW = 1024, kScreenH = 768;

Pixels Graphic(const std::string& name) {
    return LoadPng(kData + "/graphics/" + name + ".png");
}
Pixels Menu(const std::string& name) {
    return LoadPng(kData + "/menus/" + name + ".png");
}

// ---- the title's own checks ----

// The sum of the channel differences of two columns of a picture.
long ColumnDifference(const Pixels& p, int a, int b) {
    long sum = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int k = 0; k < 4; ++k) sum += std::abs(p.At(a, y)[k] - p.At(b, y)[k]);
    }
    return sum;
}

TEST(TitleArt, TheCloudBandJoinsItselfAndKeepsClearOfItsTopAndBottomRows) {
    const Pixels band = Graphic("comiccloud2");
    ASSERT_TRUE(band.Ok());
    ASSERT_EQ(band.width, kScreenW);  // drawn twice, one band's width apart
    long largestStep = 0;
    for (int x = 0; x + 1 < band.width; ++x) {
        largestStep = std::max(largestStep, ColumnDifference(band, x, x + 1));
    }
    EXPECT_GT(largestStep, 0) << "an empty band";
    EXPECT_LE(ColumnDifference(band, band.width - 1, 0), largestStep) << "a cut where it joins";
    for (int x = 0; x < band.width; ++x) {
        ASSERT_EQ(band.Alpha(x, 0), 0) << "top row at x " << x;
        ASSERT_EQ(band.Alpha(x, band.height - 1), 0) << "bottom row at x " << x;
    }
}

// The box of a button's caption: its pale letters (white, or the pointer-over look's cream),
// empty when there is none. The pictures beside a caption keep clear of that pale colour.
Box CaptionBox(const Pixels& button) {
    Box b{button.width, button.height, 0, 0};
    for (int y = 0; y < button.height; ++y) {
        for (int x = 0; x < button.width; ++x) {
            const std::uint8_t* c = button.At(x, y);
            if (c[3] > 200 && c[0] >= 225 && c[1] >= 225 && c[2] >= 200) {
                b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x + 1),
                     std::max(b.y1, y + 1)};
            }
        }
    }
    return b.Empty() ? Box{} : b;
}

TEST(TitleArt, ALockedModeShowsAPadlockEitherSideOfItsReadableCaption) {
    const Pixels lock = Graphic("padlock"), lock2 = Graphic("padlock2");
    ASSERT_TRUE(lock.Ok() && lock2.Ok());
    // Both are centred 12 px below the button's top, at x 449 and 571.
    const Box lockBox = OpaqueBox(lock), lock2Box = OpaqueBox(lock2);
    const int lockLeft = 449 - lock.width / 2, lock2Left = 571 - lock2.width / 2;
    const int lockTop = 12 - lock.height / 2, lock2Top = 12 - lock2.height / 2;
    EXPECT_EQ(lockTop + lockBox.y0, lock2Top + lock2Box.y0) << "the two locks stand level";

    for (const char* mode : {"btnrelaxed", "btnnormal", "btnexpert", "btnfreemode", "btnextra"}) {
        for (const std::string look : {"", "mo", "dis"}) {
            const std::string name = mode + look;
            const Pixels button = Menu(name);
            ASSERT_TRUE(button.Ok()) << name;
            EXPECT_LE(button.height, 40) << name << ": the chooser's rows are 40 px apart";
            const int left = 512 - button.width / 2;
            const Box caption = CaptionBox(button);
            ASSERT_LT(caption.x0, caption.x1) << name << ": no caption found";
            EXPECT_GE(caption.y1 - caption.y0, 12) << name << ": a caption too small to read";
            // The face fills most of its row, not a thin bar in it.
            const Box face = OpaqueBox(button, 200);
            EXPECT_GE(face.y1 - face.y0, 32) << name;
            // The caption stays clear of both locks.
            EXPECT_GE(left + caption.x0, lockLeft + lockBox.x1 + 4) << name;
            EXPECT_LE(left + caption.x1, lock2Left + lock2Box.x0 - 4) << name;
            // Both stand on the button's face, about its middle.
            for (const auto& [box, top, x] : {std::tuple{lockBox, lockTop, lockLeft},
                                              std::tuple{lock2Box, lock2Top, lock2Left}}) {
                EXPECT_GE(top + box.y0, face.y0) << name;
                EXPECT_LE(top + box.y1, face.y1) << name;
                EXPECT_GE(x + box.x0, left + face.x0) << name;
                EXPECT_LE(x + box.x1, left + face.x1) << name;
                EXPECT_NEAR(top + (box.y0 + box.y1) / 2.0, (face.y0 + face.y1) / 2.0, 3) << name;
            }
        }
        // The locked look carries no lock of its own: it is grey but for its dark outline,
        // where a lock would show its colour.
        const Pixels locked = Menu(std::string(mode) + "dis");
        int coloured = 0;
        for (int y = 0; y < locked.height; ++y) {
            for (int x = 0; x < locked.width; ++x) {
                const std::uint8_t* c = locked.At(x, y);
                const int hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
                if (c[3] > 128 && hi > 130 && hi - lo > 60) ++coloured;
            }
        }
        EXPECT_EQ(coloured, 0) << mode << "dis";
    }
}

// ---- the fields ----

int OpaqueArea(const Pixels& p) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) n += p.Alpha(x, y) > 128;
    return n;
}

// Pixels that differ clearly in colour or cover between two pictures of one size.
int DifferingPixels(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            int d = 0;
            for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(a.At(x, y)[k] - b.At(x, y)[k]));
            n += d > 40;
        }
    }
    return n;
}

TEST(FieldArt, CropsGrowStageByStageAndTheRipeOnesDiffer) {
    const char* crops[] = {"objflower", "objorange",     "objwheat",
                           "objcorn",   "objstrawberry", "objmelon"};
    std::vector<Pixels> ripe;
    for (const char* crop : crops) {
        int before = 0;
        for (int stage = 0; stage <= 3; ++stage) {
            const Pixels p = Graphic(crop + std::to_string(stage));
            ASSERT_TRUE(p.Ok()) << crop << stage;
            const int area = OpaqueArea(p);
            EXPECT_GT(area, before * 5 / 4) << crop << " stage " << stage << " does not grow";
            before = area;
            if (stage == 3) ripe.push_back(p);
        }
    }
    for (std::size_t i = 0; i < ripe.size(); ++i) {
        for (std::size_t j = i + 1; j < ripe.size(); ++j) {
            EXPECT_GT(DifferingPixels(ripe[i], ripe[j]), 600)
                << crops[i] << " and " << crops[j] << " look alike when ripe";
        }
    }
}

TEST(FieldArt, WateredSoilAndWitheredPlantsReadAtAGlance) {
    const Pixels dry = Graphic("objsoil"), wet = Graphic("objsoilwater");
    ASSERT_TRUE(dry.Ok() && wet.Ok());
    // The watered bed is clearly darker over most of the bed.
    long dryLight = 0, wetLight = 0;
    for (int y = 0; y < dry.height; ++y) {
        for (int x = 0; x < dry.width; ++x) {
            dryLight += dry.At(x, y)[0] * dry.Alpha(x, y) / 255;
            wetLight += wet.At(x, y)[0] * wet.Alpha(x, y) / 255;
        }
    }
    EXPECT_LT(wetLight, dryLight * 3 / 4);
    // Withered plants are brown, not green: no pixel is leaf green.
    const Pixels withered = Graphic("objplantwithered");
    ASSERT_TRUE(withered.Ok());
    int green = 0, opaque = 0;
    for (int y = 0; y < withered.height; ++y) {
        for (int x = 0; x < withered.width; ++x) {
            const std::uint8_t* c = withered.At(x, y);
            if (c[3] < 128) continue;
            ++opaque;
            green += c[1] > c[0] + 20 && c[1] > c[2] + 20;
        }
    }
    EXPECT_GT(opaque, 100);
    EXPECT_EQ(green, 0);
}

// ---- telling things apart ----

// Every two of the pictures differ clearly in enough pixels.
void ExpectPairwiseDistinct(const std::string& what, const std::vector<std::string>& files,
                            int margin) {
    std::vector<Pixels> pictures;
    for (const std::string& f : files) {
        pictures.push_back(LoadPng(kData + "/" + f + ".png"));
        ASSERT_TRUE(pictures.back().Ok()) << f;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = i + 1; j < files.size(); ++j) {
            if (pictures[i].width != pictures[j].width ||
                pictures[i].height != pictures[j].height) {
                continue;  // pictures of other sizes are told apart by their size
            }
            EXPECT_GT(DifferingPixels(pictures[i], pictures[j]), margin)
                << what << ": " << files[i] << " and " << files[j] << " look alike";
        }
    }
}

TEST(Distinct, GoodsPointersAndButtonLooksDifferPairwise) {
    const char* goods[] = {"flower", "orange",  "strawberry", "watermelon", "wheat",
                           "corn",   "feather", "milk",       "wool",       "eggs",
                           "pie",    "sweater", "icecream"};
    std::vector<std::string> icons, big;
    for (const char* g : goods) {
        icons.push_back(std::string("graphics/icon") + g);
        big.push_back(std::string("graphics/iconbig") + g);
    }
    ExpectPairwiseDistinct("product icons", icons, 60);
    ExpectPairwiseDistinct("big product icons", big, 120);
    std::vector<std::string> carried;
    for (const char* c : {"boxflower", "boxorange", "boxstrawberry", "boxmelon", "boxwheat",
                          "boxcorn", "feather", "milkcan", "wool", "eggs", "pie", "sweater",
                          "icecream", "box", "bucket", "broom", "powder"}) {
        carried.push_back(std::string("graphics/container") + c);
    }
    ExpectPairwiseDistinct("carried goods", carried, 60);
    std::vector<std::string> seeds;
    for (const char* p : {"flower", "orange", "corn", "wheat", "strawberry", "melon"}) {
        seeds.push_back(std::string("graphics/pointer") + p);
    }
    ExpectPairwiseDistinct("seed pointers", seeds, 25);
    // Every button's looks: plain, under the pointer and locked or disabled (the shop's cards).
    int buttons = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kData + "/menus")) {
        const std::string file = entry.path().stem().string();
        if (file.ends_with("mo") || file.ends_with("dis") || file.ends_with("disabled")) continue;
        std::vector<std::string> looks = {"menus/" + file};
        for (const char* look : {"mo", "dis", "disabled", "_disabled"}) {
            if (std::filesystem::exists(kData + "/menus/" + file + look + ".png")) {
                looks.push_back("menus/" + file + look);
            }
        }
        if (looks.size() < 2) continue;
        ++buttons;
        ExpectPairwiseDistinct("button looks", looks, 40);
    }
    EXPECT_GT(buttons, 40);
}

// ---- the walk masks ----

TEST(WalkMasks, EveryMaskIsHardEdgedBlackAndBlocksSomething) {
    int masks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kData + "/graphics")) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with("mask.png") || file.starts_with("bird")) continue;
        ++masks;
        const Pixels mask = LoadPng(entry.path().string());
        ASSERT_TRUE(mask.Ok()) << file;
        int opaque = 0, wrong = 0;
        for (int y = 0; y < mask.height; ++y) {
            for (int x = 0; x < mask.width; ++x) {
                const std::uint8_t* c = mask.At(x, y);
                if (c[3] == 255 && c[0] == 0 && c[1] == 0 && c[2] == 0) ++opaque;
                if (c[3] != 0 && !(c[3] == 255 && c[0] == 0 && c[1] == 0 && c[2] == 0)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << file << ": soft or coloured pixels";
        EXPECT_GT(opaque, 0) << file << ": blocks nothing";
    }
    EXPECT_EQ(masks, 12);
}

// ---- the layouts ----

enum class Handle { TopLeft, Centre };

// One picture where its screen draws it. `on` names the picture it is meant to lie on: it
// must stay inside that one's opaque part, and may overlap it.
struct Placed {
    std::string label;  // how the failure names it
    std::string file;   // below the data folder, without ".png"
    double x = 0, y = 0;
    Handle handle = Handle::TopLeft;
    double sx = 1, sy = 1;
    std::string on;
    std::string beside;   // one more picture it may overlap (a count on its icon)
    double w = 0, h = 0;  // a text line's box, drawn without a picture (file empty)

    Placed Scaled(double x, double y) const {
        Placed p = *this;
        p.sx = x;
        p.sy = y;
        return p;
    }
    Placed On(const std::string& base) const {
        Placed p = *this;
        p.on = base;
        return p;
    }
    Placed Beside(const std::string& other) const {
        Placed p = *this;
        p.beside = other;
        return p;
    }
};

// A picture drawn from its top-left corner, and one drawn centred.
Placed Corner(const std::string& label, const std::string& file, double x, double y) {
    Placed p;
    p.label = label;
    p.file = file;
    p.x = x;
    p.y = y;
    return p;
}
Placed Centred(const std::string& label, const std::string& file, double x, double y) {
    Placed p = Corner(label, file, x, y);
    p.handle = Handle::Centre;
    return p;
}

struct Rect {
    double x0, y0, x1, y1;
    bool Overlaps(const Rect& o, double slack) const {
        return x0 + slack < o.x1 && o.x0 + slack < x1 && y0 + slack < o.y1 && o.y0 + slack < y1;
    }
    bool Inside(const Rect& o, double slack) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
};

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1 << ")";
}

// The screen rectangle of the picture's opaque part, scaled about its handle.
Rect ScreenRect(const Placed& p, bool* ok) {
    if (p.file.empty()) {
        *ok = true;
        return {p.x - p.w / 2, p.y, p.x + p.w / 2, p.y + p.h};
    }
    const Pixels pic = LoadPng(kData + "/" + p.file + ".png");
    *ok = pic.Ok();
    if (!*ok) return {};
    const Box b = OpaqueBox(pic, 24);
    const double hx = p.handle == Handle::Centre ? pic.width / 2.0 : 0;
    const double hy = p.handle == Handle::Centre ? pic.height / 2.0 : 0;
    return {p.x + (b.x0 - hx) * p.sx, p.y + (b.y0 - hy) * p.sy, p.x + (b.x1 - hx) * p.sx,
            p.y + (b.y1 - hy) * p.sy};
}

// Every picture stays on the screen and on what it is meant to lie on; any two others do not
// overlap (1 px of slack for the rounding of scaled pictures).
void CheckLayout(const std::string& screen, const std::vector<Placed>& items) {
    std::vector<Rect> rects;
    for (const Placed& p : items) {
        bool ok = false;
        rects.push_back(ScreenRect(p, &ok));
        ASSERT_TRUE(ok) << screen << ": no picture " << p.file;
    }
    auto index = [&](const std::string& label) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].label == label) return static_cast<int>(i);
        return -1;
    };
    auto meantToLieOn = [&](std::size_t a, std::size_t b) {
        for (int i = static_cast<int>(a); i >= 0 && !items[i].on.empty();) {
            i = index(items[i].on);
            if (i == static_cast<int>(b)) return true;
        }
        return false;
    };
    const Rect display{0, 0, kScreenW, kScreenH};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(rects[i].Inside(display, 0.5))
            << screen << ": " << items[i].label << " leaves the screen at " << rects[i];
        if (!items[i].on.empty()) {
            const int base = index(items[i].on);
            ASSERT_GE(base, 0) << screen << ": " << items[i].label << " on an unknown picture";
            EXPECT_TRUE(rects[i].Inside(rects[base], 1))
                << screen << ": " << items[i].label << " at " << rects[i] << " is not on "
                << items[base].label << " at " << rects[base];
        }
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (meantToLieOn(i, j) || meantToLieOn(j, i)) continue;
            if (items[i].beside == items[j].label || items[j].beside == items[i].label) continue;
            EXPECT_FALSE(rects[i].Overlaps(rects[j], 1))
                << screen << ": " << items[i].label << " at " << rects[i] << " overlaps "
                << items[j].label << " at " << rects[j];
        }
    }
}

// A text line the screen draws, centred on cx from top: pictures keep clear of it.
Placed TextLine(const std::string& label, double cx, double top, double width, double height,
                const std::string& on) {
    Placed p = Corner(label, "", cx, top).On(on);
    p.w = width;
    p.h = height;
    return p;
}

TEST(Layout, TheTitlesWelcomeSignAndItsChangePlayerButton) {
    // The welcome line is drawn centred on x 130 from y 697 in the 20 px font, inside the
    // sign's margins.
    for (const char* look : {"changeplayer", "changeplayermo"}) {
        CheckLayout("title",
                    {Centred("welcome sign", "graphics/welcomebox", 130, 726),
                     TextLine("greeting", 130, 697, 250 - 2 * 14, 22, "welcome sign"),
                     Corner(look, std::string("menus/") + look, 65, 722).On("welcome sign")});
    }
}

TEST(Layout, TheNewGameQuestion) {
    const double y = 384;  // the window at rest
    CheckLayout("new game question",
                {Centred("window", "graphics/backgroundpopup", 512, y).Scaled(0.65, 0.65),
                 Centred("banner", "graphics/banner", 512, y - 119).Scaled(0.75, 0.75).On("window"),
                 Corner("yes", "menus/yes", 396, 434).On("window"),
                 Corner("no", "menus/no", 526, 434).On("window")});
}

// The front end's dialogs stand centred on the screen. A prompt's caption is drawn 20 px below
// the picture's top (20 px font); a message from y 350, and the buttons from y 400 to 454, the
// yes and no buttons from x 396 to 656. All of it lies on the paper, not on the frame.
TEST(Layout, TheFrontEndDialogsTextAndButtonsLieOnTheirPaper) {
    for (const char* name : {"dialog", "dialog2"}) {
        const Pixels dialog = Graphic(name);
        ASSERT_TRUE(dialog.Ok()) << name;
        const int left = (kScreenW - dialog.width) / 2, top = (kScreenH - dialog.height) / 2;
        auto onPaper = [&](int x, int y) {
            const int px = x - left, py = y - top;
            if (px < 0 || py < 0 || px >= dialog.width || py >= dialog.height) return false;
            const std::uint8_t* c = dialog.At(px, py);
            return c[3] > 200 && c[0] > 200 && c[1] > 190 && c[2] > 150;  // cream, not wood
        };
        const int rows[][2] = {{top + 20, top + 20 + 22}, {350, 454}};
        for (const auto& [from, to] : rows) {
            for (int y = from; y <= to; ++y) {
                for (int x : {396, 512, 656}) {
                    ASSERT_TRUE(onPaper(x, y))
                        << name << ": (" << x << ", " << y << ") is off the paper";
                }
            }
        }
    }
}

TEST(Layout, TheModeChooserWithItsPadlocks) {
    const double y = 384;
    std::vector<Placed> items = {
        Centred("window", "graphics/backgroundpopup", 512, y + 22).Scaled(0.65, 0.77),
        Centred("banner", "graphics/banner", 512, y - 119).Scaled(0.75, 0.75).On("window")};
    const char* modes[] = {"btnrelaxed", "btnnormal", "btnexpert", "btnfreemode", "btnextra"};
    for (int i = 0; i < 5; ++i) {
        const double top = 284 + 40 * i;
        const std::string name = modes[i];
        const double left = 512.0 - Menu(name).width / 2;
        items.push_back(
            Corner(name, "menus/" + name + (i >= 2 ? "dis" : ""), left, top).On("window"));
        if (i >= 2) {  // expert, free mode and extra locked
            items.push_back(Centred(name + " padlock", "graphics/padlock", 449, top + 12).On(name));
            items.push_back(
                Centred(name + " padlock 2", "graphics/padlock2", 571, top + 12).On(name));
        }
    }
    items.push_back(
        Corner("cancel", "menus/cancel", 512.0 - Menu("cancel").width / 2, 499).On("window"));
    CheckLayout("mode chooser", items);
}

TEST(Layout, TheCustomerListHoldsTwoColumnsOfSixteen) {
    const double y = 384;  // the window at rest
    std::vector<Placed> items = {
        Centred("window", "graphics/backgroundlist", 512, y),
        TextLine("customers left", 512, y - 244, 360, 45, "window"),
        Corner("ok", "menus/ok", 452, y + 191).On("window"),
        Corner("ok (pointer over)", "menus/okmo", 452, y + 191).On("window")};
    items.back().beside = "ok";
    const char* icons[] = {"iconflower", "iconmilk", "iconwool", "iconpie"};
    for (int n = 1; n <= 16; ++n) {
        const int c = (n - 1) / 8, r = (n - 1) % 8;
        const double x = 279 + 271 * c, rowY = static_cast<int>(y - 166) + 41 * r;
        const std::string who = "customer " + std::to_string(n);
        items.push_back(TextLine(who + " number", x - 35 + 10, rowY - 13, 20, 16, "window"));
        char portrait[16];
        std::snprintf(portrait, sizeof portrait, "customer%02d", (n - 1) % 13 + 1);
        items.push_back(
            Centred(who, std::string("graphics/") + portrait, x + 10, rowY).On("window"));
        // Three products in the first column, four in the second: the most that keep to it.
        for (int k = 1; k <= 3 + c; ++k) {
            const std::string product = who + " product " + std::to_string(k);
            items.push_back(
                Centred(product, std::string("graphics/") + icons[k - 1], x + 52 * k, rowY)
                    .On("window"));
            items.push_back(
                TextLine(product + " count", x + 52 * k + 15 + 8, rowY - 13, 16, 16, "window")
                    .Beside(product));
        }
    }
    CheckLayout("customer list", items);
}

TEST(Layout, TheLevelStartsPanelHoldsItsQuoteAndRows) {
    const double y = 384;  // the window at rest
    // Lines of the 16 px font are 18 high; the quote has up to four lines 25 px apart and up
    // to 108 px either side of x 556 (the campaign's own check); the labels end at x 530 and
    // the values begin at 540.
    CheckLayout(
        "level start",
        {Centred("window", "graphics/backgroundpopup", 512, y - 25).Scaled(0.725, 0.911),
         TextLine("title", 512, y - 186, 200, 45, "window"),
         Centred("panel", "graphics/bonusarea", 509, y - 25).Scaled(1, 0.971).On("window"),
         TextLine("quote", 556, y - 121, 216, 3 * 25 + 18, "panel"),
         Centred("portrait", "graphics/character01h", 400, y - 72).On("panel"),
         TextLine("customers row", 505, y - 8, 150, 18, "panel"),
         TextLine("time row", 505, y + 28, 150, 18, "panel"),
         Centred("infinity", "graphics/infinite", 558, y + 40).On("panel").Beside("time row"),
         TextLine("payment row", 505, y + 48, 150, 18, "panel"),
         Corner("start", "menus/start", 512.0 - Menu("start").width / 2, y + 91).On("window")});
}

TEST(Layout, TheShopStandsWholeUnderTheHudWithItsHeaderOnItsTopRail) {
    // The HUD's planks are drawn over the shop, across the screen's top: the window keeps
    // clear of them. Its header is drawn centred on x 496 from y 63 in the 45 px font, whose
    // letters cover rows 3 to 40 of the line: it stands on the frame's top rail, above the
    // page tabs.
    const double planks = Graphic("fieldplank").height;
    ASSERT_GT(planks, 0);
    std::vector<Placed> items = {TextLine("the HUD's planks", 512, 0, 1024, planks, ""),
                                 Centred("window", "graphics/backgroundshop", 512, 384),
                                 TextLine("header", 496, 63 + 3, 300, 38, "window"),
                                 Corner("close", "menus/shopclose", 716, 573).On("window")};
    const char* tabs[] = {"shopseeds", "shopanimals", "shopmakers"};
    for (int i = 0; i < 3; ++i)
        items.push_back(
            Corner(tabs[i], std::string("menus/") + tabs[i], 168 + 220 * i, 104).On("window"));
    CheckLayout("shop", items);
}

TEST(Layout, TheSpellBooksPagesHoldItsItemsBoxAndMeter) {
    const Pixels meter = Graphic("spellpointsmeter");
    ASSERT_TRUE(meter.Ok());
    EXPECT_GE(meter.width, 174);
    EXPECT_GE(meter.height, 48);
    // The book centred at (512, 394); the items stand by their top-left corners with their
    // labels (20 px font) centred under them, the headings in the 25 px font, the tooltip
    // box's lines from y 189, 25 px apart, and the bar drawn from the meter's top-left
    // corner, where the whole picture would stand centred on the frame's middle.
    std::vector<Placed> items = {
        Centred("window", "graphics/spellbook", 512, 394),
        // The headings stand 20 px above the items, so their words have no descenders.
        TextLine("upgrades heading", 300, 300, 200, 20, "window"),
        TextLine("spells heading", 725, 140, 200, 20, "window"),
        Centred("tooltip box", "graphics/spellbooktooltip", 296, 227).On("window"),
        TextLine("tooltip lines", 296, 189, 200, 2 * 25 + 20, "tooltip box"),
        Centred("meter frame", "graphics/spellpointscontainer", 780, 525).On("window"),
        Corner("meter", "graphics/spellpointsmeter", 780 - meter.width / 2, 525 - meter.height / 2)
            .On("meter frame"),
        TextLine("spell power", 680 - 60, 510, 120, 20, "window"),
        Corner("close", "menus/spellclose", 140, 510).On("window")};
    struct Item {
        const char* button;
        double x, y, labelX, labelY;
    };
    const Item book[] = {
        {"spellbtnshoes", 140, 320, 212, 460}, {"spellbtnwand", 300, 320, 375, 460},
        {"spellbtncloud", 570, 160, 645, 298}, {"spellbtnplant", 730, 160, 805, 298},
        {"spellbtnfood", 570, 320, 645, 460},  {"spellbtnstock", 730, 320, 805, 460}};
    for (const Item& item : book) {
        const std::string name = item.button;
        items.push_back(Corner(name, "menus/" + name, item.x, item.y).On("window"));
        items.push_back(TextLine(name + " label", item.labelX, item.labelY, 140, 20, "window"));
    }
    CheckLayout("spell book", items);
}

TEST(Layout, TheTutorialBubblesEdgesAreOneCellLong) {
    for (const char* edge : {"bubbletop", "bubblebottom"}) EXPECT_EQ(Graphic(edge).width, 6);
    for (const char* edge : {"bubbleleft", "bubbleright"}) EXPECT_EQ(Graphic(edge).height, 6);
}

TEST(Layout, TheToolBarSpansTheFootAndTheSeedTrayRisesFromBehindItsEdge) {
    bool ok = false;
    auto rect = [&](const Placed& p) {
        const Rect r = ScreenRect(p, &ok);
        EXPECT_TRUE(ok) << "no picture " << p.file;
        return r;
    };
    // The bar, centred at (512, 744): from edge to edge, its top just under the meadow's foot
    // (row 668), so no band of empty screen shows between them.
    const Rect bar = rect(Centred("bar", "graphics/gamemenu", 512, 744));
    EXPECT_LE(bar.x0, 0);
    EXPECT_GE(bar.x1, kScreenW);
    EXPECT_LE(bar.y0, 668);
    EXPECT_GE(bar.y0, 640);
    EXPECT_GE(bar.y1, kScreenH);
    // The tray at rest, centred at (996, 567), with the six seed buttons stacked from (966, 414):
    // each on the tray and above the edge piece drawn over the tray's foot at (989, 744), which
    // is as wide as the tray on the screen, so none of the foot shows below it.
    const Rect tray = rect(Centred("tray", "graphics/cropsmenu", 996, 567));
    const Rect edge = rect(Centred("edge", "graphics/gamemenuedge", 989, 744));
    EXPECT_LE(edge.x0, tray.x0);
    EXPECT_GE(edge.x1, std::min<double>(tray.x1, kScreenW));
    EXPECT_GE(edge.y1, kScreenH);
    double top = 414;
    for (const char* seed :
         {"btnflower", "btnorange", "btnwheat", "btncorn", "btnstrawberry", "btnmelon"}) {
        const Rect button = rect(Corner(seed, std::string("menus/") + seed, 966, top));
        EXPECT_TRUE(button.Inside(tray, 1)) << seed << " at " << button << " off the tray " << tray;
        EXPECT_LE(button.y1, edge.y0 + 1) << seed << " at " << button << " under the edge " << edge;
        top += Menu(seed).height;
    }
}

TEST(Layout, TheToolBarsButtonsFillTheirPlacesWithReadableCaptions) {
    // Where the level screen puts them, by their top-left corners: menu, shop and spell book
    // 123 px apart, the move, remove and dig check buttons 43 px apart, the seeds button in
    // the corner; the money is drawn on its plate inside the bar, from x 422 to 602.
    struct Control {
        std::string name;
        double x, y;
        bool checks;  // a check button, with its "on" look
    };
    const std::vector<Control> controls = {
        {"menu", 35, 735, false},     {"shop", 158, 735, false},  {"spellbook", 281, 735, false},
        {"move", 825, 730, true},     {"remove", 868, 730, true}, {"shovel", 911, 730, true},
        {"btncrops", 960, 711, false}};
    for (const std::string look : {"", "mo", "on", "onmo"}) {
        // The bar's part on the screen, below the meadow's foot.
        std::vector<Placed> items = {TextLine("bar", 512, 660, kScreenW, kScreenH - 660, ""),
                                     TextLine("money plate", 512, 724, 180, 38, "bar")};
        for (const Control& c : controls) {
            const std::string file =
                c.name + (c.checks ? look : look.substr(look.starts_with("on") ? 2 : 0));
            items.push_back(Corner(file, "menus/" + file, c.x, c.y).On("bar"));
        }
        CheckLayout("tool bar" + (look.empty() ? "" : " (" + look + ")"), items);
    }
    // Every caption is at least 12 px high and stands on its button's face; the seeds button's
    // other face, which closes the seed menu, as well.
    for (const std::string name : {"menu", "shop", "spellbook", "btncrops", "btncropsclose"}) {
        for (const std::string look : {"", "mo"}) {
            const Pixels button = Menu(name + look);
            ASSERT_TRUE(button.Ok()) << name + look;
            const Box caption = CaptionBox(button), face = OpaqueBox(button, 200);
            ASSERT_FALSE(caption.Empty()) << name + look << ": no caption found";
            EXPECT_GE(caption.y1 - caption.y0, 12) << name + look << ": caption too low";
            EXPECT_TRUE(caption.x0 >= face.x0 + 2 && caption.x1 <= face.x1 - 2 &&
                        caption.y0 >= face.y0 + 2 && caption.y1 <= face.y1 - 2)
                << name + look << ": the caption runs to the face's rim";
        }
    }
    // A check button's two states tell apart at a glance, each differing from the other in a
    // third of its pixels, and the three tools in either state by their pictures.
    const Pixels move = Menu("move");
    ASSERT_TRUE(move.Ok());
    const int area = move.width * move.height;
    for (const std::string tool : {"move", "remove", "shovel"}) {
        ExpectPairwiseDistinct("check button states", {"menus/" + tool, "menus/" + tool + "on"},
                               area / 3);
    }
    for (const std::string state : {"", "on"}) {
        ExpectPairwiseDistinct(
            "check buttons", {"menus/move" + state, "menus/remove" + state, "menus/shovel" + state},
            area / 8);
    }
}

TEST(Layout, TheOpenSeedMenuStandsEachButtonBesideItsGaugeAndClearOfClose) {
    // At rest open: the buttons from (966, 414), the gauges' frames centred at (1014, 390 + 48 i)
    // (each frame meets the next on a shared rim), the seeds button, then reading Close, at
    // (960, 711).
    std::vector<Placed> items = {Corner("close", "menus/btncropsclose", 960, 711)};
    const char* seeds[] = {"btnflower", "btnorange",     "btnwheat",
                           "btncorn",   "btnstrawberry", "btnmelon"};
    double top = 414;
    for (int i = 1; i <= 6; ++i) {
        const std::string seed = seeds[i - 1];
        const Pixels button = Menu(seed);
        ASSERT_TRUE(button.Ok()) << seed;
        // The gauge beside a button tells that button's bag: their middles share a row.
        EXPECT_EQ(top + button.height / 2.0, 390 + 48 * i) << seed;
        items.push_back(Corner(seed, "menus/" + seed, 966, top));
        items.push_back(Centred(seed + " gauge", "graphics/cropsmeasurebox", 1014, 390 + 48 * i));
        if (i > 1) items.back().beside = std::string(seeds[i - 2]) + " gauge";
        top += button.height;
    }
    CheckLayout("seed menu", items);
}

TEST(Layout, ThePauseMenuColumnStandsUnderItsBannerInEveryMode) {
    for (const bool freeMode : {false, true}) {
        std::vector<std::string> names = {"resume",     "smalloptions", "trophyroom",
                                          "screenshot", "tips",         "backtomenu"};
        if (freeMode) names.insert(names.begin(), "competition");
        double total = 10.0 * static_cast<double>(names.size() - 1);
        for (const std::string& n : names) total += Menu(n).height;
        // The column is centred on the screen; a button under the pointer grows 1.15 times
        // about its middle and must still keep clear of the banner and its neighbours.
        for (const double grown : {1.0, 1.15}) {
            std::vector<Placed> items = {
                Centred("window", "graphics/backgroundpopup", 512, 384),
                Centred("banner", "graphics/banner", 512, 200).On("window")};
            double y = 384 - total / 2;
            for (const std::string& n : names) {
                const Pixels button = Menu(n);
                ASSERT_TRUE(button.Ok()) << n;
                EXPECT_EQ(button.height, Menu("backtomenu").height) << n << ": one size for all";
                items.push_back(
                    Centred(n, "menus/" + n + (grown > 1 ? "mo" : ""), 512, y + button.height / 2.0)
                        .Scaled(grown, grown)
                        .On("window"));
                y += button.height + 10;
            }
            CheckLayout(std::string(freeMode ? "free mode" : "campaign") + " pause menu" +
                            (grown > 1 ? ", each grown" : ""),
                        items);
        }
    }
}

TEST(Layout, APlanksOrderCountsStandClearOfTheirIcons) {
    // A plank centred at (x, 31) with four order lines: slot k's icon centred at
    // (x + o - 2, 21) and its count written from (x + o + 12, 8) in the 16 px font, o = -54 + 45 k.
    for (const char* kind : {"icon", "iconbig"}) {
        for (const char* good : {"flower", "orange", "strawberry", "watermelon", "wheat", "corn",
                                 "feather", "milk", "wool", "eggs", "pie", "sweater", "icecream"}) {
            const double x = 300;
            std::vector<Placed> items = {Centred("plank", "graphics/fieldplank", x, 31)};
            for (int k = 0; k < 4; ++k) {
                const double o = -54 + 45 * k;
                const std::string slot = "slot " + std::to_string(k + 1);
                items.push_back(Centred(slot, std::string("graphics/") + kind + good, x + o - 2, 21)
                                    .On("plank"));
                items.push_back(TextLine(slot + " count", x + o + 12 + 5, 8, 10, 16, "plank"));
            }
            CheckLayout(std::string("plank of ") + kind + good, items);
        }
    }
}

TEST(Layout, TheClockHangsItsDialOnTheBarsLeftEndAndWritesTheTimeOnItsSlate) {
    // The bar's left end from x 0, the clock plank after it: the clock's point is the plank's
    // middle plus (width - 110) / 2, at y -6; the time is written centred 6 px left of it from
    // row 4 (its letters on rows 6 to 23), the dial's face centred 87 px left of it at row 45.
    const Pixels left = Graphic("fieldleft"), clock = Graphic("fieldclock");
    ASSERT_TRUE(left.Ok() && clock.Ok());
    const double middle = left.width + clock.width / 2.0;
    const double point = middle + (clock.width - 110) / 2;
    bool ok = false;
    const Rect dial = ScreenRect(Centred("dial", "graphics/clockoverlay", point - 87, 45), &ok);
    ASSERT_TRUE(ok);
    // The whole dial on the bar's wood, below the screen's top.
    EXPECT_GE(dial.y0, 2) << "the dial is cut off by the screen's top: " << dial;
    EXPECT_LE(dial.y1, left.height - 2) << "the dial hangs below the bar: " << dial;
    EXPECT_GE(dial.x0, 0) << "the dial stands out past the bar's end: " << dial;
    // Clear of the time: "Paused", the widest, is 73 px wide in the 25 px font.
    const double time = point - 6;
    EXPECT_LE(dial.x1, time - 37) << dial;
    // The slate lies under the whole of the time and round it, a dark patch on the light
    // plank.
    const int x0 = static_cast<int>(time - 40 - left.width),
              x1 = static_cast<int>(time + 40 - left.width);
    for (int y = 3; y <= 26; ++y) {
        for (int x = x0; x <= x1; x += 2) {
            const std::uint8_t* c = clock.At(x, y);
            ASSERT_LT(c[0] + c[1] + c[2], 3 * 110)
                << "no slate under the time at (" << x << ", " << y << ")";
        }
    }
}

TEST(Layout, TheSkipTutorialButtonStandsBesideTheBarOfTheTutorialsSecondLevel) {
    // The tutorial runs on chapter 1 levels 1 and 2; the second has, in normal mode, a clock
    // and three customers: the widest bar it meets, centred on the screen. The button stands
    // 15 px from the screen's right edge at y 25, and grows 1.15 times under the pointer.
    const Pixels skip = Menu("skiptutorial");
    ASSERT_TRUE(skip.Ok());
    const double bar = Graphic("fieldleft").width + Graphic("fieldclock").width +
                       3 * Graphic("fieldplank").width + Graphic("fieldright").width;
    const double x = kScreenW - skip.width - 15, y = 25;
    bool ok = false;
    const Rect button = ScreenRect(
        Centred("skip", "menus/skiptutorialmo", x + skip.width / 2.0, y + skip.height / 2.0)
            .Scaled(1.15, 1.15),
        &ok);
    ASSERT_TRUE(ok);
    EXPECT_GE(button.x0, kScreenW / 2.0 + bar / 2)
        << "the skip button at " << button << " covers the bar's last customer";
}

}  // namespace
