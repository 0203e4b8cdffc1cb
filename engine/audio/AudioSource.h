#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

// A playback voice carried by an element: a clip, volume, pitch, start
// position and looping, played on the output that was current when the
// source was created. The voice is released with the element.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    void SetClip(AudioClipPtr value) { clip = std::move(value); }
    const AudioClipPtr& GetClip() const { return clip; }
    // 0..1; applies at once to what plays.
    void SetVolume(float value);
    float GetVolume() const { return volume; }
    // Applies from the next Play().
    void SetPitch(float value) { pitch = value; }
    float GetPitch() const { return pitch; }
    void SetLoop(bool value);
    bool GetLoop() const { return loop; }
    // Start position in seconds for the next Play(); while playing, reads the
    // playback position.
    void SetTime(float seconds) { startTime = seconds; }
    float GetTime() const;
    // Whether the source starts playing when its element starts.
    bool playOnAwake = false;

    // Stops and starts the clip from the start position (then resets it to 0).
    void Play();
    void Stop();
    bool IsPlaying() const;

    void OnStart() override;

private:
    std::shared_ptr<AudioBackend> backend;
    std::uint32_t voice = 0;
    AudioClipPtr clip;
    AudioClipPtr playing;  // keeps the buffer alive while it sounds
    float volume = 1;
    float pitch = 1;
    float startTime = 0;
    bool loop = false;
};

}  // namespace engine
