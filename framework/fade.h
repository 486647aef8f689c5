// The screen fade (Game.GameFade): darkens the screen to black or lifts the black over
// a number of milliseconds, scaling the music, a pool channel and speech with it. The
// end of a fade-out drives the screen change; a key press or click ends any fade.
#pragma once

#include <memory>

namespace plat {
class Channel;
}
class TGameChannel;

class TGameFade {
public:
    virtual ~TGameFade() = default;

    int Length = 0;  // ticks
    float Counter = 0;
    int Active = 0;
    int Out = 1;
    // How visible the screen is: 0 black, 1 fully visible.
    float Ratio = 0;
    int Done = 0;
    std::shared_ptr<plat::Channel> Channel;
    std::shared_ptr<TGameChannel> Channel2;
    int Channel2IsGameChannelArray = 1;
    int AllowAnim = 0;
    int FadeInAborted = 0;
    float FadeCounterBeforeAbort = 0;
    int SetToFullOnAbort = 1;
    int AbortKey = 0;

    // length in milliseconds; 0 (and no change) when a fade already runs.
    virtual int Init(float length, int out, std::shared_ptr<plat::Channel> channel, int allowAnim,
                     int startCounter, std::shared_ptr<TGameChannel> channel2);
    virtual int Finish();
    // 0 idle or going on, 1 ended in this tick, -1 ended by a key or click.
    virtual int Manage();
    virtual int CalcRatio();
    virtual int FadeChannels();
    virtual int Draw();
    // Done, then cleared.
    virtual int GetDone();
};
