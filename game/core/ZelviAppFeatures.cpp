/*
 * Returns the language list by value, so each call builds a fresh vector and a caller may change
 * its copy freely.
 */
#include "game/core/ZelviAppFeatures.h"

#include "game/text/QuorvelLanguage.h"

namespace zelvi {

std::vector<QuorvelLanguage> ZelviAppFeatures::GetAvailableLanguages() {
    return {QuorvelLanguage::English,   QuorvelLanguage::Spanish, QuorvelLanguage::Portuguese,
            QuorvelLanguage::Ukrainian, QuorvelLanguage::French,  QuorvelLanguage::Turkish,
            QuorvelLanguage::Polish,    QuorvelLanguage::Italian, QuorvelLanguage::Russian};
}

}  // namespace zelvi
