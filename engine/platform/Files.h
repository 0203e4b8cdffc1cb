#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Whole-file operations that never leave half a file behind: a write goes
// to a temporary file beside the target, is flushed to disk and renamed over
// the target in one step, so a failure at any point leaves the old file (or
// no file) exactly as it was.

// Reads the whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);
// Writes bytes as the new content of path (replacing it); false on any
// failure, with the old content untouched.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// Claims a name in folder that no file had before: fileName itself, or with
// "-2", "-3"... before its extension ("screenshot-2.png"). The name is taken
// by creating an empty file exclusively, so two savers never get the same
// one; the caller fills it (WriteFileAtomically) or removes it. "" when the
// folder cannot take a new file.
std::string ClaimUnusedFileName(const std::string& folder, const std::string& fileName);

}  // namespace engine
