#include "platform/core/decode_ahead.h"

#include <malloc.h>
#include <sched.h>

namespace plat {

int UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

void ShareOneAllocatorArena() {
    // glibc gives each thread that allocates while another holds the lock an arena of
    // its own. The workers' decoded pictures and file buffers, freed after their
    // upload, stayed resident in those arenas (a few MB each, one per worker, so more
    // with more cores): measured under Xvfb on 15 cores, peak resident on the title
    // 328 to 331 MB before, 316 to 319 MB after. The workers allocate a few large
    // blocks a file, so the one arena's lock is seldom contended.
    mallopt(M_ARENA_MAX, 1);
}

}  // namespace plat
