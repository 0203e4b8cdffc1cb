/*
 * Plays sound effects, looping music and ambient sounds, and keeps the registry of named sounds
 * together with its stored gallery. Effects go straight to a pooled channel, while a music request
 * only leaves its clip in nextClipInfo, which the state machine run from OnUpdate picks up to fade
 * the old track out and the new one in. A play whose packaged clip is still loading waits in
 * deferredPlays and is asked for again from OnUpdate. InitializeAudio has to run first, since it
 * builds the effect and music channels. Gallery sounds live both in the registry and in the
 * preference store, and adding or removing one updates both.
 */
#include "game/audio/QuorvelAudioManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <random>

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Element.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/audio/AmbientSound.h"
#include "game/core/QuorvelApp.h"

namespace zelvi {

namespace {

// The manager that Instance() returns: set by the first OnCreate, cleared when that same object is
// destroyed, and null outside that span, so callers must check it.
QuorvelAudioManager* instance = nullptr;

// A fade sums one step per frame in floats; it counts as arrived within
// this much of its target, so half a second of frames ends it at half a
// second rather than a frame later.
constexpr float VOLUME_EPSILON = 1e-4f;

// Only the external gallery is kept here; stock sounds have to be registered again on each run.
engine::PreferenceStore& Store() {
    return engine::PreferenceStore::Instance();
}

// For example, index 2 with field "Id" gives "SoundGallery/2/Id". These strings are the stored
// format: changing the root or a field name would orphan galleries already saved.
std::string GalleryKey(int index, const char* field) {
    return std::string(QuorvelAudioManager::GALLERY_ROOT) + "/" + std::to_string(index) + "/" + field;
}

// 128 random bits as 32 lowercase hexadecimal digits. From the system's
// source, not the game's generator: adding a sound must not change the
// cards a seeded run deals.
std::string NewSoundId() {
    std::random_device device;
    std::string id;
    for (int part = 0; part < 4; ++part) {
        // Eight digits and the terminating zero. The zero padding in the format keeps each part at
        // eight digits, so the id has the same length whatever the numbers drawn.
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(device()));
        id += digits;
    }
    return id;
}

}  // namespace

// A duplicate is destroyed while the first manager is still in use, so only the registered object
// may clear the pointer.
QuorvelAudioManager::~QuorvelAudioManager() {
    if (instance == this) instance = nullptr;
}

QuorvelAudioManager* QuorvelAudioManager::Instance() {
    return instance;
}

// The first manager to be created wins and outlives scene changes. A later one, as when a scene
// holding a manager is loaded again, marks itself and destroys its element, returning before
// SetCurrent so that the surviving manager stays the current service.
void QuorvelAudioManager::OnCreate() {
    if (instance != nullptr && instance != this) {
        destroyedAsDuplicate = true;
        if (GetElement() != nullptr) GetElement()->Destroy();
        return;
    }
    instance = this;
    SetCurrent(this);
    if (GetElement() != nullptr) GetElement()->DontDestroyOnLoad();
}

// Without an application object sound counts as on, whereas music and ambient sounds below count
// as absent.
bool QuorvelAudioManager::IsSoundOn() {
    QuorvelApp* app = QuorvelApp::Instance();
    return app == nullptr || app->GetSoundEnabled();
}

bool QuorvelAudioManager::HasBackgroundMusic() {
    QuorvelApp* app = QuorvelApp::Instance();
    return app != nullptr && app->HasBackgroundMusic();
}

bool QuorvelAudioManager::HasAmbientSounds() {
    QuorvelApp* app = QuorvelApp::Instance();
    return app != nullptr && app->HasAmbientSounds();
}

void QuorvelAudioManager::OnUpdate() {
    // Deferred plays come before the music step, so a track whose clip has just landed is in
    // nextClipInfo in time to be handled in this same frame.
    if (!deferredPlays.empty()) PlayDeferred();
    if (HasBackgroundMusic()) ControlBackgroundMusic();
    // A fade moves every frame; a deferred play looks every frame.
    bool fading = MusicState == BackgroundMusicState::FadeIn || MusicState == BackgroundMusicState::FadeOut ||
                  (MusicState == BackgroundMusicState::NoMusic && nextClipInfo);
    // The state is tested after the music step, so a fade that ended in this frame asks for no
    // further one. NoMusic with a clip waiting counts as fading because the next step has to start
    // that clip.
    if (!deferredPlays.empty() || (HasBackgroundMusic() && fading)) engine::Time::RequestFrame();
}

// Builds the channels on this manager's element, which must exist, and puts the music machine back
// to its start. The application's music setting is read here: if it is off, no music channel is
// made, and turning it on later has no effect on music until this runs again.
void QuorvelAudioManager::InitializeAudio() {
    commonAudioChannels.clear();
    for (int i = 0; i < numCommonAudioChannels; ++i)
        commonAudioChannels.emplace_back(GetElement()->AddComponent<engine::AudioSource>());
    backgroundMusicAudioChannel.reset();
    if (HasBackgroundMusic()) {
        backgroundMusicAudioChannel.emplace(GetElement()->AddComponent<engine::AudioSource>());
        backgroundMusicAudioChannel->Loop(true);
    }
    ambientAudioChannels.clear();
    nextClipInfo.reset();
    deltaVolume = 0;
    MusicState = BackgroundMusicState::NoMusic;
    fadeInFinalVolume = 0;
}

// Expects the new scene's roots to be in place, because the ambient list is rebuilt from them.
void QuorvelAudioManager::OnSceneStarted() {
    if (HasAmbientSounds()) FindAmbientSounds();
}

// The base manager offers no stock sounds; a derived one overrides this to fill the chooser.
std::vector<AudioElementPtr> QuorvelAudioManager::GetSoundChooserStockSounds() {
    return {};
}

// Null means that nothing takes the place of a deleted sound, so callers must accept an empty
// result.
AudioElementPtr QuorvelAudioManager::GetDeletedSoundSubstitute() {
    return nullptr;
}

// --- registry ---

AudioElementPtr QuorvelAudioManager::RegisterAudioElement(AudioElementPtr sound) {
    audioCollection.push_back(sound);
    return sound;
}

// The clip is handed over ready-made, so such a sound has no file to load, unlike the dynamic
// variant below, which is given a file name.
AudioElementPtr QuorvelAudioManager::RegisterStockStaticSoundEffect(const std::string& id,
                                                                    const std::string& friendlyName,
                                                                    engine::AudioClipPtr clip, float pitch) {
    return RegisterAudioElement(
        AudioElement::CreateStockStaticSound(id, friendlyName, std::move(clip), pitch));
}

AudioElementPtr QuorvelAudioManager::RegisterStockStaticSoundEffect(const std::string& id,
                                                                    engine::AudioClipPtr clip, float pitch) {
    return RegisterStockStaticSoundEffect(id, id, std::move(clip), pitch);
}

AudioElementPtr QuorvelAudioManager::RegisterStockDynamicSoundEffect(const std::string& id,
                                                                     const std::string& friendlyName,
                                                                     const std::string& filename,
                                                                     float pitch) {
    return RegisterAudioElement(AudioElement::CreateStockDynamicSound(id, friendlyName, filename, pitch));
}

AudioElementPtr QuorvelAudioManager::RegisterBackgroundMusic(const std::string& id, engine::AudioClipPtr clip,
                                                             float pitch) {
    return RegisterAudioElement(AudioElement::CreateStockStaticBackgroundMusic(id, std::move(clip), pitch));
}

// A linear search in order of registration: of two elements sharing an id the earlier is found.
// Returns null for an unknown id, which the plays by id turn into silence.
AudioElementPtr QuorvelAudioManager::FindAudioElementById(const std::string& id) const {
    for (const AudioElementPtr& e : audioCollection)
        if (e->Id == id) return e;
    return nullptr;
}

// Drops every element with this id, not just the first. Other holders of the shared element keep
// it; only the registry forgets it.
void QuorvelAudioManager::RemoveAudioElement(const std::string& id) {
    std::vector<AudioElementPtr> kept;
    for (const AudioElementPtr& e : audioCollection)
        if (e->Id != id) kept.push_back(e);
    audioCollection = std::move(kept);
}

std::vector<AudioElementPtr> QuorvelAudioManager::GetExternalGallery() const {
    std::vector<AudioElementPtr> out;
    for (const AudioElementPtr& e : audioCollection)
        if (e->LoadType == eLoadType::DynamicExternal) out.push_back(e);
    return out;
}

// --- playback ---

AudioChannel* QuorvelAudioManager::GetAvailableCommonAudioChannel() {
    AudioChannel* oldest = nullptr;
    for (AudioChannel& channel : commonAudioChannels) {
        if (!channel.IsPlaying()) return &channel;
        if (oldest == nullptr || channel.IsOldest(*oldest)) oldest = &channel;
    }
    return oldest;
}

void QuorvelAudioManager::PlaySoundEffect(const AudioElementPtr& sound, float volume) {
    if (!sound || !IsSoundOn()) return;
    engine::AudioClipPtr clip = sound->GetAudioClip();
    if (!clip) {
        // A packaged sound on its first play is decoding: it plays when it
        // lands. An external one that has not loaded is just not heard.
        if (sound->IsLoadTypeDynamicResources() && sound->IsLoading())
            deferredPlays.push_back(DeferredPlay{sound, volume, 0, false, engine::Time::RealTimeNow()});
        return;
    }
    if (AudioChannel* channel = GetAvailableCommonAudioChannel())
        channel->Play(clip, sound->Pitch, volume, 0);
}

void QuorvelAudioManager::PlaySoundEffect(const std::string& id, float volume) {
    if (AudioElementPtr e = FindAudioElementById(id)) PlaySoundEffect(e, volume);
}

// Plays a bare clip that has no registry element, so there is no loading to wait for and a null
// clip is simply ignored.
void QuorvelAudioManager::PlaySound(const engine::AudioClipPtr& clip, float pitch, float volume) {
    if (!IsSoundOn()) return;
    AudioChannel* channel = GetAvailableCommonAudioChannel();
    if (channel != nullptr && clip) channel->Play(clip, pitch, volume, 0);
}

// Goes once over the waiting plays. One still loading goes back with its original askedAt, so its
// wait is measured from the first request; one that failed to load or landed too late is dropped.
// Asked at 10.0 s, a clip ready at 10.4 plays and one ready at 10.6 does not.
void QuorvelAudioManager::PlayDeferred() {
    std::vector<DeferredPlay> waiting;
    // The list is emptied into a local one first, because the loop and the play methods it calls
    // may append to deferredPlays, which would invalidate an iteration over it.
    waiting.swap(deferredPlays);
    const double now = engine::Time::RealTimeNow();
    for (DeferredPlay& d : waiting) {
        if (d.element->IsLoading()) {
            deferredPlays.push_back(std::move(d));
            continue;
        }
        if (!d.element->Clip || now - d.askedAt > MAX_DEFERRED_PLAY_SECONDS) continue;
        // Going through the public methods checks the sound switch again, so a play asked for
        // before the sound was turned off stays silent.
        if (d.music)
            PlayBackgroundMusic(d.element, d.volume, d.time);
        else
            PlaySoundEffect(d.element, d.volume);
    }
}

// Waiting effects are dropped as well, or they would start after the stop once their clips landed.
// Waiting music is left alone.
void QuorvelAudioManager::StopAllSoundEffects() {
    deferredPlays.erase(std::remove_if(deferredPlays.begin(), deferredPlays.end(),
                                       [](const DeferredPlay& d) { return !d.music; }),
                        deferredPlays.end());
    for (AudioChannel& channel : commonAudioChannels)
        if (channel.IsPlaying()) channel.Stop();
}

void QuorvelAudioManager::StopAllSounds() {
    if (HasBackgroundMusic()) StopBackgroundMusic();
    StopAllSoundEffects();
}

void QuorvelAudioManager::UnloadDynamicSounds(bool dynamicResources, bool dynamicExternal) {
    // Effects are stopped first so that their channels do not go on playing clips being unloaded,
    // and waiting plays do not ask for them again. Background music is not stopped here.
    StopAllSoundEffects();
    for (const AudioElementPtr& e : audioCollection) {
        if ((dynamicResources && e->IsLoadTypeDynamicResources()) ||
            (dynamicExternal && e->IsLoadTypeDynamicExternal()))
            e->UnloadAudioClip();
    }
    // The clips' buffers go as soon as no voice holds them any more.
}

void QuorvelAudioManager::LoadDynamicExternalSounds(const std::vector<AudioElementPtr>& elements) {
    for (const AudioElementPtr& e : elements) e->LoadClipFromExternalFile(*this);
}

// --- background music ---

void QuorvelAudioManager::PlayBackgroundMusic(const AudioElementPtr& sound, float volume, float time) {
    if (!sound || !IsSoundOn()) return;
    engine::AudioClipPtr clip = sound->GetAudioClip();
    if (!clip) {
        if (sound->IsLoadTypeDynamicResources() && sound->IsLoading())
            deferredPlays.push_back(DeferredPlay{sound, volume, time, true, engine::Time::RealTimeNow()});
        return;
    }
    nextClipInfo = AudioClipInfo{clip, sound->Pitch, volume, time};
}

void QuorvelAudioManager::PlayBackgroundMusic(const std::string& id, float volume, float time) {
    if (AudioElementPtr e = FindAudioElementById(id)) PlayBackgroundMusic(e, volume, time);
}

// One step of the music machine. A waiting clip turns FadeIn or Normal into FadeOut, FadeOut ends
// in NoMusic, and NoMusic starts the clip on the following step. FadeOut does not look at
// nextClipInfo, so a request made during it neither restarts nor shortens the fade.
void QuorvelAudioManager::ControlBackgroundMusic() {
    if (!backgroundMusicAudioChannel) return;
    AudioChannel& channel = *backgroundMusicAudioChannel;
    // Fades run on the real clock: pausing the game does not hold them.
    const float dt = engine::Time::UnscaledDeltaTime();
    switch (MusicState) {
        case BackgroundMusicState::NoMusic:
            if (nextClipInfo) StartNextBackgroundMusic();
            break;
        case BackgroundMusicState::FadeIn:
            if (nextClipInfo) {
                StartFadeOut();
            } else {
                channel.SetVolume(channel.GetVolume() + deltaVolume * dt);
                if (channel.GetVolume() >= fadeInFinalVolume - VOLUME_EPSILON)
                    MusicState = BackgroundMusicState::Normal;
            }
            break;
        case BackgroundMusicState::Normal:
            if (nextClipInfo) StartFadeOut();
            break;
        case BackgroundMusicState::FadeOut:
            channel.SetVolume(channel.GetVolume() - deltaVolume * dt);
            if (channel.GetVolume() <= VOLUME_EPSILON) MusicState = BackgroundMusicState::NoMusic;
            break;
    }
}

// The track starts silent and rises by deltaVolume per second: for a volume of 0.8 that is 0.8 /
// 0.5 = 1.6, or 0.032 in a frame of 0.02 s. The clip's fields must be read before the reset that
// frees the slot for the next request.
void QuorvelAudioManager::StartNextBackgroundMusic() {
    if (MusicState != BackgroundMusicState::NoMusic || !nextClipInfo || !backgroundMusicAudioChannel) return;
    backgroundMusicAudioChannel->Play(nextClipInfo->Clip, nextClipInfo->Pitch, 0, nextClipInfo->Time);
    fadeInFinalVolume = nextClipInfo->Volume;
    deltaVolume = nextClipInfo->Volume / FADE_SECONDS;
    nextClipInfo.reset();
    MusicState = BackgroundMusicState::FadeIn;
}

void QuorvelAudioManager::StartFadeOut() {
    if (!backgroundMusicAudioChannel) return;
    // The rate comes from the volume reached so far, so a fade-in interrupted at 0.4 falls at 0.8
    // per second and still takes half a second.
    deltaVolume = backgroundMusicAudioChannel->GetVolume() / FADE_SECONDS;
    MusicState = BackgroundMusicState::FadeOut;
}

// Cancels waiting music too, then lets the machine fade out at the rate already in deltaVolume,
// which after a finished fade-in takes FADE_SECONDS. Returns the channel's current time, or 0
// without a music channel; a caller can pass it back as time to resume there.
float QuorvelAudioManager::StopBackgroundMusic() {
    nextClipInfo.reset();
    deferredPlays.erase(std::remove_if(deferredPlays.begin(), deferredPlays.end(),
                                       [](const DeferredPlay& d) { return d.music; }),
                        deferredPlays.end());
    if (MusicState != BackgroundMusicState::NoMusic) MusicState = BackgroundMusicState::FadeOut;
    return backgroundMusicAudioChannel ? backgroundMusicAudioChannel->GetCurrentTime() : 0.0f;
}

// --- ambient sounds ---

void QuorvelAudioManager::FindAmbientSounds() {
    ambientAudioChannels.clear();
    engine::SceneManager* scenes = engine::SceneManager::Instance();
    if (scenes == nullptr) return;
    for (engine::Element* root : scenes->GetRoots()) {
        for (AmbientSound* ambient : root->GetComponentsInChildren<AmbientSound>(true)) {
            if (ambient->audioSource == nullptr) continue;
            // Playback must go through PlayAmbientSound, which checks the sound switch; starting
            // on its own, the source would bypass it.
            ambient->audioSource->playOnAwake = false;
            AudioChannel channel(ambient->audioSource);
            channel.Loop(ambient->loop);
            ambientAudioChannels.emplace_back(ambient->id, channel);
            // Loops start at once, and the others wait for a call with their id. The copy stored
            // in the list is the one played, since later calls use that one.
            if (ambient->loop) PlayAmbientSound(ambientAudioChannels.back().second);
        }
    }
}

void QuorvelAudioManager::PlayAmbientSound(AudioChannel& channel) {
    if (IsSoundOn()) channel.Play();
}

// Plays the first ambient sound with this id; an unknown id does nothing.
void QuorvelAudioManager::PlayAmbientSound(const std::string& id) {
    for (auto& [ambientId, channel] : ambientAudioChannels) {
        if (ambientId == id) {
            PlayAmbientSound(channel);
            return;
        }
    }
}

// --- external gallery ---

std::string QuorvelAudioManager::GetGalleryKeyForId(int index) {
    return GalleryKey(index, "Id");
}

std::string QuorvelAudioManager::GetGalleryKeyForFriendlyName(int index) {
    return GalleryKey(index, "FriendlyName");
}

std::string QuorvelAudioManager::GetGalleryKeyForFilename(int index) {
    return GalleryKey(index, "Filename");
}

void QuorvelAudioManager::SaveSoundToExternalGallery(int index, const std::string& id,
                                                     const std::string& friendlyName,
                                                     const std::string& filename) {
    Store().SetString(GetGalleryKeyForId(index), id);
    Store().SetString(GetGalleryKeyForFriendlyName(index), friendlyName);
    Store().SetString(GetGalleryKeyForFilename(index), filename);
}

// An entry counts only if all three keys exist; otherwise the outputs are left untouched. False
// also serves as the end mark for the scans below, so entries must be numbered from 0 without
// gaps.
bool QuorvelAudioManager::ReadSoundFromExternalGallery(int index, std::string& id, std::string& friendlyName,
                                                       std::string& filename) {
    if (!Store().HasKey(GetGalleryKeyForId(index)) || !Store().HasKey(GetGalleryKeyForFriendlyName(index)) ||
        !Store().HasKey(GetGalleryKeyForFilename(index)))
        return false;
    id = Store().GetString(GetGalleryKeyForId(index));
    friendlyName = Store().GetString(GetGalleryKeyForFriendlyName(index));
    filename = Store().GetString(GetGalleryKeyForFilename(index));
    return true;
}

int QuorvelAudioManager::GetExternalGalleryIndex(const std::string& soundId) {
    std::string id, friendlyName, filename;
    for (int index = 0; ReadSoundFromExternalGallery(index, id, friendlyName, filename); ++index)
        if (id == soundId) return index;
    return -1;
}

int QuorvelAudioManager::GetNumberOfSoundsInExternalGallery() const {
    return static_cast<int>(GetExternalGallery().size());
}

void QuorvelAudioManager::RegisterSoundsFromExternalGallery() {
    std::string id, friendlyName, filename;
    // An entry with an empty field is skipped but does not end the scan, as a missing one does.
    for (int index = 0; ReadSoundFromExternalGallery(index, id, friendlyName, filename); ++index)
        if (!id.empty() && !friendlyName.empty() && !filename.empty())
            RegisterAudioElement(AudioElement::CreateExternalSound(id, friendlyName, filename));
}

// An empty id asks for a fresh one, redrawn until no registered sound has it. A given id is used
// as it is, without that test.
AudioElementPtr QuorvelAudioManager::AddNewSoundToExternalGallery(const std::string& friendlyName,
                                                                  const std::string& filename,
                                                                  std::string id) {
    if (id.empty()) {
        do {
            id = NewSoundId();
        } while (FindAudioElementById(id));
    }
    // Counted before registering, because the count comes from the registry: with two gallery
    // sounds the new one goes to index 2, right after 0 and 1.
    const int index = GetNumberOfSoundsInExternalGallery();
    AudioElementPtr sound =
        RegisterAudioElement(AudioElement::CreateExternalSound(id, friendlyName, filename));
    SaveSoundToExternalGallery(index, id, friendlyName, filename);
    // A damaged counter at the top of the int range stays there.
    if (QuorvelApp* app = QuorvelApp::Instance();
        app != nullptr && app->GetNumExternalAddedSounds() < INT_MAX)
        app->SetNumExternalAddedSounds(app->GetNumExternalAddedSounds() + 1);
    return sound;
}

// Closes the gap by moving each later entry down one place and deleting the last. Removing index 1
// of three copies entry 2 over entry 1, leaves i at 2 and deletes the keys of entry 2. An id that
// is not stored changes nothing.
void QuorvelAudioManager::RemoveSoundFromExternalGallery(const std::string& soundId) {
    const int index = GetExternalGalleryIndex(soundId);
    if (index == -1) return;
    const int count = GetNumberOfSoundsInExternalGallery();
    int i = index;
    for (; i <= count - 2; ++i) {
        std::string id, friendlyName, filename;
        // An entry missing on the way ends the shift there.
        if (!ReadSoundFromExternalGallery(i + 1, id, friendlyName, filename)) break;
        SaveSoundToExternalGallery(i, id, friendlyName, filename);
    }
    Store().DeleteKey(GetGalleryKeyForId(i));
    Store().DeleteKey(GetGalleryKeyForFriendlyName(i));
    Store().DeleteKey(GetGalleryKeyForFilename(i));
    // Comes last because the count above is taken from the registry, which must still hold the
    // sound at that point.
    RemoveAudioElement(soundId);
}

}  // namespace zelvi
