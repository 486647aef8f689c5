// What the HUD bar's pieces, its customers and its tooltips share: the running level
// they lay out and draw, the rule for levels without a clock, the picture sizes every
// position follows, and the slide with recoil by which planks and pieces move.
#pragma once

#include <memory>

#include "platform/core/list.h"
#include "platform/core/string.h"
#include "studio/image_db.h"

class TCustomer;
class TLevelData;
class TLevelProgress;
class TSideQuest;

namespace hud {

// The running level of the current player's game, or none.
TLevelProgress* Progress();
// Its level file, or none.
TLevelData* Data();
// The running list of customers; none without a running level.
std::shared_ptr<plat::TList<TCustomer>> Customers();
int CustomerCount();

// Relaxed mode, and chapter 1 level 1 of normal mode, have no clock; free mode has one.
bool LevelHasClock();
// The play controller's side quest, or none.
TSideQuest* SideQuest();

// A picture's size in whole pixels, loading it first; 0 without a picture.
int Width(const QMImageRef& picture);
int Height(const QMImageRef& picture);
// The portrait 1 to 13 with or without its background; none for any other number.
QMImageRef Portrait(int number, bool withBackground);
// Draws the picture centred at the point; nothing without a picture.
void DrawAt(const QMImageRef& picture, float x, float y);
// The same for a piece of the bar itself: a press on it is the interface's, never the
// farm's under it.
void DrawPiece(const QMImageRef& picture, float x, float y);
// A count in the 16-pixel font with its top-left corner at the point: shadow, then text.
void DrawCount(int count, float x, float y, bool snap);

// The product tooltip's text for a hover id: the product's name, the customers still to
// come, the share of time left, or nothing.
String ProductTooltip(int id);

// One tick of the slide towards gotoX (nothing while gotoX is -1): the speed grows by
// 0.0175 per tick whatever Delta is; the first touch puts x one pixel back and sends it
// away at 0.85 (moving right: with rightRecoil, away to the left; without, on towards
// the target, so it settles on the next step); the second arrival lands. Returns 1 for
// a landing moving left, 2 for one moving right, else 0; bounced is cleared on landing.
int Slide(float& x, float gotoX, float& speed, int& bounced, bool rightRecoil);

}  // namespace hud
