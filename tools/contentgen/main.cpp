// bwd-contentgen: writes the game's data folder from the authored sources in content/.
//
//   bwd-contentgen STAGE --content DIR --data DIR --stage DIR [--font-regular TTF]
//                  [--font-bold TTF] [--stamp FILE] [--contact-sheet PNG] [--icons DIR]
//                  [--sources DIR] [--without-recipe NAME]
//   bwd-contentgen gallery --font-bold TTF --sheet PNG NAME=FILE...
//
// STAGE is pictures, fonts, sounds, speech, data, pages, icons (into --icons, the freedesktop
// "hicolor" folder) or all. The stamp file is touched after a stage
// succeeded, so the build reruns a stage only when its inputs changed. With --sources (the
// generator's own source folder) the pictures stage redraws only the pictures whose recipe
// texts changed since the last run. --without-recipe treats one picture's finished recipe as
// missing, for the check that the generator then stops. The gallery stage only draws the
// contact sheet of the screens scripts/gallery.sh rendered, in the order given.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/audio.h"
#include "tools/contentgen/data_files.h"
#include "tools/contentgen/fonts.h"
#include "tools/contentgen/pages.h"
#include "tools/contentgen/pictures.h"
#include "tools/contentgen/speech.h"
#include "tools/contentgen/text_util.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string stage;
    std::map<std::string, std::string> values;
    std::string Get(const std::string& key) const {
        const auto it = values.find(key);
        if (it == values.end()) throw std::runtime_error("missing option --" + key);
        return it->second;
    }
};

unsigned Threads() {
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string OutputPath(const Options& o, const std::string& file) {
    if (file.rfind("archive/", 0) == 0) return o.Get("stage") + "/" + file;
    return o.Get("data") + "/" + file;
}

// What the last run drew: per file the recipe hash it was drawn from, its family, whether the
// family's finished recipe drew it and whether it carries words. The tests read it, and a
// picture whose hash is unchanged and whose file exists is not drawn again.
struct DrawnPicture {
    std::string key, family;
    bool finished = false, words = false;
};

std::string ManifestPath(const Options& o) {
    return o.Get("stage") + "/pictures.manifest";
}

std::map<std::string, DrawnPicture> ReadManifest(const std::string& path) {
    std::map<std::string, DrawnPicture> drawn;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        for (std::size_t at = 0;;) {
            const std::size_t tab = line.find('\t', at);
            f.push_back(line.substr(at, tab - at));
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        if (f.size() != 6) continue;
        drawn[f[0]] = {f[2], f[3] == "-" ? "" : f[3], f[4] == "finished", f[5] == "words"};
    }
    return drawn;
}

void RunPictures(const Options& o) {
    gen::SetFontFile(o.Get("font-bold"));
    gen::PictureSources sources = gen::LoadPictureSources(o.Get("content"));
    if (const auto it = o.values.find("without-recipe"); it != o.values.end()) {
        sources.withoutRecipe.insert(gen::Lower(it->second));
    }
    const std::vector<gen::PictureJob> jobs = gen::PictureJobs(sources);
    const auto sourceDir = o.values.find("sources");
    const gen::RecipeHashes hashes(sourceDir == o.values.end() ? "" : sourceDir->second,
                                   {o.Get("content") + "/buttons.txt"});
    const auto before = ReadManifest(ManifestPath(o));
    std::vector<DrawnPicture> after(jobs.size());
    std::vector<char> redraw(jobs.size(), 1);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const gen::PictureJob& job = jobs[i];
        const gen::ArtFamily* family = gen::JobFamily(job);
        after[i].family = family ? family->name : "";
        after[i].finished = family && family->finished;
        const std::uint64_t recipe = hashes.Of(after[i].finished ? after[i].family : std::string());
        if (recipe == 0) continue;  // no sources to hash: always drawn
        after[i].key = std::to_string(
            gen::HashBytes(job.file + "|" + job.name + "|" + std::to_string(job.width) + "x" +
                               std::to_string(job.height) + (after[i].finished ? "|finished" : ""),
                           recipe));
        const auto it = before.find(job.file);
        if (it != before.end() && it->second.key == after[i].key &&
            fs::exists(OutputPath(o, job.file))) {
            redraw[i] = 0;
            after[i].words = it->second.words;
        }
    }
    std::atomic<std::size_t> next{0};
    std::mutex errorMutex;
    std::string error;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            if (!redraw[i]) continue;
            try {
                const gen::PictureJob& job = jobs[i];
                gen::Canvas canvas(job.width, job.height);
                const int textsBefore = gen::TextDrawCount();
                job.paint(canvas);
                after[i].words = gen::TextDrawCount() != textsBefore;
                // A finished family's figures carry no label; only its listed pictures words.
                const gen::ArtFamily* family = gen::JobFamily(job);
                if (after[i].words && family && family->finished &&
                    !gen::CarriesWords(*family, gen::FamilyKey(job.file, job.name))) {
                    throw std::runtime_error("the finished family " + family->name +
                                             " draws words into " + job.name);
                }
                const std::string path = OutputPath(o, job.file);
                if (job.jpeg) {
                    canvas.WriteJpeg(path, 88);
                } else {
                    canvas.WritePng(path);
                }
            } catch (const std::exception& e) {
                std::lock_guard lock(errorMutex);
                if (error.empty()) error = jobs[i].file + ": " + e.what();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < Threads(); ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    std::string manifest;
    std::size_t drawn = 0;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        drawn += redraw[i] ? 1 : 0;
        const DrawnPicture& d = after[i];
        manifest += jobs[i].file + "\t" + jobs[i].name + "\t" + d.key + "\t" +
                    (d.family.empty() ? "-" : d.family) + "\t" +
                    (d.finished ? "finished" : "first") + "\t" + (d.words ? "words" : "-") + "\n";
    }
    // A failed run forgets what it drew, so the next run draws everything again.
    if (!error.empty()) {
        fs::remove(ManifestPath(o));
        throw std::runtime_error(error);
    }
    std::ofstream(ManifestPath(o), std::ios::binary) << manifest;
    std::printf("bwd-contentgen: %zu pictures, %zu drawn\n", jobs.size(), drawn);
}

void RunContactSheet(const Options& o) {
    gen::SetFontFile(o.Get("font-bold"));
    const gen::PictureSources sources = gen::LoadPictureSources(o.Get("content"));
    std::vector<gen::PictureJob> jobs = gen::PictureJobs(sources);
    for (auto& job : jobs) job.file = OutputPath(o, job.file);
    gen::WriteContactSheet("", jobs, o.Get("contact-sheet"));
}

void Run(const Options& o) {
    const std::string data = o.Get("data");
    for (const char* sub : {"graphics", "menus", "sound", "music", "resources"}) {
        fs::create_directories(fs::path(data) / sub);
    }
    fs::create_directories(fs::path(o.Get("stage")) / "archive");
    const bool all = o.stage == "all";
    if (o.values.count("contact-sheet")) {
        RunContactSheet(o);
        return;
    }
    if (all || o.stage == "pictures") RunPictures(o);
    if (all || o.stage == "fonts") {
        gen::WriteBitmapFonts({o.Get("font-regular"), o.Get("font-bold")}, data);
    }
    if (all || o.stage == "sounds") gen::WriteSounds(o.Get("content"), data, Threads());
    if (all || o.stage == "speech") gen::WriteSpeech(o.Get("content"), data, Threads());
    if (all || o.stage == "data") {
        gen::WriteDataFiles({o.Get("content"), o.Get("stage"), o.Get("font-regular")}, data);
    }
    if (all || o.stage == "pages") gen::WritePages(o.Get("content"), data);
    if (all || o.stage == "icons") gen::WriteIcons(o.Get("icons"));
    if (!all && o.stage != "pictures" && o.stage != "fonts" && o.stage != "sounds" &&
        o.stage != "speech" && o.stage != "data" && o.stage != "pages" && o.stage != "icons") {
        throw std::runtime_error("unknown stage " + o.stage);
    }
}

}  // namespace

int RunGallerySheet(int argc, char** argv) {
    std::string font, sheet;
    std::vector<std::pair<std::string, std::string>> screens;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--font-bold" || arg == "--sheet") && i + 1 < argc) {
            (arg == "--sheet" ? sheet : font) = argv[++i];
        } else if (const auto eq = arg.find('='); eq != std::string::npos) {
            screens.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
        } else {
            std::fprintf(stderr, "bwd-contentgen: unexpected argument %s\n", argv[i]);
            return 2;
        }
    }
    try {
        if (font.empty() || sheet.empty())
            throw std::runtime_error("needs --font-bold and --sheet");
        gen::SetFontFile(font);
        gen::WriteGallerySheet(screens, sheet);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bwd-contentgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "gallery") return RunGallerySheet(argc, argv);
    Options o;
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: bwd-contentgen STAGE --content DIR --data DIR --stage DIR ...\n");
        return 2;
    }
    o.stage = argv[1];
    for (int i = 2; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0) {
            std::fprintf(stderr, "bwd-contentgen: unexpected argument %s\n", argv[i]);
            return 2;
        }
        o.values[key.substr(2)] = argv[i + 1];
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        Run(o);
        if (o.values.count("stamp")) std::ofstream(o.values["stamp"]) << "done\n";
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bwd-contentgen: %s\n", e.what());
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("bwd-contentgen %s: %.1f s\n", o.stage.c_str(), seconds);
    return 0;
}
