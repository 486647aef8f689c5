// The pictures a factory gives its object: looked up by name in the picture database,
// and the main picture's height, loading it first when it is not loaded yet. And the
// steps the factories share.
#pragma once

#include <initializer_list>
#include <utility>

#include "dize/objects/map_object.h"
#include "studio/image_db.h"

class TDizeMap;

QMImageRef FactoryPicture(const char16_t* name);
int FactoryPictureHeight(const QMImageRef& record);

// A frame animation over the strips, in the order given, its timer's flags set and,
// when asked, started; none when the first strip is not registered.
QMAnimationRef Strips(std::initializer_list<const char16_t*> names, FrameList frames,
                      int frameCount, float seconds, int leaveActive, int cycle, bool start);
// The draw offset written on each registered strip.
void SetOffset(std::initializer_list<const char16_t*> names, int modx, int mody);
// The common placing steps: tile, type, state 0, picture height, footprint, screen place.
void Place(TDizeMap& map, const TMapObjectRef& obj, int type, float mx, float my, int width,
           int height);
void AddAnchors(TMapObject& obj, std::initializer_list<std::pair<double, double>> points);
// A repeating frame animation over the strips in order, started when asked.
QMAnimationRef FactoryStrips(std::initializer_list<const char16_t*> names, int frameCount,
                             float seconds, bool start);
// The draw offset of shared strip records (set, never added).
void FactoryStripOffset(std::initializer_list<const char16_t*> names, int modx, int mody);
// Type, tile, state, picture height, footprint and screen place.
// The same with a frame list and the timer's flags.
QMAnimationRef FactoryStrips(std::initializer_list<const char16_t*> names, FrameList frames,
                             int frameCount, float seconds, int leaveActive, int cycle, bool start);
void FactoryPlace(TDizeMap& map, const TMapObjectRef& obj, int type, float mx, float my, int width,
                  int height);
void FactoryAnchors(TMapObject& obj, std::initializer_list<std::pair<double, double>> points);
