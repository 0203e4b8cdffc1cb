#pragma once

#include <span>
#include <string_view>

namespace zelvi {

// The two layers of the text catalogue: the framework's texts
// (TextProvider::GetText answers them itself) and the game's texts
// (AppTextProvider::GetAppSpecificText, reached through the application).
enum class CatalogueLayer { Framework, Game };

struct CatalogueKey {
    std::string_view name;
    CatalogueLayer layer;
};

// Every catalogue key with its layer, framework keys first.
std::span<const CatalogueKey> GetCatalogueKeys();

}  // namespace zelvi
