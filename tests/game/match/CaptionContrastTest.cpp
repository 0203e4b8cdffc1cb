// Grey captions must read at 4.5:1 on every light surface they sit on.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Color.h"
#include "game/look/Look.h"
#include "game/match/GameSceneLook.h"
#include "game/match/ReadableColor.h"
#include "game/tools/QuorvelToolsColor.h"
#include "tests/support/DrawnColor.h"

namespace zelvi {
namespace {

using test_colors::AsDrawn;

TEST(CaptionContrastTest, MutedCaptionsReadOnEveryLightSurface) {
    struct Case {
        const char* what;
        engine::Color caption, surface;
    };
    const engine::Color white = engine::Color::White();
    // The shared look and the game screen each have their own muted colour, and each is paired
    // with the surfaces it appears on. A new light surface needs a row here to be covered. The
    // score line's colour is written out as a hex string, so that row does not follow a change
    // made elsewhere.
    const Case cases[] = {
        {"shared caption on white", look::MUTED_COLOR, white},
        {"shared caption on the backdrop", look::MUTED_COLOR, look::BACKDROP_COLOR},
        {"shared caption on a field", look::MUTED_COLOR, look::FIELD_COLOR},
        {"shared caption on soft red", look::MUTED_COLOR, look::SOFT_RED},
        {"game caption on the card", gamelook::MUTED_COLOR, white},
        {"game caption on the background", gamelook::MUTED_COLOR, gamelook::BACKGROUND},
        {"game caption on a choice", gamelook::MUTED_COLOR, gamelook::CHOICE_FILL},
        {"game caption on the soft fill", gamelook::MUTED_COLOR, gamelook::SOFT_FILL},
        {"game caption on a score line", gamelook::MUTED_COLOR, QuorvelColorTools::StringToColor("F7F4F5")},
    };
    for (const Case& c : cases) {
        // The trace gives both colours as text, so a failure shows which pair to adjust.
        SCOPED_TRACE(std::string(c.what) + ": " + QuorvelColorTools::ColorToString(c.caption) + " on " +
                     QuorvelColorTools::ColorToString(c.surface));
        // Both colours go through AsDrawn first, so the ratio is taken between drawn colours and
        // not the raw constants.
        EXPECT_GE(ContrastRatio(AsDrawn(c.caption), AsDrawn(c.surface)), 4.5f);
    }
}

}  // namespace
}  // namespace zelvi
