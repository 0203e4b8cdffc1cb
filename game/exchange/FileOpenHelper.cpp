/*
 * Converts between a file's path with its extension and the single string that carries both,
 * storing extensions in lower case.
 */
#include "game/exchange/FileOpenHelper.h"

#include <utility>

namespace zelvi {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

FileOpenHelperFileData::FileOpenHelperFileData(std::string path, const std::string& originalExtension)
    : Path(std::move(path)), OriginalExtension(Lower(originalExtension)) {}

FileOpenHelperFileData FileOpenHelperFileData::CreateFromString(const std::string& text) {
    const size_t star = text.find('*');
    // A second star would leave the split point unclear, so such text gives an empty object.
    if (star == std::string::npos || text.find('*', star + 1) != std::string::npos) return {};
    std::string extension = text.substr(0, star);
    std::string path = text.substr(star + 1);
    if (extension.empty()) extension = GetExtension(path);
    return FileOpenHelperFileData(std::move(path), extension);
}

std::string FileOpenHelperFileData::GetExtension(const std::string& path) {
    // Cutting at the slash first keeps a dot in a directory name out: "/a.b/c" gives "".
    const size_t slash = path.rfind('/');
    const std::string segment = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = segment.rfind('.');
    return dot == std::string::npos ? "" : segment.substr(dot + 1);
}

}  // namespace zelvi
