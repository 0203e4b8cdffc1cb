/*
 * Checks the features object the game creates: its concrete type, the languages it offers and its
 * localization codes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/AppFeatures.h"
#include "game/core/ZelviAppFeatures.h"
#include "game/text/QuorvelLanguage.h"
#include "game/tools/QuorvelTools.h"

namespace zelvi {
namespace {

TEST(AppFeatures, TheGameOffersItsNineCardLanguagesInChooserOrder) {
    auto features = QuorvelTools::CreateSpecificAppFeatures();
    ASSERT_NE(features, nullptr);
    ASSERT_NE(dynamic_cast<ZelviAppFeatures*>(features.get()), nullptr);
    using L = QuorvelLanguage;
    // Vectors compare by position, so a language moved within the list fails as surely as a
    // missing one. The codes below stand in alphabetical order instead.
    EXPECT_EQ(features->GetAvailableLanguages(),
              (std::vector<L>{L::English, L::Spanish, L::Portuguese, L::Ukrainian, L::French, L::Turkish,
                              L::Polish, L::Italian, L::Russian}));
    EXPECT_EQ(features->GetCFBundleLocalizations(),
              (std::vector<std::string>{"en", "es", "fr", "it", "pl", "pt", "ru", "tr", "uk"}));
}

}  // namespace
}  // namespace zelvi
