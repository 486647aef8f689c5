// Drawing shared by the field's pictures and the strips of work on a field.
#pragma once

#include <cairo.h>

namespace gen::art {

// The tilled bed of a field centred on the footprint's middle (cx, cy), dry or watered.
void SoilBed(cairo_t* cr, double cx, double cy, bool wet);

}  // namespace gen::art
