/*
 * Turns the picture tables into records of the image registry and later frees groups of those
 * pictures again. RegisterPreloadPictures and LoadImages walk their tables, register the entries
 * with imdb and store the records in the named slots of imgs. PreloadPictureFiles and
 * CataloguePictureFiles walk the same tables but only return the files to be read. DeleteImages
 * drops the pixels of groups that the given screen does not keep, while the records stay
 * registered. The registering functions need imdb to exist beforehand.
 */
#include "studio/picture_catalogue.h"

#include <string>
#include <string_view>
#include <vector>

#include "framework/errors.h"
#include "resources/pak_manager.h"
#include "resources/picture_catalogue_data.h"
#include "studio/catalogue_sections.h"
#include "studio/image_db.h"
#include "studio/picture_slots.h"

namespace {

String Name(std::string_view text) {
    return plat::FromUtf8(std::string(text));
}

// An empty slot name, a missing imgs or an unknown slot is ignored without an error. The record
// then remains reachable through imdb by its name.
void Keep(std::string_view slot, const QMImageRef& record) {
    if (slot.empty() || !imgs) return;
    if (QMImageRef* field = imgs->Slot(slot)) *field = record;
}

// A picture the start-up takes from the resource archive; missing is fatal.
plat::ImagePtr ArchivePicture(std::string_view name) {
    const String file = Name(name);
    plat::ImagePtr picture = pakManager ? pakManager->GetImage(file, -1) : nullptr;
    if (!picture) ccRunTimeError(u"Error loading bitmap " + file, 1);
    return picture;
}

// A numbered run of names: prefix + first .. last (+ suffix), optionally skipping some.
void Run(std::vector<std::string>& out, const std::string& prefix, int first, int last,
         const std::string& suffix = "", std::vector<int> skip = {}) {
    // Both ends are included. The prefix "tips" from 1 to 44 without 7 and 36 gives 42 names.
    for (int i = first; i <= last; ++i) {
        bool skipped = false;
        for (int s : skip) skipped = skipped || s == i;
        if (!skipped) out.push_back(prefix + std::to_string(i) + suffix);
    }
}

// A group of pictures released together, unless the screen passed to DeleteImages is listed in
// keptBy.
struct ReleaseSet {
    std::vector<ReleaseFor> keptBy;
    std::vector<std::string> members;
    // Selects how members are looked up: as slot names in imgs, or as registered picture names in
    // imdb. A name of the wrong sort would find no record and be skipped.
    bool bySlot;  // else by picture name
};

std::vector<ReleaseSet> MakeReleaseSets() {
    // The count must match the indexes used below; a further group needs a larger number here.
    std::vector<ReleaseSet> sets(6);
    sets[0].keptBy = {ReleaseFor::CompetitionScreen};
    sets[0].bySlot = true;
    Run(sets[0].members, "character", 1, 13);
    Run(sets[0].members, "character", 1, 13, "h");
    Run(sets[0].members, "tips", 1, 44, "", {7, 36});

    // Kept by two screens, so it is a group of its own: the competition screen keeps this
    // background but releases the chapter pictures of the next group.
    sets[1].keptBy = {ReleaseFor::MapScreen, ReleaseFor::CompetitionScreen};
    sets[1].bySlot = true;
    sets[1].members = {"backgroundMap"};

    sets[2].keptBy = {ReleaseFor::MapScreen};
    sets[2].bySlot = true;
    Run(sets[2].members, "mapChapter", 1, 8);
    Run(sets[2].members, "mapChapter", 1, 8, "d");

    sets[3].keptBy = {ReleaseFor::TrophyRoomScreen};
    sets[3].bySlot = true;
    sets[3].members = {"backgroundTrophyRoom"};
    Run(sets[3].members, "comic", 1, 10);
    Run(sets[3].members, "comic", 1, 10, "d");
    sets[3].members.push_back("comicOver");

    sets[4].keptBy = {ReleaseFor::TitleScreen};
    sets[4].bySlot = true;
    sets[4].members = {"TitleScreen", "titleHills", "introLogo1", "introLogo2"};

    // This group has no keeper, so whichever screen is passed, its pictures are released. They are
    // found by picture name rather than by slot.
    auto& comic = sets[5].members;
    sets[5].bySlot = false;
    comic.push_back("comiclight1");
    // The number is the last index of a run that starts at 1: "comicfather" with 4 stands for
    // comicfather1 to comicfather4.
    const std::pair<const char*, int> runs[] = {
        {"comicplayer", 9},      {"comicplayermouth", 9}, {"comicfather", 4},
        {"comicfathermouth", 5}, {"comicmother", 6},      {"comicmothermouth", 6},
    };
    for (const auto& [prefix, last] : runs) Run(comic, prefix, 1, last);
    comic.push_back("comicbackhouse1");
    const std::pair<const char*, int> runs2[] = {
        {"comicmayor", 3},  {"comicmayormouth", 3},  {"comicevil", 5},   {"comicevilmouth", 3},
        {"comicwizard", 2}, {"comicwizardmouth", 3}, {"comicworker", 1}, {"comicworkermouth", 3},
        {"comiccat", 3},    {"comicdynamite", 2},    {"comictheend", 1},
    };
    for (const auto& [prefix, last] : runs2) Run(comic, prefix, 1, last);
    comic.push_back("comicfadebottom");
    comic.push_back("comicfadetop");
    return sets;
}

const std::vector<ReleaseSet>& ReleaseSets() {
    // Built on the first call and reused, so later releases do not assemble the names again.
    static const std::vector<ReleaseSet> sets = MakeReleaseSets();
    return sets;
}

}  // namespace

int RegisterPreloadPictures() {
    for (const auto& entry : res::kPreloadPictures) {
        const String name = Name(entry.name);
        // 1 puts the picture's handle at its centre, 0 leaves it at the top-left corner.
        const int handle = entry.centred ? 1 : 0;
        QMImageRef record;
        if (entry.source == res::PreloadSource::Archive) {
            // The archive picture is already decoded, so it is handed over with its name; the
            // other branch lets imdb find and read the file itself.
            record = imdb->AddAndLoadFromTImage(ArchivePicture(entry.name), name, -1, handle);
        } else {
            record = imdb->AddAndLoad(name, -1, handle);
        }
        Keep(entry.slot, record);
    }
    return 0;
}

namespace {
// Fills a temporary record with just the name, because FilePath works on a record. It is not
// registered, and the path follows the same extension rule as a real load.
String FolderFile(std::string_view name) {
    QMImage record;
    record.filename = Name(name);
    return imdb ? imdb->FilePath(record, nullptr) : String();
}
}  // namespace

std::vector<String> PreloadPictureFiles() {
    std::vector<String> files;
    for (const auto& entry : res::kPreloadPictures) {
        // Archive entries are left out because they are not read from the picture folder.
        if (entry.source == res::PreloadSource::PictureFolder)
            files.push_back(FolderFile(entry.name));
    }
    return files;
}

std::vector<plat::PictureRequest> CataloguePictureFiles() {
    std::vector<plat::PictureRequest> files;
    for (const auto& entry : res::kPictureCatalogue) {
        // On-demand pictures are read at their first draw, so listing them here would bring that
        // work forward.
        if (entry.kind == res::PictureKind::OnDemand) continue;
        plat::PictureRequest file{FolderFile(entry.name)};
        if (entry.kind == res::PictureKind::Strip) {
            // As its load cuts it: from the first cell on.
            file.cellW = entry.frameWidth, file.cellH = entry.frameHeight;
            file.count = entry.frameCount;
        }
        files.push_back(std::move(file));
    }
    return files;
}

// Registers the catalogue in table order and reports progress through the optional hooks. The
// credits picture counts as one more step after the sections, which matters when the number of
// steps is set in advance.
int LoadImages(const CatalogueProgress& progress) {
    auto step = [&] {
        if (progress.sectionDone) progress.sectionDone();
    };
    WalkCatalogueSections(
        res::kPictureCatalogue,
        [&](const res::PictureEntry& entry) {
            const String name = Name(entry.name);
            QMImageRef record;
            switch (entry.kind) {
                case res::PictureKind::LoadNow:
                    record = imdb->AddAndLoad(name, -1, 1);
                    break;
                case res::PictureKind::OnDemand:
                    // Registers the record without reading its file: type 0 is a still and the
                    // handle is centred. The slot gets a record with no image, and QMImage::Draw
                    // loads it when first needed.
                    record = imdb->Add(name, -1, 1, 0, 0, 0, 1);
                    break;
                case res::PictureKind::Strip:
                    record = imdb->AddAndLoadAnimationFile(
                        name, entry.frameWidth, entry.frameHeight, entry.frameCount, -1, -1);
                    break;
            }
            Keep(entry.slot, record);
        },
        step);
    // This picture gets no record or slot; it is passed to the credits hook. The fetch happens
    // even without a hook, so a missing picture is fatal either way.
    const plat::ImagePtr credits = ArchivePicture("credits.png");
    if (progress.credits) progress.credits(credits);
    step();
    return 0;
}

// Frees the groups not kept by the coming screen. For MapScreen the map background and chapter
// pictures stay, and the other four groups are released. Without imgs nothing is released, not
// even the group found by name.
int DeleteImages(ReleaseFor screen) {
    if (!imgs) return 0;
    for (const auto& set : ReleaseSets()) {
        bool kept = false;
        for (ReleaseFor keeper : set.keptBy) kept = kept || keeper == screen;
        if (kept) continue;
        for (const auto& member : set.members) {
            QMImageRef record;
            if (set.bySlot) {
                if (QMImageRef* slot = imgs->Slot(member)) record = *slot;
            } else if (imdb) {
                record = imdb->FindImage(plat::FromUtf8(member));
            }
            // Drops the record's reference to the picture but keeps the record, so slots and name
            // lookups remain valid. A later QMImage::Draw finds it unloaded and reads it again as
            // a still. Resetting an already empty image does nothing, so repeated calls do no
            // harm.
            if (record) record->image.reset();
        }
    }
    return 0;
}
