// Decoding files ahead, on a pool of worker threads.
//
// The start-up names the files it is about to load, in its load order. The workers
// read and decode them in parallel, at most a bounded number of bytes ahead of what
// the main thread has taken, and the main thread's loads take the results in their
// own order: a file that is missing or damaged yields an empty result exactly when
// the main thread comes to it, so the first failure in load order is the one
// reported, as without the workers. What is done with a result (an upload, a bank
// entry) stays on the main thread.
//
// The workers stay until the pool ends and free what the main thread hands back
// (Release): large buffers go back to the system page by page, which is slow enough
// to matter on the thread that loads.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/string.h"

namespace plat {

// The cores this process may run on (its affinity mask, so `taskset` counts).
int UsableCores();

// Makes every thread of the process allocate from the one arena, so what the workers
// free goes back where the rest of the process reuses it (called as the workers start).
void ShareOneAllocatorArena();

// T is the decoded result (a pixmap, a sound's samples); a default T is the failure.
template <typename T>
class DecodeAhead {
public:
    // Reads and decodes one file (the index-th of the list); sets bytes to what the
    // result holds in memory. Runs on the workers, so it must touch nothing shared.
    using Decoder = std::function<T(std::size_t index, const String& path, std::size_t& bytes)>;

    // Starts `workers` threads on the files (paths as the loads will ask for them).
    DecodeAhead(std::vector<String> paths, Decoder decode, int workers, std::size_t maxBytesAhead)
        : decode_(std::move(decode)), maxBytesAhead_(maxBytesAhead) {
        ShareOneAllocatorArena();
        jobs_.resize(paths.size());
        for (std::size_t i = 0; i < paths.size(); ++i) {
            jobs_[i].path = std::move(paths[i]);
            byPath_[jobs_[i].path].push_back(i);
        }
        const int n = std::clamp(workers, 1, 64);
        for (int i = 0; i < n && std::size_t(i) < jobs_.size(); ++i)
            workers_.emplace_back([this] { Work(); });
    }
    // Stops the workers (a file being decoded is finished first, what was handed back
    // is freed).
    ~DecodeAhead() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
    }
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    // For a path still queued: waits for its decoding and gives the result (empty
    // when the file could not be read or decoded) and true. False for any other path,
    // which the caller then loads itself.
    bool Take(const String& path, T& result) {
        std::unique_lock<std::mutex> lock(mutex_);
        auto it = byPath_.find(path);
        if (it == byPath_.end() || it->second.empty()) {
            ++missed_;
            return false;
        }
        ++taken_;
        Job& job = jobs_[it->second.front()];
        it->second.pop_front();
        const std::size_t index = std::size_t(&job - jobs_.data());
        if (!job.started) {
            // Not reached yet (the workers wait for room ahead): decode it here.
            job.started = true;
            lock.unlock();
            std::size_t bytes = 0;
            result = decode_(index, path, bytes);
            lock.lock();
            job.done = true;
        } else {
            done_.wait(lock, [&] { return job.done; });
            result = std::move(job.result);
            job.result = T();
            bytesAhead_ -= job.bytes;
        }
        // One sleeping worker is enough: it wakes the next while there is more room.
        if (idle_ > 0 && Ready()) wake_.notify_one();
        return true;
    }

    // Frees the object on a worker, soon; at once here when there are no workers.
    void Release(std::shared_ptr<void> garbage) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (workers_.empty() || stop_) {
            lock.unlock();
            garbage.reset();
            return;
        }
        const bool first = garbage_.empty();
        garbage_.push_back(std::move(garbage));
        // A worker already on its way takes this one along.
        if (first && idle_ > 0) wake_.notify_one();
    }

    // Loads so far that took a queued file (decoded by a worker or, not reached yet,
    // by the load itself), and loads of a path not queued (or no longer: taken as often
    // as it was named). A list that names what its loads read in full misses none.
    struct Counts {
        int taken = 0, missed = 0;
    };
    Counts Taken() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return {taken_, missed_};
    }

private:
    struct Job {
        String path;
        T result{};
        std::size_t bytes = 0;
        bool started = false;
        bool done = false;
    };

    // A file waits for a worker and there is room ahead for it.
    bool Ready() {
        while (next_ < jobs_.size() && jobs_[next_].started) ++next_;
        return next_ < jobs_.size() && bytesAhead_ < maxBytesAhead_;
    }

    void Work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [&] { return stop_ || !garbage_.empty() || Ready(); });
            --idle_;
            if (!garbage_.empty()) {
                std::vector<std::shared_ptr<void>> garbage;
                garbage.swap(garbage_);
                lock.unlock();
                garbage.clear();
                lock.lock();
                continue;
            }
            if (stop_) return;
            const std::size_t index = next_++;
            Job& job = jobs_[index];
            job.started = true;
            const String path = job.path;
            if (idle_ > 0 && Ready()) wake_.notify_one();
            lock.unlock();
            std::size_t bytes = 0;
            T result = decode_(index, path, bytes);
            lock.lock();
            job.result = std::move(result);
            job.bytes = bytes;
            job.done = true;
            bytesAhead_ += bytes;
            done_.notify_all();
        }
    }

    const Decoder decode_;
    std::vector<Job> jobs_;
    std::unordered_map<String, std::deque<std::size_t>> byPath_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // workers: room ahead or stop
    std::condition_variable done_;  // main thread: a job finished
    std::size_t next_ = 0;          // the next job a worker starts
    std::size_t bytesAhead_ = 0;    // decoded and not yet taken
    const std::size_t maxBytesAhead_;
    std::vector<std::shared_ptr<void>> garbage_;  // handed back, to be freed
    int idle_ = 0;                                // workers waiting on wake_
    int taken_ = 0, missed_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace plat
