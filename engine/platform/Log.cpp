#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Objects destroyed at exit (the preference store flushing, say) may still
// log after the callback itself is gone; from then on lines go to stderr only.
bool callbackGone = false;

struct CallbackHolder {
    LogCallback callback;
    ~CallbackHolder() { callbackGone = true; }
};

LogCallback& Callback() {
    static CallbackHolder holder;
    return holder.callback;
}

bool logToStderr = true;

std::vector<LogRecorder*>& Recorders() {
    static std::vector<LogRecorder*> recorders;
    return recorders;
}

}  // namespace

void Log(LogLevel level, const std::string& message) {
    // Start-up work on other threads (the store opening, the font lookup)
    // may log while the main thread does; a callback may log in turn. Never
    // destroyed: objects that go at exit may still log.
    static auto* const mutex = new std::recursive_mutex;
    std::lock_guard lock(*mutex);
    if (logToStderr) {
        std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", message.c_str());
    }
    for (LogRecorder* recorder : Recorders()) recorder->lines.push_back(message);
    // Copied so that a callback that replaces itself does not free the
    // function it is running in.
    if (callbackGone) return;
    LogCallback callback = Callback();
    if (callback) callback(level, message);
}

void LogInfo(const std::string& message) {
    Log(LogLevel::Info, message);
}
void LogError(const std::string& message) {
    Log(LogLevel::Error, message);
}

LogCallback SetLogCallback(LogCallback callback) {
    if (callbackGone) return {};
    return std::exchange(Callback(), std::move(callback));
}

void SetLogToStderr(bool enabled) {
    logToStderr = enabled;
}

}  // namespace engine

namespace engine {

LogRecorder::LogRecorder() {
    Recorders().push_back(this);
}

LogRecorder::~LogRecorder() {
    auto& recorders = Recorders();
    recorders.erase(std::remove(recorders.begin(), recorders.end(), this), recorders.end());
}

}  // namespace engine
