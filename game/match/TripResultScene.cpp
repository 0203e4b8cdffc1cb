/*
 * Builds the elements of the trip result and returns their controller with its scene fields filled
 * in. The controller sits on the root, and what is visible hangs on a card below it whose height
 * follows the number of rows. No row is built here: the controller gets a template function and
 * calls it for each row it needs. The colours of the band and the button are a start that the
 * controller's UpdatePanel replaces. The whole tree begins hidden.
 */
#include "game/match/TripResultScene.h"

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
#include "game/match/MatchManager.h"
#include "game/match/TripResultController.h"

namespace zelvi {

using namespace gamelook;

namespace {

// Builds one row for the controller's template. The child names "PlayerName", "IconOk" and
// "IconWrong" are what TripResultPlayerController looks up, so they must change together with it.
engine::Element* BuildResultRow(engine::Element& parent, const std::shared_ptr<engine::Sprite>& tick,
                                const std::shared_ptr<engine::Sprite>& cross) {
    engine::Element* row = parent.AddChild("ResultRow");
    // Must stay equal to rowHeight in BuildTripResult, from which the height of the card is worked
    // out.
    row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(104);
    // What the row shows sits on a child that the list's layout leaves
    // alone, so the row can slide in while the list keeps its place.
    engine::Element* slide = row->AddChild("Slide");
    slide->GetRectTransform().SetStretch();
    look::AddImage(*slide, Hex(0xF7F4F5), 30)->SetRaycastTarget(false);

    const auto addIcon = [&](const std::string& name, engine::Color color,
                             const std::shared_ptr<engine::Sprite>& sprite) {
        engine::Element* icon = slide->AddChild(name);
        // Both icons lie on the same spot, since UpdateItem shows one and hides the other. The
        // corner radius of 36 is half the size of 72, which makes a circle.
        icon->GetRectTransform().SetFixed({0, 0.5f}, {24, 0}, {72, 72}, {0, 0.5f});
        look::AddImage(*icon, color, 36)->SetRaycastTarget(false);
        engine::Element* glyph = icon->AddChild("Glyph");
        glyph->GetRectTransform().SetStretch(14, 14, 14, 14);
        engine::Image* g = look::AddImage(*glyph, engine::Color::White());
        g->SetSprite(sprite);
        g->SetPreserveAspect(true);
        g->SetRaycastTarget(false);
        return icon;
    };
    addIcon("IconOk", OK_COLOR, tick);
    addIcon("IconWrong", WRONG_COLOR, cross)->SetActive(false);

    engine::Text* name = look::AddText(
        *slide, "PlayerName", Style(46, engine::FontStyle::Bold, LABEL_COLOR, engine::HorizontalAlign::Left));
    // The icon ends at 24 + 72 = 96 from the left, so a left inset of 124 leaves a gap of 28
    // before the name.
    name->GetElement()->GetRectTransform().SetStretch(124, 0, 24, 0);
    name->SetWrap(false);
    name->SetBestFit(true, 24);
    // Added after the children, so that they exist by the time its OnCreate looks for them.
    row->AddComponent<TripResultPlayerController>();
    return row;
}

}  // namespace

TripResultController* BuildTripResult(engine::Element& parent, MatchManager* manager) {
    engine::Element* root = parent.AddChild("TripResult");
    root->GetRectTransform().SetStretch(0, HEADER_HEIGHT, 0, 0);
    engine::Element* card = AddCard(*root, "Card");
    // Centred with a fixed width and stretched from top to bottom with MARGIN at both ends;
    // offsets count downwards from the anchor, here and below.
    card->GetRectTransform().SetAnchors({0.5f, 0}, {0.5f, 1});
    card->GetRectTransform().SetOffsets({-CARD_WIDTH / 2, MARGIN}, {CARD_WIDTH / 2, -MARGIN});

    // Placed on the root, so ShowPanel switches the card and everything on it at once. Until
    // contentPlayerList and rowTemplate are set further down, Initialize makes no rows.
    auto* controller = root->AddComponent<TripResultController>();

    engine::Element* band = card->AddChild("Panel");
    band->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    // The band covers 24 to 600 of the card, 576 in height. Title, question and answer are placed
    // within it and end at 540; the heading and the list below start at 628 and 720, so a taller
    // band means moving those too.
    band->GetRectTransform().SetOffsets({24, 24}, {-24, 600});
    controller->panelImage = look::AddImage(*band, GAME_COLOR, CARD_RADIUS - 16);
    controller->panelImage->SetRaycastTarget(false);

    engine::Text* title = look::AddText(*band, "Title", Style(44, engine::FontStyle::Bold, {1, 1, 1, 0.92f}));
    title->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    title->GetElement()->GetRectTransform().SetOffsets({48, 36}, {-48, 140});
    controller->title = title;

    engine::Text* question =
        look::AddText(*band, "Question", Style(54, engine::FontStyle::Display, engine::Color::White()));
    question->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    question->GetElement()->GetRectTransform().SetOffsets({48, 150}, {-48, 380});
    question->SetBestFit(true, 26);
    controller->question = question;

    engine::Element* answerPill = band->AddChild("AnswerPill");
    answerPill->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    // 540 - 404 = 136 high, so the radius of 68 makes the ends fully round.
    answerPill->GetRectTransform().SetOffsets({48, 404}, {-48, 540});
    look::AddImage(*answerPill, engine::Color::White(), 68)->SetRaycastTarget(false);
    engine::Text* answer =
        look::AddText(*answerPill, "Answer", Style(52, engine::FontStyle::Bold, LABEL_COLOR));
    answer->GetElement()->GetRectTransform().SetStretch(40, 8, 40, 8);
    answer->SetBestFit(true, 24);
    controller->answer = answer;

    engine::Text* heading = look::AddCatalogueText(*card, "ResultsHeading", "GameErrorsAndSuccesses",
                                                   Style(40, engine::FontStyle::Bold, MUTED_COLOR));
    heading->GetElement()->GetRectTransform().SetAnchors({0, 0}, {1, 0});
    heading->GetElement()->GetRectTransform().SetOffsets({48, 628}, {-48, 700});

    // listBottom is the room kept for the continue button: its distance of 60 from the bottom
    // edge, its height, and 30 between it and the list. It has to follow the offsets given to the
    // button below.
    constexpr float listTop = 720, listBottom = 60 + BUTTON_HEIGHT + 30;
    constexpr float rowHeight = 104, rowGap = 18;
    engine::Element* listArea = card->AddChild("PlayerList");
    listArea->GetRectTransform().SetStretch(40, listTop, 40, listBottom);
    // The rows go into the element returned here, inside the scrolling area, and not into listArea
    // itself.
    controller->contentPlayerList = AddScrollList(*listArea, rowGap);
    AddListEdgeFades(*listArea, listArea, controller->contentPlayerList, engine::Color::White(), LIST_FADE);
    // As tall as its rows, in the middle of the room like the card it
    // replaces, so the result does not jump to the top and leave the lower
    // part of a tall screen empty.
    auto* fit = root->AddComponent<FitCardHeight>();
    fit->target = card;
    // Adds the fixed parts above and below the list to the height of the active rows. Rows already
    // hidden by Initialize but not yet destroyed should not count, hence the active ones; with
    // none, room for one is kept.
    fit->wantedHeight = [controller] {
        const int rows = std::max(1, ActiveRows(controller->contentPlayerList));
        return listTop + ListHeight(rows, rowHeight, rowGap) + listBottom;
    };
    fit->marginTop = fit->marginBottom = MARGIN;
    // Loaded once and held by the template function, so all rows share the two sprites and these
    // live as long as the template does.
    auto tick = engine::Sprite::FromEmbedded(engine::icons::TICK, 96, 96);
    auto cross = engine::Sprite::FromEmbedded(engine::icons::CROSS, 96, 96);
    controller->rowTemplate = [tick, cross](engine::Element& p) { return BuildResultRow(p, tick, cross); };

    engine::Button* next = look::AddCatalogueButton(*card, "ButtonContinue", "Continue",
                                                    MainPillLook(GAME_COLOR, engine::Color::White()));
    next->GetElement()->GetRectTransform().SetAnchors({0, 1}, {1, 1});
    next->GetElement()->GetRectTransform().SetOffsets({60, -60 - BUTTON_HEIGHT}, {-60, -60});
    // Holds the bare pointer, so the manager must still exist whenever the button can be clicked.
    next->onClick = [manager] { manager->OnClickTripResults(); };
    controller->continueButton = next;

    auto* contrast = band->AddComponent<ContrastFollower>();
    contrast->background = controller->panelImage;
    // These texts stand on the trip player's colour, the button's label too because UpdatePanel
    // gives the button the same colour as the band. The answer is left out: it stands on its own
    // white pill.
    contrast->graphics = {title, question,
                          next->GetElement()->FindChild("Label")->GetComponent<engine::Text>()};
    root->SetActive(false);
    return controller;
}

}  // namespace zelvi
