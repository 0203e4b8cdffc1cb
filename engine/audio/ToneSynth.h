#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Small sounds made from a recipe of notes, for programs that ship no sound
// files: each note is a tone with a soft attack and an exponential decay,
// optionally gliding in pitch, with a touch of its octave for warmth.
struct ToneNote {
    double start = 0;         // seconds from the beginning of the sound
    double duration = 0.2;    // seconds until it has faded out
    double frequency = 440;   // Hz at the start
    double endFrequency = 0;  // Hz at the end (0: no glide)
    double gain = 1;          // relative loudness within the sound
    double attack = 0.008;    // seconds to full loudness
    double octave = 0.25;     // share of the octave above
};

struct ToneRecipe {
    std::vector<ToneNote> notes;
    // The loudest sample of the result, as a share of full scale; quiet by
    // default so a sound never startles.
    double peak = 0.35;
    int sampleRate = 44100;
};

// Mono PCM of the recipe, its loudest sample scaled to recipe.peak; empty
// for a recipe without notes.
PcmData SynthesizeTones(const ToneRecipe& recipe);

}  // namespace engine
