/*
 * Plays clips through OpenAL while giving callers ids of its own, which map to OpenAL's buffers
 * and sources once a context exists. The first Play that knows both its voice and its buffer
 * creates the context, uploads the waiting samples and gives each voice a source; after that, new
 * buffers and voices get theirs on creation. An id of 0 reports a refusal, and an inner handle of
 * 0 means nothing to play with, which the calls skip quietly. One mutex is held through each
 * public call that touches this state.
 */
#include "engine/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <limits>

#include "engine/platform/Log.h"

namespace engine {

struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;
    // The order matters: a context must not be current when it is destroyed, and a device can be
    // closed only after its contexts are gone.
    ~Device() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& error) {
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(nullptr);
    if (!d->device) {
        error = "no audio output device";
        return nullptr;
    }
    // Pausing is optional. Without the extension both pointers stay null and SetIdle leaves the
    // device running.
    if (alcIsExtensionPresent(d->device, "ALC_SOFT_pause_device")) {
        d->pause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(d->device, "alcDevicePauseSOFT"));
        d->resume =
            reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(d->device, "alcDeviceResumeSOFT"));
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(d)));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> d) : device(std::move(d)) {
    const ALCchar* name = alcGetString(device->device, ALC_DEVICE_SPECIFIER);
    deviceName = name ? name : "";
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    std::lock_guard lock(alMutex);
    // With no context, nothing was ever created in OpenAL, and the maps free their own samples.
    if (!device->context) return;
    // Sources go before buffers, since OpenAL refuses to delete a buffer that is still attached to
    // a source.
    for (auto& [id, info] : voices) {
        if (!info.al) continue;
        ALuint source = info.al;
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [id, info] : buffers) {
        if (!info.al) continue;
        ALuint buffer = info.al;
        alDeleteBuffers(1, &buffer);
    }
}

namespace {

// A source for one voice (0 when OpenAL has none left): plain stereo
// playback, no distance or direction.
ALuint NewSource() {
    // Reading the error also clears it, so the check below sees only what alGenSources did.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return 0;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    return source;
}

}  // namespace

bool OpenAlAudioBackend::HasContext() {
    std::lock_guard lock(alMutex);
    return device->context != nullptr;
}

int OpenAlAudioBackend::GetAuxiliarySendCount() {
    std::lock_guard lock(alMutex);
    if (!device->context) return -1;
    // Stays -1 when the headers do not define the attribute.
    ALCint sends = -1;
#ifdef ALC_MAX_AUXILIARY_SENDS
    alcGetIntegerv(device->device, ALC_MAX_AUXILIARY_SENDS, 1, &sends);
#endif
    return sends;
}

bool OpenAlAudioBackend::EnsureContext() {
    if (device->context) return true;
    // A refusal is remembered, so later sounds neither try again nor repeat the log line.
    if (contextFailed) return false;
        // Every voice OpenAL sets up (a fixed few hundred, whatever is asked)
        // carries mixing state for each auxiliary send; nothing here uses effects,
        // and without sends the context is smaller by most of a megabyte.
        // (The browser's OpenAL has no effects and no such attribute.)
#ifdef ALC_MAX_AUXILIARY_SENDS
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
#else
    const ALCint* attributes = nullptr;
#endif
    device->context = alcCreateContext(device->device, attributes);
    if (!device->context || alcMakeContextCurrent(device->context) != ALC_TRUE) {
        if (device->context) alcDestroyContext(device->context);
        device->context = nullptr;
        contextFailed = true;
        LogInfo("Sound is off for this run: the audio device refused a context");
        return false;
    }
    // A single upload or source that fails keeps its handle at 0 and does not stop the rest; Play
    // then ignores that buffer or voice.
    for (auto& [id, info] : buffers) Upload(info);
    for (auto& [id, info] : voices) info.al = NewSource();
    return true;
}

bool OpenAlAudioBackend::Upload(BufferInfo& info) {
    const PcmData& pcm = info.waiting;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR || buffer == 0) return false;
    // The size is in bytes, two for each sample: one second of stereo at 48000 Hz is 96000 samples
    // and 192000 bytes.
    alBufferData(buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return false;
    }
    info.al = buffer;
    // alBufferData has made its own copy, so the samples held here can be freed. After a failure
    // they stay in place.
    info.waiting = PcmData{};
    return true;
}

std::uint32_t OpenAlAudioBackend::CreateBuffer(const PcmData& pcm, const std::string&) {
    if (pcm.samples.empty() || (pcm.channels != 1 && pcm.channels != 2) || pcm.sampleRate <= 0) return 0;
    // OpenAL takes at most a signed int of bytes.
    if (pcm.samples.size() > static_cast<std::size_t>(std::numeric_limits<ALsizei>::max()) / 2) return 0;
    std::lock_guard lock(alMutex);
    BufferInfo info;
    info.seconds = pcm.GetSeconds();
    // Copied even when the context exists, because Upload reads its samples from here.
    info.waiting = pcm;
    if (device->context && !Upload(info)) return 0;
    // Buffers and voices draw from one counter, so an id is never shared between the two maps. It
    // starts at 1, which leaves 0 free for refusals.
    const std::uint32_t id = nextId++;
    buffers.emplace(id, std::move(info));
    return id;
}

void OpenAlAudioBackend::DestroyBuffer(std::uint32_t buffer) {
    std::lock_guard lock(alMutex);
    auto it = buffers.find(buffer);
    if (it == buffers.end()) return;
    if (it->second.al) {
        ALuint b = it->second.al;
        alDeleteBuffers(1, &b);
    }
    buffers.erase(it);
}

std::uint32_t OpenAlAudioBackend::CreateVoice() {
    std::lock_guard lock(alMutex);
    VoiceInfo info;
    if (device->context) {
        info.al = NewSource();
        if (!info.al) return 0;
    }
    const std::uint32_t id = nextId++;
    voices.emplace(id, info);
    return id;
}

void OpenAlAudioBackend::DestroyVoice(std::uint32_t voice) {
    std::lock_guard lock(alMutex);
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    if (it->second.al) {
        ALuint source = it->second.al;
        alSourceStop(source);
        // Detaching the buffer ends this source's use of it, so that it can be deleted later.
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    voices.erase(it);
}

void OpenAlAudioBackend::Play(std::uint32_t voice, const VoiceStart& start) {
    std::lock_guard lock(alMutex);
    auto v = voices.find(voice);
    auto b = buffers.find(start.buffer);
    if (v == voices.end() || b == buffers.end()) return;
    // EnsureContext fills in the entries of both maps without adding or removing any, so the two
    // iterators stay valid and their handles are read only afterwards.
    if (!EnsureContext() || !v->second.al || !b->second.al) return;
    // A paused device would hold the new sound back, so starting one ends the idle state without
    // waiting for SetIdle(false).
    if (idle && device->resume) {
        device->resume(device->device);
        idle = false;
    }
    ALuint source = v->second.al;
    // OpenAL does not let the buffer of a playing source be changed, so the source is stopped
    // before the new one is attached.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(b->second.al));
    // OpenAL refuses a pitch of 0 or below; a speed it cannot play is the
    // nearest it can.
    float pitch = std::clamp(start.pitch, 0.01f, 10.0f);
    alSourcef(source, AL_PITCH, pitch);
    alSourcef(source, AL_GAIN, std::clamp(start.volume, 0.0f, 1.0f));
    alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
    // Kept within the clip: an offset of 5 seconds into a clip of 2 becomes 2, and a negative one
    // becomes 0.
    float offset = std::clamp(start.offset, 0.0f, static_cast<float>(b->second.seconds));
    alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
    // SecondsUntilQuiet needs the length and the clamped pitch, the speed really in use.
    v->second.bufferSeconds = b->second.seconds;
    v->second.pitch = pitch;
}

ALuint OpenAlAudioBackend::Source(std::uint32_t voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? 0 : it->second.al;
}

void OpenAlAudioBackend::Stop(std::uint32_t voice) {
    std::lock_guard lock(alMutex);
    if (ALuint source = Source(voice)) alSourceStop(source);
}

void OpenAlAudioBackend::SetVolume(std::uint32_t voice, float volume) {
    std::lock_guard lock(alMutex);
    // Before the context exists there is no source and the value is dropped here. Nothing is lost
    // as long as the caller keeps it, since Play sets volume and looping afresh from its
    // VoiceStart.
    if (ALuint source = Source(voice)) alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudioBackend::SetLoop(std::uint32_t voice, bool loop) {
    std::lock_guard lock(alMutex);
    if (ALuint source = Source(voice)) alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlAudioBackend::IsPlaying(std::uint32_t voice) {
    std::lock_guard lock(alMutex);
    ALuint source = Source(voice);
    if (!source) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlAudioBackend::GetOffset(std::uint32_t voice) {
    std::lock_guard lock(alMutex);
    ALuint source = Source(voice);
    if (!source) return 0;
    ALfloat offset = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &offset);
    return offset;
}

bool OpenAlAudioBackend::IsAnyPlaying() {
    std::lock_guard lock(alMutex);
    for (auto& [id, info] : voices) {
        if (!info.al) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(info.al, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

std::optional<double> OpenAlAudioBackend::SecondsUntilQuiet() {
    std::lock_guard lock(alMutex);
    double longest = 0;
    for (auto& [id, info] : voices) {
        if (!info.al) continue;
        ALint state = AL_STOPPED, looping = AL_FALSE;
        alGetSourcei(info.al, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) continue;
        alGetSourcei(info.al, AL_LOOPING, &looping);
        // One looping voice means there is no end to wait for, so the answer is empty, just as it
        // is when nothing plays.
        if (looping) return std::nullopt;
        ALfloat offset = 0;
        alGetSourcef(info.al, AL_SEC_OFFSET, &offset);
        // The offset counts seconds of the clip, not of listening, so what is left is divided by
        // the pitch: a 10-second clip at offset 4 and pitch 2 is quiet in (10 - 4) / 2 = 3
        // seconds.
        longest = std::max(longest, (info.bufferSeconds - offset) / info.pitch);
    }
    if (longest <= 0) return std::nullopt;
    return longest;
}

void OpenAlAudioBackend::SetIdle(bool value) {
    std::lock_guard lock(alMutex);
    // Without a context the device is not mixing yet.
    if (value == idle || !device->pause || !device->context) return;
    if (value)
        device->pause(device->device);
    else
        device->resume(device->device);
    idle = value;
}

}  // namespace engine
