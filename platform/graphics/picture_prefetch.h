// Decoding pictures ahead, on a pool of worker threads.
//
// The start-up names the picture files it is about to load, in its load order. The
// workers read and decode them in parallel, at most a bounded number of bytes ahead
// of what the main thread has taken, and the main thread's loads take the decoded
// pixmaps in its own order: a file that is missing or damaged yields no pixmap
// exactly when the main thread comes to it, so the first failure in load order is
// the one reported, as without the workers. Uploads stay on the main thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/string.h"
#include "platform/graphics/pixmap.h"

namespace plat {

class PicturePrefetch {
public:
    // Starts `workers` threads on the files (paths as the loads will ask for them).
    PicturePrefetch(std::vector<String> paths, int workers, std::size_t maxBytesAhead);
    ~PicturePrefetch();  // stops the workers (a file being decoded is finished first)
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // For a path still queued: waits for its decoding and gives the pixmap (null when
    // the file could not be read or decoded) and true. False for any other path,
    // which the caller then loads itself.
    bool Take(const String& path, PixmapPtr& pixmap);

    // Files decoded by the workers and taken by a load, so far.
    int Taken() const;

    // The cores this process may run on (its affinity mask, so `taskset` counts).
    static int UsableCores();

private:
    struct Job {
        String path;
        PixmapPtr pixmap;
        std::size_t bytes = 0;
        bool started = false;
        bool done = false;
        bool taken = false;
    };
    void Work();

    std::vector<Job> jobs_;
    std::unordered_map<String, std::deque<std::size_t>> byPath_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // workers: room ahead or stop
    std::condition_variable done_;  // main thread: a job finished
    std::size_t next_ = 0;          // the next job a worker starts
    std::size_t bytesAhead_ = 0;    // decoded (or being decoded) and not yet taken
    std::size_t maxBytesAhead_;
    int taken_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace plat
