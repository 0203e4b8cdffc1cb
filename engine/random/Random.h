#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The one process-wide pseudo-random generator. The game never seeds it
// itself: --seed N seeds it for a reproducible run, otherwise start-up seeds
// it from the system.
class Random {
public:
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the
    // range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [0, 1).
    static float Value();
    static void InitState(std::uint64_t seed);
    static void SeedFromSystem();

    // The whole state as an opaque string, and back. SetState ignores a
    // string that GetState did not produce (and answers false for it).
    static std::string GetState();
    static bool SetState(const std::string& state);
};

}  // namespace engine
