/*
 * Holds the picture and sound tables to exact counts, names and order, without opening a file on
 * disk. The tests walk the tables, gather counters, maps or sets, and compare them with figures
 * written here, so adding or dropping an entry means changing those figures too. They share no
 * state and can run in any order. The slot test also joins two tables, looking up the slot named
 * by a picture entry in the slot table.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "resources/picture_catalogue_data.h"
#include "resources/sound_catalogue_data.h"

namespace {

// The cast to unsigned char matters: std::tolower is undefined for a negative char, which a byte
// above 127 can be.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

TEST(PictureCatalogue, CountsByKindSectionAndSlot) {
    int now = 0, onDemand = 0, strips = 0, slotted = 0;
    std::map<int, int> perSection;
    // Starting at 1 makes a section of 0 or less fail on the first entry.
    int lastSection = 1;
    for (const res::PictureEntry& e : res::kPictureCatalogue) {
        ASSERT_FALSE(e.name.empty());
        EXPECT_GE(e.section, lastSection) << e.name;  // sections run in order
        lastSection = e.section;
        ++perSection[e.section];
        if (!e.slot.empty()) ++slotted;
        switch (e.kind) {
            case res::PictureKind::LoadNow:
                ++now;
                break;
            case res::PictureKind::OnDemand:
                ++onDemand;
                break;
            case res::PictureKind::Strip:
                ++strips;
                break;
        }
    }
    EXPECT_EQ(now, 303);
    EXPECT_EQ(onDemand, 181);
    EXPECT_EQ(strips, 177);
    EXPECT_EQ(slotted, 253);
    // The size is checked before the loop below, because perSection[s] inserts a zero for a
    // section it lacks. The kinds and the sections must both add up to the same 661 entries: 303 +
    // 181 + 177.
    EXPECT_EQ(perSection.size(), 39u);
    const int expected[39] = {58, 19, 15, 9,  19, 21, 19, 25, 17, 13, 13, 15, 13,
                              23, 16, 14, 15, 16, 6,  6,  10, 12, 8,  16, 8,  9,
                              15, 6,  15, 8,  15, 10, 10, 20, 27, 11, 77, 16, 16};
    for (int s = 1; s <= 39; ++s) EXPECT_EQ(perSection[s], expected[s - 1]) << "section " << s;
}

TEST(PictureCatalogue, StripsCarryTheirExtensionAndGeometry) {
    for (const res::PictureEntry& e : res::kPictureCatalogue) {
        // The length test comes first so that size() - 4 cannot wrap round. A bare ".png" has no
        // stem and does not count as having the extension.
        const bool hasExt =
            Lower(e.name).size() > 4 && Lower(e.name).substr(e.name.size() - 4) == ".png";
        if (e.kind == res::PictureKind::Strip) {
            EXPECT_TRUE(hasExt) << e.name;
            EXPECT_GT(e.frameWidth, 0) << e.name;
            EXPECT_GT(e.frameHeight, 0) << e.name;
            EXPECT_GT(e.frameCount, 0) << e.name;
        } else {
            EXPECT_FALSE(hasExt) << e.name;
        }
    }
    // Spot checks of the geometry the animations count on.
    auto find = [](std::string_view n) {
        for (const auto& e : res::kPictureCatalogue)
            if (e.name == n) return &e;
        // The cast gives both returns the same pointer type, which the lambda needs to deduce its
        // result.
        return static_cast<const res::PictureEntry*>(nullptr);
    };
    ASSERT_NE(find("catanimwalkdown1.png"), nullptr);
    EXPECT_EQ(find("catanimwalkdown1.png")->frameCount, 24);
    EXPECT_EQ(find("playeranimwand1.png")->frameWidth, 168);
    EXPECT_EQ(find("playeranimwand1.png")->frameHeight, 136);
    EXPECT_EQ(find("magicCloudRain1.png")->frameCount, 42);
    EXPECT_EQ(find("animCartoonFight3.png")->frameCount, 1);
}

// 661 entries under 659 distinct names leave two extra, so each of the two makers appears exactly
// twice, not three times.
TEST(PictureCatalogue, OnlyTheTwoMakersAreRegisteredTwice) {
    std::map<std::string, int> seen;
    for (const auto& e : res::kPictureCatalogue) ++seen[std::string(e.name)];
    std::set<std::string> twice;
    for (const auto& [name, n] : seen) {
        if (n > 1) twice.insert(name);
    }
    EXPECT_EQ(twice, (std::set<std::string>{"objIceCreamMaker", "objPieMaker"}));
    EXPECT_EQ(seen.size(), 659u);
}

TEST(PictureSlots, EverySlotOnceAndTheCatalogueAgreesWithTheSlotTable) {
    // The map keeps pointers to the table's own elements, so the loop must bind by reference: a
    // pointer to a loop copy would dangle.
    std::map<std::string, const res::PictureSlot*> slots;
    int pre = 0, catalogue = 0, never = 0;
    for (const auto& s : res::kPictureSlots) {
        ASSERT_FALSE(s.slot.empty());
        // emplace refuses a key already present, so a slot listed twice fails here.
        EXPECT_TRUE(slots.emplace(std::string(s.slot), &s).second) << s.slot;
        pre += s.fill == res::SlotFill::PreLoad;
        catalogue += s.fill == res::SlotFill::Catalogue;
        never += s.fill == res::SlotFill::Never;
    }
    EXPECT_EQ(pre, 13);
    EXPECT_EQ(catalogue, 253);
    EXPECT_EQ(never, 1);
    for (const auto& e : res::kPictureCatalogue) {
        if (e.slot.empty()) continue;
        const auto it = slots.find(std::string(e.slot));
        ASSERT_NE(it, slots.end()) << e.slot;
        EXPECT_EQ(it->second->picture, e.name);
        EXPECT_EQ(it->second->fill, res::SlotFill::Catalogue);
    }
    // A slot and its picture may have different names: containerCrate is filled by containerBox.
    EXPECT_EQ(slots.at("mapChapter3")->picture, "map3");
    EXPECT_EQ(slots.at("character7h")->picture, "character07h");
    EXPECT_EQ(slots.at("containerCrate")->picture, "containerBox");
    EXPECT_EQ(slots.at("containerBigFeather")->fill, res::SlotFill::Never);
    EXPECT_EQ(res::kPictureSlots.front().slot, "background");
    EXPECT_EQ(res::kPictureSlots.back().slot, "iconBigFeather");
    for (const auto& p : res::kPreloadPictures) {
        if (!p.slot.empty()) {
            EXPECT_EQ(slots.at(std::string(p.slot))->picture, p.name);
        }
    }
}

TEST(SideLists, HaveNoEmptyEntries) {
    for (auto n : res::kDirectPictures) EXPECT_FALSE(n.empty());
    for (auto n : res::kMenuPictures) EXPECT_FALSE(n.empty());
    for (auto n : res::kArchivePictures) EXPECT_FALSE(n.empty());
    for (auto n : res::kMusicTracks) EXPECT_FALSE(n.empty());
    for (const auto& p : res::kPreloadPictures) EXPECT_FALSE(p.name.empty());
}

TEST(SoundCatalogue, SixtySoundsInThreeSectionsWithTheirFilesAndLoops) {
    std::map<int, int> perSection;
    std::set<std::string> files, loops, wavs;
    for (const auto& s : res::kSoundCatalogue) {
        ++perSection[s.section];
        files.insert(std::string(s.file));
        EXPECT_EQ(Lower(s.file), s.file);
        if (s.loops) loops.insert(std::string(s.file));
        if (s.file.substr(s.file.size() - 4) == ".wav") wavs.insert(std::string(s.file));
    }
    // 13 + 25 + 22 entries make 60, so 60 distinct files means no two sounds share one.
    EXPECT_EQ(files.size(), 60u);
    EXPECT_EQ(perSection, (std::map<int, int>{{1, 13}, {2, 25}, {3, 22}}));
    EXPECT_EQ(loops, (std::set<std::string>{"statsscreen.wav", "bonuscrowd.ogg", "comicfight1.ogg",
                                            "comicnature1.ogg"}));
    EXPECT_EQ(wavs, (std::set<std::string>{"buttonclick.wav", "buttonmo.wav", "statsscreen.wav",
                                           "windowland.wav", "timer.wav", "broom.wav"}));
    // Indexes count from zero and are pinned, so an entry inserted ahead of these fails even when
    // the totals have been updated.
    EXPECT_EQ(res::kSoundCatalogue[16].file, "timer.wav");
    EXPECT_EQ(res::kSoundCatalogue[29].name, "PeckedByChicken.ogg");
    EXPECT_EQ(res::kSoundCatalogue[29].file, "peckedbychicken.ogg");
}

}  // namespace
