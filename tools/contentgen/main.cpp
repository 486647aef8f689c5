// bwd-contentgen: writes the game's data folder from the authored sources in content/.
//
//   bwd-contentgen STAGE --content DIR --data DIR --stage DIR [--font-regular TTF]
//                  [--font-bold TTF] [--stamp FILE] [--contact-sheet PNG] [--icons DIR]
//
// STAGE is pictures, fonts, sounds, data, pages, icons (into --icons, the freedesktop
// "hicolor" folder) or all. The stamp file is touched after a stage
// succeeded, so the build reruns a stage only when its inputs changed.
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

#include "tools/contentgen/audio.h"
#include "tools/contentgen/data_files.h"
#include "tools/contentgen/fonts.h"
#include "tools/contentgen/pages.h"
#include "tools/contentgen/pictures.h"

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

void RunPictures(const Options& o) {
    gen::SetFontFile(o.Get("font-bold"));
    const gen::PictureSources sources = gen::LoadPictureSources(o.Get("content"));
    const std::vector<gen::PictureJob> jobs = gen::PictureJobs(sources);
    std::atomic<std::size_t> next{0};
    std::mutex errorMutex;
    std::string error;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            try {
                const gen::PictureJob& job = jobs[i];
                gen::Canvas canvas(job.width, job.height);
                job.paint(canvas);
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
    if (!error.empty()) throw std::runtime_error(error);
    std::printf("bwd-contentgen: %zu pictures\n", jobs.size());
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
    if (all || o.stage == "data") {
        gen::WriteDataFiles({o.Get("content"), o.Get("stage"), o.Get("font-regular")}, data);
    }
    if (all || o.stage == "pages") gen::WritePages(o.Get("content"), data);
    if (all || o.stage == "icons") gen::WriteIcons(o.Get("icons"));
    if (!all && o.stage != "pictures" && o.stage != "fonts" && o.stage != "sounds" &&
        o.stage != "data" && o.stage != "pages" && o.stage != "icons") {
        throw std::runtime_error("unknown stage " + o.stage);
    }
}

}  // namespace

int main(int argc, char** argv) {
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
