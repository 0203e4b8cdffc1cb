#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoader.h"
#include "engine/scene/Component.h"

namespace zelvi {

enum class eAudioType : int { SoundEffect = 0, BackgroundMusic = 1 };
// Static: the clip comes with the registration and stays. DynamicResources:
// loaded from the program's packaged files when first played.
// DynamicExternal: loaded in the background from a file on the device.
enum class eLoadType : int { Static = 0, DynamicResources = 1, DynamicExternal = 2 };

class AudioElement;
using AudioElementPtr = std::shared_ptr<AudioElement>;

// One registered sound.
class AudioElement : public std::enable_shared_from_this<AudioElement> {
public:
    virtual ~AudioElement();

    std::string Id;
    std::string FriendlyName;
    std::string Filename;  // external sounds: the file's absolute path
    engine::AudioClipPtr Clip;
    eAudioType Type = eAudioType::SoundEffect;
    eLoadType LoadType = eLoadType::Static;
    float Pitch = 1.0f;

    static AudioElementPtr CreateStockStaticSound(const std::string& id, const std::string& friendlyName,
                                                  engine::AudioClipPtr clip, float pitch);
    // A static sound the program makes (make runs on the audio loader's
    // thread from now on); its first play waits for it if it is not made yet.
    static AudioElementPtr CreateStockMadeSound(const std::string& id, const std::string& friendlyName,
                                                std::function<engine::PcmData()> make, float pitch);
    static AudioElementPtr CreateStockDynamicSound(const std::string& id, const std::string& friendlyName,
                                                   const std::string& filename, float pitch);
    static AudioElementPtr CreateExternalSound(const std::string& id, const std::string& friendlyName,
                                               const std::string& filename);
    static AudioElementPtr CreateStockStaticBackgroundMusic(const std::string& id, engine::AudioClipPtr clip,
                                                            float pitch);

    // The packaged file a DynamicResources sound loads from; none here, so
    // such a sound plays only where a derived type names one.
    virtual std::string GetSoundPath();
    // Whether the user may pick it.
    virtual bool IsAvailable();

    bool IsLoadTypeStatic() const { return LoadType == eLoadType::Static; }
    bool IsLoadTypeDynamicResources() const { return LoadType == eLoadType::DynamicResources; }
    bool IsLoadTypeDynamicExternal() const { return LoadType == eLoadType::DynamicExternal; }
    bool IsSameAs(const AudioElement& other) const { return Id == other.Id; }

    // The clip if it is loaded. A DynamicResources sound that is not starts
    // loading its packaged file in the background and answers none for now
    // (IsLoading() then says so); a made static sound still being made is
    // waited for; static and external sounds only answer what they have.
    engine::AudioClipPtr GetAudioClip();
    bool IsLoading() const { return pending != nullptr; }
    // Starts loading an external sound's file on host's task runner; nothing
    // for other sounds, for one already loaded or loading. The element must
    // be held by a shared pointer (the factories make it so).
    void LoadClipFromExternalFile(engine::Component& host);
    // Lets go of a dynamic clip (and of a load under way); static clips stay.
    void UnloadAudioClip();

    // The load under way, if any (internal).
    const engine::AudioLoadRequestPtr& GetPendingLoad() const { return pending; }
    void FinishLoad(const engine::AudioLoadRequestPtr& request);

private:
    engine::AudioLoadRequestPtr pending;
};

// The name a loaded clip carries (what the recording output writes down):
// a file's name without its folder, else the element's Id.
std::string ClipNameFor(const AudioElement& element);

}  // namespace zelvi
