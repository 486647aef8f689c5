// The framework's timeline: a counter running through up to 50 phases whose lengths
// are given in milliseconds and kept in logic ticks.
//
// The end tests are deliberately asymmetric and the timing of every owner depends on
// them: a count-down phase ends on reaching 0, a count-up phase only once it has
// passed its length; the overshoot is dropped except at a ping-pong turn.
#pragma once

#include <array>
#include <memory>

class TAnimation {
public:
    static constexpr int MAX_PHASES = 50;

    virtual ~TAnimation() = default;

    int Active = 0;
    int LoopTotal = 0;
    float Counter = 0;
    int CurrentPhase = 0;
    int Finished = 0;
    int TotalPhases = 1;
    int Cycle = 0;
    int Direction = 1;
    std::array<float, MAX_PHASES> Length{};
    int LeaveActive = 0;
    int PingPong = 0;
    int Reverse = 0;
    int OriginalReverse = 0;
    int LoopCount = 0;

    virtual int AddPhase(int length);
    static std::shared_ptr<TAnimation> Create(int length, int leaveActive, int reverse, int cycle,
                                              int pingPong);
    virtual int Clear();
    virtual int EndAnim();
    virtual int GetAnimFrame(int frames);
    virtual int GetAnimFrameProper(int frames);
    virtual float GetRatio();
    virtual float GetRatioSine();
    virtual float GetRatioSine180();
    virtual float GetRatioInv();
    virtual float GetRatioInvSine();
    virtual float GetRatioInvSine180();
    virtual int Init(int length, int leaveActive, int reverse, int cycle, int pingPong);
    virtual int InsertPhase(int length, int position);
    virtual int Manage();
    virtual int Reset();
    virtual int Start();
    virtual int Stop();
};

// An angle that advances between two points every tick, with its sine as a ratio.
class TSineCounter {
public:
    int Active = 1;
    float Counter = 0;
    float Speed = 1.0f;
    float StartPoint = 0;
    float EndPoint = 360.0f;
    float ratio = 0;
    int RunOnce = 0;

    virtual ~TSineCounter() = default;
    static std::shared_ptr<TSineCounter> Create(float startPoint, float endPoint, float speed,
                                                int runOnce);
    virtual int Init(float startPoint, float endPoint, float speed, int runOnce);
    virtual int Manage();
    virtual int SetCounter(float angle);
};
