#pragma once

#include "game/audio/QuorvelAudioManager.h"

namespace zelvi {

// The game's audio manager: the match's own sounds, made at start, are its
// stock sounds; a deleted custom sound is replaced by the first of them.
class ZelviAudioManager : public QuorvelAudioManager {
public:
    void InitializeAudio() override;
    std::vector<AudioElementPtr> GetSoundChooserStockSounds() override;
    AudioElementPtr GetDeletedSoundSubstitute() override;
};

}  // namespace zelvi
