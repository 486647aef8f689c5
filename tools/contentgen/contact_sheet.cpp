/*
 * Lays many pictures out on one labelled PNG for viewing at a glance. Both writers size a Canvas
 * from the number of entries, walk the list row by row, shrink each picture into its cell and
 * print its name in the strip below. The contact sheet takes its pictures from the generator's
 * jobs and can paint one again when it has no readable PNG, while the gallery sheet depends on
 * finished PNG files and gives up at the first one it cannot load.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/contentgen/pictures.h"

namespace gen {

namespace {

// The cell's checkerboard, so that transparent parts show.
void SheetCheckerboard(cairo_t* cr, double x, double y, int cellW, int cellH) {
    for (int cy = 0; cy < cellH; cy += 10) {
        for (int cx = 0; cx < cellW; cx += 10) {
            // Skipped squares show the sheet's own background, so only every second square is
            // added: (0, 0) is left out, (10, 0) and (0, 10) are drawn. All of them are then
            // filled in one go.
            if (((cx + cy) / 10) % 2 == 0) continue;
            cairo_rectangle(cr, x + cx, y + cy, 10, 10);
        }
    }
    SetColour(cr, {0.82, 0.82, 0.8});
    cairo_fill(cr);
}

// The picture scaled down (never up) into the cell at (x, y), centred.
void PaintInSheetCell(cairo_t* cr, cairo_surface_t* pic, double x, double y, int cellW, int cellH) {
    const double w = cairo_image_surface_get_width(pic);
    const double h = cairo_image_surface_get_height(pic);
    // The 4 pixels taken off leave a margin of at least 2 on each side. A 312 by 78 picture in a
    // 160 by 160 cell gets k = min(1, 0.5, 2) = 0.5, is drawn 156 by 39 and starts 2 right and
    // 60.5 down. A failed surface reports size 0, so callers check the status first.
    const double k = std::min({1.0, (cellW - 4) / w, (cellH - 4) / h});
    cairo_save(cr);
    // Translating before scaling keeps this offset in sheet pixels.
    cairo_translate(cr, x + (cellW - w * k) / 2, y + (cellH - h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void SheetLabel(cairo_t* cr, const std::string& name, double x, double y, int cellW, int labelH,
                double maxSize) {
    // FitTextSize does not go below 4, so an extremely long name can run into the neighbouring
    // cells.
    const double size = FitTextSize(cr, name, cellW - 4, maxSize);
    TextCentred(cr, name, x + cellW / 2.0, y + labelH / 2.0, size, {0.1, 0.1, 0.15}, {0, 0, 0}, 0);
}

}  // namespace

// Every picture scaled into a cell with its name below, on a checkerboard so that transparent
// parts show.
void WriteContactSheet(const std::string& dataDir, const std::vector<PictureJob>& jobs,
                       const std::string& path) {
    constexpr int kCell = 160, kLabel = 16, kColumns = 24;
    // Rounds up to whole rows: 24 jobs need one, 25 need two.
    const int rows = static_cast<int>((jobs.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCell, rows * (kCell + kLabel));
    cairo_t* cr = sheet.cr();
    SetColour(cr, {0.93, 0.93, 0.9});
    cairo_paint(cr);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const double x = static_cast<double>(i % kColumns) * kCell;
        const double y = static_cast<double>(i / kColumns) * (kCell + kLabel);
        SheetCheckerboard(cr, x, y, kCell, kCell);
        // With an empty dataDir the job's file is used as a path by itself.
        const std::string file = dataDir.empty() ? jobs[i].file : dataDir + "/" + jobs[i].file;
        cairo_surface_t* pic = nullptr;
        if (!jobs[i].jpeg) pic = cairo_image_surface_create_from_png(file.c_str());
        // A PNG that fails to load takes the same way out as a JPEG and is painted again, so a
        // missing file does not stop the sheet.
        if (pic && cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
            PaintInSheetCell(cr, pic, x, y, kCell, kCell);
        } else {
            // JPEG pictures are redrawn rather than decoded.
            Canvas again(jobs[i].width, jobs[i].height);
            // Runs the recipe a second time, on this thread, so any text it draws also raises this
            // thread's TextDrawCount.
            jobs[i].paint(again);
            const double k =
                std::min({1.0, (kCell - 4.0) / again.width(), (kCell - 4.0) / again.height()});
            cairo_save(cr);
            cairo_translate(cr, x + (kCell - again.width() * k) / 2,
                            y + (kCell - again.height() * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, again.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        // A failed load still returns a surface object, so it is released on both branches; only
        // JPEG jobs have none.
        if (pic) cairo_surface_destroy(pic);
        SheetLabel(cr, jobs[i].name, x, y + kCell, kCell, kLabel, 11);
    }
    sheet.WritePng(path);
}

// The gallery's screens (each a full-screen PNG), a quarter of their size in six
// columns, each named under it. Fails on a picture that cannot be read.
void WriteGallerySheet(const std::vector<std::pair<std::string, std::string>>& screens,
                       const std::string& path) {
    constexpr int kCellW = 260, kCellH = 196, kLabel = 22, kColumns = 6;
    const int rows = static_cast<int>((screens.size() + kColumns - 1) / kColumns);
    // At least one row, so that an empty list still gives the sheet a height.
    Canvas sheet(kColumns * kCellW, std::max(1, rows) * (kCellH + kLabel));
    cairo_t* cr = sheet.cr();
    SetColour(cr, {0.93, 0.93, 0.9});
    cairo_paint(cr);
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const double x = static_cast<double>(i % kColumns) * kCellW;
        const double y = static_cast<double>(i / kColumns) * (kCellH + kLabel);
        cairo_surface_t* pic = cairo_image_surface_create_from_png(screens[i].second.c_str());
        const bool read = cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS;
        // The cell leaves 256 by 192 for the picture, which is exactly a quarter of a 1024 by 768
        // screen.
        if (read) PaintInSheetCell(cr, pic, x, y, kCellW, kCellH);
        cairo_surface_destroy(pic);
        // Thrown only after the surface is released, which is why the status was saved in read.
        // The sheet is written after the loop, so a failure here leaves no new one.
        if (!read) throw std::runtime_error("cannot read " + screens[i].second);
        SheetLabel(cr, screens[i].first, x, y + kCellH, kCellW, kLabel, 15);
    }
    sheet.WritePng(path);
}

}  // namespace gen
