#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/contentgen/pictures.h"

namespace gen {

// Every picture scaled into a cell with its name below, on a checkerboard so that transparent
// parts show.
void WriteContactSheet(const std::string& dataDir, const std::vector<PictureJob>& jobs,
                       const std::string& path) {
    constexpr int kCell = 160, kLabel = 16, kColumns = 24;
    const int rows = static_cast<int>((jobs.size() + kColumns - 1) / kColumns);
    Canvas sheet(kColumns * kCell, rows * (kCell + kLabel));
    cairo_t* cr = sheet.cr();
    SetColour(cr, {0.93, 0.93, 0.9});
    cairo_paint(cr);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const double x = static_cast<double>(i % kColumns) * kCell;
        const double y = static_cast<double>(i / kColumns) * (kCell + kLabel);
        for (int cy = 0; cy < kCell; cy += 10) {
            for (int cx = 0; cx < kCell; cx += 10) {
                if (((cx + cy) / 10) % 2 == 0) continue;
                cairo_rectangle(cr, x + cx, y + cy, 10, 10);
            }
        }
        SetColour(cr, {0.82, 0.82, 0.8});
        cairo_fill(cr);
        const std::string file = dataDir.empty() ? jobs[i].file : dataDir + "/" + jobs[i].file;
        cairo_surface_t* pic = nullptr;
        if (!jobs[i].jpeg) pic = cairo_image_surface_create_from_png(file.c_str());
        if (pic && cairo_surface_status(pic) == CAIRO_STATUS_SUCCESS) {
            const double w = cairo_image_surface_get_width(pic);
            const double h = cairo_image_surface_get_height(pic);
            const double k = std::min({1.0, (kCell - 4) / w, (kCell - 4) / h});
            cairo_save(cr);
            cairo_translate(cr, x + (kCell - w * k) / 2, y + (kCell - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            // JPEG pictures are redrawn rather than decoded.
            Canvas again(jobs[i].width, jobs[i].height);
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
        if (pic) cairo_surface_destroy(pic);
        const double size = FitTextSize(cr, jobs[i].name, kCell - 4, 11);
        TextCentred(cr, jobs[i].name, x + kCell / 2.0, y + kCell + kLabel / 2.0, size,
                    {0.1, 0.1, 0.15}, {0, 0, 0}, 0);
    }
    sheet.WritePng(path);
}

}  // namespace gen
