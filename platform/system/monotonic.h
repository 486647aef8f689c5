// Internal to platform/system: the raw monotonic millisecond count, for the parts that
// must read time while the registry is still being built (the random seed).
#pragma once

namespace plat {
int MonotonicMilliSecs();
}
