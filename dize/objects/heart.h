// The heart that floats up over a creature that was just fed or given water: it rises
// 50 pixels in a second, fading out over the second half of its rise, then stays
// unseen for six more seconds, during which its owner starts no other heart.
#pragma once

#include <memory>

#include "dize/line_position.h"

namespace heart {

constexpr int kRise = 50;
constexpr int kRiseMs = 1000;
constexpr int kWaitMs = 6000;

// A new heart at (x, y) in place of the running one.
void Start(std::shared_ptr<TLinePosition>& heart, int x, int y);
// One tick; the heart is dropped once both its phases have run.
void Logic(std::shared_ptr<TLinePosition>& heart);
// The rising heart at the current draw alpha, fading in the second half of its rise;
// nothing while it waits or when none runs. The draw alpha is left as it was.
void Draw(const std::shared_ptr<TLinePosition>& heart);

}  // namespace heart
