/*
 * Holds the shared shadow offset, shadow opacity and text opacity, starting with a half-strength
 * shadow.
 */
#include "framework/text_shadow.h"

float ccShadowTextDepthX = 1.0f;
float ccShadowTextDepthY = 1.0f;
float ccShadowTextAlpha = 0.5f;
float ccTextAlpha = 1.0f;

int ccShadowTextSet(float depthX, float depthY, float alpha) {
    ccShadowTextDepthX = depthX;
    ccShadowTextDepthY = depthY;
    ccShadowTextAlpha = alpha;
    return 0;
}
