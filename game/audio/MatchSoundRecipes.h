#pragma once

#include <string>

#include "engine/audio/ToneSynth.h"

namespace zelvi {

// The note recipes of the match's sounds (game/match/MatchSounds.h), made
// into clips when the audio manager starts: no sound file ships with the
// game.
engine::ToneRecipe GetMatchSoundRecipe(const std::string& id);

}  // namespace zelvi
