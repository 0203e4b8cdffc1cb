/*
 * Keeps the playback settings in the component and passes them to one backend voice, whose id 0
 * means there is none. Volume and looping reach the voice at once and again with each start; clip,
 * pitch and start time count only from the next Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"

namespace engine {

AudioSource::AudioSource() : backend(Audio::GetBackend()), voice(backend->CreateVoice()) {}

AudioSource::~AudioSource() {
    if (voice) backend->DestroyVoice(voice);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (voice) backend->SetVolume(voice, volume);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (voice) backend->SetLoop(voice, loop);
}

float AudioSource::GetTime() const {
    return voice && IsPlaying() ? backend->GetOffset(voice) : startTime;
}

void AudioSource::Play() {
    float offset = startTime;
    // The start time serves one Play: after SetTime(3) the first begins at 3 seconds, the next at
    // 0.
    startTime = 0;
    if (!voice) return;
    backend->Stop(voice);
    // A clip made for another output (one replaced by a test) cannot play here.
    if (!clip || clip->GetBackend() != backend) {
        playing.reset();
        return;
    }
    playing = clip;
    backend->Play(voice, VoiceStart{clip->GetBuffer(), pitch, volume, offset, loop});
}

void AudioSource::Stop() {
    if (voice) backend->Stop(voice);
}

bool AudioSource::IsPlaying() const {
    return voice && backend->IsPlaying(voice);
}

void AudioSource::OnStart() {
    if (playOnAwake) Play();
}

}  // namespace engine
