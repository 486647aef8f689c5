// Front-end screens place their pictures by their centres, whatever handle the picture's
// record was registered with.
#pragma once

#include "studio/image_db.h"

// Draws the record (loading it first when a screen released it) with its centre on
// (x, y), under the drawing scale the caller has set and passes as scale; nothing
// without a picture.
void DrawPictureCentred(const QMImageRef& picture, float x, float y, float scale = 1.0f);

// The same with the picture's top-left corner on (x, y), unscaled.
void DrawPictureFromCorner(const QMImageRef& picture, float x, float y);
