/*
 * Turns the steps of a match into short tweens that move, scale and recolour elements already on
 * the screen. Each effect takes its pointers and values from the controllers when it is called and
 * hands them to the tweener in lambdas, which then run on their own. Delays measured from the same
 * call put the parts of an effect in order, so its tweens have to be queued together. Without a
 * tweener nothing moves, though the choice still counts as marked and the trip result still plays
 * its sounds.
 */
#include "game/match/MatchMotion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/motion/Confetti.h"
#include "engine/motion/Tweener.h"
#include "engine/random/Random.h"
#include "engine/render/Icons.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/CardController.h"
#include "game/match/GameSceneLook.h"
#include "game/match/MatchSounds.h"
#include "game/match/OverlayScoreController.h"
#include "game/match/ReadableColor.h"
#include "game/match/RectTransformFlyIn.h"
#include "game/match/TripResultController.h"
#include "game/model/Match.h"

namespace zelvi {

namespace {

// How far the choice's halo grows beyond the button, in layout units.
constexpr float HALO_GROWTH = 30;
// Opacity at the start of the pulse; it falls to 0 as the halo reaches its full growth.
constexpr float HALO_ALPHA = 0.45f;
constexpr float TICK_SIZE = 68;

// Scales around the middle, keeping the rectangle where it is.
void ScaleFromCentre(engine::Element* e, float scale) {
    // Rows and lines may lack an icon or trophy, so callers pass the pointer on unchecked.
    if (!e) return;
    engine::RectTransform& rt = e->GetRectTransform();
    if (!(rt.GetPivot() == engine::Vec2{0.5f, 0.5f})) rt.SetPivot({0.5f, 0.5f});
    rt.SetScale(scale);
}

}  // namespace

// Without a tweener this is false, so a wait for the motion to end is over at once.
bool MatchMotion::IsPlaying() const {
    return tweener && tweener->IsPlaying();
}

void MatchMotion::FinishAll() {
    if (tweener) tweener->FinishAll();
}

// ------------------------------------------------------------- the card

void MatchMotion::CardArrives() {
    if (!tweener || !cardFlyIn) return;
    RectTransformFlyIn* flyIn = cardFlyIn;
    // Each step stores the progress first and then applies it, since setting the field alone moves
    // nothing.
    tweener->Play(
        {.duration = CARD_ARRIVAL_SECONDS, .ease = engine::Ease::OutCubic, .apply = [flyIn](float p) {
             flyIn->transition = p;
             flyIn->ApplyTransition();
         }});
}

// ----------------------------------------------------------- the choice

void MatchMotion::BuildMark() {
    // Halo, tick and glyph are made together, so the halo alone tells whether all three exist.
    if (halo) return;
    // Made once and moved under whichever choice is marked, so they are
    // drawn and hidden with the card.
    halo = GetElement()->AddChild("ChoiceHalo");
    engine::Image* haloImage = halo->AddComponent<engine::Image>();
    // The halo lies inside the button and grows past it, so it must not catch taps meant for what
    // is below.
    haloImage->SetRaycastTarget(false);
    halo->SetActive(false);

    tick = GetElement()->AddChild("ChoiceTick");
    engine::Image* disc = tick->AddComponent<engine::Image>();
    // Half the side, 34 of 68, rounds the square into a disc.
    disc->SetCornerRadius(TICK_SIZE / 2);
    disc->SetShadow(gamelook::SHADOW, 12, {0, 4});
    disc->SetRaycastTarget(false);
    engine::Element* glyph = tick->AddChild("Glyph");
    // Insets of 14 on each side leave 68 - 28 = 40 units for the glyph.
    glyph->GetRectTransform().SetStretch(14, 14, 14, 14);
    tickGlyph = glyph->AddComponent<engine::Image>();
    tickGlyph->SetSprite(engine::Sprite::FromEmbedded(engine::icons::TICK, 96, 96));
    tickGlyph->SetPreserveAspect(true);
    tickGlyph->SetRaycastTarget(false);
    tick->SetActive(false);
}

void MatchMotion::MarkChoice(int index, engine::Color playerColor) {
    // Set before the checks, so a choice counts as marked even when nothing can be drawn for it,
    // as with an index out of range.
    choiceMarked = true;
    if (!tweener || !cardController || index < 0 ||
        index >= static_cast<int>(cardController->choiceButtons.size()))
        return;
    engine::Button* button = cardController->choiceButtons[static_cast<std::size_t>(index)];
    if (!button) return;
    // Must come before the lines below, which use the halo and tick unchecked.
    BuildMark();
    engine::Element* target = button->GetElement();
    // Behind the label, over the button's own fill; the tick on top,
    // astride the button's right edge.
    halo->SetParent(target, 0);
    tick->SetParent(target);
    tick->GetRectTransform().SetFixed({1, 0.5f}, {-12, 0}, {TICK_SIZE, TICK_SIZE});
    engine::Image* haloImage = halo->GetComponent<engine::Image>();
    const engine::Image* fill = target->GetComponent<engine::Image>();
    // Read once, before the pulse, so the halo's corners start out matching the button's; a button
    // without an image counts as square.
    const float radius = fill ? fill->GetCornerRadius() : 0.0f;
    tickGlyph->SetColor(ReadableColor(playerColor, engine::Color::White(), 3.0f));
    halo->SetActive(true);
    tick->SetActive(true);
    // The chosen button keeps the player's colour: its label must read on
    // it until the next player's card resets it.
    cardController->SelectCardOption(index);

    // Local copies let the lambdas hold the elements themselves instead of this component.
    engine::Element* haloElement = halo;
    engine::Element* tickElement = tick;
    // Negative insets push the halo out past the button, and the radius grows by the same amount
    // to keep the corners parallel. At p = 0.5 it stands 15 units out with opacity 0.225. Its end
    // also hides the tick, so this tween must outlast the tick's.
    tweener->Play({.duration = MARK_SECONDS,
                   .ease = engine::Ease::OutCubic,
                   .apply =
                       [haloElement, haloImage, playerColor, radius](float p) {
                           const float grow = HALO_GROWTH * p;
                           haloElement->GetRectTransform().SetStretch(-grow, -grow, -grow, -grow);
                           haloImage->SetCornerRadius(radius + grow);
                           engine::Color c = playerColor;
                           c.a = HALO_ALPHA * (1.0f - p);
                           haloImage->SetColor(c);
                       },
                   .onEnd =
                       [haloElement, tickElement] {
                           haloElement->SetActive(false);
                           tickElement->SetActive(false);
                       }});
    // The pop takes 0.18 of the 0.3 seconds, which leaves the tick at full size for the last 0.12.
    // OutBack overshoots, so it swells a little beyond that size first.
    tweener->Play({.duration = MARK_SECONDS * 0.6f,
                   .ease = engine::Ease::OutBack,
                   .apply = [tickElement](float p) { ScaleFromCentre(tickElement, p); }});
}

// ------------------------------------------------------ the trip result

void MatchMotion::RevealTripResult(const std::vector<bool>& guessesRight) {
    if (!tripResultController) return;
    const std::vector<TripResultPlayerController*>& rows = tripResultController->GetRows();
    // The shorter list decides, so a row without a guess, or a guess without a row, is left alone.
    const std::size_t n = std::min(rows.size(), guessesRight.size());
    if (!tweener) {
        // With no motion to space them out, the sounds are all requested at once and the rows stay
        // as they were filled.
        for (std::size_t k = 0; k < n; ++k)
            MatchSounds::Play(guessesRight[k] ? MatchSounds::GUESS_RIGHT : MatchSounds::GUESS_WRONG);
        return;
    }
    // Up to five rows start 0.28 seconds apart; beyond that they share 1.4 seconds, so ten rows
    // start every 0.14. The check for n keeps an empty list from dividing by zero.
    const float spacing = n > 0 ? std::min(ROW_SPACING, ROWS_MAX_SECONDS / static_cast<float>(n)) : 0.0f;
    for (std::size_t k = 0; k < n; ++k) {
        engine::Element* slide = rows[k]->GetElement()->FindChild("Slide");
        engine::Element* icon = guessesRight[k] ? rows[k]->iconOk : rows[k]->iconWrong;
        const float start = spacing * static_cast<float>(k);
        const char* sound = guessesRight[k] ? MatchSounds::GUESS_RIGHT : MatchSounds::GUESS_WRONG;
        if (slide) {
            // In from beyond the list's right edge, where its mask hides it.
            tweener->Play({.delay = start,
                           .duration = ROW_SLIDE_SECONDS,
                           .ease = engine::Ease::OutCubic,
                           .apply =
                               [slide](float p) {
                                   // Both anchors move by the same shift, so the width never
                                   // changes: at p = 0.25 the row spans 0.75 to 1.75 of its
                                   // parent, and at p = 1 it fills 0 to 1.
                                   const float shift = 1.0f - p;
                                   slide->GetRectTransform().SetAnchors({shift, 0}, {1 + shift, 1});
                               },
                           .onStart = [sound] { MatchSounds::Play(sound); }});
        } else {
            // A row without a slide still gets its sound on time, from a tween that moves nothing
            // and serves only as a timer.
            tweener->Play(
                {.delay = start, .duration = 0.01f, .onStart = [sound] { MatchSounds::Play(sound); }});
        }
        // The icon starts 0.132 seconds after its row, while the row is still sliding, and ends
        // 0.132 seconds after the slide does.
        tweener->Play({.delay = start + ROW_SLIDE_SECONDS * 0.6f,
                       .duration = ICON_POP_SECONDS,
                       .ease = engine::Ease::OutBack,
                       .apply = [icon](float p) { ScaleFromCentre(icon, p); }});
    }
}

// ------------------------------------------------------ the final ranking

std::vector<engine::Color> MatchMotion::ConfettiColors(const std::vector<engine::Color>& winners) const {
    // The winners' own colours first and twice over, then the trophy's gold
    // and a few bright papers.
    std::vector<engine::Color> colors;
    // One winner fills 2 of the 6 entries, two winners 4 of 8.
    for (int twice = 0; twice < 2; ++twice)
        for (const engine::Color& c : winners) colors.push_back(c);
    colors.push_back(gamelook::TROPHY_COLOR);
    colors.push_back(gamelook::Hex(0x3DB8F5));
    colors.push_back(gamelook::Hex(0x7ED957));
    colors.push_back(gamelook::Hex(0xFF8A3D));
    return colors;
}

void MatchMotion::CelebrateFinalScores(const Match& match) {
    if (!overlayScoreController) return;
    const std::vector<PlayerScoreController*>& lines = overlayScoreController->GetLines();
    const Scoreboard& board = match.GetBoard();
    const std::vector<Player>& players = match.GetSettings().GetPlayers();
    const int max = board.GetMaxScore();
    std::vector<engine::Color> winnerColors;
    for (std::size_t i = 0; i < lines.size() && i < players.size(); ++i) {
        PlayerScoreController* line = lines[i];
        const int score = board.GetPlayerScore(static_cast<int>(i));
        // Ties all win: with 7, 7 and 4 points and a maximum of 7, the first two lines are
        // celebrated.
        const bool winner = score == max;
        const engine::Color playerColor = players[i].GetColor();
        if (winner) winnerColors.push_back(playerColor);
        if (!tweener) continue;
        engine::Text* text = line->textScore;
        tweener->Play(
            {.duration = COUNT_UP_SECONDS, .ease = engine::Ease::OutCubic, .apply = [text, score](float p) {
                 // Rounding keeps whole points on the way, so 7 points show 4 at p = 0.5, and p =
                 // 1 gives the exact score.
                 if (text) text->SetText(std::to_string(std::lround(p * static_cast<float>(score))));
             }});
        if (!winner) continue;
        engine::Element* trophy = line->trophy;
        engine::Image* fill = line->GetElement()->GetComponent<engine::Image>();
        engine::Text* name = line->textName;
        const engine::Color from = line->lineColor;
        const engine::Color nameColor = ReadableColor(playerColor, WINNER_FILL);
        // Starts at 0.72 seconds, just before the count ends at 0.9, so the two overlap. The fill
        // blends from the line's own colour, read before any change.
        tweener->Play({.delay = COUNT_UP_SECONDS * 0.8f,
                       .duration = TROPHY_POP_SECONDS,
                       .ease = engine::Ease::OutBack,
                       .apply = [trophy, fill, name, from, nameColor](float p) {
                           ScaleFromCentre(trophy, std::max(0.0f, p));
                           if (fill) fill->SetColor(engine::Color::Lerp(from, WINNER_FILL, p));
                           // Readable on both fills, so it can switch
                           // as soon as the gold starts.
                           if (name && p > 0) name->SetColor(nameColor);
                       }});
    }
    // Leaving before the draw below means that a screen without confetti takes no number from the
    // generator.
    if (!tweener || !confetti || winnerColors.empty()) return;
    // One draw of the game's generator seeds the burst: a run from a given
    // seed throws the same confetti every time.
    const auto seed = static_cast<std::uint64_t>(engine::Random::Range(0, INT_MAX));
    engine::Confetti* burst = confetti;
    const std::vector<engine::Color> colors = ConfettiColors(winnerColors);
    // Starts together with the trophies. Linear easing makes p times the duration plain elapsed
    // seconds, which is what the burst is set to.
    tweener->Play({.delay = COUNT_UP_SECONDS * 0.8f,
                   .duration = engine::Confetti::DURATION,
                   .ease = engine::Ease::Linear,
                   .apply = [burst](float p) { burst->SetTime(p * engine::Confetti::DURATION); },
                   .onStart = [burst, colors, seed] { burst->Launch(colors, seed); },
                   .onEnd = [burst] { burst->Stop(); }});
}

}  // namespace zelvi
