#include "engine/resources/EmbeddedFiles.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

// A function-local static avoids the static initialisation order problem:
// registrations run from other translation units before main().
std::map<std::string_view, std::string_view>& Registry() {
    static std::map<std::string_view, std::string_view> registry;
    return registry;
}

}  // namespace

EmbeddedFileRegistration::EmbeddedFileRegistration(std::string_view path, std::string_view bytes) {
    Registry()[path] = bytes;
}

std::string_view GetEmbeddedFile(std::string_view path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? std::string_view{} : it->second;
}

std::vector<std::string_view> ListEmbeddedFiles() {
    std::vector<std::string_view> paths;
    for (const auto& [path, bytes] : Registry()) paths.push_back(path);
    return paths;
}

}  // namespace engine
