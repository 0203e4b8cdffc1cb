#include "engine/app/Application.h"

#include "engine/render/Renderer.h"

namespace engine {

namespace {
Application* liveApp = nullptr;
}

bool ParseCommandLine(int, char**, AppOptions&, std::string&) { return true; }

Application::Application(AppOptions opts) : options(std::move(opts)) { liveApp = this; }
Application::~Application() {
    if (liveApp == this) liveApp = nullptr;
}
Application* Application::Instance() { return liveApp; }
void Application::SetPersistentBuilder(std::function<void(Element&)> builder) {
    persistentBuilder = std::move(builder);
}
int Application::Run(const std::string&) { return 0; }
void Application::Quit(int code) {
    quitRequested = true;
    exitCode = code;
}
void Application::RequestQuit(int code) {
    if (liveApp) liveApp->Quit(code);
}
void Application::Resize(int w, int h) {
    outputWidth = w;
    outputHeight = h;
}
void Application::RunOneFrame(double) {}
void Application::DrawNow() {}

}  // namespace engine
