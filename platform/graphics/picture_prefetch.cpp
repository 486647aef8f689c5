#include "platform/graphics/picture_prefetch.h"

#include <sched.h>

#include <algorithm>

namespace plat {

namespace {
PixmapPtr Decode(const String& path, std::size_t& bytes) {
    std::vector<std::uint8_t> file;
    PixmapPtr p =
        ReadWholeFile(path, file) ? LoadPixmapFromMemory(file.data(), file.size()) : nullptr;
    bytes = p ? std::size_t(p->Pitch()) * std::size_t(p->Height()) : 0;
    return p;
}
}  // namespace

int PicturePrefetch::UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

PicturePrefetch::PicturePrefetch(std::vector<String> paths, int workers, std::size_t maxBytesAhead)
    : maxBytesAhead_(maxBytesAhead) {
    jobs_.resize(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        jobs_[i].path = std::move(paths[i]);
        byPath_[jobs_[i].path].push_back(i);
    }
    const int n = std::clamp(workers, 1, 64);
    for (int i = 0; i < n && std::size_t(i) < jobs_.size(); ++i)
        workers_.emplace_back([this] { Work(); });
}

PicturePrefetch::~PicturePrefetch() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void PicturePrefetch::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        while (next_ < jobs_.size() && jobs_[next_].started) ++next_;
        wake_.wait(lock,
                   [&] { return stop_ || next_ >= jobs_.size() || bytesAhead_ < maxBytesAhead_; });
        while (next_ < jobs_.size() && jobs_[next_].started) ++next_;
        if (stop_ || next_ >= jobs_.size()) return;
        Job& job = jobs_[next_++];
        job.started = true;
        const String path = job.path;
        lock.unlock();
        std::size_t bytes = 0;
        PixmapPtr p = Decode(path, bytes);
        lock.lock();
        job.pixmap = std::move(p);
        job.bytes = bytes;
        job.done = true;
        bytesAhead_ += bytes;
        done_.notify_all();
    }
}

bool PicturePrefetch::Take(const String& path, PixmapPtr& pixmap) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = byPath_.find(path);
    if (it == byPath_.end() || it->second.empty()) return false;
    Job& job = jobs_[it->second.front()];
    it->second.pop_front();
    job.taken = true;
    if (!job.started) {
        // Not reached yet (the workers wait for room ahead): decode it here.
        job.started = true;
        lock.unlock();
        pixmap = Decode(path, job.bytes);
        lock.lock();
        job.done = true;
    } else {
        done_.wait(lock, [&] { return job.done; });
        pixmap = std::move(job.pixmap);
        bytesAhead_ -= job.bytes;
        ++taken_;
    }
    wake_.notify_all();
    return true;
}

int PicturePrefetch::Taken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_;
}

}  // namespace plat
