#pragma once

#include <string>
#include <vector>

namespace zelvi {

// The match's short sounds, by id. The audio manager makes and registers
// them; the match only asks for them to be played.
struct MatchSounds {
    static constexpr const char* HAND_OVER = "HandOver";          // the device goes to the next player
    static constexpr const char* ANSWER_CHOSEN = "AnswerChosen";  // an answer was tapped
    static constexpr const char* GUESS_RIGHT = "GuessRight";      // a right guess on the trip result
    static constexpr const char* GUESS_WRONG = "GuessWrong";      // a wrong guess on the trip result
    static constexpr const char* FINAL_RANKING = "FinalRanking";  // the final ranking appears

    // Volume they play at: soft, under whatever else the device plays.
    static constexpr float VOLUME = 0.7f;

    // Ids in the order the sound chooser lists them.
    static const std::vector<std::string>& GetIds();
    // Plays one through the audio manager (when there is one and sound is on).
    static void Play(const char* id);
};

}  // namespace zelvi
