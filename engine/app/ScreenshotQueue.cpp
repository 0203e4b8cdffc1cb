/*
 * Hands each frame from Push to a worker through a deque guarded by one mutex, which also guards
 * the counters and the error list. Three condition variables carry the signals: a job to take,
 * room for another, and a job finished. PNG encoding in the workers runs outside the lock, so Push
 * and the getters do not wait for it.
 */
#include "engine/app/ScreenshotQueue.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <system_error>

namespace engine {

ScreenshotQueue::ScreenshotQueue(unsigned threads) {
    if (threads == 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        // An unknown core count is reported as 0 and gives one worker, 4 cores give 3, and 16
        // cores give 8.
        threads = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u);
    }
    // Where no thread can be started (a build without threads), Push writes
    // each file at once instead.
    try {
        for (unsigned i = 0; i < threads; ++i) workers.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
    }
}

ScreenshotQueue::~ScreenshotQueue() {
    {
        std::lock_guard lock(mutex);
        // Set under the lock, or a worker between its check and its wait could miss the wake-up
        // and join would hang.
        stopping = true;
    }
    jobReady.notify_all();
    for (std::thread& worker : workers) worker.join();
}

void ScreenshotQueue::Push(SDL_Surface* frame, std::string path) {
    if (frame == nullptr) return;
    if (workers.empty()) {
        const bool ok = IMG_SavePNG(frame, path.c_str()) == 0;
        std::lock_guard lock(mutex);
        ++(ok ? written : failed);
        if (!ok) errors.push_back("Cannot write the screenshot " + path + ": " + SDL_GetError());
        SDL_FreeSurface(frame);
        return;
    }
    std::unique_lock lock(mutex);
    jobTaken.wait(lock, [this] { return jobs.size() < MAX_PENDING; });
    jobs.push_back({frame, std::move(path)});
    lock.unlock();
    jobReady.notify_one();
}

void ScreenshotQueue::Drain() {
    std::unique_lock lock(mutex);
    allDone.wait(lock, [this] { return jobs.empty() && busy == 0; });
}

int ScreenshotQueue::GetWritten() const {
    std::lock_guard lock(mutex);
    return written;
}

int ScreenshotQueue::GetFailed() const {
    std::lock_guard lock(mutex);
    return failed;
}

std::vector<std::string> ScreenshotQueue::TakeErrors() {
    std::lock_guard lock(mutex);
    std::vector<std::string> taken;
    taken.swap(errors);
    return taken;
}

void ScreenshotQueue::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            jobReady.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;  // stopping, and nothing left to write
            job = std::move(jobs.front());
            jobs.pop_front();
            // Counted under the lock that removed the job, so Drain cannot see an empty queue
            // while this file is still unwritten.
            ++busy;
        }
        jobTaken.notify_one();
        const bool ok = IMG_SavePNG(job.frame, job.path.c_str()) == 0;
        // SDL keeps its error text per thread, so it is read here before another SDL call can
        // replace it.
        const std::string error = ok ? std::string() : SDL_GetError();
        SDL_FreeSurface(job.frame);
        {
            std::lock_guard lock(mutex);
            --busy;
            ++(ok ? written : failed);
            if (!ok) errors.push_back("Cannot write the screenshot " + job.path + ": " + error);
        }
        allDone.notify_all();
    }
}

}  // namespace engine
