// The game's picture catalogue registered for tests that load farms without drawing
// them: every record under its catalogue name with its kind and its strip geometry, as
// the loading screen registers it, but nothing decoded there. A still loads from the
// database's folder at its first use, as an on-demand picture does; a strip keeps no
// pixels (the objects' steps and records never look at them). Names registered already
// (the heroine's stand-ins) are kept.
#pragma once

#include <string>

#include "resources/picture_catalogue_data.h"
#include "studio/image_db.h"

namespace bwdtest {

inline void RegisterCataloguePictures(QMImageDB& db) {
    for (const res::PictureEntry& entry : res::kPictureCatalogue) {
        const String name = plat::FromUtf8(std::string(entry.name));
        if (db.FindImage(name)) continue;
        if (entry.kind == res::PictureKind::Strip) {
            db.Add(name, -1, -1, 1, entry.frameWidth, entry.frameHeight, entry.frameCount);
        } else {
            db.Add(name, -1, 1, 0, 0, 0, 1);
        }
    }
}

}  // namespace bwdtest
