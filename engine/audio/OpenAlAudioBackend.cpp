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
    d->context = alcCreateContext(d->device, nullptr);
    if (!d->context || alcMakeContextCurrent(d->context) != ALC_TRUE) {
        error = "the audio device refused a context";
        return nullptr;
    }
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
    for (auto& [id, info] : voices) {
        ALuint source = id;
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [id, seconds] : bufferSeconds) {
        ALuint buffer = id;
        alDeleteBuffers(1, &buffer);
    }
}

std::uint32_t OpenAlAudioBackend::CreateBuffer(const PcmData& pcm, const std::string&) {
    if (pcm.samples.empty() || (pcm.channels != 1 && pcm.channels != 2) || pcm.sampleRate <= 0) return 0;
    std::lock_guard lock(alMutex);
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR || buffer == 0) return 0;
    alBufferData(buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    bufferSeconds[buffer] = pcm.GetSeconds();
    return buffer;
}

void OpenAlAudioBackend::DestroyBuffer(std::uint32_t buffer) {
    std::lock_guard lock(alMutex);
    if (bufferSeconds.erase(buffer) == 0) return;
    ALuint b = buffer;
    alDeleteBuffers(1, &b);
}

std::uint32_t OpenAlAudioBackend::CreateVoice() {
    std::lock_guard lock(alMutex);
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return 0;
    // Plain stereo playback: no distance or direction.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    voices[source] = VoiceInfo{};
    return source;
}

void OpenAlAudioBackend::DestroyVoice(std::uint32_t voice) {
    std::lock_guard lock(alMutex);
    if (voices.erase(voice) == 0) return;
    ALuint source = voice;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

void OpenAlAudioBackend::Play(std::uint32_t voice, const VoiceStart& start) {
    std::lock_guard lock(alMutex);
    auto v = voices.find(voice);
    auto b = bufferSeconds.find(start.buffer);
    if (v == voices.end() || b == bufferSeconds.end()) return;
    if (idle && device->resume) {
        device->resume(device->device);
        idle = false;
    }
    ALuint source = voice;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(start.buffer));
    // OpenAL refuses a pitch of 0 or below; a speed it cannot play is the
    // nearest it can.
    float pitch = std::clamp(start.pitch, 0.01f, 10.0f);
    alSourcef(source, AL_PITCH, pitch);
    alSourcef(source, AL_GAIN, std::clamp(start.volume, 0.0f, 1.0f));
    alSourcei(source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
    float offset = std::clamp(start.offset, 0.0f, static_cast<float>(b->second));
    alSourcef(source, AL_SEC_OFFSET, offset);
    alSourcePlay(source);
    v->second = VoiceInfo{b->second, pitch};
}

void OpenAlAudioBackend::Stop(std::uint32_t voice) {
    std::lock_guard lock(alMutex);
    if (voices.count(voice)) alSourceStop(voice);
}

void OpenAlAudioBackend::SetVolume(std::uint32_t voice, float volume) {
    std::lock_guard lock(alMutex);
    if (voices.count(voice)) alSourcef(voice, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlAudioBackend::SetLoop(std::uint32_t voice, bool loop) {
    std::lock_guard lock(alMutex);
    if (voices.count(voice)) alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool OpenAlAudioBackend::IsPlaying(std::uint32_t voice) {
    std::lock_guard lock(alMutex);
    if (!voices.count(voice)) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlAudioBackend::GetOffset(std::uint32_t voice) {
    std::lock_guard lock(alMutex);
    if (!voices.count(voice)) return 0;
    ALfloat offset = 0;
    alGetSourcef(voice, AL_SEC_OFFSET, &offset);
    return offset;
}

bool OpenAlAudioBackend::IsAnyPlaying() {
    std::lock_guard lock(alMutex);
    for (auto& [id, info] : voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

std::optional<double> OpenAlAudioBackend::SecondsUntilQuiet() {
    std::lock_guard lock(alMutex);
    double longest = 0;
    for (auto& [id, info] : voices) {
        ALint state = AL_STOPPED, looping = AL_FALSE;
        alGetSourcei(id, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) continue;
        alGetSourcei(id, AL_LOOPING, &looping);
        if (looping) return std::nullopt;
        ALfloat offset = 0;
        alGetSourcef(id, AL_SEC_OFFSET, &offset);
        longest = std::max(longest, (info.bufferSeconds - offset) / info.pitch);
    }
    if (longest <= 0) return std::nullopt;
    return longest;
}

void OpenAlAudioBackend::SetIdle(bool value) {
    std::lock_guard lock(alMutex);
    if (value == idle || !device->pause) return;
    if (value)
        device->pause(device->device);
    else
        device->resume(device->device);
    idle = value;
}

}  // namespace engine
