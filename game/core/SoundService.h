#pragma once

#include <string>

namespace zelvi {

// What the application object and the screens below the audio folder need
// of the audio manager: its start-up steps and playing a registered sound.
// The manager registers itself here when it is created; with none, nothing
// plays and start-up has no audio steps.
class SoundService {
public:
    virtual ~SoundService();
    // The one registered service, or nullptr.
    static SoundService* Current();

    virtual void InitializeAudio() = 0;
    virtual void RegisterSoundsFromExternalGallery() = 0;
    // Plays the registered sound effect of that id at volume (0..1) when
    // the sound switch is on; an unknown id plays nothing.
    virtual void PlaySoundEffect(const std::string& id, float volume) = 0;

protected:
    static void SetCurrent(SoundService* service);
};

}  // namespace zelvi
