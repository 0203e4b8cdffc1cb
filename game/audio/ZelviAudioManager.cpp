#include "game/audio/ZelviAudioManager.h"

#include "game/audio/MatchSoundRecipes.h"
#include "game/match/MatchSounds.h"

namespace zelvi {

void ZelviAudioManager::InitializeAudio() {
    QuorvelAudioManager::InitializeAudio();
    for (const std::string& id : MatchSounds::GetIds()) {
        if (FindAudioElementById(id)) continue;
        engine::AudioClipPtr clip = engine::AudioClip::Create(engine::SynthesizeTones(GetMatchSoundRecipe(id)), id);
        RegisterStockStaticSoundEffect(id, clip, 1.0f);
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
