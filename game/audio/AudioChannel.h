#pragma once

#include "engine/audio/AudioSource.h"

namespace zelvi {

// One playback voice: a sound source carried by a scene object, and when it
// last started (real seconds since start-up), so a full pool can cut off
// the sound that has played longest.
class AudioChannel {
public:
    explicit AudioChannel(engine::AudioSource* source);

    engine::AudioSource* source = nullptr;
    float lastStartTimestamp = 0;

    float GetVolume() const { return source->GetVolume(); }
    void SetVolume(float value) { source->SetVolume(value); }

    // Restarts what the source holds.
    void Play();
    void Play(const engine::AudioClipPtr& clip, float pitch, float volume, float time);
    bool IsOldest(const AudioChannel& other) const { return lastStartTimestamp < other.lastStartTimestamp; }
    float GetCurrentTime() const { return source->GetTime(); }
    void Stop() { source->Stop(); }
    void Loop(bool loop) { source->SetLoop(loop); }
    bool IsPlaying() const { return source->IsPlaying(); }

private:
    void Stamp();
};

}  // namespace zelvi
