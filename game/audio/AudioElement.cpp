#include "game/audio/AudioElement.h"

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/resources/EmbeddedFiles.h"
#include "engine/tasks/Task.h"

namespace zelvi {

namespace {

// How often a waiting load looks at its request; the loop sleeps between.
constexpr float LOAD_POLL_SECONDS = 0.05f;
// The longest a first play waits for a sound the program is still making
// (making one takes milliseconds; this only bounds a stalled worker).
constexpr double MADE_SOUND_WAIT_SECONDS = 2.0;

AudioElementPtr Make(const std::string& id, const std::string& friendlyName, const std::string& filename,
                     engine::AudioClipPtr clip, eAudioType type, eLoadType loadType, float pitch) {
    auto e = std::make_shared<AudioElement>();
    e->Id = id;
    e->FriendlyName = friendlyName;
    e->Filename = filename;
    e->Clip = std::move(clip);
    e->Type = type;
    e->LoadType = loadType;
    e->Pitch = pitch;
    return e;
}

}  // namespace

AudioElement::~AudioElement() {
    if (pending) pending->Cancel();
}

AudioElementPtr AudioElement::CreateStockStaticSound(const std::string& id, const std::string& friendlyName,
                                                     engine::AudioClipPtr clip, float pitch) {
    return Make(id, friendlyName, "", std::move(clip), eAudioType::SoundEffect, eLoadType::Static, pitch);
}

AudioElementPtr AudioElement::CreateStockMadeSound(const std::string& id, const std::string& friendlyName,
                                                   std::function<engine::PcmData()> make, float pitch) {
    AudioElementPtr e =
        Make(id, friendlyName, "", nullptr, eAudioType::SoundEffect, eLoadType::Static, pitch);
    std::weak_ptr<AudioElement> self = e;
    e->pending = engine::AudioLoader::Instance().LoadMade(
        std::move(make), ClipNameFor(*e), [self](engine::AudioLoadRequest& request) {
            if (AudioElementPtr held = self.lock())
                if (held->GetPendingLoad().get() == &request) held->FinishLoad(held->GetPendingLoad());
        });
    return e;
}

AudioElementPtr AudioElement::CreateStockDynamicSound(const std::string& id, const std::string& friendlyName,
                                                      const std::string& filename, float pitch) {
    return Make(id, friendlyName, filename, nullptr, eAudioType::SoundEffect, eLoadType::DynamicResources,
                pitch);
}

AudioElementPtr AudioElement::CreateExternalSound(const std::string& id, const std::string& friendlyName,
                                                  const std::string& filename) {
    return Make(id, friendlyName, filename, nullptr, eAudioType::SoundEffect, eLoadType::DynamicExternal,
                1.0f);
}

AudioElementPtr AudioElement::CreateStockStaticBackgroundMusic(const std::string& id,
                                                               engine::AudioClipPtr clip, float pitch) {
    return Make(id, id, "", std::move(clip), eAudioType::BackgroundMusic, eLoadType::Static, pitch);
}

std::string AudioElement::GetSoundPath() {
    return "";
}

bool AudioElement::IsAvailable() {
    return true;
}

std::string ClipNameFor(const AudioElement& element) {
    if (!element.Filename.empty()) {
        std::string name = std::filesystem::path(element.Filename).filename().string();
        if (!name.empty()) return name;
    }
    std::string path = const_cast<AudioElement&>(element).GetSoundPath();
    if (!path.empty()) return std::filesystem::path(path).filename().string();
    return element.Id;
}

engine::AudioClipPtr AudioElement::GetAudioClip() {
    if (Clip) return Clip;
    // A static sound is there when it is first played, made or not.
    if (pending && LoadType == eLoadType::Static)
        engine::AudioLoader::Instance().WaitFor(*pending, MADE_SOUND_WAIT_SECONDS);
    if (Clip) return Clip;
    if (pending && pending->IsDone()) {
        // A resource load that landed.
        Clip = pending->GetClip();
        pending.reset();
        return Clip;
    }
    if (LoadType != eLoadType::DynamicResources || pending) return nullptr;
    std::string path = GetSoundPath();
    if (path.empty()) return nullptr;
    std::string_view bytes = engine::GetEmbeddedFile(path);
    if (bytes.empty()) {
        engine::LogError("No packaged sound " + path);
        return nullptr;
    }
    // Decoding happens on the loader's thread; the clip is taken over when
    // it lands, between frames.
    std::weak_ptr<AudioElement> self = weak_from_this();
    pending = engine::AudioLoader::Instance().LoadMemory(bytes, ClipNameFor(*this),
                                                         [self](engine::AudioLoadRequest& request) {
                                                             if (AudioElementPtr e = self.lock())
                                                                 if (e->GetPendingLoad().get() == &request)
                                                                     e->FinishLoad(e->GetPendingLoad());
                                                         });
    return nullptr;
}

namespace {

// Gives up a load that nobody waits for any more: the host that started it
// is gone (the task is destroyed with it) before the file was read.
struct CancelUnlessDone {
    engine::AudioLoadRequestPtr request;
    ~CancelUnlessDone() {
        if (request && !request->IsDone()) request->Cancel();
    }
};

engine::Task WatchExternalLoad(engine::AudioLoadRequestPtr request) {
    CancelUnlessDone guard{request};
    // The condition holds a plain pointer: the parameter keeps the request
    // alive, and a shared pointer inside the awaited expression is released
    // twice by this compiler when a suspended task is destroyed.
    const engine::AudioLoadRequest* watched = request.get();
    co_await engine::WaitUntil([watched] { return watched->IsDone(); }, LOAD_POLL_SECONDS);
}

}  // namespace

void AudioElement::LoadClipFromExternalFile(engine::Component& host) {
    if (LoadType != eLoadType::DynamicExternal || Clip || pending) return;
    // The clip lands on this element as soon as the loader hands it over,
    // between frames; the host's task ties the load to the host's life.
    std::weak_ptr<AudioElement> self = weak_from_this();
    pending = engine::AudioLoader::Instance().LoadFile(Filename, ClipNameFor(*this),
                                                       [self](engine::AudioLoadRequest& request) {
                                                           if (AudioElementPtr e = self.lock())
                                                               if (e->GetPendingLoad().get() == &request)
                                                                   e->FinishLoad(e->GetPendingLoad());
                                                       });
    host.StartTask(WatchExternalLoad(pending));
}

void AudioElement::FinishLoad(const engine::AudioLoadRequestPtr& request) {
    if (pending != request) return;
    Clip = request->GetClip();  // none when the file could not be read
    pending.reset();
}

void AudioElement::UnloadAudioClip() {
    if (LoadType == eLoadType::Static) return;
    if (pending) {
        pending->Cancel();
        pending.reset();
    }
    Clip.reset();
}

}  // namespace zelvi
