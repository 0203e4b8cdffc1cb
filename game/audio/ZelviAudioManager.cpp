#include "game/audio/ZelviAudioManager.h"

#include "game/audio/MatchSounds.h"

namespace zelvi {

void ZelviAudioManager::InitializeAudio() {
    QuorvelAudioManager::InitializeAudio();
    for (const std::string& id : MatchSounds::GetIds()) {
        if (FindAudioElementById(id)) continue;
        engine::AudioClipPtr clip = engine::AudioClip::Create(engine::SynthesizeTones(MatchSounds::GetRecipe(id)), id);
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

void ZelviAudioManager::PlayMatchSound(const char* id) {
    if (QuorvelAudioManager* manager = Instance()) manager->PlaySoundEffect(id, MatchSounds::VOLUME);
}

}  // namespace zelvi
