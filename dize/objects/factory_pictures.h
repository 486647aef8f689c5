// The pictures a factory gives its object: looked up by name in the picture database,
// and the main picture's height, loading it first when it is not loaded yet.
#pragma once

#include <initializer_list>
#include <utility>

#include "dize/objects/map_object.h"
#include "studio/image_db.h"

class TDizeMap;

QMImageRef FactoryPicture(const char16_t* name);
int FactoryPictureHeight(const QMImageRef& record);

// The shared steps of the factories: a frame animation over the strips in order with
// its timer flags (started when asked), draw offsets written on shared strips, the
// type, tile, picture height, footprint and screen place, and the anchor ring.
QMAnimationRef FactoryStrips(std::initializer_list<const char16_t*> names, FrameList frames,
                             int frameCount, float seconds, int leaveActive, int cycle, bool start);
void FactoryStripOffset(std::initializer_list<const char16_t*> names, int modx, int mody);
void FactoryPlace(TDizeMap& map, const TMapObjectRef& obj, int type, float mx, float my, int width,
                  int height);
void FactoryAnchors(TMapObject& obj, std::initializer_list<std::pair<double, double>> points);
