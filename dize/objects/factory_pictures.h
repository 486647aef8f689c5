// The pictures a factory gives its object: looked up by name in the picture database,
// and the main picture's height, loading it first when it is not loaded yet.
#pragma once

#include "studio/image_db.h"

QMImageRef FactoryPicture(const char16_t* name);
int FactoryPictureHeight(const QMImageRef& record);
