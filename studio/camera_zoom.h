// A view transform over the 1024 x 768 picture world: a scale and a view origin, and
// a target the owner sets with Zoom (an absolute zoom about a screen point) or moves
// with Drag, applied by SetViewScale (which also sets the drawing scale). GetX and
// GetY give where a world point is drawn under the applied scale.
#pragma once

#include <memory>

class TCameraZoom {
public:
    virtual ~TCameraZoom() = default;

    unsigned char Dragging = 0;
    int MSX = 0, MSY = 0;  // the pointer at the last Drag
    int MPosX = 0, MPosY = 0;
    int DoubleClickTime = 0;
    int DoubleClickDelay = 300;
    int GW = 1024, GH = 768;
    float GHW = 512, GHH = 384;
    float Viewscale = 1;
    float WorldViewOriginX = 512, WorldViewOriginY = 384;
    float ZoomTargetX = 512, ZoomTargetY = 384;
    float ZoomTargetScale = 1;
    float ZoomFactor = 1.25f;
    float ZoomMAX = 30;
    float ZoomMin = 0.5f;

    // Back to the defaults from GW on; the drag and click fields stay.
    virtual int Clear();
    virtual float GetX(float x) const;
    virtual float GetY(float y) const;
    // The target becomes the applied view, and the drawing scale follows.
    virtual int SetViewScale();
    virtual int Drag(int mx, int my);
    // An absolute zoom by amount about (x, y): amounts above ZoomMAX, negative amounts
    // the minimum refuses, and 0 give the unzoomed view.
    virtual int Zoom(double x, double y, double amount);
};

// One zoom request: point, amount, kind.
class TZoomDirection {
public:
    virtual ~TZoomDirection() = default;

    float X = 0, Y = 0;
    float ZoomAmount = 0;
    int ZoomType = 0;

    static std::shared_ptr<TZoomDirection> Create(float x, float y, float amount, int type);
};
