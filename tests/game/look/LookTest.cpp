#include <gtest/gtest.h>

#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/look/Look.h"
#include "game/text/QuorvelLanguage.h"
#include "game/text/TextProvider.h"
#include "game/tools/QuorvelToolsColor.h"

namespace zelvi {
namespace {

using L = QuorvelLanguage;

class LookTest : public ::testing::Test {
protected:
    void SetUp() override { TextProvider::SetLanguageWithoutApp(L::English); }
    void TearDown() override { TextProvider::SetLanguageWithoutApp(L::English); }

    engine::Element root{"Root"};
};

TEST_F(LookTest, TheColorHandedToTheFrameworkIsTheColorTheScreensDraw) {
    EXPECT_EQ(QuorvelColorTools::StringToColor(GAME_COLOR_HEX), GAME_COLOR);
}

TEST_F(LookTest, ATextTakesEveryPartOfItsLookAndNoTaps) {
    engine::Text* text = look::AddText(root, "Caption",
                                       {.size = 46,
                                        .font = engine::FontStyle::Bold,
                                        .color = GAME_COLOR,
                                        .align = engine::HorizontalAlign::Left,
                                        .vertical = engine::VerticalAlign::Top,
                                        .wrap = false,
                                        .minSize = 23},
                                       "Hello");
    ASSERT_EQ(text->GetElement(), root.FindChild("Caption"));
    EXPECT_EQ(text->GetText(), "Hello");
    EXPECT_EQ(text->GetFontSize(), 46);
    EXPECT_EQ(text->GetFontStyle(), engine::FontStyle::Bold);
    EXPECT_EQ(text->GetColor(), GAME_COLOR);
    EXPECT_FALSE(text->GetWrap());
    EXPECT_TRUE(text->GetBestFit());
    EXPECT_FALSE(text->IsRaycastTarget());

    engine::Text* plain = look::AddText(root, "Plain", {});
    EXPECT_EQ(plain->GetColor(), LABEL_COLOR);
    EXPECT_TRUE(plain->GetWrap());
    EXPECT_FALSE(plain->GetBestFit()) << "without a smallest size the text keeps its size";
}

TEST_F(LookTest, ACatalogueTextFollowsTheLanguage) {
    engine::Text* text = look::AddCatalogueText(root, "Yes", "Yes", {});
    EXPECT_EQ(text->GetText(), "Yes");
    ASSERT_NE(text->GetElement()->GetComponent<TextProvider>(), nullptr);
    TextProvider::SetLanguageWithoutApp(L::Spanish);
    text->GetElement()->GetComponent<TextProvider>()->OnStart();
    EXPECT_EQ(text->GetText(), "Sí");
}

TEST_F(LookTest, AButtonIsAPillWithALabelThatKeepsItsInset) {
    look::ButtonLook pill{
        .fill = look::CANCEL_FILL, .labelColor = GAME_COLOR, .labelInset = 24, .minSize = 28};
    engine::Button* button = look::AddCatalogueButton(root, "ButtonCancel", "ConfirmCancel", pill);
    auto* image = button->GetElement()->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor(), look::CANCEL_FILL);
    EXPECT_FLOAT_EQ(image->GetCornerRadius(), look::BUTTON_HEIGHT / 2);
    engine::Element* label = button->GetElement()->FindChild("Label");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), TextProvider::GetText("ConfirmCancel"));
    EXPECT_EQ(text->GetColor(), GAME_COLOR);
    EXPECT_FALSE(text->GetWrap());
    EXPECT_EQ(label->GetRectTransform().GetOffsetMin().x, 24);
    EXPECT_EQ(label->GetRectTransform().GetOffsetMax().x, -24);
}

TEST_F(LookTest, DarkeningColorsKeepTheFillAtRestAndWhenSelectedAndItsAlphaAlways) {
    const engine::Color fill{0.8f, 0.4f, 0.2f, 0.5f};
    const engine::ColorBlock colors = look::DarkeningColors(fill);
    EXPECT_EQ(colors.normalColor, fill);
    EXPECT_EQ(colors.selectedColor, fill);
    EXPECT_LT(colors.pressedColor.r, colors.highlightedColor.r);
    EXPECT_LT(colors.highlightedColor.r, fill.r);
    EXPECT_FLOAT_EQ(colors.pressedColor.a, fill.a);
    EXPECT_FLOAT_EQ(colors.highlightedColor.a, fill.a);
}

TEST_F(LookTest, TheDimCoversItsParentAndTakesTaps) {
    engine::Element* dim = look::AddDim(root, "OverlayDim");
    auto* image = dim->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor(), look::DIM_COLOR);
    EXPECT_TRUE(image->IsRaycastTarget());
    EXPECT_EQ(dim->GetRectTransform().GetAnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(dim->GetRectTransform().GetAnchorMax(), (engine::Vec2{1, 1}));
}

}  // namespace
}  // namespace zelvi
