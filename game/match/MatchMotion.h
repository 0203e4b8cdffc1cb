#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Confetti;
class Element;
class Image;
class Tweener;
}  // namespace engine

namespace zelvi {

class CardController;
class Match;
class OverlayScoreController;
class RectTransformFlyIn;
class TripResultController;

// The game screen's motion, each piece telling a step of the match: the card
// arrives for the player who takes the device, the chosen answer is marked,
// the trip result reveals its guessers one after the other with their tick
// or cross (and its sound), and the final ranking counts the points up,
// lifts every winner's line and throws confetti in the winners' colours.
//
// Everything plays on one Tweener, on the scaled clock, and only changes how
// things look on the way: what the screen holds (texts, icons shown, scores)
// is set by the controllers before the motion starts and is where the motion
// ends. A tap finishes it all at once and goes no further, so nothing ever
// waits on it.
class MatchMotion : public engine::Component {
public:
    static constexpr float CARD_ARRIVAL_SECONDS = 0.35f;
    static constexpr float MARK_SECONDS = 0.3f;
    // Rows of the trip result: each slides in, then its icon pops. The
    // spacing shrinks with many players so that the whole row of them stays
    // brief.
    static constexpr float ROW_SLIDE_SECONDS = 0.22f;
    static constexpr float ROW_SPACING = 0.28f;
    static constexpr float ROWS_MAX_SECONDS = 1.4f;
    static constexpr float ICON_POP_SECONDS = 0.22f;
    static constexpr float COUNT_UP_SECONDS = 0.9f;
    static constexpr float TROPHY_POP_SECONDS = 0.3f;
    // A winner's line on the final ranking.
    static constexpr engine::Color WINNER_FILL{1.0f, 0xF0 / 255.0f, 0xC0 / 255.0f, 1.0f};

    // Set in the scene.
    engine::Tweener* tweener = nullptr;
    engine::Confetti* confetti = nullptr;
    RectTransformFlyIn* cardFlyIn = nullptr;
    CardController* cardController = nullptr;
    TripResultController* tripResultController = nullptr;
    OverlayScoreController* overlayScoreController = nullptr;

    // The card panel, just shown, rises into place.
    void CardArrives();
    // A halo pulses out of choice `index` in the colour of the player who
    // chose it, and a tick pops on it. Once per choice: IsChoiceMarked says
    // whether it already was since ForgetChoiceMark.
    void MarkChoice(int index, engine::Color playerColor);
    bool IsChoiceMarked() const { return choiceMarked; }
    void ForgetChoiceMark() { choiceMarked = false; }
    // The trip result's rows, just filled, come in one after the other, in
    // the order the guesses were made; each plays its right or wrong sound
    // as it lands (rows finished early stay silent).
    void RevealTripResult(const std::vector<bool>& guessesRight);
    // The final ranking's lines, just filled: points count up from 0, then
    // the trophies pop, every line with the highest score turns gold and
    // confetti flies in those players' colours.
    void CelebrateFinalScores(const Match& match);

    bool IsPlaying() const;
    // Every motion jumps to its end.
    void FinishAll();

    // The choice mark's pieces (tests).
    engine::Element* GetMarkHalo() const { return halo; }
    engine::Element* GetMarkTick() const { return tick; }

private:
    void BuildMark();
    std::vector<engine::Color> ConfettiColors(const std::vector<engine::Color>& winners) const;

    engine::Element* halo = nullptr;
    engine::Element* tick = nullptr;
    engine::Image* tickGlyph = nullptr;
    bool choiceMarked = false;
};

}  // namespace zelvi
