// The start-up from the program body's first call to the title screen (start-up
// sequence, loading frame with both catalogues), beside a plain loop that only decodes
// the same pictures with libpng and uploads nothing. With DISPLAY set the start-up
// draws through the real display; without it the null drawing layer decodes alone.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/game.h"
#include "frontend/startup.h"
#include "platform/audio/audio.h"
#include "platform/core/string_util.h"
#include "platform/services.h"
#include "platform/system/system_services.h"
#include "resources/picture_catalogue_data.h"
#include "tests/startup/startup_fixture.h"

namespace {

namespace fs = std::filesystem;

// The files of the picture and resource folders the start-up decodes as PNG.
std::vector<std::string> StartupPngFiles() {
    const fs::path graphics = starttest::kShare / "data" / "graphics";
    const fs::path resources = starttest::kShare / "data" / "resources";
    std::vector<std::string> files;
    auto still = [&](std::string_view name) {
        std::string file = plat::ToUtf8(plat::Lower(plat::FromUtf8(std::string(name))));
        if (file.find('.') == std::string::npos) file += ".png";
        if (file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0) {
            files.push_back((graphics / file).string());
        }
    };
    for (const auto& p : res::kPreloadPictures) {
        if (p.source == res::PreloadSource::PictureFolder) still(p.name);
    }
    for (const char* name :
         {"pointer", "paused", "loadingbar.png", "loadingbarempty.png", "loadingbarfinal.png"}) {
        still(name);
    }
    for (const auto& e : res::kPictureCatalogue) {
        if (e.kind != res::PictureKind::OnDemand) still(e.name);
    }
    for (const char* font :
         {"font13", "font16", "font20", "font25", "font25b", "font45", "fontprice"}) {
        files.push_back((resources / (std::string(font) + ".bin")).string());
    }
    return files;
}

void BM_DecodeFloor(benchmark::State& state) {
    const auto files = StartupPngFiles();
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        for (const auto& file : files) {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_file(&image, file.c_str())) {
                state.SkipWithError(("cannot read " + file).c_str());
                return;
            }
            image.format = PNG_FORMAT_RGBA;
            pixels.resize(PNG_IMAGE_SIZE(image));
            png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    state.counters["pictures"] = static_cast<double>(files.size());
}
BENCHMARK(BM_DecodeFloor)->Unit(benchmark::kMillisecond);

void BM_StartUpToTitleScreen(benchmark::State& state) {
    const bool display = std::getenv("DISPLAY") != nullptr;
    for (auto _ : state) {
        starttest::StartupFolders folders;
        starttest::FreshProcessState();
        plat::InstallPlatform(display ? plat::Backend::Real : plat::Backend::Null);
        plat::Platform().audio = plat::CreateAudio(plat::Backend::Null);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().dataPrefix = starttest::kShare.string() + "/";
        CreateGlobals();
        GameInits();
        LoadScreen->Draw();
        benchmark::DoNotOptimize(Game->CurrentTScreen == TitleScreen);
        state.PauseTiming();
        Shutdown(1);
        starttest::ForgetRun();
        plat::ShutdownPlatform();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToTitleScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
