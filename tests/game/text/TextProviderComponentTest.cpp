/*
 * Exercises TextProvider as a component that copies a catalogue text into the Text widget on the
 * same element. No application is created here, so the language comes from the static
 * SetLanguageWithoutApp setting. A widget's text changes when OnStart, UpdateText or
 * ReloadSceneTexts runs, not when the language changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Element.h"
#include "engine/ui/Text.h"
#include "game/text/QuorvelLanguageTools.h"
#include "game/text/TextProvider.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;

class TextProviderComponentTest : public ::testing::Test {
protected:
    // The language setting is static and outlives the fixture, so it is put back on both sides;
    // otherwise the Spanish set by one test would leak into the next.
    void SetUp() override { TextProvider::SetLanguageWithoutApp(L::English); }
    void TearDown() override { TextProvider::SetLanguageWithoutApp(L::English); }

    engine::Element root{"Root"};
};

TEST_F(TextProviderComponentTest, FillsTheTextWidgetOfItsElementWhenItStarts) {
    engine::Element* label = root.AddChild("Label");
    engine::Text* text;
    TextProvider* provider;
    {
        // As a scene builds it: the key is set before the component is created.
        engine::BuildScope scope;
        text = label->AddComponent<engine::Text>();
        provider = label->AddComponent<TextProvider>("StartPlay");
    }
    // The widget is already linked before OnStart, but its text is still empty: creation finds the
    // widget, starting fills it.
    EXPECT_EQ(provider->textComponent, text);
    EXPECT_EQ(text->GetText(), "");
    provider->OnStart();
    EXPECT_EQ(text->GetText(), "PLAY");
}

TEST_F(TextProviderComponentTest, ReloadSceneTextsLooksEveryTextUpAgain) {
    std::vector<TextProvider*> providers;
    std::vector<engine::Text*> texts;
    for (const char* key : {"StartPlay", "Yes", "NoSuchKey"}) {
        engine::Element* label = root.AddChild(key);
        texts.push_back(label->AddComponent<engine::Text>());
        providers.push_back(label->AddComponent<TextProvider>(key));
        providers.back()->UpdateText();
    }
    EXPECT_EQ(texts[0]->GetText(), "PLAY");
    EXPECT_EQ(texts[1]->GetText(), "Yes");
    // Without an application, an unknown key shows as empty text, not as the key.
    EXPECT_EQ(texts[2]->GetText(), "");

    TextProvider::SetLanguageWithoutApp(L::Spanish);
    // A widget keeps the old language until it is looked up again.
    EXPECT_EQ(texts[1]->GetText(), "Yes");
    providers.push_back(nullptr);  // tolerated
    QuorvelLanguageTools::ReloadSceneTexts(providers);
    EXPECT_EQ(texts[0]->GetText(), TextProvider::GetText("StartPlay"));
    // Guards the line above, which would also pass if Spanish merely fell back to the English
    // text.
    EXPECT_NE(texts[0]->GetText(), "PLAY");
    EXPECT_EQ(texts[1]->GetText(), "Sí");
    EXPECT_EQ(texts[2]->GetText(), "");
}

TEST_F(TextProviderComponentTest, WithoutATextWidgetNothingHappens) {
    engine::Element* bare = root.AddChild("Bare");
    TextProvider* provider = bare->AddComponent<TextProvider>("StartPlay");
    EXPECT_EQ(provider->textComponent, nullptr);
    // With textComponent null, both calls must return quietly, and neither may add a widget of its
    // own.
    provider->OnStart();
    provider->UpdateText();
    QuorvelLanguageTools::ReloadSceneTexts({provider});
    EXPECT_EQ(bare->GetComponent<engine::Text>(), nullptr);
}

}  // namespace
}  // namespace zelvi
