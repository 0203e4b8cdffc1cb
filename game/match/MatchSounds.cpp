/*
 * Lists the match's sound ids and passes single sounds to the current sound service.
 */
#include "game/match/MatchSounds.h"

#include "game/core/SoundService.h"

namespace zelvi {

const std::vector<std::string>& MatchSounds::GetIds() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::vector<std::string> ids = {HAND_OVER, ANSWER_CHOSEN, GUESS_RIGHT, GUESS_WRONG,
                                                 FINAL_RANKING};
    return ids;
}

void MatchSounds::Play(const char* id) {
    if (SoundService* sound = SoundService::Current()) sound->PlaySoundEffect(id, VOLUME);
}

}  // namespace zelvi
