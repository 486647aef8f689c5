// The picture catalogue: every game picture registered in the image database in its
// fixed order, loaded at once, on demand or as a strip, and kept in its picture slot;
// the pictures registered before the loading screen shows; and the release of the
// single-screen pictures when certain screens load.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/string.h"
#include "platform/graphics/image.h"
#include "platform/graphics/picture_request.h"

// Registers the pictures that exist before anything is shown (intro and title
// pictures, title logos from the resource archive, dialog backgrounds) into imdb and
// their slots. The title logos missing from the archive is fatal.
int RegisterPreloadPictures();

struct CatalogueProgress {
    // After each of the catalogue's sections (the loading bar's step).
    std::function<void()> sectionDone;
    // The credits page read from the resource archive, handed on before the last
    // section's step.
    std::function<void(const plat::ImagePtr&)> credits;
};

// The whole catalogue; imdb and imgs must exist. A missing picture is fatal.
int LoadImages(const CatalogueProgress& progress);

// The files RegisterPreloadPictures and LoadImages read from the picture folder, in
// the order they read them (imdb must exist), so that they can be decoded ahead; the
// catalogue's strips with the cells their loads cut them into.
std::vector<String> PreloadPictureFiles();
std::vector<plat::PictureRequest> CataloguePictureFiles();

// The screen being loaded, for the per-screen release: each set of single-screen
// pictures is kept only while one of its own screens loads.
enum class ReleaseFor {
    GameScreen,
    TitleScreen,
    TrophyRoomScreen,
    MapScreen,
    CompetitionScreen,
};

// Drops the loaded picture of every record of the sets the screen does not keep; the
// records stay registered and in their slots and load again at their next draw.
int DeleteImages(ReleaseFor screen);
