#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDecoder.h"

namespace engine {

// One asynchronous load. Its state changes only on the main thread, in
// AudioLoader::Poll(), so a frame sees it either pending or done.
class AudioLoadRequest {
public:
    bool IsDone() const { return done; }
    // The clip, or nullptr while pending and when the load failed.
    const AudioClipPtr& GetClip() const { return clip; }
    // Why it failed ("" while pending and on success).
    const std::string& GetError() const { return error; }
    const std::string& GetSource() const { return source; }
    // The result is no longer wanted: the worker skips or stops decoding it.
    void Cancel() { cancelled = true; }

private:
    friend class AudioLoader;
    std::string source;  // a path, or the name of the bytes
    std::string clipName;
    std::string_view bytes;
    bool fromMemory = false;
    std::function<PcmData()> make;  // samples made by the program itself
    std::shared_ptr<AudioBackend> backend;
    std::atomic<bool> cancelled{false};
    bool done = false;
    AudioClipPtr clip;
    std::string error;
    // Filled by the worker, moved over by Poll().
    AudioClipPtr workerClip;
    std::string workerError;
    std::function<void(AudioLoadRequest&)> onDone;
};

using AudioLoadRequestPtr = std::shared_ptr<AudioLoadRequest>;

// Decodes sound files and resources on one worker thread and uploads them to
// the output there, so a frame never waits for a disk or a decoder. Results
// land on the main thread in Poll(), which the frame loop calls once per
// frame before the components' updates; a failure is one log line there.
class AudioLoader {
public:
    static AudioLoader& Instance();

    // The clip of the file at path; clipName labels it ("" = the path).
    // onDone, if given, runs on the main thread in Poll() when it has landed.
    AudioLoadRequestPtr LoadFile(const std::string& path, const std::string& clipName = "",
                                 std::function<void(AudioLoadRequest&)> onDone = {});
    // The same for bytes that stay alive (an embedded resource).
    AudioLoadRequestPtr LoadMemory(std::string_view bytes, const std::string& name,
                                   std::function<void(AudioLoadRequest&)> onDone = {});

    // A sound the program makes itself (make runs on the worker, so the
    // frame that asks does not wait for it); name labels the clip.
    AudioLoadRequestPtr LoadMade(std::function<PcmData()> make, const std::string& name,
                                 std::function<void(AudioLoadRequest&)> onDone = {});

    // Main thread: hands over finished results.
    void Poll();
    // Main thread: blocks until that load has finished, at most seconds of
    // wall time, then runs Poll(). True when it is done. For a sound that is
    // wanted now and is still being made.
    bool WaitFor(const AudioLoadRequest& request, double seconds);
    // Loads queued or being decoded (not yet handed over by Poll()).
    std::size_t PendingCount() const;
    // Blocks until every queued load has finished, at most seconds of wall
    // time, then runs Poll(). True when nothing is left. For scripted runs
    // on the virtual clock, where a decode must look instantaneous, and for
    // tests; never called by a normal frame.
    bool WaitIdle(double seconds);

    // Called from the worker thread when a load has finished (the frame loop
    // uses it to wake up from waiting for input).
    void SetWakeCallback(std::function<void()> callback);
    // Limits for the files it decodes (tests make them small).
    void SetLimits(const DecodeLimits& limits);
    // Stops the worker; queued loads are dropped unfinished. Loading again
    // starts a new worker.
    void Shutdown();

    ~AudioLoader();

private:
    AudioLoader() = default;
    AudioLoadRequestPtr Enqueue(std::shared_ptr<AudioLoadRequest> request);
    void WorkerMain();
    // The decoding and upload of one load (on the worker).
    static void Decode(AudioLoadRequest& r, const DecodeLimits& jobLimits);

    mutable std::mutex mutex;
    std::condition_variable wakeWorker;
    std::condition_variable idleChanged;
    std::deque<AudioLoadRequestPtr> queue;
    std::vector<AudioLoadRequestPtr> finished;
    std::vector<AudioLoadRequestPtr> inFlight;  // main thread: enqueued, not polled
    int busy = 0;
    bool stopping = false;
    std::thread worker;
    std::function<void()> wake;
    DecodeLimits limits;
};

}  // namespace engine
