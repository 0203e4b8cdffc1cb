#include "game/audio/MatchSoundRecipes.h"

#include "game/match/MatchSounds.h"

namespace zelvi {

namespace {

// Equal-tempered pitches (Hz).
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, A5 = 880.00, C6 = 1046.50;
constexpr double G4 = 392.00, DS4 = 311.13, E4 = 329.63, C4 = 261.63;

engine::ToneNote Note(double start, double duration, double frequency, double gain = 1.0,
                      double endFrequency = 0) {
    engine::ToneNote n;
    n.start = start;
    n.duration = duration;
    n.frequency = frequency;
    n.gain = gain;
    n.endFrequency = endFrequency;
    return n;
}

}  // namespace

engine::ToneRecipe GetMatchSoundRecipe(const std::string& id) {
    engine::ToneRecipe r;
    r.peak = 0.3;
    const std::string& i = id;
    if (i == MatchSounds::HAND_OVER) {
        // Two soft chime notes rising a fourth: "your turn".
        r.notes = {Note(0.0, 0.22, E5, 0.8), Note(0.11, 0.35, A5, 1.0)};
    } else if (i == MatchSounds::ANSWER_CHOSEN) {
        // A short, round tap.
        engine::ToneNote tap = Note(0.0, 0.09, C6, 1.0, G5);
        tap.attack = 0.003;
        tap.octave = 0.1;
        r.notes = {tap};
        r.peak = 0.25;
    } else if (i == MatchSounds::GUESS_RIGHT) {
        // A bright rising major arpeggio.
        r.notes = {Note(0.0, 0.18, C5, 0.8), Note(0.07, 0.18, E5, 0.8), Note(0.14, 0.32, G5, 1.0)};
    } else if (i == MatchSounds::GUESS_WRONG) {
        // Two low notes stepping down, gently: a shrug, not a buzzer.
        r.notes = {Note(0.0, 0.2, G4, 0.9), Note(0.14, 0.34, DS4, 1.0, DS4 * 0.97)};
        r.peak = 0.28;
    } else if (i == MatchSounds::FINAL_RANKING) {
        // A little fanfare ending on a held chord.
        r.notes = {Note(0.0, 0.16, C5, 0.7), Note(0.12, 0.16, E5, 0.7), Note(0.24, 0.16, G5, 0.7),
                   Note(0.36, 0.9, C6, 0.9), Note(0.36, 0.9, E5, 0.5),  Note(0.36, 0.9, G4, 0.4),
                   Note(0.36, 0.9, C4, 0.3), Note(0.12, 0.3, E4, 0.2)};
    }
    return r;
}

}  // namespace zelvi
