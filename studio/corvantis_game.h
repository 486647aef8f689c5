// The studio's game object: the framework's game with its own logic tick (the Command+Q
// test, a pause gate that waits five seconds after start-up, the studio mouse updated
// before the screen logic) and streamed music.
#pragma once

#include "framework/game.h"

// The millisecond clock read during start-up; the pause gate counts from it.
extern int StartTime;

class TCorvantisGame : public TGame {
public:
    int LogicWrapper() override;

    // Left Command held and Q hit: the same exit request as the window's close box.
    virtual int CheckCommandQForMac();
    // MusicPath + file as a paused stream in MusicChannel (only while music is on).
    virtual int MusicStreamLoad(const String& file, int loop);
    virtual int MusicStreamPlay();
    virtual int MusicStreamStop();
    // Every channel of the sound pool stopped and replaced by a fresh one.
    virtual int SoundStop();
};
