// The process-wide settings of shadowed text: the drop shadow's offset and opacity
// factor, and the opacity of the text itself.
#pragma once

extern float ccShadowTextDepthX;
extern float ccShadowTextDepthY;
extern float ccShadowTextAlpha;
extern float ccTextAlpha;

// Sets the three shadow values together; ccTextAlpha is left alone.
int ccShadowTextSet(float depthX, float depthY, float alpha);
