#pragma once

#include <string_view>
#include <vector>

namespace engine {

// Data files compiled into the program (card sets, text catalogues, icons).
// Each generated source registers itself before main() runs.
struct EmbeddedFileRegistration {
    EmbeddedFileRegistration(std::string_view path, std::string_view bytes);
};

// The bytes of an embedded file by its path relative to the project root
// ("game/model/stockcards/en.tsv"); empty when no such file was embedded.
std::string_view GetEmbeddedFile(std::string_view path);

// Paths of every embedded file, sorted.
std::vector<std::string_view> ListEmbeddedFiles();

}  // namespace engine
