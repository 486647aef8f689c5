// Breaking lines of text at blanks so that none is wider than a pixel width, measured
// in a bitmap font or, without one, in the drawing layer's current image font.
#pragma once

#include "framework/string_helpers.h"

class TBitmapFont;

// Each input line gives one or more output lines; an empty line stays empty. A run of
// blanks counts as one blank. A word wider than the width stands alone on its line.
StringArray ccWordWrapArray(const StringArray& lines, int width, const TBitmapFont* font,
                            float scale);
// As ccWordWrapArray, with the second width in force from output line switchLine on.
StringArray ccWordWrapArraySpecial(const StringArray& lines, int firstWidth, int secondWidth,
                                   int switchLine, const TBitmapFont* font, float scale);
// The lines one under the other with the shared drop shadow; a line height of 0 takes
// the height of "ABCXYZ" in the current image font.
int ccShadowTextWrapped(float x, float y, const StringArray& lines, int centre, int lineHeight);
