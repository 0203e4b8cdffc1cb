// The browser's frame loop. The page's animation frames drive it
// (emscripten_set_main_loop); while nothing is due it pauses them altogether
// and the page resumes them on the next input event or when the next task
// wakes, so a waiting screen costs nothing. There are no threads: the
// program returns to the browser after every frame.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/ScriptTargets.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr double MIN_FRAME_SECONDS = 1.0 / 60.0;

Application* loopApp = nullptr;
bool paused = false;
bool nextFrameWasIdle = false;
bool textInputShown = false;

// Wakes the loop after `ms` milliseconds (replacing any earlier wake-up).
// clang-format off
EM_JS(void, WakeAfter, (double ms), {
    if (Module.zelviWakeTimer) clearTimeout(Module.zelviWakeTimer);
    Module.zelviWakeTimer = setTimeout(() => { Module.zelviWakeTimer = 0; Module._zelvi_wake(); }, ms);
});
// clang-format on

// clang-format off
EM_JS(void, CancelWake, (), {
    if (Module.zelviWakeTimer) clearTimeout(Module.zelviWakeTimer);
    Module.zelviWakeTimer = 0;
});
// clang-format on

// The phone's keyboard comes up only for a focused HTML text field.
// clang-format off
EM_JS(void, ShowTextInput, (int shown), {
    if (Module.zelviShowTextInput) Module.zelviShowTextInput(!!shown);
});
// clang-format on

// The call below that starts the loop leaves the program's stack by an
// exception, and the callers' exception handlers put the stack pointer back
// up to their own frames on the way out, above the frame that holds the
// application. Everything that runs later (the loop, SDL's event handlers)
// would then build its frames over it. Right after the start-up returns to
// the browser, and before any event can be handled, the stack pointer goes
// back below this frame for good.
// clang-format off
EM_JS(void, KeepStackBelowHere, (), {
    const below = stackSave();
    queueMicrotask(() => stackRestore(below));
});
// clang-format on

// For the page and the browser tests: frames drawn, and when the first was.
// For the page and the browser tests and benchmarks: frames drawn, when
// the first was, and how long the last few hundred frames took to make.
// clang-format off
EM_JS(void, ReportDrawn, (double frames, double milliseconds), {
    if (frames >= 1 && !Module.zelviFirstFrameAt) Module.zelviFirstFrameAt = performance.now();
    Module.zelviDrawnFrames = frames;
    const times = Module.zelviFrameTimes || (Module.zelviFrameTimes = []);
    times.push(milliseconds);
    if (times.length > 600) times.shift();
});
// clang-format on

// clang-format off
EM_JS(double, NowMs, (), { return performance.now(); });
// clang-format on

// clang-format off
EM_JS(void, ReportEnded, (int code, int scripted), {
    if (Module.zelviEnded) Module.zelviEnded(code, !!scripted);
});
// clang-format on

void PushText(Uint32 type, const std::string& text, int cursor) {
    // SDL's events hold at most 31 bytes of text: longer text goes in
    // pieces cut between characters.
    std::size_t at = 0;
    do {
        std::size_t take = std::min<std::size_t>(text.size() - at, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        while (take > 0 && at + take < text.size() &&
               (static_cast<unsigned char>(text[at + take]) & 0xC0) == 0x80)
            --take;
        SDL_Event event{};
        event.type = type;
        if (type == SDL_TEXTINPUT) {
            std::memcpy(event.text.text, text.data() + at, take);
        } else {
            std::memcpy(event.edit.text, text.data() + at, take);
            event.edit.start = cursor;
            event.edit.length = 0;
        }
        SDL_PushEvent(&event);
        at += take;
        if (type == SDL_TEXTEDITING) break;  // a composition shows whole or its start
    } while (at < text.size());
}

void PushKey(SDL_Keycode key, SDL_Scancode scancode) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }
}

}  // namespace

struct FrameLoop {
    static void Step(void*) {
        Application& app = *loopApp;
        if (app.quitRequested) {
            emscripten_cancel_main_loop();
            CancelWake();
            ShowTextInput(0);
            app.ShutDown();
            ReportEnded(app.exitCode, 0);
            return;
        }
        const bool due = [&] {
            std::optional<double> wake = app.SecondsUntilNextWake();
            return wake && *wake <= 0.001;
        }();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || app.NeedsFrameSoon() || due) {
            const double started = NowMs();
            app.Frame(nextFrameWasIdle, nullptr, {});
            nextFrameWasIdle = false;
            ReportDrawn(static_cast<double>(app.GetDrawnFrameCount()), NowMs() - started);
        }
        const bool wantText = SDL_IsTextInputActive() == SDL_TRUE;
        if (wantText != textInputShown) {
            textInputShown = wantText;
            ShowTextInput(wantText ? 1 : 0);
        }
        if (app.quitRequested || app.NeedsFrameSoon() || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
        // Nothing to do before the next event or deadline: no more animation
        // frames until then.
        std::optional<double> wake = app.SecondsUntilNextWake();
        nextFrameWasIdle = !wake || *wake > MIN_FRAME_SECONDS;
        paused = true;
        emscripten_pause_main_loop();
        if (wake) WakeAfter(std::max(0.0, *wake) * 1000.0);
    }
};

int Application::RunInteractive() {
    loopApp = this;
    // The loop outlives this call: the browser calls Step from now on, and
    // the application (on the caller's stack) stays where it is, since the
    // call below never returns (see KeepStackBelowHere).
    KeepStackBelowHere();
    emscripten_set_main_loop_arg(&FrameLoop::Step, this, 0, 1);
    return exitCode;
}

void Application::ReportRunEnded(int exitCode) {
    ReportEnded(exitCode, 1);
}

}  // namespace engine

extern "C" {

// Any input event of the page (a touch, a key, a resize) and the wake-up
// timer resume the loop.
EMSCRIPTEN_KEEPALIVE void zelvi_wake() {
    if (!engine::paused) return;
    engine::paused = false;
    emscripten_resume_main_loop();
}

// Text from the page's hidden input field: committed text, the composition
// shown while an input method builds it, and the keys a phone's keyboard
// sends as edits rather than key presses.
EMSCRIPTEN_KEEPALIVE void zelvi_text_input(const char* text) {
    engine::PushText(SDL_TEXTINPUT, text, 0);
    zelvi_wake();
}

EMSCRIPTEN_KEEPALIVE void zelvi_text_editing(const char* text, int cursor) {
    engine::PushText(SDL_TEXTEDITING, text, cursor);
    zelvi_wake();
}

EMSCRIPTEN_KEEPALIVE void zelvi_key(int which) {
    // 0 Backspace, 1 Enter, 2 the back key (the browser's Back button).
    switch (which) {
        case 0:
            engine::PushKey(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
            break;
        case 1:
            engine::PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
            break;
        default:
            engine::PushKey(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK);
            break;
    }
    zelvi_wake();
}

// Where an element is on the page, for the browser tests that touch it:
// "x y w h" in CSS pixels, or "" when no active element matches the target
// (the names of the script runner: name:Choice1, text:PLAY, a path).
EMSCRIPTEN_KEEPALIVE const char* zelvi_locate(const char* target) {
    static std::string answer;
    answer.clear();
    engine::Application* app = engine::loopApp;
    if (app == nullptr) return answer.c_str();
    std::string why;
    engine::Element* element = engine::ResolveTarget(app->GetSceneManager(), target, why);
    if (element == nullptr || !element->IsActiveInHierarchy()) return answer.c_str();
    int windowWidth = 0, windowHeight = 0;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window == nullptr) window = SDL_GetWindowFromID(1);
    if (window != nullptr) SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const float scale = windowWidth > 0 ? static_cast<float>(app->GetOutputWidth()) / windowWidth : 1.0f;
    const auto r = element->GetRectTransform().GetWorldRect();
    answer = std::to_string(r.x / scale) + " " + std::to_string(r.y / scale) + " " +
             std::to_string(r.w / scale) + " " + std::to_string(r.h / scale);
    return answer.c_str();
}

// The text an element shows; "" when there is none or no such element.
EMSCRIPTEN_KEEPALIVE const char* zelvi_text(const char* target) {
    static std::string answer;
    answer.clear();
    engine::Application* app = engine::loopApp;
    if (app == nullptr) return answer.c_str();
    std::string why;
    engine::Element* element = engine::ResolveTarget(app->GetSceneManager(), target, why);
    if (element != nullptr) answer = engine::GetElementText(*element).value_or("");
    return answer.c_str();
}

}  // extern "C"
