// Checks the finished art in the generated data folder: that the finished families are really
// drawn by their recipes, that their animations move and close, that neighbours differ, and
// that the figures stand where the game puts their feet.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "resources/picture_catalogue_data.h"
#include "tests/content/data_dir.h"

namespace fs = std::filesystem;

namespace {

using contenttest::kData;
const std::string kManifest = BWD_STAGE_DIR "/pictures.manifest";

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool ok() const { return width > 0; }
    const std::uint8_t* At(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

Image ReadPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGBA;
    Image out;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) return {};
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}

struct Entry {
    std::string file, name, family;
    bool finished = false, words = false;
};

// Where the generator wrote a picture: the resource archive's pictures wait in the stage folder.
std::string PathOf(const std::string& file) {
    return (file.starts_with("archive/") ? std::string(BWD_STAGE_DIR) : kData) + "/" + file;
}

std::vector<Entry> ReadManifest() {
    std::vector<Entry> entries;
    std::ifstream in(kManifest);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string field; std::getline(ss, field, '\t');) f.push_back(field);
        if (f.size() != 6) continue;
        entries.push_back(
            {f[0], f[1], f[3] == "-" ? "" : f[3], f[4] == "finished", f[5] == "words"});
    }
    return entries;
}

std::set<std::string> FinishedFamilies(const std::vector<Entry>& entries) {
    std::set<std::string> families;
    for (const Entry& e : entries) {
        if (e.finished) families.insert(e.family);
    }
    return families;
}

const res::PictureEntry* StripOf(std::string_view name) {
    for (const res::PictureEntry& e : res::kPictureCatalogue) {
        if (e.kind == res::PictureKind::Strip && Lower(e.name) == Lower(name)) return &e;
    }
    return nullptr;
}

// The generator's cell grid: as many frames to a row as fit in 1024 px, at least one.
void Grid(const res::PictureEntry& e, int& width, int& height) {
    const int columns = std::clamp(1024 / int(e.frameWidth), 1, int(e.frameCount));
    width = columns * e.frameWidth;
    height = (e.frameCount + columns - 1) / columns * e.frameHeight;
}

// One frame of a strip, cut as the game cuts it.
Image Frame(const Image& strip, int fw, int fh, int k) {
    Image f;
    f.width = fw;
    f.height = fh;
    f.rgba.resize(std::size_t(fw) * fh * 4);
    const int columns = strip.width / fw;
    const int x0 = (k % columns) * fw, y0 = (k / columns) * fh;
    for (int y = 0; y < fh; ++y) {
        std::copy_n(strip.At(x0, y0 + y), fw * 4, &f.rgba[std::size_t(y) * fw * 4]);
    }
    return f;
}

Image LoadStrip(std::string_view name) {
    return ReadPng(kData + "/graphics/" + Lower(name));
}

std::vector<Image> Frames(std::string_view name) {
    const res::PictureEntry* e = StripOf(name);
    if (!e) return {};
    const Image strip = LoadStrip(name);
    std::vector<Image> frames;
    if (!strip.ok()) return frames;
    for (int k = 0; k < e->frameCount; ++k) {
        frames.push_back(Frame(strip, e->frameWidth, e->frameHeight, k));
    }
    return frames;
}

// How many pixels of two pictures of one size differ visibly (by more than 24 of 255 in a
// colour weighted by its cover, or in the cover itself). Pictures of different sizes are
// compared over their common part, centred across and aligned at the given rows.
int Difference(const Image& a, const Image& b, int alignA = -1, int alignB = -1) {
    if (alignA < 0) alignA = a.height;
    if (alignB < 0) alignB = b.height;
    const int w = std::min(a.width, b.width);
    const int above = std::min(alignA, alignB);
    const int below = std::min(a.height - alignA, b.height - alignB);
    const int ax = (a.width - w) / 2, bx = (b.width - w) / 2;
    int count = 0;
    for (int y = -above; y < below; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = a.At(ax + x, alignA + y);
            const std::uint8_t* q = b.At(bx + x, alignB + y);
            int most = std::abs(p[3] - q[3]);
            for (int c = 0; c < 3; ++c) {
                most = std::max(most, std::abs(p[c] * p[3] - q[c] * q[3]) / 255);
            }
            if (most > 24) ++count;
        }
    }
    return count;
}

// ---- what the finished families hold ----

// Pictures that carry words: captioned buttons, signs, the logo, the credits. None of them is
// a figure, so no creature may carry a label.
const std::set<std::string> kWordyPictures = {
    "titlelogo.png", "titlelogo2.png", "credits.png", "intrologo1", "intrologo2", "paused",
    "comictheend1",
    // The studio's header, tutorial title and tutorial
    // pages: whole pictures no screen writes on.
    "generating", "tuttitle", "tutpage1", "tutpage2", "tutpage3",
    // The bonus sale's announcements and the
    // won trophy's ribbon.
    "bonusstart", "bonustimeover", "bonussoldout", "gottrophy"};

// The shop's item cards show their good without a caption (the shop writes name and price).
bool IsShopCard(const std::string& file) {
    static const std::set<std::string> goods = {
        "flowers", "orange",  "wheat",   "corn",     "strawberry", "watermelon", "sheep",
        "peacock", "cow",     "chicken", "barn",     "crates",     "well",       "powder",
        "broom",   "sweater", "pie",     "icecream", "caldron"};
    for (const std::string& g : goods) {
        for (const char* look : {"", "mo", "disabled"}) {
            if (file == "menus/shop" + g + look + ".png") return true;
        }
    }
    return false;
}

bool MayCarryWords(const Entry& e) {
    if (kWordyPictures.count(Lower(e.name))) return true;
    // A menu button carries its caption; check boxes, arrows and item cards carry none.
    return e.file.starts_with("menus/") && !e.file.starts_with("menus/check") &&
           !e.file.starts_with("menus/arrow") && !e.file.starts_with("menus/up") &&
           !e.file.starts_with("menus/down") && !IsShopCard(e.file);
}

// Every picture the catalogue names, with the file the generator writes it to.
std::set<std::string> CatalogueFiles() {
    std::set<std::string> files;
    auto still = [&](const char* folder, std::string_view name) {
        const std::string lower = Lower(name);
        files.insert(folder + lower + (lower.find('.') == std::string::npos ? ".png" : ""));
    };
    for (const res::PictureEntry& e : res::kPictureCatalogue) still("graphics/", e.name);
    for (const res::PreloadPicture& p : res::kPreloadPictures) {
        still(p.source == res::PreloadSource::Archive ? "archive/" : "graphics/", p.name);
    }
    for (std::string_view name : res::kDirectPictures) still("graphics/", name);
    for (std::string_view name : res::kArchivePictures) still("archive/", name);
    for (std::string_view name : res::kMenuPictures) still("menus/", name);
    return files;
}

// The contact sheet's checks over every picture that a finished recipe draws: the set grows
// as families are finished, and every picture of the catalogue is in the manifest.
TEST(FinishedArt, EveryPictureWithAFinishedRecipeIsDrawnByItWithoutALabel) {
    const std::vector<Entry> entries = ReadManifest();
    ASSERT_FALSE(entries.empty()) << kManifest;
    const std::set<std::string> finished = FinishedFamilies(entries);
    for (const char* family :
         {"heroine", "cat", "cow", "rodent", "sheep", "chicken", "peacock", "customers", "comics",
          "comic pages", "chapter maps", "trophies", "bonus sale", "title bird", "front end",
          "menu buttons", "widgets"}) {
        EXPECT_TRUE(finished.count(family)) << family;
    }
    std::set<std::string> inManifest;
    int checked = 0;
    for (const Entry& e : entries) {
        inManifest.insert(e.file);
        // A family is finished as a whole: none of its pictures is left to the first pass.
        if (finished.count(e.family)) {
            EXPECT_TRUE(e.finished) << e.file << ": first pass";
        }
        if (!e.finished) continue;
        SCOPED_TRACE(e.file);
        ++checked;
        EXPECT_TRUE(!e.words || MayCarryWords(e)) << "carries a label";
        if (e.file.ends_with(".jpg")) continue;  // the sky: opaque by its format
        const Image pic = ReadPng(PathOf(e.file));
        ASSERT_TRUE(pic.ok());
        // Neither fully transparent nor one flat colour.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < pic.height && colours.size() < 16; ++y) {
            for (int x = 0; x < pic.width; ++x) {
                const std::uint8_t* p = pic.At(x, y);
                if (p[3] > 128) colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            }
        }
        // A walk mask is flat black where it blocks, by rule (its own test checks it).
        const bool mask = Lower(e.name).ends_with("mask");
        // A tile or bar of a few pixels shows two tones at least, a picture its shading.
        const bool small = pic.width * pic.height < 48 * 48;
        EXPECT_GE(colours.size(), mask ? 1u : (small ? 2u : 16u)) << "transparent or flat";
        if (const res::PictureEntry* strip = StripOf(e.name)) {
            int w, h;
            Grid(*strip, w, h);
            EXPECT_EQ(pic.width, w);
            EXPECT_EQ(pic.height, h);
            for (int k = 0; k < strip->frameCount; ++k) {
                const Image f = Frame(pic, strip->frameWidth, strip->frameHeight, k);
                bool any = false;
                for (std::size_t i = 3; i < f.rgba.size() && !any; i += 4) any = f.rgba[i] > 0;
                EXPECT_TRUE(any) << "frame " << k << " is empty";
            }
        }
    }
    for (const std::string& file : CatalogueFiles()) {
        EXPECT_TRUE(inManifest.count(file)) << file << " is not drawn";
    }
    EXPECT_GE(checked, 29 + 48 + 2 + 17 + 52 + 105 + 15);
}

// ---- motion ----

struct Motion {
    std::vector<std::string> strips;  // in play order
    bool loops;
    std::vector<std::pair<int, int>> frames;  // (strip, frame) in play order; empty: all
};

std::vector<Motion> FinishedMotions() {
    std::vector<Motion> motions;
    for (const char* d :
         {"down", "downleft", "downright", "up", "upleft", "upright", "left", "right"}) {
        motions.push_back({{std::string("playeranimwalk") + d + "1.png"}, true, {}});
    }
    motions.push_back(
        {{"playeranimidle1.png", "playeranimidle2.png", "playeranimidle3.png"}, false, {}});
    motions.push_back(
        {{"playeranimsteal1.png", "playeranimsteal2.png", "playeranimsteal3.png"}, false, {}});
    // Pecked: taking eggs' first 20 frames, then its own two strips.
    Motion pecked{{"playeranimsteal1.png", "playeranimpeckedbychicken1.png",
                   "playeranimpeckedbychicken2.png"},
                  false,
                  {}};
    for (int f = 0; f < 20; ++f) pecked.frames.push_back({0, f});
    for (int f = 0; f < 25; ++f) pecked.frames.push_back({1, f});
    for (int f = 0; f < 13; ++f) pecked.frames.push_back({2, f});
    motions.push_back(pecked);
    motions.push_back({{"playeranimstirringcaldron1.png", "playeranimstirringcaldron2.png",
                        "playeranimstirringcaldron3.png", "playeranimstirringcaldron4.png"},
                       true,
                       {}});
    motions.push_back({{"playeranimsmoke1.png", "playeranimsmoke2.png", "playeranimsmoke3.png",
                        "playeranimsmoke4.png"},
                       false,
                       {}});
    motions.push_back({{"playeranimwand1.png", "playeranimwand2.png", "playeranimwand3.png",
                        "playeranimwand4.png"},
                       false,
                       {}});
    // The cat: walks and runs loop over their strips; the meow and the preening play once.
    const char* ways[] = {"down",   "downleft", "downright", "up",
                          "upleft", "upright",  "left",      "right"};
    for (const char* w : ways) {
        for (const char* gait : {"walk", "run"}) {
            Motion m{{}, true, {}};
            for (int k = 1; k <= 3; ++k) {
                const std::string name =
                    std::string("catanim") + gait + w + std::to_string(k) + ".png";
                if (StripOf(name)) m.strips.push_back(name);
            }
            motions.push_back(m);
        }
    }
    motions.push_back({{"catanimmeow1.png", "catanimmeow2.png"}, false, {}});
    motions.push_back({{"catanimpreen1.png"}, false, {}});
    // The rodent's runs loop; the cow shakes and moos once and eats in a loop.
    motions.push_back({{"rodentanimrunleft1.png"}, true, {}});
    motions.push_back({{"rodentanimrunright1.png"}, true, {}});
    motions.push_back(
        {{"objCowShake1.png", "objCowShake2.png", "objCowShake3.png", "objCowShake4.png"},
         false,
         {}});
    motions.push_back({{"objCowMoo1.png"}, false, {}});
    motions.push_back({{"objCowEating1.png", "objCowEating2.png", "objCowEating3.png"}, true, {}});
    motions.push_back(
        {{"objSheepEating1.png", "objSheepEating2.png", "objSheepEating3.png"}, true, {}});
    motions.push_back({{"objSheepHungry1.png", "objSheepHungry2.png", "objSheepHungry3.png",
                        "objSheepHungry4.png"},
                       false,
                       {}});
    motions.push_back({{"objSheepShakingShaved1.png", "objSheepShakingShaved2.png"}, false, {}});
    motions.push_back(
        {{"objSheepShave1.png", "objSheepShave2.png", "objSheepShave3.png"}, false, {}});
    motions.push_back({{"objSheepGrow1.png"}, false, {}});
    motions.push_back({{"objChickenHungryLeft1.png"}, true, {}});
    motions.push_back({{"objChickenHungryRight1.png"}, true, {}});
    motions.push_back(
        {{"objChickenEating1.png", "objChickenEating2.png", "objChickenEating3.png"}, true, {}});
    motions.push_back({{"objChickenWalkLeft1.png", "objChickenWalkLeft2.png"}, true, {}});
    motions.push_back({{"objChickenWalkRight1.png", "objChickenWalkRight2.png"}, true, {}});
    motions.push_back({{"objChickenRunLeft1.png"}, true, {}});
    motions.push_back(
        {{"objChickenPeckingPlayer1.png", "objChickenPeckingPlayer2.png"}, false, {}});
    for (const char* w : ways) {
        motions.push_back(
            {{std::string("birdanimwalk") + w + "1.png", std::string("birdanimwalk") + w + "2.png"},
             true,
             {}});
    }
    motions.push_back({{"birdanimeat1.png", "birdanimeat2.png"}, true, {}});
    motions.push_back({{"birdanimshed1.png"}, false, {}});
    motions.push_back({{"birdanimfeather1.png"}, false, {}});
    motions.push_back(
        {{"animCartoonFight1.png", "animCartoonFight2.png", "animCartoonFight3.png"}, false, {}});
    return motions;
}

// The farm's objects at work: each strip list plays as one animation.
std::vector<Motion> FarmMotions() {
    return {
        {{"objbarnanimdoorsswing1.png", "objbarnanimdoorsswing2.png"}, false, {}},
        {{"objbarnanimrooster1.png", "objbarnanimrooster2.png"}, true, {}},
        {{"objwellanimnormal1.png", "objwellanimnormal2.png"}, true, {}},
        {{"objwellanimgetwater1.png", "objwellanimgetwater2.png"}, false, {}},
        {{"objcratesanimshake1.png"}, true, {}},
        {{"objicecreamsmoke1.png", "objicecreamsmoke2.png", "objicecreamsmoke3.png"}, true, {}},
        {{"objsweaterknitting1.png", "objsweaterknitting2.png", "objsweaterknitting3.png"},
         true,
         {}},
        {{"objpiesmoke1.png", "objpiesmoke2.png", "objpiesmoke3.png"}, true, {}},
        {{"objcaldron1.png", "objcaldron2.png"}, true, {}},
        {{"animdigging1.png", "animdigging2.png", "animdigging3.png", "animdigging4.png"},
         false,
         {}},
        {{"animsowing1.png", "animsowing2.png", "animsowing3.png", "animsowing4.png"}, false, {}},
        {{"animbroom1.png", "animbroom2.png", "animbroom3.png"}, false, {}},
        {{"animplantspell1.png", "animplantspell2.png"}, false, {}},
        {{"magiccloudrain1.png", "magiccloudrain2.png"}, true, {}},
        // The title's bird beats its wings in a loop.
        {{"animbirdflying.png"}, true, {}},
    };
}

constexpr int kMinMotion = 3;  // pixels that visibly change from one frame to the next

TEST(FinishedArt, AnimationsMoveEveryFrameCloseTheirLoopsAndRunOnAcrossTheirCuts) {
    std::vector<Motion> motions = FinishedMotions();
    for (Motion& m : FarmMotions()) motions.push_back(std::move(m));
    for (const Motion& m : motions) {
        SCOPED_TRACE(m.strips.front());
        std::vector<std::vector<Image>> parts;
        for (const std::string& s : m.strips) {
            parts.push_back(Frames(s));
            ASSERT_FALSE(parts.back().empty()) << s;
        }
        std::vector<std::pair<int, int>> order = m.frames;
        if (order.empty()) {
            for (int s = 0; s < int(parts.size()); ++s) {
                for (int f = 0; f < int(parts[s].size()); ++f) order.push_back({s, f});
            }
        }
        std::vector<int> steps;
        std::vector<int> cuts;  // steps that cross from one strip to the next
        for (std::size_t i = 1; i < order.size(); ++i) {
            const Image& a = parts[order[i - 1].first][order[i - 1].second];
            const Image& b = parts[order[i].first][order[i].second];
            steps.push_back(Difference(a, b));
            if (order[i].first != order[i - 1].first) cuts.push_back(int(steps.size()) - 1);
            EXPECT_GE(steps.back(), kMinMotion) << "frames " << i - 1 << " and " << i;
        }
        std::vector<int> sorted = steps;
        std::sort(sorted.begin(), sorted.end());
        const int typical = sorted[sorted.size() / 2];
        const int largest = sorted.back();
        // A cut or the loop's close is no jump: no larger than the motion's own steps.
        for (int c : cuts) {
            EXPECT_LE(steps[c], std::max(2 * typical, largest * 3 / 4) + kMinMotion)
                << "jump at the cut before frame " << c + 1;
        }
        if (m.loops) {
            const Image& last = parts[order.back().first][order.back().second];
            const Image& first = parts[order.front().first][order.front().second];
            EXPECT_LE(Difference(last, first), largest + kMinMotion) << "the loop jumps";
        }
    }
}

// Every strip of more than one frame plays in some motion above: a new animation cannot
// slip past the motion check.
TEST(FinishedArt, EveryAnimationOfTheCatalogueIsInTheMotionCheck) {
    std::set<std::string> checked;
    for (const std::vector<Motion>& list : {FinishedMotions(), FarmMotions()}) {
        for (const Motion& m : list) {
            for (const std::string& s : m.strips) checked.insert(Lower(s));
        }
    }
    int animations = 0;
    for (const res::PictureEntry& e : res::kPictureCatalogue) {
        if (e.kind != res::PictureKind::Strip || e.frameCount < 2) continue;
        EXPECT_TRUE(checked.count(Lower(e.name))) << e.name << " is in no motion";
        ++animations;
    }
    EXPECT_GT(animations, 60);  // the catalogue's strips were really read
}

// ---- distinctness ----

int FeetRow(const res::PictureEntry& e) {
    return e.frameHeight / 2 + 50;
}

TEST(FinishedArt, TheHeroinesEightWalksDifferPairwise) {
    const char* dirs[] = {"down",   "downleft", "downright", "up",
                          "upleft", "upright",  "left",      "right"};
    std::vector<Image> first;
    std::vector<int> feet;
    for (const char* d : dirs) {
        const std::string name = std::string("playeranimwalk") + d + "1.png";
        const auto frames = Frames(name);
        ASSERT_FALSE(frames.empty()) << name;
        first.push_back(frames[0]);
        feet.push_back(std::min(FeetRow(*StripOf(name)), frames[0].height));
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (std::size_t j = i + 1; j < first.size(); ++j) {
            EXPECT_GE(Difference(first[i], first[j], feet[i], feet[j]), 120)
                << dirs[i] << " and " << dirs[j] << " look alike";
        }
    }
}

// The first frame of each of the cat's walks and runs, with the row its feet stand on.
void CatFirstFrames(const char* gait, std::vector<Image>& frames, std::vector<int>& feet) {
    for (const char* w :
         {"down", "downleft", "downright", "up", "upleft", "upright", "left", "right"}) {
        const std::string name = std::string("catanim") + gait + w + "1.png";
        const auto f = Frames(name);
        ASSERT_FALSE(f.empty()) << name;
        frames.push_back(f[0]);
        feet.push_back(f[0].height / 2 + 16);
    }
}

TEST(FinishedArt, TheCatsWalksDifferPairwiseAndFromItsRuns) {
    std::vector<Image> walks, runs;
    std::vector<int> walkFeet, runFeet;
    CatFirstFrames("walk", walks, walkFeet);
    CatFirstFrames("run", runs, runFeet);
    for (std::size_t i = 0; i < walks.size(); ++i) {
        for (std::size_t j = i + 1; j < walks.size(); ++j) {
            EXPECT_GE(Difference(walks[i], walks[j], walkFeet[i], walkFeet[j]), 60)
                << "walks " << i << " and " << j;
            EXPECT_GE(Difference(runs[i], runs[j], runFeet[i], runFeet[j]), 60)
                << "runs " << i << " and " << j;
        }
        EXPECT_GE(Difference(walks[i], runs[i], walkFeet[i], runFeet[i]), 60) << "way " << i;
    }
}

TEST(FinishedArt, ThePeacocksEightWalksDifferPairwise) {
    std::vector<Image> first;
    for (const char* w :
         {"down", "downleft", "downright", "up", "upleft", "upright", "left", "right"}) {
        const auto f = Frames(std::string("birdanimwalk") + w + "1.png");
        ASSERT_FALSE(f.empty()) << w;
        first.push_back(f[0]);
    }
    for (std::size_t i = 0; i < first.size(); ++i) {
        for (std::size_t j = i + 1; j < first.size(); ++j) {
            EXPECT_GE(Difference(first[i], first[j]), 80) << "walks " << i << " and " << j;
        }
    }
}

TEST(FinishedArt, TheThirteenCustomersDifferInEveryForm) {
    for (const char* form : {"customer%02d", "customer%02db", "character%02d", "character%02dh"}) {
        std::vector<Image> people;
        for (int n = 1; n <= 13; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, form, n);
            people.push_back(ReadPng(kData + "/graphics/" + name + ".png"));
            ASSERT_TRUE(people.back().ok()) << name;
        }
        for (std::size_t i = 0; i < people.size(); ++i) {
            for (std::size_t j = i + 1; j < people.size(); ++j) {
                const int margin = people[i].height * people[i].width / 25;
                EXPECT_GE(Difference(people[i], people[j]), margin)
                    << form << ": " << i + 1 << " and " << j + 1 << " look alike";
            }
        }
    }
}

struct Tone {
    double luminance = 0, saturation = 0;
    int covered = 0;  // pixels at least half covered
};

// The mean brightness and colourfulness (0..255) of a picture's covered pixels.
Tone ToneOf(const Image& pic) {
    Tone t;
    int n = 0;
    for (int y = 0; y < pic.height; ++y) {
        for (int x = 0; x < pic.width; ++x) {
            const std::uint8_t* p = pic.At(x, y);
            if (p[3] < 128) continue;
            t.luminance += 0.30 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            t.saturation += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
            ++n;
        }
    }
    if (n > 0) {
        t.luminance /= n;
        t.saturation /= n;
    }
    t.covered = n;
    return t;
}

// A button's disabled or locked look is its plain look greyed, so it reads as off at a glance
// (the looks' pairwise difference is checked with the other distinct pictures).
TEST(FinishedArt, TheDisabledLookOfEveryButtonIsGreyed) {
    std::map<std::string, std::map<std::string, std::string>> looks;  // base -> look -> file
    for (const Entry& e : ReadManifest()) {
        if (!e.finished || !e.file.starts_with("menus/")) continue;
        std::string base = e.file.substr(6, e.file.size() - 10), look;
        for (const char* ending : {"_disabled", "disabled", "dis", "mo"}) {
            if (base.ends_with(ending)) {
                look = ending == std::string("mo") ? "mo" : "dis";
                // (a shrinking resize here trips GCC's object-size warning at -O1)
                base = base.substr(0, base.size() - std::string_view(ending).size());
                break;
            }
        }
        looks[base][look] = e.file;
    }
    int greyed = 0;
    for (const auto& [base, files] : looks) {
        if (!files.count("dis") || !files.count("")) continue;
        const Tone plain = ToneOf(ReadPng(kData + "/" + files.at("")));
        const Tone off = ToneOf(ReadPng(kData + "/" + files.at("dis")));
        EXPECT_LT(off.saturation, plain.saturation * 0.6 + 5) << base << " is not greyed";
        ++greyed;
    }
    EXPECT_GE(greyed, 5 + 19 + 2);  // the mode buttons, the shop's cards, the arrows
}

// ---- fit ----

// The lowest row of a frame that is clearly covered.
int LowestRow(const Image& f) {
    for (int y = f.height - 1; y >= 0; --y) {
        for (int x = 0; x < f.width; ++x) {
            if (f.At(x, y)[3] > 40) return y;
        }
    }
    return -1;
}

constexpr int kShadowHalfHeight = 3;

TEST(FinishedArt, TheHeroinesFeetStandFiftyPixelsBelowHerPointInEveryFrame) {
    // Strip, and where the game draws it from her point, offset included.
    const struct {
        const char* prefix;
        int dx, dy;
    } strips[] = {{"playeranimwalk", 0, 0},    {"playeranimidle", 0, 0},
                  {"playeranimsteal", 0, 0},   {"playeranimpeckedbychicken", 0, 0},
                  {"playeranimwand", -3, -10}, {"playeranimstirringcaldron", -25, 26}};
    int checked = 0;
    for (const res::PictureEntry& e : res::kPictureCatalogue) {
        if (e.kind != res::PictureKind::Strip) continue;
        for (const auto& s : strips) {
            if (!Lower(e.name).starts_with(s.prefix)) continue;
            SCOPED_TRACE(std::string(e.name));
            const int feet = e.frameHeight / 2 + 50 - s.dy;
            const auto frames = Frames(e.name);
            ASSERT_EQ(int(frames.size()), int(e.frameCount));
            for (std::size_t k = 0; k < frames.size(); ++k) {
                const int lowest = LowestRow(frames[k]);
                // A frame cut off above the feet line still ends on its last row.
                EXPECT_LE(std::abs(lowest - std::min(feet, e.frameHeight - 1)), kShadowHalfHeight)
                    << "frame " << k << ": lowest row " << lowest << ", feet at " << feet;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 300);
}

TEST(FinishedArt, TheCatsPawsStandSixteenPixelsBelowItsPointInEveryWalkAndRunFrame) {
    int checked = 0;
    for (const res::PictureEntry& e : res::kPictureCatalogue) {
        const std::string name = Lower(e.name);
        if (e.kind != res::PictureKind::Strip ||
            !(name.starts_with("catanimwalk") || name.starts_with("catanimrun"))) {
            continue;
        }
        SCOPED_TRACE(name);
        const int feet = e.frameHeight / 2 + 16;
        const auto frames = Frames(e.name);
        ASSERT_EQ(int(frames.size()), int(e.frameCount));
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const int lowest = LowestRow(frames[k]);
            EXPECT_LE(std::abs(lowest - std::min(feet, e.frameHeight - 1)), kShadowHalfHeight)
                << "frame " << k << ": lowest row " << lowest << ", feet at " << feet;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 31 * 8 + 17 * 8);
}

// The field draws its own earth under the second half of the digging, and the strip's frames
// end above the bed's foot: nothing of the strip may touch the frames' last row, where it
// would end in a straight cut.
TEST(FinishedArt, TheDiggingEndsInsideItsFramesAndLeavesTheFinishedBedToTheField) {
    int frames = 0, opening = 0;
    for (const char* name :
         {"animdigging1.png", "animdigging2.png", "animdigging3.png", "animdigging4.png"}) {
        for (const Image& f : Frames(name)) {
            EXPECT_LT(LowestRow(f), f.height - 1) << name << " frame " << frames;
            // The opening bed: earth brown low on the bed's left (its middle is at (62, 148)),
            // where neither the spade nor the clumps go, late in the first half.
            const std::uint8_t* p = f.At(44, 160);
            const bool earth = p[3] > 200 && p[0] > p[2] + 30;
            if (frames >= 15 && frames < 20) opening += earth;
            if (frames >= 21) {
                EXPECT_FALSE(earth) << "frame " << frames << " draws the field's bed";
            }
            ++frames;
        }
    }
    EXPECT_EQ(frames, 41);
    EXPECT_GE(opening, 3);
}

// The carry bar draws what it holds centred on its slots' points, (646, 748), (712, 748) and
// (778, 748), on the 1024 x 768 screen: every holder and product picture, big ones included,
// stays on the screen there.
TEST(FinishedArt, TheCarriedGoodsStayOnTheScreenInTheirSlots) {
    int checked = 0;
    for (const res::PictureEntry& e : res::kPictureCatalogue) {
        const std::string name = Lower(e.name);
        if (!name.starts_with("container")) continue;
        const Image pic = ReadPng(kData + "/graphics/" + name + ".png");
        ASSERT_TRUE(pic.ok()) << name;
        const int top = 748 - pic.height / 2;
        EXPECT_LE(top + LowestRow(pic), 767) << name << " ends below the screen";
        for (const int x : {646, 712, 778}) {
            EXPECT_GE(x - pic.width / 2, 0) << name;
            EXPECT_LE(x - pic.width / 2 + pic.width, 1024) << name;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 17 + 13);
}

// Pixels that differ between a still and a frame drawn centred on the same point moved by
// (dx, dy); a covered pixel of either that the other's picture does not reach counts too.
int DifferenceAtOffset(const Image& still, const Image& frame, int dx, int dy) {
    // still (x, y) is frame (x + ox, y + oy).
    const int ox = frame.width / 2 - dx - still.width / 2;
    const int oy = frame.height / 2 - dy - still.height / 2;
    int count = 0;
    for (int y = std::min(0, -oy); y < std::max(still.height, frame.height - oy); ++y) {
        for (int x = std::min(0, -ox); x < std::max(still.width, frame.width - ox); ++x) {
            static const std::uint8_t kClear[4] = {0, 0, 0, 0};
            const bool inStill = x >= 0 && y >= 0 && x < still.width && y < still.height;
            const bool inFrame =
                x + ox >= 0 && y + oy >= 0 && x + ox < frame.width && y + oy < frame.height;
            const std::uint8_t* p = inStill ? still.At(x, y) : kClear;
            const std::uint8_t* q = inFrame ? frame.At(x + ox, y + oy) : kClear;
            int most = std::abs(p[3] - q[3]);
            for (int c = 0; c < 3; ++c) {
                most = std::max(most, std::abs(p[c] * p[3] - q[c] * q[3]) / 255);
            }
            if (most > 24) ++count;
        }
    }
    return count;
}

TEST(FinishedArt, TheMeowAndThePreeningBeginAndEndOnTheSittingStill) {
    const Image still = ReadPng(kData + "/graphics/catidle.png");
    ASSERT_TRUE(still.ok());
    const auto meow1 = Frames("catanimmeow1.png"), meow2 = Frames("catanimmeow2.png");
    const auto preen = Frames("catanimpreen1.png");
    ASSERT_FALSE(meow1.empty() || meow2.empty() || preen.empty());
    constexpr int kMatch = 40;
    EXPECT_LE(DifferenceAtOffset(still, meow1.front(), -5, 6), kMatch);
    EXPECT_LE(DifferenceAtOffset(still, meow2.back(), -5, 6), kMatch);
    EXPECT_LE(DifferenceAtOffset(still, preen.front(), -1, 7), kMatch);
    EXPECT_LE(DifferenceAtOffset(still, preen.back(), -1, 7), kMatch);
    // And the check can fail: the meow's middle is not the still.
    EXPECT_GT(DifferenceAtOffset(still, meow1[8], -5, 6), kMatch);
}

TEST(FinishedArt, TheRodentsFeetStandOnTheRowItRunsAlong) {
    for (const char* name : {"rodentanimrunleft1.png", "rodentanimrunright1.png"}) {
        const auto frames = Frames(name);
        ASSERT_FALSE(frames.empty()) << name;
        for (std::size_t k = 0; k < frames.size(); ++k) {
            EXPECT_GE(LowestRow(frames[k]), frames[k].height - 1 - kShadowHalfHeight)
                << name << " frame " << k;
        }
    }
}

// The cow stands on one spot whatever she does: the strips are drawn at her point moved by
// their offsets, and her hooves' row is the same in all of them.
TEST(FinishedArt, TheCowAndTheSheepStandOnOneSpotInEveryStrip) {
    const struct {
        const char* name;
        int dy;
    } strips[] = {{"objCowShake1.png", 0}, {"objCowMoo1.png", 0}, {"objCowEating1.png", -1}};
    std::set<int> rows;
    for (const auto& s : strips) {
        const auto frames = Frames(s.name);
        ASSERT_FALSE(frames.empty()) << s.name;
        rows.insert(LowestRow(frames[0]) - frames[0].height / 2 + s.dy);
    }
    EXPECT_EQ(rows.size(), 1u);
    // So does the sheep, at her strips' offsets.
    const struct {
        const char* name;
        int dy;
    } sheep[] = {{"objSheepIdle.png", 0},           {"objSheepIdle1.png", 0},
                 {"objSheepEating1.png", 9},        {"objSheepHungry1.png", 9},
                 {"objSheepShakingShaved1.png", 8}, {"objSheepShave1.png", -13},
                 {"objSheepGrow1.png", 11}};
    rows.clear();
    for (const auto& s : sheep) {
        const auto frames = Frames(s.name);
        ASSERT_FALSE(frames.empty()) << s.name;
        rows.insert(LowestRow(frames[0]) - frames[0].height / 2 + s.dy);
    }
    EXPECT_EQ(rows.size(), 1u);
}

// How woolly the sheep is in a frame: the share of her body's light pixels that are wool
// white rather than shorn pink (her face and legs are dark, and count for neither).
double Woolliness(const Image& frame) {
    int wool = 0, skin = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t* p = frame.At(x, y);
            const int r = p[0], g = p[1], b = p[2];
            if (p[3] < 200) continue;
            if (r > 200 && g > 200 && r - b < 30) {
                ++wool;
            } else if (r > 180 && r - b >= 30 && r - g >= 15) {
                ++skin;
            }
        }
    }
    return wool + skin > 0 ? static_cast<double>(wool) / (wool + skin) : 0;
}

// The sheep's pictures follow her wool: she stands woolly while it waits to be shorn and
// shorn while it lies on the plank (she shakes herself then), eats shorn, the growing strip
// takes her from shorn to woolly, and the shearing from woolly to shorn.
TEST(FinishedArt, TheSheepIsWoollyWhenHerWoolIsReadyAndShornAfterTheShearing) {
    constexpr double kWoolly = 0.8, kShorn = 0.4;
    const struct {
        const char* name;
        bool woollyFirst, woollyLast;
    } strips[] = {
        {"objSheepIdle.png", false, false},           {"objSheepIdle1.png", true, true},
        {"objSheepEating1.png", false, false},        {"objSheepEating2.png", false, false},
        {"objSheepEating3.png", false, false},        {"objSheepHungry1.png", false, false},
        {"objSheepHungry4.png", false, false},        {"objSheepShakingShaved1.png", false, false},
        {"objSheepShakingShaved2.png", false, false}, {"objSheepGrow1.png", false, true},
        {"objSheepShave1.png", true, true},           {"objSheepShave3.png", false, false}};
    for (const auto& s : strips) {
        const auto frames = Frames(s.name);
        ASSERT_FALSE(frames.empty()) << s.name;
        for (const auto& [k, woolly] : {std::pair{std::size_t{0}, s.woollyFirst},
                                        std::pair{frames.size() - 1, s.woollyLast}}) {
            const double w = Woolliness(frames[k]);
            if (woolly) {
                EXPECT_GT(w, kWoolly) << s.name << " frame " << k << " should be woolly";
            } else {
                EXPECT_LT(w, kShorn) << s.name << " frame " << k << " should be shorn";
            }
        }
    }
}

// ---- the tips scenes and the studio's pictures ----

double Luminance(const std::uint8_t* p) {
    return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
}

TEST(FinishedArt, TipScenesDifferPairwiseStandOnTheirMeadowAndKeepTheirTextRowsLight) {
    std::vector<std::string> names;
    for (const Entry& e : ReadManifest()) {
        if (!e.file.starts_with("graphics/tips")) continue;
        EXPECT_EQ(e.family, "tips") << e.file;
        EXPECT_TRUE(e.finished) << e.file;
        EXPECT_FALSE(e.words) << e.file;
        names.push_back(e.file);
    }
    ASSERT_EQ(names.size(), 44u)
        << "tips 1 to 44 but for 7 and 36, the free-mode farm's and the spell book's";
    std::vector<Image> scenes;
    for (const std::string& file : names) {
        SCOPED_TRACE(file);
        scenes.push_back(ReadPng(kData + "/" + file));
        const Image& pic = scenes.back();
        ASSERT_TRUE(pic.ok());
        // The message window writes the header and the body over the upper rows in dark red:
        // nothing dark stands in the first 40 rows.
        int dark = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < pic.width; ++x) {
                const std::uint8_t* p = pic.At(x, y);
                if (p[3] > 128 && Luminance(p) < 120) ++dark;
            }
        }
        EXPECT_LE(dark, 20) << "dark pixels where the text runs";
        // The scene stands on its meadow: the middle of the lower rows is solid.
        int solid = 0, all = 0;
        for (int y = 190; y < 220; ++y) {
            for (int x = 60; x < pic.width - 60; ++x, ++all) solid += pic.At(x, y)[3] == 255;
        }
        EXPECT_GE(solid, all * 9 / 10) << "no ground under the scene";
    }
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        for (std::size_t j = i + 1; j < scenes.size(); ++j) {
            EXPECT_GE(Difference(scenes[i], scenes[j]), 4000)
                << names[i] << " and " << names[j] << " look alike";
        }
    }
}

TEST(FinishedArt, TheStudioPicturesAreFinishedAndEachLookStandsApart) {
    std::map<std::string, Entry> studio;
    for (const Entry& e : ReadManifest()) {
        if (e.family == "studio") studio[Lower(e.name)] = e;
    }
    for (const char* name :
         {"generating", "levelback", "levelhighlight", "endlevelback", "tuttitle", "tutpage1",
          "tutpage2", "tutpage3", "arrowleft", "arrowleftmo", "arrowright", "arrowrightmo"}) {
        ASSERT_TRUE(studio.count(name)) << name;
        EXPECT_TRUE(studio[name].finished) << name;
    }
    auto load = [&](const char* name) { return ReadPng(kData + "/" + studio[name].file); };
    const struct {
        const char *a, *b;
        int least;
    } pairs[] = {
        {"arrowleft", "arrowleftmo", 1000}, {"arrowright", "arrowrightmo", 1000},
        {"arrowleft", "arrowright", 300},   {"levelback", "levelhighlight", 6000},
        {"tutpage1", "tutpage2", 4000},     {"tutpage2", "tutpage3", 4000},
        {"tutpage1", "tutpage3", 4000},
    };
    for (const auto& p : pairs) {
        EXPECT_GE(Difference(load(p.a), load(p.b), -1, -1), p.least) << p.a << " and " << p.b;
    }
}

// ---- sizes ----

TEST(FinishedArt, FinishedPicturesKeepTheSizesTheGameReads) {
    std::map<std::string, std::pair<int, int>> listed;
    std::ifstream in(std::string(BWD_CONTENT_DIR) + "/pictures.txt");
    for (std::string line; std::getline(in, line);) {
        std::stringstream ss(line.substr(0, line.find('#')));
        std::string name;
        int w = 0, h = 0;
        if (ss >> name >> w >> h) listed[Lower(name)] = {w, h};
    }
    const std::set<std::string> catalogue = CatalogueFiles();
    for (const Entry& e : ReadManifest()) {
        // Menu pictures take their sizes from their button recipes, the widgets' from theirs.
        if (!e.finished || StripOf(e.name) || e.file.starts_with("menus/") ||
            !catalogue.count(e.file)) {
            continue;
        }
        if (e.file.ends_with(".jpg")) continue;
        SCOPED_TRACE(e.file);
        const Image pic = ReadPng(PathOf(e.file));
        ASSERT_TRUE(pic.ok());
        const auto it = listed.find(Lower(e.name));
        ASSERT_NE(it, listed.end());
        EXPECT_EQ(pic.width, it->second.first);
        EXPECT_EQ(pic.height, it->second.second);
    }
    // The customer list stands its portraits 41 px apart; the level windows hold the happy
    // forms between their rules.
    for (int n = 1; n <= 13; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "customer%02d.png", n);
        EXPECT_LE(ReadPng(kData + "/graphics/" + name).height, 40) << name;
        std::snprintf(name, sizeof name, "character%02dh.png", n);
        EXPECT_LE(ReadPng(kData + "/graphics/" + name).height, 108) << name;
    }
    // The feather on the field keeps the size its pick-up reads.
    const Image feather = ReadPng(kData + "/graphics/objfeather.png");
    EXPECT_EQ(feather.width, 64);
    EXPECT_EQ(feather.height, 24);
    // The egg-theft check halves the coop's height and compares it exactly.
    EXPECT_EQ(ReadPng(kData + "/graphics/objchickencoop1.png").height % 2, 0);
    // Her still is the first frame of her idle.
    const Image player = ReadPng(kData + "/graphics/player.png");
    EXPECT_EQ(player.width, StripOf("playeranimidle1.png")->frameWidth);
    EXPECT_EQ(player.height, StripOf("playeranimidle1.png")->frameHeight);
    EXPECT_EQ(Difference(player, Frames("playeranimidle1.png")[0]), 0);
}

// The options window draws the credits page centred 228 px below its 480 px panel's top,
// inside a frame rim of 30 px, with the back button's top 392 px down: every line of the page
// stands at least 16 px inside the rim and 12 px above the button.
TEST(FinishedArt, TheCreditsStandClearOfTheirPanelsRimAndTheBackButton) {
    const Image credits = ReadPng(PathOf("archive/credits.png"));
    ASSERT_TRUE(credits.ok());
    const int top = 228 - credits.height / 2;  // the picture's top, in the panel
    int first = -1, last = -1;
    for (int y = 0; y < credits.height; ++y) {
        for (int x = 0; x < credits.width; ++x) {
            if (credits.At(x, y)[3] <= 16) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    }
    ASSERT_GE(first, 0) << "an empty page";
    EXPECT_GE(top + first, 30 + 16) << "the first line's top, in the panel";
    EXPECT_LE(top + last + 1, 392 - 12) << "the last line's foot, in the panel";
}

TEST(FinishedArt, NoRasterPictureIsCheckedIn) {
    for (const char* dir : {"content", "tools"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(std::string(BWD_SOURCE_DIR) + "/" + dir)) {
            const std::string ext = Lower(entry.path().extension().string());
            for (const char* raster : {".png", ".jpg", ".jpeg", ".gif", ".bmp", ".tga", ".webp",
                                       ".ico", ".tif", ".tiff", ".xpm", ".ppm"}) {
                EXPECT_NE(ext, raster) << entry.path();
            }
        }
    }
}

// ---- the story's pictures: the comic gallery, the comics' backdrops and the chapter map ----

Image Picture(const std::string& name) {
    return ReadPng(kData + "/graphics/" + name + ".png");
}

// How alike two pictures of one size are in light and dark, whatever their colours: the
// correlation of their brightness over the pixels either covers.
double LightCorrelation(const Image& a, const Image& b) {
    std::vector<double> la, lb;
    for (int y = 0; y < std::min(a.height, b.height); ++y) {
        for (int x = 0; x < std::min(a.width, b.width); ++x) {
            const std::uint8_t* p = a.At(x, y);
            const std::uint8_t* q = b.At(x, y);
            if (p[3] < 128 && q[3] < 128) continue;
            la.push_back((0.30 * p[0] + 0.59 * p[1] + 0.11 * p[2]) * p[3] / 255);
            lb.push_back((0.30 * q[0] + 0.59 * q[1] + 0.11 * q[2]) * q[3] / 255);
        }
    }
    const double n = double(la.size());
    if (n < 2) return 0;
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < la.size(); ++i) {
        ma += la[i] / n;
        mb += lb[i] / n;
    }
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < la.size(); ++i) {
        sab += (la[i] - ma) * (lb[i] - mb);
        saa += (la[i] - ma) * (la[i] - ma);
        sbb += (lb[i] - mb) * (lb[i] - mb);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

TEST(FinishedArt, TheGalleryAndTheChapterMapDifferAndTheirLockedFormsAreTheirOwnPicturesGreyed) {
    const struct {
        const char* form;
        int count;
    } sets[] = {{"comic%02d", 10}, {"map%d", 8}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.form);
        std::vector<Image> plain, locked;
        for (int n = 1; n <= set.count; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, set.form, n);
            plain.push_back(Picture(name));
            locked.push_back(Picture(std::string(name) + "d"));
            ASSERT_TRUE(plain.back().ok() && locked.back().ok()) << name;
        }
        const int margin = plain[0].width * plain[0].height / 12;
        for (int i = 0; i < set.count; ++i) {
            for (int j = i + 1; j < set.count; ++j) {
                EXPECT_GE(Difference(plain[i], plain[j]), margin) << i + 1 << " and " << j + 1;
            }
            // The locked form is visibly its picture gone grey and dim...
            const Tone own = ToneOf(plain[i]), grey = ToneOf(locked[i]);
            EXPECT_GE(Difference(plain[i], locked[i]), margin) << i + 1 << "d";
            EXPECT_LT(grey.luminance, own.luminance - 15) << i + 1 << "d is not darker";
            EXPECT_LT(grey.saturation, own.saturation * 0.4) << i + 1 << "d is not greyer";
            // ...and still that picture: its light and dark follow its own picture's more
            // closely than any sibling's.
            const double self = LightCorrelation(locked[i], plain[i]);
            for (int j = 0; j < set.count; ++j) {
                if (j == i) continue;
                EXPECT_GT(self, LightCorrelation(locked[i], plain[j]) + 0.05)
                    << i + 1 << "d looks more like " << j + 1;
            }
        }
    }
}

TEST(FinishedArt, TheComicFadesRunFromSolidAtTheScreensEdgeToClearAndFrameTheSceneAlike) {
    const Image top = Picture("comicfadetop"), bottom = Picture("comicfadebottom");
    ASSERT_TRUE(top.ok() && bottom.ok());
    for (const Image* fade : {&top, &bottom}) {
        const bool isTop = fade == &top;
        SCOPED_TRACE(isTop ? "top" : "bottom");
        EXPECT_EQ(fade->width, 1024);  // laid across the whole screen
        const int edge = isTop ? 0 : fade->height - 1, inner = fade->height - 1 - edge;
        for (int x = 0; x < fade->width; ++x) {
            ASSERT_EQ(fade->At(x, edge)[3], 255) << "the screen's edge shows through at " << x;
            ASSERT_EQ(fade->At(x, inner)[3], 0) << "a line where the fade ends, at " << x;
        }
        // Thinning toward the middle row by row, the same across every column: no band or seam.
        for (int y = 1; y < fade->height; ++y) {
            const int nearer = isTop ? y - 1 : fade->height - y;
            const int farther = isTop ? y : fade->height - 1 - y;
            ASSERT_LE(fade->At(0, farther)[3], fade->At(0, nearer)[3]) << "row " << farther;
            for (int x = 1; x < fade->width; ++x) {
                for (int c = 0; c < 4; ++c) {
                    ASSERT_EQ(fade->At(x, y)[c], fade->At(0, y)[c]) << "row " << y << " col " << x;
                }
            }
        }
    }
    // One colour frames the scene at the top and at the bottom.
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(top.At(0, 0)[c], bottom.At(0, bottom.height - 1)[c]);
    }
}

TEST(FinishedArt, TheStorysBackdropsCoverTheScreenAndThePointersFrameLeavesItsThumbnailClear) {
    for (const char* name : {"comicbackhills1", "comicbackhouse1", "backgroundmap"}) {
        const Image back = Picture(name);
        ASSERT_TRUE(back.ok()) << name;
        EXPECT_EQ(back.width, 1024) << name;
        EXPECT_EQ(back.height, 768) << name;
        int holes = 0;
        for (std::size_t i = 3; i < back.rgba.size(); i += 4) holes += back.rgba[i] < 255;
        EXPECT_EQ(holes, 0) << name;
    }
    // The frame drawn over a thumbnail under the pointer: its rim covered, the scene inside
    // left to show.
    const Image over = Picture("comicover"), thumb = Picture("comic01");
    ASSERT_TRUE(over.ok() && thumb.ok());
    ASSERT_EQ(over.width, thumb.width);
    ASSERT_EQ(over.height, thumb.height);
    int rim = 0, inside = 0;
    for (int y = 0; y < over.height; ++y) {
        for (int x = 0; x < over.width; ++x) {
            const bool edge = x == 3 || y == 3 || x == over.width - 4 || y == over.height - 4;
            const bool middle = x > 12 && y > 12 && x < over.width - 12 && y < over.height - 12;
            if (edge) rim += over.At(x, y)[3] > 200;
            if (middle) inside += over.At(x, y)[3] > 0;
        }
    }
    EXPECT_GT(rim, (over.width + over.height) * 2 * 9 / 10);
    EXPECT_EQ(inside, 0);
    // The dynamite's fuse burns in its second picture.
    EXPECT_GE(Difference(Picture("comicdynamite1"), Picture("comicdynamite2")), 400);
}

// ---- the trophies, their room and the bonus sale ----

TEST(FinishedArt, TheTrophiesDifferPairwiseAndEachLockedFormIsItsPictureGreyedDown) {
    std::vector<Image> won, locked;
    for (int n = 1; n <= 16; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "trophy%02d", n);
        won.push_back(ReadPng(kData + "/graphics/" + name + ".png"));
        locked.push_back(ReadPng(kData + "/graphics/" + name + "d.png"));
        ASSERT_TRUE(won.back().ok() && locked.back().ok()) << name;
    }
    // Neighbours differ in at least two fifths of the smaller one's own pixels, in both forms.
    for (std::size_t i = 0; i < won.size(); ++i) {
        for (std::size_t j = i + 1; j < won.size(); ++j) {
            const int smaller = std::min(ToneOf(won[i]).covered, ToneOf(won[j]).covered);
            EXPECT_GE(Difference(won[i], won[j]), smaller * 2 / 5)
                << "trophies " << i + 1 << " and " << j + 1 << " look alike";
            EXPECT_GE(Difference(locked[i], locked[j]), smaller * 2 / 5)
                << "locked trophies " << i + 1 << " and " << j + 1 << " look alike";
        }
    }
    for (std::size_t i = 0; i < won.size(); ++i) {
        SCOPED_TRACE("trophy " + std::to_string(i + 1));
        const Tone a = ToneOf(won[i]), b = ToneOf(locked[i]);
        // Not yet won reads as such: clearly darker and without colour...
        EXPECT_LE(b.luminance, a.luminance * 0.75);
        EXPECT_LE(b.saturation, std::min(20.0, a.saturation / 2));
        // ...yet it is the same trophy: the same outline in the same place.
        int both = 0, either = 0;
        for (int y = 0; y < won[i].height; ++y) {
            for (int x = 0; x < won[i].width; ++x) {
                const bool p = won[i].At(x, y)[3] > 64, q = locked[i].At(x, y)[3] > 64;
                both += p && q;
                either += p || q;
            }
        }
        EXPECT_GE(both, either * 9 / 10);
    }
}

// The room stands the trophies close together on stepped pedestals drawn into its backdrop:
// every trophy picture, won or not, ends on its foot row 6 px above its bottom edge, and the
// backdrop has the light top of a pedestal just under each place's foot and the dark back of
// its cabinet above the trophy.
TEST(FinishedArt, EveryTrophyStandsOnItsPedestalInTheRoom) {
    const Image room = ReadPng(kData + "/graphics/backgroundtrophyroom.png");
    ASSERT_TRUE(room.ok());
    const int places[16][2] = {{201, 342}, {314, 367}, {414, 404}, {473, 410},
                               {228, 592}, {347, 578}, {453, 572}, {545, 572},
                               {771, 297}, {818, 291}, {868, 285}, {924, 279},
                               {798, 377}, {897, 371}, {794, 485}, {899, 488}};
    auto light = [&](int x, int y) { return Luminance(room.At(x, y)) / 255; };
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE("trophy " + std::to_string(n));
        int height = 0;
        for (const char* form : {"", "d"}) {
            char name[32];
            std::snprintf(name, sizeof name, "trophy%02d%s.png", n, form);
            const Image pic = ReadPng(kData + "/graphics/" + name);
            ASSERT_TRUE(pic.ok()) << name;
            EXPECT_LE(std::abs(LowestRow(pic) - (pic.height - 6)), kShadowHalfHeight) << name;
            height = pic.height;
        }
        const int x = places[n - 1][0], foot = places[n - 1][1] + height / 2 - 6;
        EXPECT_GE(light(x, foot + 1), 0.7) << "no pedestal under the foot";
        EXPECT_LE(light(x + 30, foot - 40), 0.4) << "no cabinet behind the trophy";
    }
}

TEST(FinishedArt, TheBonusSalesAnnouncementsDifferAndItsBallLightsUpUnderThePointer) {
    std::vector<Image> boards;
    for (const char* name : {"bonusstart", "bonustimeover", "bonussoldout"}) {
        boards.push_back(ReadPng(kData + "/graphics/" + name + ".png"));
        ASSERT_TRUE(boards.back().ok()) << name;
    }
    for (std::size_t i = 0; i < boards.size(); ++i) {
        for (std::size_t j = i + 1; j < boards.size(); ++j) {
            EXPECT_GE(Difference(boards[i], boards[j]), boards[i].width * boards[i].height / 3)
                << i << " and " << j;
        }
    }
    const Image ball = ReadPng(kData + "/graphics/bonusball.png");
    const Image hover = ReadPng(kData + "/graphics/bonusballmo.png");
    ASSERT_TRUE(ball.ok() && hover.ok());
    EXPECT_GE(Difference(ball, hover), ball.width * ball.height / 4);
    EXPECT_GT(ToneOf(hover).luminance, ToneOf(ball).luminance + 12);
}

}  // namespace
