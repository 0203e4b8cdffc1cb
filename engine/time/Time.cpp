#include "engine/time/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {

struct TimeState {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool useVirtual = false;
    double virtualNow = 0.0;  // virtual real-clock reading
    double realTime = 0.0;    // reading at the start of this frame
    double scaledTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
    bool frameRequested = false;
};

TimeState& State() {
    static TimeState state;
    return state;
}

double ReadClock() {
    TimeState& s = State();
    if (s.useVirtual) return s.virtualNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
}

}  // namespace

float Time::DeltaTime() {
    return State().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::GetTime() {
    return State().scaledTime;
}
double Time::RealTimeSinceStartup() {
    return State().realTime;
}
double Time::RealTimeNow() {
    return ReadClock();
}
std::int64_t Time::FrameCount() {
    return State().frameCount;
}
float Time::GetTimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(0.0f, scale);
}
void Time::RequestFrame() {
    State().frameRequested = true;
}
bool Time::IsFrameRequested() {
    return State().frameRequested;
}

void Time::BeginFrame(bool wasIdle) {
    TimeState& s = State();
    double now = ReadClock();
    double realDelta = std::max(0.0, now - s.realTime);
    s.realTime = now;
    // The scaled clock follows real time exactly, so timed waits end when
    // they should however long the loop slept; only the delta handed to
    // per-frame animation is capped after a sleep (and is 0 on the first
    // frame, which follows start-up rather than another frame).
    s.scaledTime += realDelta * s.timeScale;
    double shown = s.frameCount == 0 ? 0.0
                   : wasIdle         ? std::min(realDelta, static_cast<double>(MAX_DELTA_TIME))
                                     : realDelta;
    s.unscaledDeltaTime = static_cast<float>(shown);
    s.deltaTime = static_cast<float>(shown * s.timeScale);
    s.frameRequested = false;
    ++s.frameCount;
}

void Time::UseVirtualClock(bool useVirtual) {
    TimeState& s = State();
    if (useVirtual == s.useVirtual) return;
    if (useVirtual) {
        // Before the first frame the virtual clock starts at 0, not at the
        // microseconds start-up happened to take: every later reading, and
        // so every frame step a headless run takes, is the same each run.
        s.virtualNow = s.frameCount == 0 ? 0.0 : ReadClock();
        s.useVirtual = true;
    } else {
        // Continue the real clock from where the virtual one stood.
        s.useVirtual = false;
        s.start = std::chrono::steady_clock::now() -
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(s.virtualNow));
    }
}

bool Time::IsVirtualClock() {
    return State().useVirtual;
}

void Time::AdvanceVirtual(double seconds) {
    TimeState& s = State();
    if (s.useVirtual && seconds > 0) s.virtualNow += seconds;
}

void Time::ResetForTesting() {
    TimeState& s = State();
    s = TimeState{};
    s.useVirtual = true;
}

}  // namespace engine
