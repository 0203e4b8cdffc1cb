/*
 * Reads and writes whole files through stdio and POSIX calls, and reserves unused file names. A
 * write fills a temporary file, flushes it, sets its rights, closes it and only then renames it,
 * so the target stays untouched until each earlier step has succeeded. A claimed name is an empty
 * file on disk, which a later atomic write replaces through that same rename.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

// write() may take fewer bytes than asked, and a signal may interrupt it.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // EINTR means that no byte was taken, so the same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::uint8_t buffer[65536];
    bool ok = true;
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        bytes.insert(bytes.end(), buffer, buffer + n);
        // A short read is either the end or an error, and only ferror tells them apart. A file of
        // exactly 65536 bytes needs a second read, which returns 0.
        if (n < sizeof buffer) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    if (!ok) bytes.clear();
    return ok;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    if (path.empty()) return false;
    // The temporary file sits in the target's folder: a rename across file
    // systems would not be one step.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // mkstemp makes the file private; a saved file gets the usual rights.
    if (ok) {
        // The mask can only be read by setting it, so it is put back at once. With a mask of 022
        // the file ends up as 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ok = ::fchmod(fd, 0666 & ~mask) == 0;
    }
    // close comes first in the expression so that it runs after a failure too.
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::string ClaimUnusedFileName(const std::string& folder, const std::string& fileName) {
    if (folder.empty() || fileName.empty()) return "";
    const std::filesystem::path name(fileName);
    const std::string stem = name.stem().string();
    const std::string extension = name.extension().string();
    for (int n = 1; n <= 9999; ++n) {
        const std::string candidate = n == 1 ? fileName : stem + "-" + std::to_string(n) + extension;
        const std::string path = (std::filesystem::path(folder) / candidate).string();
        // O_EXCL makes the check and the creation one step. Only EEXIST moves on to the next
        // number; another error would repeat for each candidate.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) return "";
    }
    return "";
}

}  // namespace engine
