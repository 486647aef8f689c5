// The frame flip and the neutral drawing state.
#pragma once

// The sync argument of every framework flip: 1 waits for the vertical retrace, 0 does
// not, -1 leaves the pacing to the drawing layer.
extern int ccFlipSync;

int ccFlip();
// Solid blend, alpha 1, colour white.
int ccRestoreSolidMode();
// Outline of the rectangle in the current colour, four lines without their last pixel.
int ccDrawRectOutline(int x, int y, int width, int height);
