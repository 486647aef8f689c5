/*
 * Decodes picture files on worker threads and prepares their pixels for the upload. The
 * constructor splits the requests into paths and cuts for DecodeAhead, whose callback finds the
 * cut by index and runs Decode. Decode loads the file, clears the mask colour, cuts the cells and
 * measures the covers, in that order, and reports the bytes held.
 */
#include "platform/graphics/picture_prefetch.h"

#include <memory>

#include "platform/graphics/image.h"
#include "platform/graphics/quad_split.h"

namespace plat {

namespace {
// One request's cells; a count of 0 keeps the picture whole.
struct Cut {
    int cellW = 0, cellH = 0, first = 0, count = 0;
};

PrefetchedPicture Decode(const String& path, const Cut& cut, const PrefetchWork& work,
                         std::size_t& bytes) {
    PrefetchedPicture picture;
    std::vector<std::uint8_t> file;
    PixmapPtr whole =
        ReadWholeFile(path, file) ? LoadPixmapFromMemory(file.data(), file.size()) : nullptr;
    if (!whole) return picture;
    // Done before cutting and measuring, so cells and covers both see the cleared pixels.
    if (work.maskKey >= 0) ClearColourKey(*whole, std::uint32_t(work.maskKey));
    if (cut.count > 0)
        picture.frames = CutCells(*whole, cut.cellW, cut.cellH, cut.first, cut.count);
    if (!picture.frames.empty()) {
        picture.cut = true;
        picture.cellW = cut.cellW, picture.cellH = cut.cellH;
        picture.first = cut.first, picture.count = cut.count;
    } else {
        picture.frames.push_back(std::move(whole));
    }
    bytes = 0;
    for (const PixmapPtr& frame : picture.frames) {
        // Counts whole rows with their padding, since that is the memory a waiting picture
        // occupies.
        bytes += std::size_t(frame->Pitch()) * std::size_t(frame->Height());
        if (work.measureCover) frame->SetCover(std::make_shared<PixelCover>(MeasureCover(*frame)));
    }
    return picture;
}

std::vector<String> Paths(const std::vector<PictureRequest>& files) {
    std::vector<String> paths;
    paths.reserve(files.size());
    for (const PictureRequest& f : files) paths.push_back(f.path);
    return paths;
}
std::vector<Cut> Cuts(const std::vector<PictureRequest>& files) {
    std::vector<Cut> cuts;
    cuts.reserve(files.size());
    for (const PictureRequest& f : files) cuts.push_back({f.cellW, f.cellH, f.first, f.count});
    return cuts;
}
}  // namespace

std::vector<PixmapPtr> CutCells(const Pixmap& strip, int cellW, int cellH, int first, int count) {
    if (cellW < 1 || cellH < 1 || first < 0 || count < 1 || count > Image::kMaxFrames) return {};
    const int cols = strip.Width() / cellW, rows = strip.Height() / cellH;
    // Only complete cells count. A 100 x 64 strip with 32 x 32 cells has 3 columns and 2 rows, so
    // first = 4 with count = 3 is refused. The 64-bit sum cannot overflow.
    if (std::int64_t(first) + count > std::int64_t(cols) * rows) return {};
    std::vector<PixmapPtr> cells;
    cells.reserve(std::size_t(count));
    for (int i = first; i < first + count; ++i) {
        PixmapPtr cell = Pixmap::Create(cellW, cellH);
        if (!cell) return {};
        // Cell 4 in that strip lies in column 1, row 1, so it starts at (32, 32).
        const int x0 = (i % cols) * cellW, y0 = (i / cols) * cellH;
        for (int y = 0; y < cellH; ++y) {
            if (strip.Format() == PF_BGRA8888) {
                // A row at a time, because the strip's rows are longer than the cell's.
                std::memcpy(cell->PixelPtr(0, y), strip.PixelPtr(x0, y0 + y),
                            std::size_t(cellW) * 4);
            } else {
                for (int x = 0; x < cellW; ++x)
                    cell->WritePixel(x, y, strip.ReadPixel(x0 + x, y0 + y));
            }
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

PicturePrefetch::PicturePrefetch(std::vector<PictureRequest> files, PrefetchWork work, int workers,
                                 std::size_t maxBytesAhead)
    : DecodeAhead(
          Paths(files),
          [cuts = Cuts(files), work](std::size_t index, const String& path, std::size_t& bytes) {
              // Uses the captured copies and not work_: the base class is constructed first, so
              // workers could run before work_ is set.
              return Decode(path, index < cuts.size() ? cuts[index] : Cut{}, work, bytes);
          },
          workers, maxBytesAhead),
      work_(work) {}

}  // namespace plat
