// The farm's goods as drawings, shared by the makers (their inputs and planks) and the goods'
// own pictures (icons, carried boxes, pointers). Each is drawn round (x, y) at scale s, about
// 28 px across at s = 1.
#pragma once

#include <cairo.h>

#include <functional>

#include "tools/contentgen/canvas.h"

namespace gen::art {

void Cone(cairo_t* cr, double x, double y, double s, Rgb scoop);
void Pie(cairo_t* cr, double x, double y, double s);
void Sweater(cairo_t* cr, double x, double y, double s, Rgb colour);
void MilkCan(cairo_t* cr, double x, double y, double s);
// A basket with what `filling` draws in it first, so it shows over the rim.
void Basket(cairo_t* cr, double x, double y, double s, const std::function<void()>& filling);
void Strawberries(cairo_t* cr, double x, double y, double s);
void Eggs(cairo_t* cr, double x, double y, double s);
void WheatSheaf(cairo_t* cr, double x, double y, double s);
void WoolBall(cairo_t* cr, double x, double y, double s);
void FlowerBunch(cairo_t* cr, double x, double y, double s);

// A water drop of radius r with its tip up, centred a little below (x, y).
void Drop(cairo_t* cr, double x, double y, double r);

// The farm's three tools, drawn round (x, y) at scale s, as the pointers and the tool bar's
// check buttons show them (art_icons.cpp): a shovel for digging, four arrows for moving and a
// red crossed disc for removing.
void Shovel(cairo_t* cr, double x, double y, double s);
void MoveArrows(cairo_t* cr, double x, double y, double s);
void RemoveCross(cairo_t* cr, double x, double y, double s);

}  // namespace gen::art
