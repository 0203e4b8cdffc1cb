// The desktop's frame loop: blocks in SDL_WaitEvent while nothing is due.
#include <SDL.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr double MIN_FRAME_SECONDS = 1.0 / 60.0;

}  // namespace

int Application::RunInteractive() {
    while (!quitRequested) {
        SDL_Event event;
        bool got = false;
        bool idle = false;
        // Never more than 60 frames a second, even for a task that waits for
        // the next frame; with nothing due, block until an event arrives.
        const double paced = lastFrameReal + MIN_FRAME_SECONDS - Time::RealTimeNow();
        double timeout = paced;
        if (!NeedsFrameSoon()) {
            std::optional<double> wake = SecondsUntilNextWake();
            if (!wake) {
                got = SDL_WaitEvent(&event) != 0;
                // A failing event queue must not turn the wait into a spin.
                if (!got) SDL_Delay(10);
                idle = true;
                timeout = 0;
            } else {
                timeout = std::max(*wake, paced);
                idle = *wake > MIN_FRAME_SECONDS;
            }
        }
        if (timeout > 0.001) {
            int ms = static_cast<int>(std::min(timeout, 3600.0) * 1000.0) + 1;
            got = SDL_WaitEventTimeout(&event, ms) != 0;
        }
        Frame(idle, got ? &event : nullptr, {});
    }
    return exitCode;
}

void Application::ReportRunEnded(int) {}

}  // namespace engine
