/*
 * Restarts a source from a stop and stamps each start with the real time, which IsOldest compares
 * between channels.
 */
#include "game/audio/AudioChannel.h"

#include "engine/time/Time.h"

namespace zelvi {

// The source must not be null, since it is used at once.
AudioChannel::AudioChannel(engine::AudioSource* s) : source(s) {
    source->SetLoop(false);
}

void AudioChannel::Stamp() {
    lastStartTimestamp = static_cast<float>(engine::Time::RealTimeNow());
}

void AudioChannel::Play() {
    Stamp();
    source->Stop();
    source->Play();
}

void AudioChannel::Play(const engine::AudioClipPtr& clip, float pitch, float volume, float time) {
    Stamp();
    source->Stop();
    source->SetTime(time);
    source->SetPitch(pitch);
    source->SetVolume(volume);
    source->SetClip(clip);
    source->Play();
}

}  // namespace zelvi
