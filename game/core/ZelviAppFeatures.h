#pragma once

#include "game/core/AppFeatures.h"

namespace zelvi {

// The game's feature set: the nine languages that have stock cards.
class ZelviAppFeatures : public AppFeatures {
public:
    // English, Spanish, Portuguese, Ukrainian, French, Turkish, Polish,
    // Italian, Russian: the order of the language chooser.
    std::vector<QuorvelLanguage> GetAvailableLanguages() override;
};

}  // namespace zelvi
