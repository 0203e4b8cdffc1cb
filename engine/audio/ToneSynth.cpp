#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>

namespace engine {

PcmData SynthesizeTones(const ToneRecipe& recipe) {
    PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = recipe.sampleRate;
    if (recipe.notes.empty() || recipe.sampleRate <= 0) return pcm;
    double length = 0;
    for (const ToneNote& n : recipe.notes) length = std::max(length, n.start + n.duration);
    const std::size_t frames = static_cast<std::size_t>(std::ceil(length * recipe.sampleRate));
    std::vector<double> mix(frames, 0.0);
    const double twoPi = 2.0 * std::acos(-1.0);
    for (const ToneNote& n : recipe.notes) {
        if (n.duration <= 0 || n.frequency <= 0) continue;
        std::size_t first = static_cast<std::size_t>(n.start * recipe.sampleRate);
        std::size_t count = static_cast<std::size_t>(n.duration * recipe.sampleRate);
        double phase = 0;
        double end = n.endFrequency > 0 ? n.endFrequency : n.frequency;
        // The glide (a geometric sweep from the start to the end frequency)
        // and the exponential fall both advance by one constant factor per
        // sample, which spares a pow and an exp per sample.
        const double samplesLong = n.duration * recipe.sampleRate;
        const double glideStep = std::pow(end / n.frequency, 1.0 / samplesLong);
        const double fallStep = std::exp(-6.0 / samplesLong);
        double freq = n.frequency;
        double fall = 1.0;
        for (std::size_t i = 0; i < count && first + i < frames; ++i) {
            double t = static_cast<double>(i) / recipe.sampleRate;
            double along = t / n.duration;
            phase += twoPi * freq / recipe.sampleRate;
            double attack = n.attack > 0 ? std::min(1.0, t / n.attack) : 1.0;
            // Falls to about -50 dB at the end, then a short linear tail to
            // exactly zero so nothing clicks.
            double decay = fall * std::min(1.0, (1.0 - along) * 20.0);
            // sin(2x) = 2 sin(x) cos(x): one angle for the tone and its octave.
            double sine = std::sin(phase);
            double tone = n.octave != 0 ? sine * (1.0 + 2.0 * n.octave * std::cos(phase)) : sine;
            mix[first + i] += n.gain * attack * decay * tone;
            freq *= glideStep;
            fall *= fallStep;
        }
    }
    double loudest = 0;
    for (double s : mix) loudest = std::max(loudest, std::abs(s));
    double scale = loudest > 0 ? std::clamp(recipe.peak, 0.0, 1.0) * 32767.0 / loudest : 0.0;
    pcm.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
        pcm.samples[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale));
    return pcm;
}

}  // namespace engine
