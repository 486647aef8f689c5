// Small stand-alone geometry and percentage helpers of the studio's utility set.
#pragma once

// 1 when the point lies strictly inside the triangle (either winding); a point on an
// edge, and every point of a degenerate triangle, gives 0.
int zqIsInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3);
// The distance after both offsets are cut to whole pixels.
double zqGetDistance(float x1, float y1, float x2, float y2);
// Into -360..360 (both ends kept) by whole turns.
float zqWrapAngle(float angle);
// percent per cent of value, truncated toward zero.
int zqGetPercentageValue(float percent, float value);
// How many per cent part is of whole, truncated toward zero; 0 for a whole of 0.
int zqGetPercentageOfValueInValue(float whole, float part);
