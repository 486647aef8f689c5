// The frame the play controller's two small windows share (the choice of what to move
// and the removal confirmation): the popup, its banner, an optional upright separator
// between two candidates, and the title text of that key.
#pragma once

void DrawFarmWindowFrame(const char16_t* title, bool separator);
