#pragma once

#include <string>

#include "game/core/LanguageGroupController.h"

namespace zelvi {

// The game's language list: each label also says how many stock cards the
// language has, "Español (136 tarjetas)".
class ZelviLanguageGroupController : public LanguageGroupController {
public:
    // The count and the word "CardsCounter" are those of the labelled
    // language: the application switches to it and rebuilds the repository
    // to count, then switches back and rebuilds again, so language, store
    // and repository end as they were.
    std::string GetLanguageLabel(QuorvelLanguage language) override;
};

}  // namespace zelvi
