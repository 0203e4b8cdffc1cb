// The about screen's longest licence text in its details overlay: opening it
// (shaping, breaking and placing every line, then drawing the first screen)
// and scrolling through it (one frame's draw while the text moves by a
// finger's step). Run with --benchmark_repetitions=9
// --benchmark_report_aggregates_only=true for medians.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "game/core/ZelviApp.h"
#include "game/text/AboutBlock.h"

namespace {

// The overlay's text box on a phone: the details card's width inside its
// padding and the visible part under its header, in output pixels.
constexpr int OUTPUT_WIDTH = 1080;
constexpr int OUTPUT_HEIGHT = 1920;
constexpr float TEXT_WIDTH = 1080 - 2 * 40 - 2 * 56;
constexpr float VISIBLE_HEIGHT = 1920 - 2 * 80 - 150 - 24;
constexpr float TEXT_TOP = 80 + 150;
// A fling moves the text about this far per frame.
constexpr float SCROLL_STEP = 40;

std::string LongestDetailsText() {
    auto app = zelvi::ZelviApp::CreateForTesting();
    std::string longest;
    for (const zelvi::AboutBlock& block : zelvi::ZelviApp::Instance()->GetAppAboutBlocks())
        if (block.DetailsText.size() > longest.size()) longest = block.DetailsText;
    return longest;
}

engine::TextStyle DetailsStyle() {
    engine::TextStyle style;
    style.size = 36;
    style.wrap = true;
    style.richText = false;
    return style;
}

struct Surface {
    Surface() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        renderer = engine::Renderer::CreateForSurface(OUTPUT_WIDTH, OUTPUT_HEIGHT);
    }
    ~Surface() {
        renderer.reset();
        SDL_Quit();
    }
    std::unique_ptr<engine::Renderer> renderer;
};

void BM_OpenLongestLicence(benchmark::State& state) {
    const std::string text = LongestDetailsText();
    Surface surface;
    for (auto _ : state) {
        engine::TextLayout layout;
        layout.Build(text, DetailsStyle(), TEXT_WIDTH);
        surface.renderer->BeginFrame(engine::Color::White());
        surface.renderer->PushClip({40 + 56, TEXT_TOP, TEXT_WIDTH, VISIBLE_HEIGHT});
        layout.Draw(*surface.renderer, 40 + 56, TEXT_TOP, engine::Color::White());
        surface.renderer->PopClip();
        surface.renderer->Present();
        benchmark::DoNotOptimize(layout.GetHeight());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_OpenLongestLicence)->Unit(benchmark::kMillisecond);

void BM_ScrollLongestLicenceFrame(benchmark::State& state) {
    const std::string text = LongestDetailsText();
    Surface surface;
    engine::TextLayout layout;
    layout.Build(text, DetailsStyle(), TEXT_WIDTH);
    const float scrollRange = layout.GetHeight() - VISIBLE_HEIGHT;
    float offset = 0;
    for (auto _ : state) {
        surface.renderer->BeginFrame(engine::Color::White());
        surface.renderer->PushClip({40 + 56, TEXT_TOP, TEXT_WIDTH, VISIBLE_HEIGHT});
        layout.Draw(*surface.renderer, 40 + 56, TEXT_TOP - offset, engine::Color::White());
        surface.renderer->PopClip();
        surface.renderer->Present();
        offset += SCROLL_STEP;
        if (offset > scrollRange) offset = 0;
    }
    state.counters["height_px"] = layout.GetHeight();
}
BENCHMARK(BM_ScrollLongestLicenceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
