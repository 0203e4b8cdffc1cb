#pragma once

#include <cstdint>

namespace engine {

// Frame time for the whole program. Two clocks run side by side:
//   - the real clock: seconds since start-up, never scaled, never paused;
//   - the scaled clock: advances by real time × time scale, so a time scale
//     of 0 freezes everything that waits on it.
// The frame loop calls BeginFrame() once per frame; everything else only
// reads. In headless runs the clock is virtual: it moves only when the loop
// (or a test) calls AdvanceVirtual(), so waits pass instantly.
class Time {
public:
    // Scaled seconds the last frame took (0 on the first frame). After the
    // loop has slept waiting for input it is capped at MAX_DELTA_TIME so an
    // animation starting on that frame does not jump to its end.
    static float DeltaTime();
    // The same, before scaling.
    static float UnscaledDeltaTime();
    // Scaled seconds since start-up, as of the start of this frame.
    static double GetTime();
    // Real seconds since start-up, as of the start of this frame.
    static double RealTimeSinceStartup();
    // Real seconds since start-up right now (reads the clock again; the
    // same as RealTimeSinceStartup() under the virtual clock).
    static double RealTimeNow();
    // Frames begun since start-up.
    static std::int64_t FrameCount();

    // 1 at start-up; 0 pauses the scaled clock. Negative values count as 0.
    static float GetTimeScale();
    static void SetTimeScale(float scale);

    // Asks the loop for another frame without waiting for input (an
    // animation that moves every frame calls it from its OnUpdate).
    static void RequestFrame();
    // Whether a frame was requested since the last BeginFrame(); the loop
    // reads it.
    static bool IsFrameRequested();

    // --- for the frame loop and tests ---
    // Starts a frame: reads the clock, computes the deltas, advances the
    // scaled clock. wasIdle: the loop slept waiting for input before it.
    static void BeginFrame(bool wasIdle = false);
    // Switches to the virtual clock (headless runs, tests); it starts at 0
    // before the first frame, else at the current real reading.
    static void UseVirtualClock(bool useVirtual);
    static bool IsVirtualClock();
    // Moves the virtual clock forward; ignored on the real clock.
    static void AdvanceVirtual(double seconds);
    // Back to start-up state on the virtual clock at 0 (for tests).
    static void ResetForTesting();

    static constexpr float MAX_DELTA_TIME = 0.1f;
};

}  // namespace engine
