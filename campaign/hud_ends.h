// The pieces of the HUD bar around the customers' planks: the left end with the clock
// plank after it, the box of waiting customers and the right end. Each rides on the
// bar's drop-in offset, slides with a recoil when the layout changes and draws itself;
// in a level without a clock the two ends rise out of view once every customer is gone.
#pragma once

#include <memory>

class TLinePosition;

// What the three pieces share: the resting place, the target and the slide.
class THudPiece {
public:
    static constexpr float FlyDropSpeedIncrease = 0.0175f;

    virtual ~THudPiece() = default;

    float X = 0;
    float Y = 0;
    float GotoX = -1;
    float GotoY = -1;
    int State = 1;
    float FlyDropIncrease = 0.1f;
    float FlyCurrentPositionX = 0;
    int FlyBounced = 0;

    virtual int ResetFly();
    virtual int Logic() = 0;
    virtual int Draw() = 0;
};

class THudNext : public THudPiece {
public:
    int Logic() override;
    int Draw() override;
};

// The two ends, each drawing its own pictures.
class THudEnd : public THudPiece {
public:
    float DrawX = 0;
    float DrawY = 0;
    // The rise of a level without a clock; it stays attached once finished.
    std::shared_ptr<TLinePosition> LinePosition;
    int RanLogic = 0;

    int Logic() override;

protected:
    // The draw point: the resting place when no tick ran since the last draw, then
    // the bar's drop-in offset.
    void DrawStart();
};

class THudLeft : public THudEnd {
public:
    int Draw() override;
};

class THudRight : public THudEnd {
public:
    int Draw() override;
};
