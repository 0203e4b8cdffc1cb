/*
 * Shows the colour chooser overlay on a stretched canvas and acts on it as a user would, with taps
 * on swatches, button presses and the back key. The fixture owns the scene, the canvas and a
 * hidden backdrop, and records the accepted colour and the changes reported on the way in two
 * separate lists. A test opens the chooser, acts on it, and runs a frame where closing has to take
 * effect before the scene is looked at. The ways of closing run from a table, and the last test
 * builds a bare overlay by hand instead of using the full template.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/model/Colors.h"
#include "game/setup/ColorChooser.h"
#include "game/tools/QuorvelToolsColor.h"
#include "game/widgets/OverlayTabController.h"
#include "tests/support/StretchedCanvas.h"

namespace zelvi {
namespace {

class ColorChooserTest : public ::testing::Test {
protected:
    // Input is static state shared by the whole test program, so it is reset both before and after
    // a test; a key or event left by one test could otherwise reach the next.
    void SetUp() override {
        engine::Input::ResetForTesting();
        canvas = testing::AddStretchedCanvas(scenes);
        background = canvas->AddChild("OverlayBackground");
        background->AddComponent<engine::Image>();
        // The backdrop starts hidden, so finding it active after Show proves that the chooser
        // switched it on.
        background->SetActive(false);
    }
    void TearDown() override { engine::Input::ResetForTesting(); }

    // Opens the chooser on the full palette with callbacks that fill chosen and changes. Returns
    // null when the template or its component is missing, so callers assert on the result before
    // using it.
    OverlayChoosePlayerColor* Show(const engine::Color& initial,
                                   std::optional<std::vector<engine::Color>> excluded) {
        engine::Element* overlay = engine::Instantiate(ColorChooserTemplate(), *canvas);
        auto* chooser = overlay ? overlay->GetComponent<OverlayChoosePlayerColor>() : nullptr;
        if (!chooser) return nullptr;
        chooser->ShowColorChooser(
            false, Palette(), engine::FontStyle::Display, "Player color", initial,
            [this](engine::Color c) { chosen.push_back(c); }, std::move(excluded), background,
            [this](engine::Color c) { changes.push_back(c); });
        return chooser;
    }
    // BeginFrame has to come before the key events, so that they belong to the frame about to run.
    // The key goes down and up within that one frame and is not left held for the next.
    void Frame(bool back = false) {
        engine::Input::BeginFrame();
        if (back) {
            engine::Input::KeyDown({engine::Key::Back});
            engine::Input::KeyUp(engine::Key::Back);
        }
        scenes.RunFrame({1080, 1920});
    }
    // A tap on the swatch, as the pointer would give it.
    static void Tap(engine::Toggle* toggle) {
        engine::PointerEventData data;
        toggle->OnPointerClick(data);
    }
    engine::Button* FrameButton(const char* name) const {
        engine::Element* e = scenes.GetActiveScene().Find(name);
        return e ? e->GetComponent<engine::Button>() : nullptr;
    }
    bool OverlayExists() const { return scenes.GetActiveScene().Find("ColorChooser") != nullptr; }
    static const std::vector<engine::Color>& Palette() { return Colors::GetPlayerColors(); }

    engine::SceneManager scenes;
    engine::Element* canvas = nullptr;
    engine::Element* background = nullptr;
    // Filled by the accept callback, so it stays empty when the chooser is left without OK.
    std::vector<engine::Color> chosen;
    // Filled whenever a swatch reports a change, including one being switched off, so a single
    // pick can add two entries.
    std::vector<engine::Color> changes;
};

TEST_F(ColorChooserTest, ExcludedColorsAreFadedAndCannotBePicked) {
    // Players 1, 3 and 4 of four; the chooser is open for player 2.
    const std::vector<engine::Color> others = {Palette()[0], Palette()[9], Palette()[21]};
    OverlayChoosePlayerColor* chooser = Show(Palette()[4], others);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->IsShown());
    EXPECT_TRUE(background->IsActiveSelf());
    ASSERT_EQ(chooser->GetToggleButtons().size(), Palette().size());

    // The items are expected in palette order, so one index i addresses the swatch, its toggle and
    // its colour alike.
    std::vector<OverlayChooseColorItem*> items =
        chooser->transformViewport->GetComponentsInChildren<OverlayChooseColorItem>(true);
    ASSERT_EQ(items.size(), Palette().size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::Color color = Palette()[i];
        // These indices have to match the entries put into others above.
        const bool excluded = i == 0 || i == 9 || i == 21;
        OverlayChooseColorItem* item = items[i];
        EXPECT_EQ(item->GetColorIndex(), static_cast<int>(i));
        EXPECT_EQ(item->toggle, chooser->GetToggleButtons()[i]);
        EXPECT_EQ(item->toggle->IsInteractable(), !excluded) << i;
        EXPECT_EQ(item->border->IsEnabled(), !excluded) << i;
        EXPECT_EQ(item->markTaken->IsActiveSelf(), excluded) << i;
        const engine::Color shown = item->imageBackground->GetColor();
        if (excluded) {
            // Fading keeps red, green and blue and lowers only the alpha, to 32/255 or about
            // 0.125.
            EXPECT_EQ(shown, (engine::Color{color.r, color.g, color.b, 32.0f / 255.0f})) << i;
        } else {
            EXPECT_EQ(shown, color) << i;
        }
        // The checkmark contrasts with the full palette colour, not the faded one, so the same
        // rule holds for excluded swatches.
        EXPECT_EQ(item->imageCheckmark->GetColor(),
                  QuorvelColorTools::GetContrastColor(QuorvelColorTools::ColorToString(color)))
            << i;
        EXPECT_EQ(item->toggle->GetIsOn(), i == 4) << i;
    }
    // A tap on a faded swatch changes nothing.
    Tap(chooser->GetToggleButtons()[9]);
    EXPECT_FALSE(chooser->GetToggleButtons()[9]->GetIsOn());
    EXPECT_EQ(chooser->GetCurrentColor(), Palette()[4]);
}

TEST_F(ColorChooserTest, AnExcludedColorMatchesOnItsEightBitValue) {
    // A stored colour read back from its hexadecimal digits may differ from
    // the palette's float by less than one step; it is still that colour.
    engine::Color nearly = Palette()[3];
    // 0.3 of a step is under half, so a channel lying on a whole step still rounds to the same
    // eight-bit value, while an exact float comparison would miss it.
    nearly.g += 0.3f / 255.0f;
    OverlayChoosePlayerColor* chooser = Show(Palette()[0], std::vector<engine::Color>{nearly});
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->GetToggleButtons()[3]->IsInteractable());
    // A neighbouring swatch stays free, so the looser match does not spread to other colours.
    EXPECT_TRUE(chooser->GetToggleButtons()[2]->IsInteractable());
}

TEST_F(ColorChooserTest, PickingMovesTheSelectionAndTappingTheSelectedSwatchKeepsIt) {
    OverlayChoosePlayerColor* chooser = Show(Palette()[2], std::nullopt);
    ASSERT_NE(chooser, nullptr);
    // Opening may already have reported the initial colour; clearing leaves only what the tap
    // causes.
    changes.clear();
    Tap(chooser->GetToggleButtons()[7]);
    EXPECT_EQ(chooser->GetCurrentColor(), Palette()[7]);
    // The old swatch is told first (switched off), then the new one.
    EXPECT_EQ(changes, (std::vector<engine::Color>{Palette()[2], Palette()[7]}));
    EXPECT_FALSE(chooser->GetToggleButtons()[2]->GetIsOn());
    EXPECT_TRUE(chooser->GetToggleButtons()[7]->GetIsOn());

    // Tapping the swatch that is already on must not switch it off, or the group would be left
    // without a selection.
    Tap(chooser->GetToggleButtons()[7]);
    EXPECT_TRUE(chooser->GetToggleButtons()[7]->GetIsOn());
    EXPECT_EQ(chooser->GetToggleGroup()->GetActiveToggles().size(), 1u);
    EXPECT_EQ(chooser->GetCurrentColor(), Palette()[7]);
    EXPECT_EQ(chooser->GetToggleByColor(Palette()[7]), chooser->GetToggleButtons()[7]);
    // A colour outside the palette gives null, not the nearest swatch.
    EXPECT_EQ(chooser->GetToggleByColor(engine::Color{0.5f, 0.5f, 0.5f, 1}), nullptr);
}

TEST_F(ColorChooserTest, InitialColorOutsideThePaletteSelectsNothingAndIsKeptOnOk) {
    const engine::Color custom{0.1f, 0.2f, 0.3f, 1};
    OverlayChoosePlayerColor* chooser = Show(custom, std::nullopt);
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->GetToggleGroup()->GetActiveToggles().empty());
    // One below the first index and one past the last: both are ignored and nothing gets selected.
    chooser->SetActiveToggle(-1);
    chooser->SetActiveToggle(static_cast<int>(Palette().size()));
    EXPECT_TRUE(chooser->GetToggleGroup()->GetActiveToggles().empty());
    chooser->OnOk();
    // With no swatch on, OK hands back the initial colour unchanged.
    EXPECT_EQ(chosen, (std::vector<engine::Color>{custom}));
}

struct CloseCase {
    // Also used as the test's name suffix, for which GoogleTest accepts only letters, digits and
    // underscores.
    const char* label;
    // A plain function pointer, so the table's lambdas cannot capture; they get the fixture and
    // the chooser as arguments.
    void (*close)(ColorChooserTest&, OverlayChoosePlayerColor*);
    bool ok;
};

// The public wrappers exist because the table's lambdas stand outside the class and cannot reach
// the fixture's protected members.
class ColorChooserCloseTest : public ColorChooserTest, public ::testing::WithParamInterface<CloseCase> {
public:
    engine::Button* Button(const char* name) const { return FrameButton(name); }
    // The back key's updates, without ending the frame.
    void BackKey() {
        // Only the update runs here. The closed chooser has to stay alive until the test calls
        // EndOfFrame, because the test still calls methods on it.
        engine::Input::BeginFrame();
        engine::Input::KeyDown({engine::Key::Back});
        engine::Input::KeyUp(engine::Key::Back);
        scenes.Update();
    }
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.label;
}

TEST_P(ColorChooserCloseTest, EveryWayOutClosesOnceAndHandsBackTheColorOnlyOnOk) {
    OverlayChoosePlayerColor* chooser = Show(Palette()[1], std::nullopt);
    ASSERT_NE(chooser, nullptr);
    // Differs from the initial swatch 1, so getting colour 12 back shows that the pick was
    // returned and not the starting colour.
    chooser->SetActiveToggle(12);
    GetParam().close(*this, chooser);
    // Whatever else arrives in the same frame is ignored.
    chooser->OnOk();
    chooser->OnBack();
    // The chooser pointer must not be used after this, since the closed overlay goes away with the
    // frame.
    scenes.EndOfFrame();
    Frame();
    EXPECT_FALSE(OverlayExists());
    EXPECT_FALSE(background->IsActiveSelf());
    if (GetParam().ok) {
        // Comparing the whole list also catches a colour handed back twice.
        EXPECT_EQ(chosen, (std::vector<engine::Color>{Palette()[12]}));
    } else {
        EXPECT_TRUE(chosen.empty());
    }
}

// The casts to the derived fixture are valid because this table is run only by
// ColorChooserCloseTest, which passes itself.
INSTANTIATE_TEST_SUITE_P(
    Ways, ColorChooserCloseTest,
    ::testing::Values(
        CloseCase{"OkButton",
                  [](ColorChooserTest& test, OverlayChoosePlayerColor*) {
                      static_cast<ColorChooserCloseTest&>(test).Button("ButtonOk")->Press();
                  },
                  true},
        CloseCase{"BackButton",
                  [](ColorChooserTest& test, OverlayChoosePlayerColor*) {
                      static_cast<ColorChooserCloseTest&>(test).Button("ButtonBack")->Press();
                  },
                  false},
        CloseCase{"BackKey",
                  [](ColorChooserTest& test, OverlayChoosePlayerColor*) {
                      static_cast<ColorChooserCloseTest&>(test).BackKey();
                  },
                  false},
        CloseCase{"OnOk", [](ColorChooserTest&, OverlayChoosePlayerColor* c) { c->OnOk(); }, true},
        CloseCase{"OnBack", [](ColorChooserTest&, OverlayChoosePlayerColor* c) { c->OnBack(); }, false}),
    [](const ::testing::TestParamInfo<CloseCase>& row) { return std::string(row.param.label); });

TEST_F(ColorChooserTest, WithoutAFrameTheChooserLoadsThePaletteAndClosesItself) {
    // The bare logic, with its templates and no overlay frame.
    engine::Element* overlay = canvas->AddChild("Bare");
    engine::Element* viewport = overlay->AddChild("Viewport");
    auto* chooser = overlay->AddComponent<OverlayChoosePlayerColor>();
    chooser->transformViewport = viewport;
    // The page has to name its toggle group on the controller, which is how the group is found
    // from the grid.
    chooser->paletteTemplate = [](engine::Element& parent) {
        engine::Element* grid = parent.AddChild("Grid");
        auto* group = grid->AddComponent<engine::ToggleGroup>();
        grid->AddComponent<OverlayChooseColorPaletteController>()->toggleGroupPaletteGrid = group;
        return grid;
    };
    // This swatch has just a toggle and a background, so the chooser has to manage without a
    // border, taken mark or checkmark.
    chooser->swatchTemplate = [](engine::Element& parent) {
        engine::Element* swatch = parent.AddChild("Swatch");
        auto* item = swatch->AddComponent<OverlayChooseColorItem>();
        item->toggle = swatch->AddComponent<engine::Toggle>();
        item->imageBackground = swatch->AddComponent<engine::Image>();
        item->toggle->onValueChanged = [item](bool on) { item->OnValueChanged(on); };
        return swatch;
    };
    const std::vector<engine::Color> two = {Palette()[0], Palette()[1]};
    // The change callback is null here, so picking must also work when nobody listens for changes.
    chooser->ShowColorChooser(
        false, two, engine::FontStyle::Display, "", two[1], [this](engine::Color c) { chosen.push_back(c); },
        std::nullopt, background, nullptr);
    ASSERT_EQ(chooser->GetToggleButtons().size(), 2u);
    EXPECT_TRUE(chooser->GetToggleButtons()[1]->GetIsOn());
    EXPECT_EQ(viewport->GetChild(0)->GetChildCount(), 2u);
    // Loading the page again replaces it rather than adding to it.
    chooser->OnTabLoaded(OverlayChooseColour::TAB_INDEX_STOCK);
    // The frame lets the replaced page go before the children are counted.
    Frame();
    ASSERT_EQ(viewport->GetChildCount(), 1u);
    ASSERT_EQ(chooser->GetToggleButtons().size(), 2u);
    // The toggles are fetched again because loading the page anew replaced the earlier ones.
    Tap(chooser->GetToggleButtons()[0]);
    chooser->OnOk();
    Frame();
    EXPECT_EQ(chosen, (std::vector<engine::Color>{two[0]}));
    EXPECT_EQ(scenes.GetActiveScene().Find("Bare"), nullptr);
    EXPECT_FALSE(background->IsActiveSelf());
}

}  // namespace
}  // namespace zelvi
