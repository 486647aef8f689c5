#include "platform/graphics/picture_prefetch.h"

#include <cstdint>

namespace plat {

namespace {
PixmapPtr Decode(const String& path, std::size_t& bytes) {
    std::vector<std::uint8_t> file;
    PixmapPtr p =
        ReadWholeFile(path, file) ? LoadPixmapFromMemory(file.data(), file.size()) : nullptr;
    bytes = p ? std::size_t(p->Pitch()) * std::size_t(p->Height()) : 0;
    return p;
}
}  // namespace

PicturePrefetch::PicturePrefetch(std::vector<String> paths, int workers, std::size_t maxBytesAhead)
    : DecodeAhead(std::move(paths), Decode, workers, maxBytesAhead) {}

}  // namespace plat
