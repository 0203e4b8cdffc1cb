/*
 * Passes files between two processes through a shared folder. The sender checks the size, reads
 * the file and writes it atomically under a name made of the time, its process number and a
 * counter; the receiver lists the folder and keeps only names of that shape. HandOverToRunningCopy
 * builds the format that IsHandoverName tests, so the two must change together. Nothing is deleted
 * here: a file stays until the receiving side removes it.
 */
#include "engine/platform/Handover.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/platform/Files.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// A handed-over file's name: 20 digits of the time it was handed over, the
// sender's process number and a counter, then the original extension. The
// writer's temporary file carries one more suffix after that.
bool IsHandoverName(const std::string& name) {
    const std::size_t dash = name.find('-');
    // A name without a dash gives npos and fails here too, so the 20 characters read next do
    // exist.
    if (dash != 20) return false;
    if (!std::all_of(name.begin(), name.begin() + 20, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const std::size_t dot = name.find('.', dash);
    if (dot != std::string::npos && name.find('.', dot + 1) != std::string::npos) return false;
    // The part between the first dash and the dot, or the end: "4711-0" for a name ending in
    // "-4711-0.png".
    const std::string middle =
        name.substr(dash + 1, (dot == std::string::npos ? name.size() : dot) - dash - 1);
    return !middle.empty() && std::all_of(middle.begin(), middle.end(),
                                          [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

}  // namespace

std::string HandoverFolder(const std::string& dataFolder) {
    return (fs::path(dataFolder) / "handover").string();
}

bool HandOverToRunningCopy(const std::string& dataFolder, const std::string& path, std::size_t maxBytes,
                           std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = path + " is not a file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    // Checked before reading, so that an oversized file is not loaded. The check after the read
    // catches a file that grew in between.
    if (ec || size > maxBytes) {
        error = path + (ec ? " cannot be read" : " is too large");
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes) || bytes.size() > maxBytes) {
        error = path + " cannot be read";
        return false;
    }
    const std::string folder = HandoverFolder(dataFolder);
    // The result is not looked at: a folder that could not be made shows up as a failed write
    // below.
    fs::create_directories(folder, ec);
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char stamp[64];
    // Padding to a fixed width makes text order equal time order. The counter separates files that
    // one process sends at the same reading of the clock.
    std::snprintf(stamp, sizeof stamp, "%020lld-%ld-%u",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                  static_cast<long>(::getpid()), counter++);
    std::string extension = fs::path(path).extension().string();
    // Only a plain extension travels: the name must stay one of ours.
    if (extension.find_first_not_of(".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") !=
        std::string::npos) {
        extension.clear();
    }
    const std::string target = (fs::path(folder) / (stamp + extension)).string();
    if (!WriteFileAtomically(target, bytes)) {
        error = "cannot write to " + folder;
        return false;
    }
    return true;
}

std::vector<std::string> WaitingHandovers(const std::string& dataFolder) {
    std::vector<std::string> files;
    std::error_code ec;
    // A missing folder sets ec, which ends the loop at once and gives an empty list.
    for (fs::directory_iterator it(HandoverFolder(dataFolder), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && IsHandoverName(it->path().filename().string()))
            files.push_back(it->path().string());
    }
    // A directory is listed in no particular order; the names start with the time, so sorting puts
    // the oldest first.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine
