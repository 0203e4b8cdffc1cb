/*
 * Supplies the building blocks the screens are assembled from: labels, buttons, icons, text fields
 * and pictures that fit themselves into free room. The helpers add a child to the given parent,
 * style it and return the component, leaving most placement to the caller. Catalogue variants go
 * through KeepInLanguage, which ties a label to its text key. Two components keep working after
 * the build: PictureInRoom recomputes its picture on layout, and FieldOverflowFades follows the
 * scrolling of a text field on update.
 */
#include "game/look/Look.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/text/TextProvider.h"

namespace zelvi::look {

TextLook FormText(int size, engine::FontStyle font, engine::Color color, engine::HorizontalAlign align) {
    // The smallest size is half the normal one in whole numbers, so 45 gives 22. AddText then
    // turns best fit on, and a single line that is too long shrinks down to that size.
    return {.size = size, .font = font, .color = color, .align = align, .wrap = false, .minSize = size / 2};
}

engine::Text* AddText(engine::Element& parent, const std::string& name, const TextLook& look,
                      const std::string& text) {
    engine::Element* element = parent.AddChild(name);
    auto* label = element->AddComponent<engine::Text>();
    if (!text.empty()) label->SetText(text);
    label->SetFontSize(look.size);
    label->SetFontStyle(look.font);
    label->SetColor(look.color);
    label->SetAlignment(look.align, look.vertical);
    label->SetWrap(look.wrap);
    // A minimum of zero leaves best fit as the new label has it, so the text is not asked to
    // shrink.
    if (look.minSize > 0) label->SetBestFit(true, look.minSize);
    label->SetRaycastTarget(false);
    return label;
}

void SetPlainText(engine::Text& text, const std::string& value) {
    // Turned off before the text is set, so that markup characters in the value are shown as they
    // are and not read as tags.
    text.SetRichText(false);
    text.SetText(value);
}

engine::Text* AddCatalogueText(engine::Element& parent, const std::string& name, const std::string& key,
                               const TextLook& look) {
    engine::Text* text = AddText(parent, name, look);
    KeepInLanguage(text, key);
    return text;
}

void KeepInLanguage(engine::Text* text, const std::string& key) {
    // The text is set at once, so the label has its wording before the attached component does
    // anything. The component keeps the key, and the pointer must not be null.
    text->SetText(TextProvider::GetText(key));
    text->GetElement()->AddComponent<TextProvider>(key);
}

engine::Image* AddImage(engine::Element& element, engine::Color color, float radius) {
    auto* image = element.AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetCornerRadius(radius);
    return image;
}

engine::ColorBlock DarkeningColors(engine::Color fill) {
    engine::ColorBlock colors;
    colors.normalColor = fill;
    colors.highlightedColor = fill * 0.94f;
    // The alpha is put back after each scaling, so the fill gets darker without getting more
    // transparent. White goes to 0.94 on highlight and 0.82 when pressed.
    colors.highlightedColor.a = fill.a;
    colors.pressedColor = fill * 0.82f;
    colors.pressedColor.a = fill.a;
    colors.selectedColor = fill;
    return colors;
}

namespace {

engine::Button* AddPill(engine::Element& parent, const std::string& name, const ButtonLook& look,
                        engine::Element*& labelParent) {
    engine::Element* element = parent.AddChild(name);
    engine::Image* image = AddImage(*element, look.fill, look.cornerRadius);
    auto* button = element->AddComponent<engine::Button>();
    button->SetColors(look.colors);
    button->SetTargetGraphic(image);
    // Passes the new element back through the reference, so that both button builders can hang
    // their own kind of label on it.
    labelParent = element;
    return button;
}

TextLook LabelLook(const ButtonLook& look) {
    return {.size = look.fontSize,
            .font = look.font,
            .color = look.labelColor,
            .wrap = false,
            .minSize = look.minSize};
}

}  // namespace

engine::Button* AddButton(engine::Element& parent, const std::string& name, const std::string& label,
                          const ButtonLook& look) {
    engine::Element* element = nullptr;
    engine::Button* button = AddPill(parent, name, look, element);
    engine::Text* text = AddText(*element, "Label", LabelLook(look), label);
    // The label spans the full height and is inset at the sides alone; a long one shrinks towards
    // the look's minimum size before it reaches the edges.
    text->GetElement()->GetRectTransform().SetStretch(look.labelInset, 0, look.labelInset, 0);
    return button;
}

engine::Button* AddCatalogueButton(engine::Element& parent, const std::string& name, const std::string& key,
                                   const ButtonLook& look) {
    engine::Element* element = nullptr;
    engine::Button* button = AddPill(parent, name, look, element);
    // Differs from AddButton in the label alone: this one is bound to a catalogue key, while
    // AddButton takes finished wording.
    engine::Text* text = AddCatalogueText(*element, "Label", key, LabelLook(look));
    text->GetElement()->GetRectTransform().SetStretch(look.labelInset, 0, look.labelInset, 0);
    return button;
}

engine::Element* AddDim(engine::Element& parent, const std::string& name) {
    engine::Element* root = parent.AddChild(name);
    // Fills the whole parent, so the parent decides how much is dimmed. What is shown above the
    // dim goes in as a child of the returned element.
    root->GetRectTransform().SetStretch();
    AddImage(*root, DIM_COLOR);
    return root;
}

engine::Image* AddIcon(engine::Element& parent, const std::string& name, const char* iconPath,
                       engine::Color color, float size) {
    engine::Element* element = parent.AddChild(name);
    element->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {size, size});
    auto* image = element->AddComponent<engine::Image>();
    // Rasterised at the same ICON_PIXELS whatever the display size, then scaled to fit. The colour
    // set below tints it, so one source picture can serve several colours.
    image->SetSprite(engine::Sprite::FromEmbedded(iconPath, ICON_PIXELS, ICON_PIXELS));
    image->SetPreserveAspect(true);
    image->SetColor(color);
    // The icon lies over its button and would otherwise be in the way of taps meant for it.
    image->SetRaycastTarget(false);
    return image;
}

engine::Button* AddIconButton(engine::Element& parent, const std::string& name, const char* iconPath,
                              engine::Color fill, engine::Color iconColor, float diameter, float iconSize) {
    engine::Element* element = parent.AddChild(name);
    // Just the size is set here; the caller positions the button.
    element->GetRectTransform().SetSizeDelta({diameter, diameter});
    auto* image = element->AddComponent<engine::Image>();
    image->SetColor(fill);
    // A radius of half the side turns the square into a circle.
    image->SetCornerRadius(diameter / 2);
    auto* button = element->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    AddIcon(*element, "Icon", iconPath, iconColor, iconSize);
    return button;
}

engine::ColorBlock HeaderButtonColors() {
    engine::ColorBlock colors;
    // White at rising opacity, 0.2 at rest, 0.3 highlighted and 0.42 pressed, so the button
    // lightens whatever header colour lies behind it.
    colors.normalColor = colors.selectedColor = {1, 1, 1, 0.2f};
    colors.highlightedColor = {1, 1, 1, 0.3f};
    colors.pressedColor = {1, 1, 1, 0.42f};
    return colors;
}

engine::Button* AddHeaderButton(engine::Element& parent, const std::string& name, const char* iconPath) {
    engine::Element* element = parent.AddChild(name);
    element->GetRectTransform().SetSizeDelta({HEADER_BUTTON_SIZE, HEADER_BUTTON_SIZE});
    auto* image = element->AddComponent<engine::Image>();
    // Left white so that the button's state colours alone decide the tint and the opacity.
    image->SetColor(engine::Color::White());
    image->SetCornerRadius(HEADER_BUTTON_SIZE / 2);
    auto* button = element->AddComponent<engine::Button>();
    button->SetColors(HeaderButtonColors());
    button->SetTargetGraphic(image);
    AddIcon(*element, "Icon", iconPath, engine::Color::White(), HEADER_ICON_SIZE);
    return button;
}

void PlaceHeaderTitle(engine::Text& title, float headerHeight) {
    // The box is 1.7 times the font size but no taller than the header, and is centred by equal
    // padding. A size of 76 in a header of 240 gives a box of 129.2 and a padding of 55.4; in a
    // header of 100 the box is 100 and the padding 0. The font size is read now, so it must be set
    // before this call.
    const float box = std::min(headerHeight, 1.7f * static_cast<float>(title.GetFontSize()));
    const float pad = (headerHeight - box) / 2;
    title.SetWrap(true);
    title.GetElement()->GetRectTransform().SetStretch(HEADER_TITLE_INSET, pad, HEADER_TITLE_INSET, pad);
}

engine::Button* AddBackButton(engine::Element& parent, float centerY, const char* iconPath,
                              const std::string& name) {
    engine::Button* button = AddHeaderButton(parent, name, iconPath);
    // The pivot is at the middle of the left edge, so centerY is the height of the button's centre
    // and not of its top.
    button->GetElement()->GetRectTransform().SetFixed({0, 0}, {HEADER_BUTTON_INSET, centerY},
                                                      {HEADER_BUTTON_SIZE, HEADER_BUTTON_SIZE}, {0, 0.5f});
    return button;
}

namespace {

// Where `element` lies in its parent's frame as its anchors and offsets say,
// worked out now rather than taken from the last layout pass.
engine::Rect PlannedRect(const engine::Element& element, engine::Rect parent) {
    const engine::RectTransform& rt = element.GetRectTransform();
    // Each edge is the parent's corner plus the anchor's share of its size plus the offset. In a
    // parent from 0 to 1000, an anchor of 0.5 with an offset of 20 lands at 520.
    const engine::Vec2 min = parent.Min() + parent.Size().Scale(rt.GetAnchorMin()) + rt.GetOffsetMin();
    const engine::Vec2 max = parent.Min() + parent.Size().Scale(rt.GetAnchorMax()) + rt.GetOffsetMax();
    return engine::Rect::FromMinMax(min, max);
}

}  // namespace

void PictureInRoom::OnLayout() {
    if (picture == nullptr) return;
    // The free room runs from the lower edge of `above` to the upper edge of `below`, less a gap
    // at both ends; an inset from the frame stands in for a missing neighbour. With edges at 300
    // and 700 and a gap of 20 the room is 360, so a 600 by 400 picture becomes 540 by 360.
    const engine::Rect frame = GetElement()->GetRectTransform().GetLocalRect();
    const float top = above != nullptr ? PlannedRect(*above, frame).Max().y : frame.Min().y + topInset;
    const float bottom = below != nullptr ? PlannedRect(*below, frame).Min().y : frame.Max().y - bottomInset;
    const float room = bottom - top - 2 * gap;
    const float height = std::min(room, size.y);
    // Overlapping neighbours make the room negative; the clamp keeps the width from going negative
    // too. The height of `size` is divided by and must not be zero.
    const float width = size.x * std::max(height, 0.0f) / size.y;
    shown = height >= minHeight && (onlyWith == nullptr || onlyWith->IsActiveSelf());
    auto* image = picture->GetComponent<engine::Image>();
    // Switches the image and not its element, and writes only on a change.
    if (image != nullptr && image->IsEnabled() != shown) image->SetEnabled(shown);
    if (!shown) return;
    // Spare room is shared out by `align`: 0 puts the picture at the top, 1 at the bottom.
    // Subtracting the frame's top turns the position into an offset from the top anchor set below.
    const float y = top + gap + (room - height) * align - frame.Min().y;
    engine::RectTransform& rt = picture->GetRectTransform();
    rt.SetAnchors({0.5f, 0}, {0.5f, 0});
    const engine::Vec2 min{-width / 2, y}, max{width / 2, y + height};
    // Offsets that already match are not written again, so a repeated layout pass with the same
    // result changes nothing.
    if (!(rt.GetOffsetMin() == min) || !(rt.GetOffsetMax() == max)) rt.SetOffsets(min, max);
}

PictureInRoom* AddPicture(engine::Element& parent, const std::string& name, const char* path,
                          engine::Vec2 size) {
    engine::Element* element = parent.AddChild(name);
    auto* image = element->AddComponent<engine::Image>();
    // Rasterised at its largest size on the reference screen; it only ever
    // shrinks from there.
    image->SetSprite(engine::Sprite::FromEmbedded(path, static_cast<int>(size.x), static_cast<int>(size.y)));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    // The component goes on the parent and not on the picture, because OnLayout measures the room
    // from its own element. The caller sets neighbours, gap and limits on the returned component.
    auto* place = parent.AddComponent<PictureInRoom>();
    place->picture = element;
    place->size = size;
    return place;
}

namespace {

// A horizontal fade from white (at the left of the picture when
// `opaqueAtLeft`) to nothing, tinted with the field's colour.
std::shared_ptr<engine::Sprite> FieldFadeSprite(bool opaqueAtLeft) {
    // With `opaqueAtLeft` the opacity falls from 1 at x 0 to 0 at x 64; otherwise it rises the
    // same way. The white base lets the image colour supply the field's tint.
    const std::string from = opaqueAtLeft ? "1" : "0", to = opaqueAtLeft ? "0" : "1";
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='4'><defs>"
        "<linearGradient id='f' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='64' y2='0'>"
        "<stop offset='0' stop-color='#fff' stop-opacity='" +
        from + "'/><stop offset='1' stop-color='#fff' stop-opacity='" + to +
        "'/></linearGradient></defs><rect width='64' height='4' fill='url(#f)'/></svg>";
    return engine::Sprite::FromBytes(svg, 64, 4);
}

// Shows each fade only while the text goes on past its end of the field.
class FieldOverflowFades : public engine::Component {
public:
    engine::Text* text = nullptr;
    engine::Image* left = nullptr;
    engine::Image* right = nullptr;

    void OnUpdate() override {
        if (!text) return;
        const engine::RectTransform& rt = text->GetElement()->GetRectTransform();
        const float width = rt.GetLocalRect().w;
        // The scroll position is divided by the ratio of world to local width to bring it into the
        // same units as the text width. A field 400 wide locally and 200 in the world has a ratio
        // of 0.5, so a scroll of 50 counts as 100. A zero width falls back to 1 to avoid dividing
        // by zero.
        const float pixelsPerUnit = width > 0 ? rt.GetWorldRect().w / width : 1.0f;
        const float scrolled = pixelsPerUnit > 0 ? text->GetScrollX() / pixelsPerUnit : 0.0f;
        // What is left past the right end: a preferred width of 620, scrolled by 100 in a field of
        // 400, leaves 120 and shows the right fade. Empty text counts as none.
        const float beyond = text->GetText().empty() ? 0.0f : text->GetPreferredWidth() - scrolled - width;
        // The margin of half a unit keeps rounding differences from showing a fade.
        Show(left, scrolled > 0.5f);
        Show(right, beyond > 0.5f);
    }

private:
    static void Show(engine::Image* fade, bool on) {
        if (!fade) return;
        engine::Color c = fade->GetColor();
        // Visibility is carried by the alpha alone, so the tint given at creation is kept.
        c.a = on ? 1.0f : 0.0f;
        fade->SetColor(c);
    }
};

// How far a fade reaches into the field.
constexpr float FIELD_FADE = 96;

}  // namespace

void AddFieldOverflowFades(engine::Element& field, engine::Text* text, engine::Color fieldColor) {
    auto* fades = field.AddComponent<FieldOverflowFades>();
    fades->text = text;
    const auto addFade = [&](const char* fadeName, bool atLeft) {
        engine::Element* fade = field.AddChild(fadeName);
        fade->GetRectTransform().SetAnchors({atLeft ? 0.0f : 1.0f, 0}, {atLeft ? 0.0f : 1.0f, 1});
        // The text sits 30 inside the field. The left fade runs from 22 to 126, starting 8 outside
        // the text and reaching 96 into it, and the right one mirrors that. The 4 at top and
        // bottom keeps both off the field's edges.
        fade->GetRectTransform().SetOffsets({atLeft ? 22.0f : -30 - FIELD_FADE, 4},
                                            {atLeft ? 30 + FIELD_FADE : -22.0f, -4});
        auto* image = fade->AddComponent<engine::Image>();
        image->SetSprite(FieldFadeSprite(atLeft));
        // Starts out transparent; OnUpdate shows a fade once the text needs it.
        image->SetColor({fieldColor.r, fieldColor.g, fieldColor.b, 0});
        image->SetRaycastTarget(false);
        return image;
    };
    fades->left = addFade("LeftFade", true);
    fades->right = addFade("RightFade", false);
}

engine::InputField* AddTextField(engine::Element& parent, const std::string& name,
                                 const std::string& placeholderKey, int fontSize, engine::Color fill,
                                 int characterLimit) {
    engine::Element* element = parent.AddChild(name);
    auto* image = element->AddComponent<engine::Image>();
    image->SetColor(fill);
    image->SetCornerRadius(28);
    auto* field = element->AddComponent<engine::InputField>();
    engine::ColorBlock colors;
    colors.highlightedColor = {0.98f, 0.98f, 0.98f, 1};
    colors.selectedColor = engine::Color::White();
    colors.pressedColor = {0.95f, 0.95f, 0.95f, 1};
    field->SetColors(colors);
    field->SetTargetGraphic(image);
    field->SetCaretColor(GAME_COLOR);
    field->SetCharacterLimit(characterLimit);

    engine::Text* text =
        AddText(*element, "Text", FormText(fontSize, engine::FontStyle::Regular, LABEL_COLOR));
    text->GetElement()->GetRectTransform().SetStretch(30, 0, 30, 0);
    // FormText's minimum size made AddText turn best fit on. Typed text has to keep its size and
    // scroll instead, which is what the overflow fades measure; the placeholder still shrinks.
    text->SetBestFit(false);
    engine::Text* placeholder = AddCatalogueText(*element, "Placeholder", placeholderKey,
                                                 FormText(fontSize, engine::FontStyle::Regular, MUTED_COLOR));
    placeholder->GetElement()->GetRectTransform().SetStretch(30, 0, 30, 0);
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    // What the player types is shown literally, tags included.
    text->SetRichText(false);

    // Added after the text and placeholder, so that the fades come later among the children and
    // are drawn over the text.
    AddFieldOverflowFades(*element, text, fill);
    return field;
}

}  // namespace zelvi::look
