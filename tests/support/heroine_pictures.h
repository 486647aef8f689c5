// The heroine's pictures for tests that make her without the game's content: every
// strip and the still picture registered under its catalogue name with its frame
// count, as tiny loaded pictures (their pixels never matter to her logic).
#pragma once

#include <string>

#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "studio/image_db.h"

namespace bwdtest {

// `skip` names a picture left out.
inline void RegisterHeroinePictures(QMImageDB& db, const std::string& skip = {}) {
    struct Strip {
        const char* name;
        int frames;
    };
    static const Strip strips[] = {
        {"playeranimwalkdown1.png", 21},
        {"playeranimwalkdownleft1.png", 21},
        {"playeranimwalkdownright1.png", 21},
        {"playeranimwalkup1.png", 21},
        {"playeranimwalkupleft1.png", 21},
        {"playeranimwalkupright1.png", 21},
        {"playeranimwalkleft1.png", 21},
        {"playeranimwalkright1.png", 21},
        {"playeranimidle1.png", 30},
        {"playeranimidle2.png", 30},
        {"playeranimidle3.png", 1},
        {"playeranimsteal1.png", 25},
        {"playeranimsteal2.png", 25},
        {"playeranimsteal3.png", 16},
        {"playeranimpeckedbychicken1.png", 25},
        {"playeranimpeckedbychicken2.png", 13},
        {"playeranimstirringcaldron1.png", 16},
        {"playeranimstirringcaldron2.png", 16},
        {"playeranimstirringcaldron3.png", 4},
        {"playeranimstirringcaldron4.png", 4},
        {"playeranimsmoke1.png", 16},
        {"playeranimsmoke2.png", 16},
        {"playeranimsmoke3.png", 4},
        {"playeranimsmoke4.png", 4},
        {"playeranimwand1.png", 42},
        {"playeranimwand2.png", 9},
        {"playeranimwand3.png", 9},
        {"playeranimwand4.png", 1},
        {"player", 1},
    };
    for (const Strip& s : strips) {
        if (s.name == skip || db.FindImage(plat::FromUtf8(s.name))) continue;
        auto pixmap = plat::CreatePixmap(2, 2);
        pixmap->ClearPixels(0xFF808080u);
        const QMImageRef record =
            db.AddAndLoadFromTImage(plat::LoadImage(pixmap, 0), plat::FromUtf8(s.name), 0, 1);
        if (record) record->numAnimFrames = s.frames;
    }
}

}  // namespace bwdtest
