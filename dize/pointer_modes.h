// The pointer pictures and tool-bar buttons that the pointer modes switch: the mouse
// pointer set from a picture file or from a picture-database record, and the tool bar's
// check buttons "move", "remove" and "shovel" redrawn in their mode's state.
#pragma once

#include "platform/core/string.h"

// The pointer picture from the picture folder, with the pointer's own handle.
void LoadPointerPicture(const String& name);
// The pointer picture from the picture database's record, centred on the pointer.
void SetPointerFromImageDb(const String& name);
// Redraws the tool bar's check button checked (1) or unchecked (0); nothing without
// an interface or that button.
void ReloadToolButton(const String& name, int on);
