#include "tools/contentgen/pictures.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "resources/picture_catalogue_data.h"
#include "tools/contentgen/art_compose.h"
#include "tools/contentgen/art_families.h"
#include "tools/contentgen/text_util.h"

namespace gen {

namespace {

// A whole positive number of pixels, or 0.
int Pixels(const std::string& field) {
    if (field.empty() || field.size() > 5) return 0;
    for (const char c : field) {
        if (c < '0' || c > '9') return 0;
    }
    return std::stoi(field);
}

}  // namespace

PictureSources LoadPictureSources(const std::string& contentDir) {
    PictureSources s;
    const std::string path = contentDir + "/pictures.txt";
    for (const auto& f : ReadRecipeLines(path)) {
        if (f.size() != 3) throw std::runtime_error(path + ": bad line for picture " + f[0]);
        const Size size{Pixels(f[1]), Pixels(f[2])};
        if (size.width <= 0 || size.height <= 0 || size.width > 4096 || size.height > 4096) {
            throw std::runtime_error(path + ": bad size for picture " + f[0]);
        }
        if (!s.sizes.emplace(Lower(f[0]), size).second) {
            throw std::runtime_error(path + ": picture " + f[0] + " is listed twice");
        }
    }
    for (const auto& f : ReadRecipeLines(contentDir + "/buttons.txt")) {
        if (f.size() < 5) throw std::runtime_error("buttons.txt: bad line for " + f[0]);
        ButtonRecipe b;
        b.width = std::stoi(f[1]);
        b.height = std::stoi(f[2]);
        b.hue = std::stod(f[3]);
        for (std::size_t i = 4; i < f.size(); ++i) b.caption += (i > 4 ? " " : "") + f[i];
        if (b.width <= 0 || b.height <= 0 || b.width > 1024 || b.height > 512) {
            throw std::runtime_error("buttons.txt: bad size for " + f[0]);
        }
        s.buttons[Lower(f[0])] = b;
    }
    return s;
}

Size StripGrid(int frameWidth, int frameHeight, int frameCount) {
    const int columns = std::clamp(1024 / std::max(frameWidth, 1), 1, std::max(frameCount, 1));
    const int rows = (frameCount + columns - 1) / columns;
    return {columns * frameWidth, std::max(rows, 1) * frameHeight};
}

namespace {

std::string StillFile(std::string_view name) {
    const std::string lower = Lower(name);
    return lower.find('.') == std::string::npos ? lower + ".png" : lower;
}

// The button recipe a menu picture belongs to: its name without the "mo", "dis" or
// "disabled" ending (the mode buttons use "dis", the shop's items "disabled").
std::string ButtonBase(const std::string& lower, std::string& look) {
    for (const char* ending : {"disabled", "dis", "mo"}) {
        if (EndsWith(lower, ending)) {
            look = ending;
            return lower.substr(0, lower.size() - std::string_view(ending).size());
        }
    }
    look.clear();
    return lower;
}

// Hands the job to its family's finished recipe when the family is finished; a finished
// family's picture without a recipe, or at a size its family's code cannot take, is a fault.
bool UseFamilyRecipe(PictureJob& job, const std::string& lowerName, const PictureShape& shape,
                     const PictureSources& sources) {
    const ArtFamily* family = FamilyOf(lowerName);
    if (!family || !family->finished) return false;
    const std::string where = job.file + " (" + job.name + "): ";
    if (family->sizeRule) {
        const std::string fault = family->sizeRule(lowerName, job.width, job.height);
        if (!fault.empty()) throw std::runtime_error(where + fault);
    }
    const auto it = family->recipes.find(lowerName);
    if (it == family->recipes.end() || sources.withoutRecipe.count(lowerName)) {
        throw std::runtime_error(where + "the finished family " + family->name +
                                 " has no recipe for it");
    }
    PictureShape withSources = shape;
    withSources.sources = &sources;
    job.paint = [recipe = it->second, withSources](Canvas& c) { recipe(c, withSources); };
    return true;
}

}  // namespace

std::string FamilyKey(const std::string& file, const std::string& name) {
    // Menu pictures are told apart from pictures of the same name in the picture folder.
    return (StartsWith(file, "menus/") ? "menus/" : "") + Lower(name);
}

const ArtFamily* JobFamily(const PictureJob& job) {
    return FamilyOf(FamilyKey(job.file, job.name));
}

std::vector<PictureJob> PictureJobs(const PictureSources& sources) {
    // Scenes stamp stills at the sizes the game shows them.
    art::UseStillSizes(sources.sizes);
    std::vector<PictureJob> jobs;
    std::set<std::string> files;
    // The studio components' pictures; no picture of the game shares their file names.
    for (PictureJob& job : StudioPictureJobs(sources)) {
        if (files.insert(job.file).second) jobs.push_back(std::move(job));
    }

    auto sizeOf = [&](std::string_view name) {
        const auto it = sources.sizes.find(Lower(name));
        if (it == sources.sizes.end()) {
            throw std::runtime_error("no size for picture " + std::string(name));
        }
        return it->second;
    };
    auto addStill = [&](const std::string& folder, std::string_view name, Size size) {
        const std::string file = folder + StillFile(name);
        if (!files.insert(file).second) return;
        PictureJob job;
        job.file = file;
        job.name = std::string(name);
        job.width = size.width;
        job.height = size.height;
        job.jpeg = EndsWith(file, ".jpg");
        const std::string key = FamilyKey(file, job.name);
        UseFamilyRecipe(job, key, {size.width, size.height, 1, false}, sources);
        jobs.push_back(std::move(job));
    };

    // Strips first: a still that shares its file with a strip (the sheep's idle pictures) is
    // drawn as the strip, at the larger of the two sizes.
    for (const res::PictureEntry& e : res::kPictureCatalogue) {
        if (e.kind != res::PictureKind::Strip) continue;
        const std::string file = "graphics/" + Lower(e.name);
        if (!files.insert(file).second) continue;
        Size grid = StripGrid(e.frameWidth, e.frameHeight, e.frameCount);
        const std::string stem = Lower(e.name.substr(0, e.name.size() - 4));
        if (const auto it = sources.sizes.find(stem); it != sources.sizes.end()) {
            // One drawing serves the still and the strip, so the still is one frame.
            if (e.frameCount == 1 &&
                (it->second.width != e.frameWidth || it->second.height != e.frameHeight)) {
                throw std::runtime_error(
                    "pictures.txt: picture " + std::string(e.name.substr(0, e.name.size() - 4)) +
                    " is " + std::to_string(it->second.width) + " x " +
                    std::to_string(it->second.height) + ", but its file is the strip " +
                    std::string(e.name) + " of " + std::to_string(e.frameWidth) + " x " +
                    std::to_string(e.frameHeight) + " frames");
            }
            grid.width = std::max(grid.width, it->second.width);
            grid.height = std::max(grid.height, it->second.height);
        }
        PictureJob job;
        job.file = file;
        job.name = std::string(e.name);
        job.width = grid.width;
        job.height = grid.height;
        const std::string lower = Lower(e.name);
        const int fw = e.frameWidth, fh = e.frameHeight, n = e.frameCount;
        UseFamilyRecipe(job, lower, {fw, fh, n, true}, sources);
        jobs.push_back(std::move(job));
    }
    for (const res::PictureEntry& e : res::kPictureCatalogue) {
        if (e.kind != res::PictureKind::Strip) addStill("graphics/", e.name, sizeOf(e.name));
    }
    for (const res::PreloadPicture& p : res::kPreloadPictures) {
        addStill(p.source == res::PreloadSource::Archive ? "archive/" : "graphics/", p.name,
                 sizeOf(p.name));
    }
    for (std::string_view name : res::kDirectPictures) addStill("graphics/", name, sizeOf(name));
    for (std::string_view name : res::kArchivePictures) addStill("archive/", name, sizeOf(name));
    for (std::string_view name : res::kMenuPictures) {
        std::string look;
        const std::string base = ButtonBase(Lower(name), look);
        const auto it = sources.buttons.find(base);
        if (it == sources.buttons.end()) {
            throw std::runtime_error("no button recipe for " + std::string(name));
        }
        addStill("menus/", name, {it->second.width, it->second.height});
    }
    AddWidgetPictures(jobs);
    // Every picture is drawn by its family's finished recipe: one that no family draws is a
    // fault of the generator's sources, not something to paper over.
    for (const PictureJob& job : jobs) {
        const ArtFamily* family = JobFamily(job);
        if (!family || !family->finished || !job.paint) {
            throw std::runtime_error(job.file + " (" + job.name + "): no finished recipe draws it");
        }
    }
    return jobs;
}

}  // namespace gen
