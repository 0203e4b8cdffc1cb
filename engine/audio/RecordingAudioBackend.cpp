/*
 * Imitates an audio output without making sound: it logs each accepted Play and works out from the
 * clock what would still be audible. A voice stores its start time, clip length and settings, and
 * the playback queries compute their answers from these on demand, so nothing has to be updated as
 * time passes. Buffers have a mutex, which lets a loader thread create them; voices and the log
 * have none and belong to one thread.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time/Time.h"

namespace engine {

RecordingAudioBackend::RecordingAudioBackend(Clock c) : clock(std::move(c)) {}

double RecordingAudioBackend::Now() const {
    return clock ? clock() : Time::RealTimeSinceStartup();
}

std::uint32_t RecordingAudioBackend::CreateBuffer(const PcmData& pcm, const std::string& name) {
    // Only the name and the length are kept, not the samples. A return of 0 means the buffer was
    // refused.
    if (pcm.samples.empty() || pcm.channels <= 0 || pcm.sampleRate <= 0) return 0;
    std::lock_guard lock(bufferMutex);
    std::uint32_t id = nextBuffer++;
    buffers[id] = Buffer{name, pcm.GetSeconds()};
    return id;
}

void RecordingAudioBackend::DestroyBuffer(std::uint32_t buffer) {
    std::lock_guard lock(bufferMutex);
    // Voices already playing are not affected, as Play copied the length into them.
    buffers.erase(buffer);
}

std::size_t RecordingAudioBackend::GetBufferCount() const {
    std::lock_guard lock(bufferMutex);
    return buffers.size();
}

std::uint32_t RecordingAudioBackend::CreateVoice() {
    std::uint32_t id = nextVoice++;
    voices[id] = Voice{};
    return id;
}

void RecordingAudioBackend::DestroyVoice(std::uint32_t voice) {
    voices.erase(voice);
}

void RecordingAudioBackend::Play(std::uint32_t voice, const VoiceStart& start) {
    auto v = voices.find(voice);
    if (v == voices.end()) return;
    std::string name;
    double length = 0;
    {
        std::lock_guard lock(bufferMutex);
        auto b = buffers.find(start.buffer);
        // Leaves before anything changes: the voice keeps its earlier playback and the log gets no
        // entry.
        if (b == buffers.end()) return;  // as an output refuses an unknown buffer
        name = b->second.name;
        length = b->second.seconds;
    }
    v->second = Voice{true, Now(), length, start};
    v->second.start.volume = std::clamp(start.volume, 0.0f, 1.0f);
    // The log holds the clamped volume, but pitch and offset exactly as the caller gave them.
    plays.push_back(RecordedPlay{v->second.startTime, voice, name, v->second.start.volume, start.pitch,
                                 start.offset, v->second.start.loop});
}

void RecordingAudioBackend::Stop(std::uint32_t voice) {
    auto v = voices.find(voice);
    if (v != voices.end()) v->second.started = false;
}

void RecordingAudioBackend::SetVolume(std::uint32_t voice, float volume) {
    auto v = voices.find(voice);
    if (v != voices.end()) v->second.start.volume = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudioBackend::SetLoop(std::uint32_t voice, bool loop) {
    auto v = voices.find(voice);
    if (v != voices.end()) v->second.start.loop = loop;
}

// Zero or less means silent: -1 for a voice that was stopped or never started, and a falling value
// once a clip has run out, since its started flag stays set. For a 10-second clip begun at time
// 100 with offset 4 and pitch 2, the end is 100 + (10 - 4) / 2 = 103, so at time 101 there are 2
// seconds left.
double RecordingAudioBackend::RemainingSeconds(const Voice& v) const {
    if (!v.started) return -1;
    if (v.start.loop) return std::numeric_limits<double>::infinity();
    // A pitch of zero or below counts as normal speed, which also keeps the division valid.
    // GetOffset applies the same rule, so the two agree.
    double pitch = v.start.pitch > 0 ? v.start.pitch : 1.0;
    double end = v.startTime + (v.length - v.start.offset) / pitch;
    return end - Now();
}

bool RecordingAudioBackend::IsPlaying(std::uint32_t voice) {
    auto v = voices.find(voice);
    return v != voices.end() && RemainingSeconds(v->second) > 0;
}

float RecordingAudioBackend::GetOffset(std::uint32_t voice) {
    auto v = voices.find(voice);
    if (v == voices.end() || RemainingSeconds(v->second) <= 0) return 0;
    const Voice& s = v->second;
    double at = s.start.offset + (Now() - s.startTime) * (s.start.pitch > 0 ? s.start.pitch : 1.0);
    // A loop wraps around: offset 4 plus 4 seconds at pitch 2 gives 12, which in a 10-second clip
    // is position 2.
    if (s.start.loop && s.length > 0) at = std::fmod(at, s.length);
    return static_cast<float>(at);
}

bool RecordingAudioBackend::IsAnyPlaying() {
    for (auto& [id, v] : voices)
        if (RemainingSeconds(v) > 0) return true;
    return false;
}

std::optional<double> RecordingAudioBackend::SecondsUntilQuiet() {
    double longest = 0;
    for (auto& [id, v] : voices) longest = std::max(longest, RemainingSeconds(v));
    // Infinity comes from a looping voice and wins the maximum, so a single loop makes the answer
    // empty, as silence does.
    if (longest <= 0 || std::isinf(longest)) return std::nullopt;
    return longest;
}

std::vector<RecordedPlay> RecordingAudioBackend::GetPlays() const {
    return plays;
}

void RecordingAudioBackend::ClearPlays() {
    plays.clear();
}

float RecordingAudioBackend::GetVolume(std::uint32_t voice) const {
    auto v = voices.find(voice);
    // Real volumes lie between 0 and 1, so -1 cannot be mistaken for one.
    return v == voices.end() ? -1.0f : v->second.start.volume;
}

}  // namespace engine
