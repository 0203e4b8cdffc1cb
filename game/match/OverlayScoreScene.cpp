/*
 * Builds the ranking overlay, hidden, for both its uses: the points during a match and the final
 * ranking. Each has its own title block in the same place on the card, and the controller switches
 * between them; the list's start, the podium picture and the room above the card depend on the
 * final one. The score lines come later, from a template handed to the controller, which makes one
 * per player. The card's height is worked out from the number of lines, so the constants for a
 * line and the list's top and bottom serve both the placing and the height.
 */
#include "game/match/OverlayScoreScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Icons.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/match/GameSceneLook.h"
#include "game/match/ListEdgeFades.h"
#include "game/match/MarkOutline.h"
#include "game/match/MatchManager.h"
#include "game/match/OverlayScoreController.h"

namespace zelvi {

using namespace gamelook;

namespace {

// Used both to build the rows and to work out the card's height; with separate numbers the card
// would no longer fit its lines.
constexpr float SCORE_LINE_HEIGHT = 112;
constexpr float SCORE_LINE_GAP = 16;

engine::Element* BuildScoreLine(engine::Element& parent, const std::shared_ptr<engine::Sprite>& trophy) {
    engine::Element* line = parent.AddChild("ScoreLine");
    line->AddComponent<engine::LayoutElement>()->SetPreferredHeight(SCORE_LINE_HEIGHT);
    constexpr engine::Color lineColor = Hex(0xF7F4F5);
    look::AddImage(*line, lineColor, 34)->SetRaycastTarget(false);
    auto* controller = line->AddComponent<PlayerScoreController>();
    // InitializePlayerScore darkens a pale name against this colour. Left at its default, white,
    // the contrast would be judged on a surface the name is not drawn on.
    controller->lineColor = lineColor;

    engine::Element* dot = line->AddChild("PlayerColour");
    dot->GetRectTransform().SetFixed({0, 0.5f}, {32, 0}, {56, 56}, {0, 0.5f});
    controller->imagePlayer = look::AddImage(*dot, GAME_COLOR, 28);
    controller->imagePlayer->SetRaycastTarget(false);
    AddMarkOutline(*dot, lineColor, 4);

    engine::Text* name = look::AddText(
        *line, "PlayerName", Style(48, engine::FontStyle::Bold, LABEL_COLOR, engine::HorizontalAlign::Left));
    // The name gets what its neighbours leave: the dot ends at 32 + 56 = 88 from the left, and the
    // cup reaches to 150 + 76 = 226 from the right, so 116 and 260 keep gaps of 28 and 34. The
    // cup's space stays free even while it is hidden.
    name->GetElement()->GetRectTransform().SetStretch(116, 0, 260, 0);
    name->SetWrap(false);
    name->SetBestFit(true, 24);
    controller->textName = name;

    engine::Element* cup = line->AddChild("Trophy");
    cup->GetRectTransform().SetFixed({1, 0.5f}, {-150, 0}, {76, 76}, {1, 0.5f});
    engine::Image* cupImage = look::AddImage(*cup, TROPHY_COLOR);
    cupImage->SetSprite(trophy);
    cupImage->SetPreserveAspect(true);
    cupImage->SetRaycastTarget(false);
    controller->trophy = cup;

    engine::Text* score = look::AddText(
        *line, "Score", Style(56, engine::FontStyle::Display, LABEL_COLOR, engine::HorizontalAlign::Right));
    score->GetElement()->GetRectTransform().SetAnchors({1, 0}, {1, 1});
    score->GetElement()->GetRectTransform().SetOffsets({-140, 0}, {-36, 0});
    score->SetWrap(false);
    controller->textScore = score;
    return line;
}

// Both title blocks end at 300, so the lines start 30 below them. The shorter start is 56 + 150 +
// 30 = 236, which moves the list up by 94.
constexpr float LIST_TOP = 330;
// Where the lines start under the final trophy when the final title is an
// empty text (as in Polish): right under the trophy, not under a blank band.
constexpr float LIST_TOP_UNDER_TROPHY = 56 + 150 + 30;

// Moves the lines up under the trophy while the final title shows and has
// no text, so a language without that title gets no empty band.
class ScoreListTop : public engine::Component {
public:
    engine::Element* list = nullptr;
    const engine::Element* finalTitle = nullptr;
    const engine::Text* finalTitleText = nullptr;
    float bottom = 0;

    float Top() const {
        // IsActiveSelf reads the title's own switch, the one InitializeScores sets, whatever the
        // state of its parents.
        const bool noTitle = finalTitle != nullptr && finalTitle->IsActiveSelf() &&
                             finalTitleText != nullptr && finalTitleText->GetText().empty();
        return noTitle ? LIST_TOP_UNDER_TROPHY : LIST_TOP;
    }
    void OnLayout() override {
        if (list == nullptr) return;
        const float top = Top();
        // Written only when the top changes, so a settled layout is left alone. A new bottom by
        // itself would go unnoticed, so it has to equal the inset the list was built with.
        if (list->GetRectTransform().GetOffsetMin().y != top)
            list->GetRectTransform().SetStretch(40, top, 40, bottom);
    }
};

}  // namespace

OverlayScoreController* BuildScoreOverlay(engine::Element& parent, MatchManager* manager) {
    engine::Element* root = look::AddDim(parent, "ScoreOverlay");
    auto* controller = root->AddComponent<OverlayScoreController>();
    controller->matchManager = manager;

    engine::Element* card = AddCard(*root, "Card");
    card->GetRectTransform().SetAnchors({0.5f, 0}, {0.5f, 1});
    card->GetRectTransform().SetOffsets({-CARD_WIDTH / 2, 120}, {CARD_WIDTH / 2, -120});

    auto trophy = engine::Sprite::FromEmbedded(engine::icons::TROPHY, ICON_PIXELS, ICON_PIXELS);

    engine::Element* current = card->AddChild("TitleCurrentPoints");
    current->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    current->GetRectTransform().SetOffsets({56, 56}, {-56, 300});
    look::AddCatalogueText(*current, "Title", "GameRankingTitle",
                           Style(80, engine::FontStyle::Display, GAME_COLOR))
        ->GetElement()
        ->GetRectTransform()
        .SetStretch(0, 0, 0, 140);
    look::AddCatalogueText(*current, "Description", "GameScore",
                           Style(40, engine::FontStyle::Regular, MUTED_COLOR))
        ->GetElement()
        ->GetRectTransform()
        .SetStretch(0, 120, 0, 0);
    controller->titleCurrentPoints = current;

    engine::Element* final = card->AddChild("TitleFinalPoints");
    final->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    final->GetRectTransform().SetOffsets({56, 56}, {-56, 300});
    engine::Element* bigCup = final->AddChild("FinalTrophy");
    bigCup->GetRectTransform().SetFixed({0.5f, 0}, {0, 0}, {150, 150}, {0.5f, 0});
    engine::Image* bigCupImage = look::AddImage(*bigCup, TROPHY_COLOR);
    bigCupImage->SetSprite(trophy);
    bigCupImage->SetPreserveAspect(true);
    bigCupImage->SetRaycastTarget(false);
    engine::Text* finalText = look::AddCatalogueText(*final, "Title", "FinalGameScore",
                                                     Style(84, engine::FontStyle::Display, GAME_COLOR));
    // Starts where the cup ends, leaving 94 of the block's 244 for the text.
    finalText->GetElement()->GetRectTransform().SetStretch(0, 150, 0, 0);
    final->SetActive(false);
    controller->titleFinalPoints = final;

    // The OK button's inset of 60, its height and a gap of 30 above it; a change to the button's
    // offsets belongs here too.
    constexpr float listBottom = 60 + BUTTON_HEIGHT + 30;
    engine::Element* listArea = card->AddChild("Lines");
    listArea->GetRectTransform().SetStretch(40, LIST_TOP, 40, listBottom);
    controller->lineContainer = AddScrollList(*listArea, SCORE_LINE_GAP);
    AddListEdgeFades(*listArea, listArea, controller->lineContainer, engine::Color::White(), LIST_FADE);
    // Placed before the card's height is worked out from it.
    auto* listTop = root->AddComponent<ScoreListTop>();
    listTop->list = listArea;
    listTop->finalTitle = final;
    listTop->finalTitleText = finalText;
    listTop->bottom = listBottom;
    // As tall as its lines, in the middle of the screen.
    auto* fit = root->AddComponent<FitCardHeight>();
    fit->target = card;
    fit->wantedHeight = [controller, listTop] {
        // At least two rows count, so the card does not shrink further with one line or none yet.
        const int lines = std::max(2, ActiveRows(controller->lineContainer));
        return listTop->Top() + ListHeight(lines, SCORE_LINE_HEIGHT, SCORE_LINE_GAP) + listBottom;
    };
    fit->marginTop = fit->marginBottom = 120;
    // The final ranking celebrates with the winners on a podium, above the
    // scores where the screen has room.
    look::PictureInRoom* podium = look::AddPicture(*root, "FinalPicture", look::PICTURE_RANKING, {720, 380});
    podium->below = card;
    podium->topInset = HEADER_HEIGHT;
    podium->gap = 24;
    podium->align = 1;
    podium->onlyWith = final;
    // A short ranking leaves room around its card; the final one moves its
    // card down into it, so the podium shows at a size that reads instead of
    // hiding above a card in the middle.
    constexpr float PODIUM_WANTED = 280;
    // Comes to HEADER_HEIGHT + 2 * 24 + 280 - 120, that is HEADER_HEIGHT + 208. It reads the
    // podium's gap and the card's top margin, so both must be set before this line.
    fit->roomAbove = HEADER_HEIGHT + 2 * podium->gap + PODIUM_WANTED - fit->marginTop;
    fit->roomAboveWith = final;
    // The lambda shares ownership of the sprite, which keeps it alive for lines made after this
    // function returns. CreateLines makes nothing while the template is empty.
    controller->lineTemplate = [trophy](engine::Element& p) { return BuildScoreLine(p, trophy); };

    engine::Button* ok = look::AddCatalogueButton(*card, "ButtonOk", "Continue",
                                                  MainPillLook(GAME_COLOR, engine::Color::White()));
    ok->GetElement()->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    ok->GetElement()->GetRectTransform().SetOffsets({60, -60 - BUTTON_HEIGHT}, {-60, -60});
    ok->onClick = [controller] { controller->OnOk(); };
    root->SetActive(false);
    return controller;
}

}  // namespace zelvi
