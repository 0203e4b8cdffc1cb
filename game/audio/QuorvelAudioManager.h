#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/audio/AudioChannel.h"
#include "game/audio/AudioElement.h"
#include "game/core/SoundService.h"

namespace zelvi {

enum class BackgroundMusicState : int { NoMusic = 0, FadeIn = 1, Normal = 2, FadeOut = 3 };

// Background music waiting to start.
struct AudioClipInfo {
    engine::AudioClipPtr Clip;
    float Pitch = 1;
    float Volume = 1;  // what the fade-in ends at
    float Time = 0;    // start position, seconds
};

// The framework's one audio service: a pool of sound-effect channels, one
// looping music channel with timed fades, the current scene's ambient
// sounds, the registry of named sounds and the persisted gallery of sounds
// the user added from files. Every play honours the application's sound
// switch; stopping always works.
class QuorvelAudioManager : public engine::Component, public SoundService {
public:
    static constexpr float FADE_SECONDS = 0.5f;
    static constexpr const char* GALLERY_ROOT = "SoundGallery";
    // A play asked for while its packaged clip was still decoding happens
    // when the clip lands, unless it lands later than this (real seconds).
    static constexpr double MAX_DEFERRED_PLAY_SECONDS = 0.5;

    QuorvelAudioManager() = default;
    ~QuorvelAudioManager() override;

    static QuorvelAudioManager* Instance();

    // Size of the effect pool (set in the scene, before InitializeAudio).
    int numCommonAudioChannels = 8;

    void OnCreate() override;
    void OnUpdate() override;
    bool IsDestroyedAsDuplicate() const { return destroyedAsDuplicate; }

    void InitializeAudio() override;
    virtual void OnSceneStarted();
    virtual std::vector<AudioElementPtr> GetSoundChooserStockSounds();
    virtual AudioElementPtr GetDeletedSoundSubstitute();

    // Registry.
    AudioElementPtr RegisterAudioElement(AudioElementPtr sound);
    AudioElementPtr RegisterStockStaticSoundEffect(const std::string& id, const std::string& friendlyName,
                                                   engine::AudioClipPtr clip, float pitch);
    AudioElementPtr RegisterStockStaticSoundEffect(const std::string& id, engine::AudioClipPtr clip,
                                                   float pitch);
    AudioElementPtr RegisterStockDynamicSoundEffect(const std::string& id, const std::string& friendlyName,
                                                    const std::string& filename, float pitch);
    AudioElementPtr RegisterBackgroundMusic(const std::string& id, engine::AudioClipPtr clip, float pitch);
    AudioElementPtr FindAudioElementById(const std::string& id) const;
    void RemoveAudioElement(const std::string& id);
    const std::vector<AudioElementPtr>& GetAudioCollection() const { return audioCollection; }
    std::vector<AudioElementPtr> GetExternalGallery() const;
    std::vector<AudioElementPtr> GetSoundChooserExternalSounds() const { return GetExternalGallery(); }

    // Playback.
    void PlaySoundEffect(const AudioElementPtr& sound, float volume);
    void PlaySoundEffect(const std::string& id, float volume) override;
    void PlaySound(const engine::AudioClipPtr& clip, float pitch, float volume);
    void PlayBackgroundMusic(const AudioElementPtr& sound, float volume, float time);
    void PlayBackgroundMusic(const std::string& id, float volume, float time);
    float StopBackgroundMusic();
    void StopAllSoundEffects();
    void StopAllSounds();
    void PlayAmbientSound(const std::string& id);
    void PlayAmbientSound(AudioChannel& channel);
    void UnloadDynamicSounds(bool dynamicResources, bool dynamicExternal);
    void LoadDynamicExternalSounds(const std::vector<AudioElementPtr>& elements);

    // External gallery.
    AudioElementPtr AddNewSoundToExternalGallery(const std::string& friendlyName, const std::string& filename,
                                                 std::string id = "");
    void RemoveSoundFromExternalGallery(const std::string& soundId);
    int GetNumberOfSoundsInExternalGallery() const;
    void RegisterSoundsFromExternalGallery() override;
    static void SaveSoundToExternalGallery(int index, const std::string& id, const std::string& friendlyName,
                                           const std::string& filename);
    static bool ReadSoundFromExternalGallery(int index, std::string& id, std::string& friendlyName,
                                             std::string& filename);
    static int GetExternalGalleryIndex(const std::string& soundId);
    static std::string GetGalleryKeyForId(int index);
    static std::string GetGalleryKeyForFriendlyName(int index);
    static std::string GetGalleryKeyForFilename(int index);

    // State, for the simulator and tests.
    BackgroundMusicState MusicState = BackgroundMusicState::NoMusic;
    const std::vector<AudioChannel>& GetCommonAudioChannels() const { return commonAudioChannels; }
    AudioChannel* GetBackgroundMusicAudioChannel() {
        return backgroundMusicAudioChannel ? &*backgroundMusicAudioChannel : nullptr;
    }
    const std::optional<AudioClipInfo>& GetNextClipInfo() const { return nextClipInfo; }
    float GetDeltaVolume() const { return deltaVolume; }
    float GetFadeInFinalVolume() const { return fadeInFinalVolume; }
    const std::vector<std::pair<std::string, AudioChannel>>& GetAmbientAudioChannels() const {
        return ambientAudioChannels;
    }
    AudioChannel* GetAvailableCommonAudioChannel();
    void FindAmbientSounds();

protected:
    void ControlBackgroundMusic();
    void StartNextBackgroundMusic();
    void StartFadeOut();
    static bool IsSoundOn();
    static bool HasBackgroundMusic();
    static bool HasAmbientSounds();

private:
    // A play waiting for its packaged clip to finish decoding.
    struct DeferredPlay {
        AudioElementPtr element;
        float volume = 1;
        float time = 0;
        bool music = false;
        double askedAt = 0;
    };
    void PlayDeferred();

    std::vector<AudioElementPtr> audioCollection;
    std::vector<std::pair<std::string, AudioChannel>> ambientAudioChannels;
    std::vector<AudioChannel> commonAudioChannels;
    std::optional<AudioChannel> backgroundMusicAudioChannel;
    float fadeInFinalVolume = 0;
    float deltaVolume = 0;
    std::optional<AudioClipInfo> nextClipInfo;
    std::vector<DeferredPlay> deferredPlays;
    bool destroyedAsDuplicate = false;
};

}  // namespace zelvi
