// The least a program can do to show the game's start-up pictures here: opens the
// same window and GL context the game does, decodes the given PNG files with libpng and
// uploads each one, and nothing else. It decodes as the game does, on the platform's
// pool of workers (one a core of the process's affinity, the same room of 16 MB
// decoded ahead), and uploads on the main thread in the files' order: the game and its
// floor use the same threads, so the quotient of the two measures the game's work, not
// the machine's spare cores. bwd_startup_bench starts it as a process of its own, so
// its time from process start and its peak resident memory are the floor the game is
// compared with.
//   bwd_startup_floor FILE...
// prints "in_process_ms=T peak_MB=M pictures=N" on its standard output when done;
// exits 1 when the display does not open or a file cannot be read.
#include <malloc.h>
#include <png.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/decode_ahead.h"
#include "platform/core/string.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "platform/services.h"
#include "tests/bench/process_readings.h"

namespace {

// Straight into a pixmap in the renderer's own pixel format: no copy between.
plat::PixmapPtr Decode(const std::string& file, std::size_t& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return nullptr;
    image.format = PNG_FORMAT_BGRA;
    plat::PixmapPtr pixmap = plat::CreatePixmap(int(image.width), int(image.height));
    if (!pixmap ||
        !png_image_finish_read(&image, nullptr, pixmap->Pixels(), pixmap->Pitch(), nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    bytes = std::size_t(pixmap->Pitch()) * std::size_t(pixmap->Height());
    return pixmap;
}

}  // namespace

int main(int argc, char** argv) {
    const double t0 = benchproc::NowMs();
    plat::InstallPlatform(plat::Backend::Null);
    plat::Platform().graphics = plat::CreateGraphics(plat::Backend::Real);
    if (!plat::OpenGraphics(1024, 768, 0, 60)) {
        std::fprintf(stderr, "the display did not open\n");
        return 1;
    }
    std::vector<String> paths;
    for (int i = 1; i < argc; ++i) paths.push_back(plat::FromUtf8(argv[i]));
    // As the game's picture loading (platform/graphics/graphics.cpp) sets them.
    mallopt(M_MMAP_THRESHOLD, 64 << 10);
    constexpr std::size_t kBytesAhead = std::size_t(16) << 20;
    plat::DecodeAhead<plat::PixmapPtr> pool(
        paths,
        [](std::size_t, const String& path, std::size_t& bytes) {
            return Decode(plat::ToUtf8(path), bytes);
        },
        plat::UsableCores(), kBytesAhead);
    std::vector<plat::ImagePtr> pictures;
    pictures.reserve(std::size_t(argc));
    for (int i = 1; i < argc; ++i) {
        plat::PixmapPtr pixmap;
        if (!pool.Take(paths[std::size_t(i - 1)], pixmap) || !pixmap) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        plat::ImagePtr image = plat::LoadImage(pixmap);
        pixmap.reset();
        plat::PrepareFrames(image);  // the upload
        pictures.push_back(std::move(image));
    }
    plat::Cls();
    plat::Flip(0);
    std::printf("in_process_ms=%.3f peak_MB=%.3f pictures=%zu\n", benchproc::NowMs() - t0,
                benchproc::PeakMB(getpid()), pictures.size());
    std::fflush(stdout);
    plat::ShutdownPlatform();
    return 0;
}
