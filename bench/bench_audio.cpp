// Sound: decoding a three-minute Ogg Vorbis file on the loader's thread, what
// that costs the calling (main) thread, and starting an effect through the
// audio manager, from the call to the voice reporting that it plays. Run with
// ALSOFT_DRIVERS=null for OpenAL Soft's null output (no sound card needed);
// without a device the voices are silent ones and the last figure means
// little. Report medians: --benchmark_repetitions=9.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioLoader.h"
#include "engine/audio/ToneSynth.h"
#include "engine/scene/Element.h"
#include "game/audio/QuorvelAudioManager.h"

namespace {

// Three minutes of stereo 44.1 kHz music-like sound (chords that change every
// half second), written once per run.
const std::string& ThreeMinuteOgg() {
    static const std::string path = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() / "zelvi_bench_three_minutes.ogg";
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* f = sf_open(p.c_str(), SFM_WRITE, &info);
        if (!f) return std::string();
        const int frames = 44100 * 180;
        std::vector<float> block(2 * 4410);
        const double roots[] = {220.0, 246.9, 261.6, 293.7, 329.6};
        for (int done = 0; done < frames; done += 4410) {
            for (int i = 0; i < 4410; ++i) {
                double t = (done + i) / 44100.0;
                double root = roots[static_cast<int>(t * 2) % 5];
                double s = 0.2 * std::sin(2 * M_PI * root * t) + 0.15 * std::sin(2 * M_PI * root * 1.25 * t) +
                           0.1 * std::sin(2 * M_PI * root * 1.5 * t);
                block[2 * i] = static_cast<float>(s);
                block[2 * i + 1] = static_cast<float>(s * 0.9);
            }
            sf_writef_float(f, block.data(), 4410);
        }
        sf_close(f);
        return p.string();
    }();
    return path;
}

struct AudioOutput {
    AudioOutput() { engine::Audio::Start("openal"); }
    ~AudioOutput() { engine::Audio::Stop(); }
};

// Wall time from the request to the clip landing on the main thread.
void BM_DecodeThreeMinuteOggOffThread(benchmark::State& state) {
    AudioOutput output;
    const std::string& path = ThreeMinuteOgg();
    for (auto _ : state) {
        auto request = engine::AudioLoader::Instance().LoadFile(path, "music");
        engine::AudioLoader::Instance().WaitIdle(60.0);
        if (!request->GetClip()) state.SkipWithError("the file did not decode");
        benchmark::DoNotOptimize(request->GetClip());
    }
    state.SetLabel(engine::Audio::GetBackend()->GetName());
}
BENCHMARK(BM_DecodeThreeMinuteOggOffThread)->Unit(benchmark::kMillisecond)->UseRealTime();

// What asking for that load costs the main thread: the call returns before
// any decoding.
void BM_RequestThreeMinuteOggOnMainThread(benchmark::State& state) {
    AudioOutput output;
    const std::string& path = ThreeMinuteOgg();
    for (auto _ : state) {
        auto request = engine::AudioLoader::Instance().LoadFile(path, "music");
        benchmark::DoNotOptimize(request);
        state.PauseTiming();
        request->Cancel();
        engine::AudioLoader::Instance().WaitIdle(60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RequestThreeMinuteOggOnMainThread)->Unit(benchmark::kMicrosecond)->Iterations(200);

// PlaySoundEffect on a pool of eight, then until the voice reports playing.
void BM_StartEffectUntilPlaying(benchmark::State& state) {
    AudioOutput output;
    auto element = std::make_unique<engine::Element>("AudioManager");
    auto* manager = element->AddComponent<zelvi::QuorvelAudioManager>();
    manager->numCommonAudioChannels = 8;
    manager->InitializeAudio();
    engine::ToneRecipe recipe;
    recipe.notes = {engine::ToneNote{0, 0.3, 660}};
    manager->RegisterStockStaticSoundEffect(
        "tap", engine::AudioClip::Create(engine::SynthesizeTones(recipe), "tap"), 1.0f);
    std::int64_t spins = 0;
    for (auto _ : state) {
        manager->PlaySoundEffect("tap", 0.5f);
        // The channel just started is the newest one.
        const zelvi::AudioChannel* newest = nullptr;
        for (const zelvi::AudioChannel& c : manager->GetCommonAudioChannels())
            if (!newest || c.lastStartTimestamp >= newest->lastStartTimestamp) newest = &c;
        while (newest && !newest->IsPlaying() && spins < (1 << 30)) ++spins;
    }
    manager->StopAllSounds();
    state.SetLabel(engine::Audio::GetBackend()->GetName());
}
BENCHMARK(BM_StartEffectUntilPlaying)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
