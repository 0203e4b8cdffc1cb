#pragma once

// What every harness shares: a quiet log and a way to stop on a broken
// promise so that libFuzzer keeps the input that broke it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"

namespace fuzz {

// Stops the run: the code under test answered something it promises never to.
[[noreturn]] inline void Broken(const char* what) {
    std::fprintf(stderr, "broken promise: %s\n", what);
    std::abort();
}

inline void Require(bool ok, const char* what) {
    if (!ok) Broken(what);
}

// Parsers log every line they skip; a fuzzer makes millions of them.
inline void Quiet() {
    engine::SetLogToStderr(false);
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits the input at the first byte `separator` (or not at all).
inline std::pair<std::string_view, std::string_view> SplitAt(std::string_view text, char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) return {text, {}};
    return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace fuzz
