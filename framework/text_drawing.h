// One line of text in the drawing layer's current image font: at a point, centred,
// right-aligned or by an alignment code, plain or with the shared drop shadow; and
// digit strings drawn from an image whose frames are the digits 0 to 9.
#pragma once

#include "framework/string_helpers.h"
#include "platform/graphics/image.h"

// The drop shadow's offset and opacity factor, and the opacity of shadowed text.
extern float ccShadowTextDepthX;
extern float ccShadowTextDepthY;
extern float ccShadowTextAlpha;
extern float ccTextAlpha;

// Sets the three shadow values together; ccTextAlpha is left alone.
int ccShadowTextSet(float depthX, float depthY, float alpha);

int ccDrawText(const String& text, float x, float y, int shadow, int round);
// Alignment 0 left edge at x, 1 centred on x, 2 right edge at x; others draw nothing.
int ccDrawTextAligned(const String& text, float x, float y, int shadow, int alignment, int round);
int ccDrawTextCentred(const String& text, float x, float y, int shadow, int round);
int ccDrawTextCentre(const String& text, float y, int shadow, int round);
int ccDrawTextCentreAll(const String& text, int shadow, int round);
int ccDrawTextCentredRoundX(const String& text, float x, float y, int shadow);
int ccDrawTextRight(const String& text, float x, float y, int shadow, int round);
// The text laid out as the drawing layer lays it out, with character i (counted from 0,
// characters the font lacks included) moved spacing x i pixels right along the screen,
// neither scaled nor rotated. Characters the font lacks draw nothing and do not move
// the pen. The Rounded form puts each character's x on a whole pixel (rounded down).
int ccDrawTextSpaced(const String& text, float x, float y, int spacing);
int ccDrawTextSpacedRounded(const String& text, float x, float y, int spacing);
// The black shadow, then the text in the colour set before; the alpha is left at
// ccTextAlpha.
int ccShadowText(float x, float y, const String& text, int centre);

int ccDrawNumbers(const String& text, float x, float y, const plat::ImagePtr& digits, float spacing,
                  int centre, int round);
int ccDrawNumbersVariableWidth(const String& text, float x, float y, const plat::ImagePtr& digits,
                               const IntArray& widths, const IntArray& offsets, float spacing,
                               int centre, int round, float scale);
float ccDrawNumbersVariableWidthCalcWidth(const String& text, const IntArray& widths,
                                          const IntArray& offsets, float spacing, float scale);
