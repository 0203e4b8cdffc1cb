#include "game/audio/ZelviAudioManager.h"

#include "game/audio/MatchSoundRecipes.h"
#include "game/match/MatchSounds.h"

namespace zelvi {

namespace {

// Names the sound chooser lists them by.
std::string FriendlyName(const std::string& id) {
    if (id == MatchSounds::HAND_OVER) return "Hand-over";
    if (id == MatchSounds::ANSWER_CHOSEN) return "Answer";
    if (id == MatchSounds::GUESS_RIGHT) return "Right guess";
    if (id == MatchSounds::GUESS_WRONG) return "Wrong guess";
    if (id == MatchSounds::FINAL_RANKING) return "Final ranking";
    return id;
}

}  // namespace

void ZelviAudioManager::InitializeAudio() {
    QuorvelAudioManager::InitializeAudio();
    for (const std::string& id : MatchSounds::GetIds()) {
        if (FindAudioElementById(id)) continue;
        // Made on the audio loader's thread, so the first frame does not
        // wait for five sounds that the start screen never plays.
        RegisterAudioElement(AudioElement::CreateStockMadeSound(
            id, FriendlyName(id),
            [recipe = GetMatchSoundRecipe(id)] { return engine::SynthesizeTones(recipe); }, 1.0f));
    }
}

std::vector<AudioElementPtr> ZelviAudioManager::GetSoundChooserStockSounds() {
    std::vector<AudioElementPtr> stock;
    for (const std::string& id : MatchSounds::GetIds())
        if (AudioElementPtr e = FindAudioElementById(id)) stock.push_back(e);
    return stock;
}

AudioElementPtr ZelviAudioManager::GetDeletedSoundSubstitute() {
    return FindAudioElementById(MatchSounds::GetIds().front());
}

}  // namespace zelvi
