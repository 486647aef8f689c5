// Lines of text that slide in straight lines from point to point: a timeline whose every
// phase carries a start and an end point (the same point for a wait), and a list of such
// lines sharing one colour.
#pragma once

#include <array>
#include <memory>

#include "framework/animation.h"
#include "framework/records.h"
#include "platform/core/list.h"
#include "platform/core/string.h"

class TSlideLine;
using TSlideLineRef = std::shared_ptr<TSlideLine>;

class TSlideLine : public TAnimation {
public:
    std::array<float, MAX_PHASES> StartX{}, StartY{};
    std::array<float, MAX_PHASES> EndX{}, EndY{};
    float DX = 0, DY = 0;
    String text;
    TColorRef Color = std::make_shared<TColor>();
    std::shared_ptr<void> AttachedObject;

    // One logic tick; the distance of the next phase is taken at each phase end.
    int Manage() override;
    // One count-down phase from (startX, startY) to (endX, endY).
    virtual int InitLine(const String& text, int startX, int startY, int endX, int endY, int ms);
    virtual int AddPhaseSpecial(int startX, int startY, int endX, int endY, int ms);
    virtual int CalcDistance();
    // On the way through the current phase; the last end point while not running.
    virtual float GetX();
    virtual float GetY();
    // The text at the current position in the current image font and the line's colour.
    virtual int Draw();
    virtual int AttachObject(const std::shared_ptr<void>& object);
};

class TSlideLineList : public plat::TList<TSlideLine> {
public:
    virtual ~TSlideLineList() = default;

    // Shared with every line added, so changing it recolours them all.
    TColorRef Color = std::make_shared<TColor>();

    virtual TSlideLineRef Add(const String& text, int startX, int startY, int endX, int endY,
                              int ms);
    virtual int Start();
    virtual int Manage();
    // Every line, then the colour white.
    virtual int Draw();
};
