// Every kind of object on the farm grid, for the code that works with any of them (the
// farm map, the clicks, the carry bar's flights).
#pragma once

#include "dize/objects/animal.h"
#include "dize/objects/barn.h"
#include "dize/objects/caldron.h"
#include "dize/objects/cat_object.h"
#include "dize/objects/chicken.h"
#include "dize/objects/cow.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/feather.h"
#include "dize/objects/ice_cream_maker.h"
#include "dize/objects/magic_cloud.h"
#include "dize/objects/map_object.h"
#include "dize/objects/peacock.h"
#include "dize/objects/pie_maker.h"
#include "dize/objects/sheep.h"
#include "dize/objects/supply_stands.h"
#include "dize/objects/sweater_maker.h"
