/*
 * Carries each load along one path: the main thread fills a request and queues it, the worker
 * decodes it into a clip or an error, and Poll publishes that result and runs onDone. The mutex
 * guards what both threads touch: the queue, the finished list, the busy count, the stop flag, the
 * wake callback and the limits. inFlight belongs to the main thread and is read without the lock.
 * In single-threaded builds the load is decoded inside Enqueue, but its delivery still waits for
 * Poll.
 */
#include "engine/audio/AudioLoader.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/Audio.h"
#include "engine/platform/Log.h"

namespace engine {

AudioLoader& AudioLoader::Instance() {
    static AudioLoader loader;
    return loader;
}

AudioLoader::~AudioLoader() {
    // A std::thread that is still joinable when destroyed ends the program, so the worker has to
    // be joined first.
    Shutdown();
}

AudioLoadRequestPtr AudioLoader::LoadFile(const std::string& path, const std::string& clipName,
                                          std::function<void(AudioLoadRequest&)> onDone) {
    auto r = std::make_shared<AudioLoadRequest>();
    r->source = path;
    r->clipName = clipName.empty() ? path : clipName;
    r->onDone = std::move(onDone);
    return Enqueue(std::move(r));
}

AudioLoadRequestPtr AudioLoader::LoadMemory(std::string_view bytes, const std::string& name,
                                            std::function<void(AudioLoadRequest&)> onDone) {
    auto r = std::make_shared<AudioLoadRequest>();
    r->source = name;
    r->clipName = name;
    r->bytes = bytes;
    r->fromMemory = true;
    r->onDone = std::move(onDone);
    return Enqueue(std::move(r));
}

AudioLoadRequestPtr AudioLoader::LoadMade(std::function<PcmData()> make, const std::string& name,
                                          std::function<void(AudioLoadRequest&)> onDone) {
    auto r = std::make_shared<AudioLoadRequest>();
    r->source = name;
    r->clipName = name;
    r->make = std::move(make);
    r->onDone = std::move(onDone);
    return Enqueue(std::move(r));
}

AudioLoadRequestPtr AudioLoader::Enqueue(std::shared_ptr<AudioLoadRequest> r) {
    // The output is picked at the time of the request, so one that becomes current while the load
    // is queued does not change where the clip goes.
    r->backend = Audio::GetBackend();
    inFlight.push_back(r);
#if ZELVI_SINGLE_THREADED
    // Without threads the load is done here; Poll() still hands it over at
    // the next frame, as it does a worker's.
    Decode(*r, limits);
    finished.push_back(r);
    if (wake) wake();
    return r;
#endif
    {
        std::lock_guard lock(mutex);
        // Shutdown leaves this flag set, and a new worker that found it would return without
        // taking a job.
        stopping = false;
        queue.push_back(r);
        if (!worker.joinable()) worker = std::thread([this] { WorkerMain(); });
    }
    wakeWorker.notify_one();
    return r;
}

// Leaves either workerClip or workerError set. The error texts finish the sentence Poll logs, as
// in "No sound from steps: it made no samples". A cancel is seen before the work starts and by the
// decoders; a make function, once begun, runs to its end.
void AudioLoader::Decode(AudioLoadRequest& r, const DecodeLimits& jobLimits) {
    if (r.cancelled) {
        r.workerError = "cancelled";
        return;
    }
    DecodeResult d;
    if (r.make) {
        d.pcm = r.make();
        if (d.pcm->samples.empty()) {
            d.pcm.reset();
            d.error = "made no samples";
        }
    } else {
        d = r.fromMemory ? DecodeAudioMemory(r.bytes, jobLimits, &r.cancelled)
                         : DecodeAudioFile(r.source, jobLimits, &r.cancelled);
    }
    if (!d.pcm) {
        r.workerError = d.error;
    } else {
        r.workerClip = AudioClip::Create(*d.pcm, r.clipName, r.backend);
        if (!r.workerClip) r.workerError = "was refused by the audio output";
    }
}

void AudioLoader::WorkerMain() {
    std::unique_lock lock(mutex);
    for (;;) {
        wakeWorker.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        AudioLoadRequestPtr r = queue.front();
        queue.pop_front();
        // Raised under the same lock as the pop, so WaitIdle cannot see an empty queue while this
        // job is still unfinished.
        ++busy;
        DecodeLimits jobLimits = limits;
        lock.unlock();

        Decode(*r, jobLimits);

        std::function<void()> wakeCopy;
        lock.lock();
        finished.push_back(std::move(r));
        --busy;
        // The callback is copied under the lock and called outside it, so it may use the loader
        // itself: the mutex is not recursive, and a call to SetWakeCallback from inside would
        // otherwise deadlock.
        wakeCopy = wake;
        idleChanged.notify_all();
        if (wakeCopy) {
            lock.unlock();
            wakeCopy();
            lock.lock();
        }
    }
}

void AudioLoader::Poll() {
    std::vector<AudioLoadRequestPtr> landed;
    {
        std::lock_guard lock(mutex);
        // Taking the whole list at once lets the callbacks below run without the lock, so they can
        // start new loads. What finishes meanwhile waits for the next Poll.
        landed.swap(finished);
    }
    for (AudioLoadRequestPtr& r : landed) {
        inFlight.erase(std::remove(inFlight.begin(), inFlight.end(), r), inFlight.end());
        r->clip = std::move(r->workerClip);
        r->error = std::move(r->workerError);
        r->done = true;
        if (!r->clip && !r->cancelled) LogError("No sound from " + r->source + ": it " + r->error);
        if (r->onDone) {
            // Moved out first, so it runs once and a callback that captured its own request does
            // not keep that request alive in a cycle. It runs for failed and cancelled loads too.
            auto callback = std::move(r->onDone);
            callback(*r);
        }
    }
}

std::size_t AudioLoader::PendingCount() const {
    return inFlight.size();
}

bool AudioLoader::WaitIdle(double seconds) {
    {
        std::unique_lock lock(mutex);
        idleChanged.wait_for(lock, std::chrono::duration<double>(seconds),
                             [this] { return queue.empty() && busy == 0; });
    }
    Poll();
    // Can be false even after every earlier load finished, when a callback in Poll has queued
    // another.
    return inFlight.empty();
}

bool AudioLoader::WaitFor(const AudioLoadRequest& request, double seconds) {
    if (request.IsDone()) return true;
    // Poll() runs the request's onDone, which may drop the caller's own
    // reference to it: hold one until the answer is read.
    AudioLoadRequestPtr held;
    for (const AudioLoadRequestPtr& r : inFlight)
        if (r.get() == &request) held = r;
    // Evaluated by wait_for with the mutex held, as it reads the finished list and the stop flag.
    const auto landed = [&] {
        if (stopping) return true;  // dropped unfinished
        for (const AudioLoadRequestPtr& r : finished)
            if (r.get() == &request) return true;
        return false;
    };
    {
        std::unique_lock lock(mutex);
        idleChanged.wait_for(lock, std::chrono::duration<double>(seconds), landed);
    }
    Poll();
    return held ? held->IsDone() : request.IsDone();
}

void AudioLoader::SetWakeCallback(std::function<void()> callback) {
    std::lock_guard lock(mutex);
    wake = std::move(callback);
}

void AudioLoader::SetLimits(const DecodeLimits& newLimits) {
    std::lock_guard lock(mutex);
    limits = newLimits;
}

void AudioLoader::Shutdown() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        for (auto& r : queue) r->cancelled = true;
        queue.clear();
    }
    // Also reaches the job being decoded, which is in inFlight but no longer in the queue, so the
    // join below need not wait for a whole file.
    for (auto& r : inFlight) r->cancelled = true;
    wakeWorker.notify_all();
    // Joined without the lock, because the worker needs it to hand in its last job. Requests
    // dropped here never become done, and their onDone does not run.
    if (worker.joinable()) worker.join();
    std::lock_guard lock(mutex);
    finished.clear();
    inFlight.clear();
    busy = 0;
}

}  // namespace engine
