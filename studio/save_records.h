// Save records of the framework's timelines and sine counters, embedded in the saved
// games by every object that owns one. Byte-exact, little-endian:
//
//   animation:     presence (0 = none, the record is 4 bytes), Active, Counter (float),
//                  CurrentPhase, Cycle, Finished, LeaveActive, Reverse, TotalPhases n,
//                  then n phase lengths (float): 36 + 4n bytes
//   sine counter:  presence (1 = present), Counter, EndPoint, ratio, Speed, StartPoint,
//                  each truncated to an integer: 24 bytes
//
// The loaders return a new object (or none) for the caller to store in place of the
// one it held. A record that cannot be read, or an animation record whose phases do
// not fit the timeline or whose counter or a length is not a finite number of 0 or
// more, throws a plat::StreamReadError kind to the saved-game loader.
#pragma once

#include <memory>

#include "framework/animation.h"
#include "platform/core/errors.h"
#include "platform/io/stream.h"

// An animation record the game cannot have written: a phase count or current phase the
// timeline cannot hold, or a counter or length that is no finite count of 0 or more.
class DamagedRecordError : public plat::StreamReadError {};

// The timeline's counter lies within the length of its current phase, as every count-down
// the game runs keeps it.
bool TimelineWithinItsPhase(const TAnimation& animation);

int zqSaveTAnimation(plat::Stream* stream, const TAnimation* animation);
std::shared_ptr<TAnimation> zqLoadTAnimation(plat::Stream* stream);
int zqSaveTSineCounter(plat::Stream& stream, const TSineCounter* counter);
std::shared_ptr<TSineCounter> zqLoadTSineCounter(plat::Stream& stream);
