#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace engine {

// Writes frames as PNG files on worker threads, so a run that takes many
// screenshots goes on drawing while earlier ones are compressed. Each frame
// is a copy the queue owns; nothing is shared with the frame loop. Push()
// blocks while MAX_PENDING frames wait, which bounds the memory held.
class ScreenshotQueue {
public:
    static constexpr std::size_t MAX_PENDING = 16;

    // threads = 0: one per core but one, at most 8, at least 1.
    explicit ScreenshotQueue(unsigned threads = 0);
    ~ScreenshotQueue();  // writes what is queued, then stops the workers
    ScreenshotQueue(const ScreenshotQueue&) = delete;
    ScreenshotQueue& operator=(const ScreenshotQueue&) = delete;

    // Takes ownership of frame (freed once written); the folder of path
    // must exist.
    void Push(SDL_Surface* frame, std::string path);
    // Until every queued frame is written.
    void Drain();
    // Files written and files that could not be written, so far.
    int GetWritten() const;
    int GetFailed() const;
    // The reasons of the failures since the last call; the frame loop logs
    // them (the log is not for worker threads).
    std::vector<std::string> TakeErrors();

private:
    struct Job {
        SDL_Surface* frame = nullptr;
        std::string path;
    };
    void Work();

    mutable std::mutex mutex;
    std::condition_variable jobReady;
    std::condition_variable jobTaken;
    std::condition_variable allDone;
    std::deque<Job> jobs;
    std::size_t busy = 0;
    int written = 0;
    int failed = 0;
    std::vector<std::string> errors;
    bool stopping = false;
    std::vector<std::thread> workers;
};

}  // namespace engine
