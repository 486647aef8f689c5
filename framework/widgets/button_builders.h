// Two-state (check) and one-of-several (radio) buttons made from ordinary menu buttons
// by a naming rule for their pictures, a free-standing button builder, and a cut-out
// of a picture. The state lives with the caller, who passes it on every call.
//
// Pictures (from the menu folder): a check button shows name / name + "MO" when off
// and name + "On" / name + "OnMO" when on; the fixed kind "check", "checkOn" and their
// "MO" pictures. A selected radio button shows name + "On" and, under the pointer,
// name + "OnMO" (or name + "MO" without useOnMouseOver). Every such button is named
// by its own name, upper-cased.
#pragma once

#include "framework/widgets/menu.h"
#include "platform/graphics/image.h"

int zqAddCheckButton(const TMenuRef& menu, int on, const String& name);
int zqAddCheckButtonV2(const TMenuRef& menu, int on, const String& name);
// Gives an existing check button the pictures of its state; nothing without a button.
// Position and other settings stay; the click state is cleared.
int zqReloadCheckButton(const TMenuRef& menu, const TButtonRef& button, int on);
int zqReloadCheckButtonV2(const TMenuRef& menu, const TButtonRef& button, int on);
// Selected when selectedName equals name exactly.
int zqAddRadioButton(const TMenuRef& menu, const String& name, const String& selectedName,
                     int useOnMouseOver);
// Every button of the menu, as a radio button named after its pictures.
int zqReloadRadioButtons(const TMenuRef& menu, const String& selectedName, int useOnMouseOver);
// A button of no menu, with the sound bank's "buttonMO" and "buttonclick".
TButtonRef zqMakeButton(const String& image, const String& mouseOverImage, int frameWidth,
                        int frameHeight, int frames);
// The width x height rectangle at (x, y) of the first frame as a new picture, cut to
// the frame; none when nothing of it lies inside.
plat::ImagePtr zqCopyImage(const plat::ImagePtr& image, int x, int y, int width, int height);
