#pragma once

#include <string>
#include <vector>

#include "engine/audio/ToneSynth.h"

namespace zelvi {

// The match's own short sounds, made from note recipes when the audio
// manager starts: no sound file ships with the game.
struct MatchSounds {
    static constexpr const char* HAND_OVER = "HandOver";          // the device goes to the next player
    static constexpr const char* ANSWER_CHOSEN = "AnswerChosen";  // an answer was tapped
    static constexpr const char* GUESS_RIGHT = "GuessRight";      // a right guess on the trip result
    static constexpr const char* GUESS_WRONG = "GuessWrong";      // a wrong guess on the trip result
    static constexpr const char* FINAL_RANKING = "FinalRanking";  // the final ranking appears

    // Ids in the order the sound chooser lists them.
    static const std::vector<std::string>& GetIds();
    // The recipe of one of them (an unknown id: no notes).
    static engine::ToneRecipe GetRecipe(const std::string& id);
    // Volume they play at: soft, under whatever else the device plays.
    static constexpr float VOLUME = 0.7f;
};

}  // namespace zelvi
