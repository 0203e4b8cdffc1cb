#include "engine/random/Random.h"

#include <array>
#include <chrono>
#include <random>

namespace engine {

namespace {

// xoshiro256**: small, fast, and its whole state is four words that can be
// written out and read back.
using State = std::array<std::uint64_t, 4>;

constexpr const char* STATE_PREFIX = "xoshiro256ss:";
constexpr const char* HEX_DIGITS = "0123456789abcdef";

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State StateFromSeed(std::uint64_t seed) {
    State s;
    for (auto& word : s) word = SplitMix64(seed);
    return s;
}

std::uint64_t SystemSeed() {
    std::random_device device;
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return seed ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Seeded from the system until someone seeds it, so that a forgotten seed
// never makes every run alike.
State& CurrentState() {
    static State state = StateFromSeed(SystemSeed());
    return state;
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t Next() {
    State& s = CurrentState();
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

// Uniform in [0, bound) without modulo bias (bound > 0).
std::uint64_t Below(std::uint64_t bound) {
    const std::uint64_t limit = -bound % bound;  // 2^64 mod bound
    for (;;) {
        const std::uint64_t x = Next();
        // Reject the low values that would make some residues more likely.
        if (x >= limit) return x % bound;
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly, so 1.0 never occurs.
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

void Random::InitState(std::uint64_t seed) {
    CurrentState() = StateFromSeed(seed);
}

void Random::SeedFromSystem() {
    InitState(SystemSeed());
}

std::string Random::GetState() {
    std::string text = STATE_PREFIX;
    for (std::uint64_t word : CurrentState()) {
        for (int shift = 60; shift >= 0; shift -= 4) text += HEX_DIGITS[(word >> shift) & 0xF];
    }
    return text;
}

bool Random::SetState(const std::string& state) {
    const std::string prefix = STATE_PREFIX;
    if (state.size() != prefix.size() + 64 || state.compare(0, prefix.size(), prefix) != 0) return false;
    State parsed{};
    for (size_t i = 0; i < 64; ++i) {
        const int digit = HexValue(state[prefix.size() + i]);
        if (digit < 0) return false;
        parsed[i / 16] = (parsed[i / 16] << 4) | static_cast<std::uint64_t>(digit);
    }
    // The all-zero state is the generator's one fixed point.
    if (parsed == State{}) return false;
    CurrentState() = parsed;
    return true;
}

}  // namespace engine
