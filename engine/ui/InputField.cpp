#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Element.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTools.h"

namespace engine {

namespace {
constexpr double CARET_BLINK_PERIOD = 1.0;
}

InputField::~InputField() {
    // No callbacks from a half-destroyed field: forget the edit first.
    if (focused) {
        focused = false;
        Input::ReleaseFocus(this);
    }
}

std::string InputField::Filter(const std::string& input) const {
    std::string out;
    const std::string clean = SanitizeUtf8(input);
    size_t existingPoints = 0;
    bool hasMinus = !text.empty() && text[0] == '-';
    for (char ch : text) existingPoints += ch == '.';
    for (const DecodedChar& c : DecodeUtf8(clean)) {
        const uint32_t cp = c.codepoint;
        // One line only; other control characters have no glyph to show.
        if (cp < 0x20 || cp == 0x7F || cp == 0x2028 || cp == 0x2029) continue;
        const bool digit = cp >= '0' && cp <= '9';
        const bool atStart = caret == 0 && out.empty();
        switch (contentType) {
            case ContentType::Standard:
            case ContentType::Password:
                break;
            case ContentType::IntegerNumber:
                if (!(digit || (cp == '-' && atStart && !hasMinus))) continue;
                break;
            case ContentType::DecimalNumber:
                if (cp == '.' && existingPoints == 0) {
                    ++existingPoints;
                    break;
                }
                if (!(digit || (cp == '-' && atStart && !hasMinus))) continue;
                break;
            case ContentType::Alphanumeric:
                if (!(digit || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'))) continue;
                break;
            case ContentType::Pin:
                if (!digit) continue;
                break;
        }
        if (cp == '-') hasMinus = true;
        out.append(clean, c.offset, c.length);
    }
    return out;
}

void InputField::SetText(const std::string& value) {
    const std::string before = text;
    SetTextWithoutNotify(value);
    if (text != before && onValueChanged) {
        auto handler = onValueChanged;
        handler(text);
    }
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    std::string clean;
    for (const DecodedChar& c : DecodeUtf8(SanitizeUtf8(value))) {
        if (c.codepoint == '\n' || c.codepoint == '\r') continue;
        AppendUtf8(clean, c.codepoint);
    }
    if (characterLimit > 0) clean = std::string(TruncateUtf16(clean, static_cast<size_t>(characterLimit)));
    text = std::move(clean);
    if (caret > text.size()) caret = text.size();
    Changed(false);
}

void InputField::SetCharacterLimit(int value) {
    characterLimit = std::max(0, value);
    if (characterLimit > 0 && Utf16Length(text) > static_cast<size_t>(characterLimit)) {
        SetText(std::string(TruncateUtf16(text, static_cast<size_t>(characterLimit))));
    }
}

void InputField::SetContentType(ContentType value) {
    contentType = value;
    RefreshLabels();
}

void InputField::SetTextComponent(Text* value) {
    textComponent = value;
    // What the user types is text, never markup, and stays on one line
    // (scrolled sideways when longer than the field).
    if (textComponent != nullptr) {
        textComponent->SetRichText(false);
        textComponent->SetWrap(false);
    }
    RefreshLabels();
}

void InputField::SetPlaceholder(Text* value) {
    placeholder = value;
    RefreshLabels();
}

void InputField::SetCaretPosition(size_t bytes) {
    bytes = std::min(bytes, text.size());
    // Onto a character boundary, never inside a multi-byte sequence.
    while (bytes > 0 && bytes < text.size() && (static_cast<uint8_t>(text[bytes]) & 0xC0) == 0x80) --bytes;
    caret = bytes;
    caretBlinkStart = Time::RealTimeSinceStartup();
    MarkDirty();
}

std::string InputField::DisplayText() const {
    std::string shown = text;
    shown.insert(std::min(caret, shown.size()), composition);
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
        return std::string(Utf16Length(text), '*') + composition;
    }
    return shown;
}

void InputField::RefreshLabels() {
    if (textComponent != nullptr) textComponent->SetText(DisplayText());
    if (placeholder != nullptr && placeholder->GetElement() != nullptr) {
        placeholder->GetElement()->SetActive(text.empty() && composition.empty());
    }
    MarkDirty();
}

void InputField::Changed(bool notify) {
    RefreshLabels();
    if (notify && onValueChanged) {
        auto handler = onValueChanged;
        handler(text);
    }
}

void InputField::ActivateInputField() {
    if (!interactable || !IsActiveAndEnabled()) return;
    const Rect r = GetRectTransform().GetWorldRect();
    Input::SetFocus(this, GetElement(), r);
    focused = true;
    caretBlinkStart = Time::RealTimeSinceStartup();
    Select();
    MarkDirty();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    Input::ReleaseFocus(this);
    // ReleaseFocus tells OnFocusLost, which ends the edit; a stand-in input
    // may not, so end it here when it did not.
    if (focused) OnFocusLost();
}

void InputField::OnFocusLost() {
    if (!focused) return;
    focused = false;
    composition.clear();
    // Switched off or torn down: the labels are brought up to date when it
    // is shown again, not while its subtree is going away.
    if (IsActiveAndEnabled()) RefreshLabels();
    if (onEndEdit) {
        auto handler = onEndEdit;
        handler(text);
    }
}

void InputField::OnTextInput(const std::string& input) {
    if (!focused) return;
    composition.clear();
    std::string add = Filter(input);
    if (characterLimit > 0) {
        const size_t used = Utf16Length(text);
        const size_t room = used >= static_cast<size_t>(characterLimit) ? 0 : characterLimit - used;
        add = std::string(TruncateUtf16(add, room));
    }
    if (add.empty()) {
        RefreshLabels();
        return;
    }
    text.insert(caret, add);
    caret += add.size();
    caretBlinkStart = Time::RealTimeSinceStartup();
    Changed(true);
}

void InputField::OnTextEditing(const std::string& value, int) {
    if (!focused) return;
    composition = SanitizeUtf8(value);
    RefreshLabels();
}

void InputField::OnKey(const KeyEvent& key) {
    if (!focused) return;
    switch (key.key) {
        case Key::Backspace:
            if (caret > 0) {
                const size_t start = PrevCharBoundary(text, caret);
                text.erase(start, caret - start);
                caret = start;
                Changed(true);
            }
            break;
        case Key::Delete:
            if (caret < text.size()) {
                text.erase(caret, NextCharBoundary(text, caret) - caret);
                Changed(true);
            }
            break;
        case Key::Left:
            SetCaretPosition(PrevCharBoundary(text, caret));
            break;
        case Key::Right:
            SetCaretPosition(NextCharBoundary(text, caret));
            break;
        case Key::Home:
            SetCaretPosition(0);
            break;
        case Key::End:
            SetCaretPosition(text.size());
            break;
        case Key::Enter:
            DeactivateInputField();
            break;
        default:
            break;
    }
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    RefreshLabels();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    RefreshLabels();
}

void InputField::OnDisable() {
    if (focused) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (!interactable || !IsActiveAndEnabled()) return;
    if (!focused) {
        ActivateInputField();
        SetCaretPosition(text.size());
    }
    // Tapping inside the text moves the caret there (plain text only: the
    // asterisks of a password do not map back byte for byte).
    if (textComponent != nullptr && composition.empty() && contentType != ContentType::Password &&
        contentType != ContentType::Pin) {
        const RectF& r = textComponent->GetDrawRect();
        SetCaretPosition(
            textComponent->GetLayout().HitTest(data.position.x - r.x + textComponent->GetScrollX()));
    }
}

bool InputField::CaretBlinkOn() const {
    const double phase = std::fmod(Time::RealTimeSinceStartup() - caretBlinkStart, CARET_BLINK_PERIOD);
    return phase <= CARET_BLINK_PERIOD / 2;
}

void InputField::OnUpdate() {
    // While editing, frames keep coming so the caret can blink, but the
    // screen is redrawn only when the caret appears or disappears.
    if (!focused) return;
    Time::RequestFrame();
    if (CaretBlinkOn() != caretShown) MarkDirty();
}

size_t InputField::CaretInDisplay() const {
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
        return Utf16Length(std::string_view(text).substr(0, caret)) + composition.size();
    }
    return caret + composition.size();
}

void InputField::KeepCaretVisible() {
    if (textComponent == nullptr) return;
    textComponent->UpdateLayout();
    const TextLayout& layout = textComponent->GetLayout();
    const float visible = textComponent->GetDrawRect().w;
    const float caretX = layout.GetCaretX(CaretInDisplay());
    const float margin = 2.0f;
    float scroll = textComponent->GetScrollX();
    if (!focused || layout.GetWidth() <= visible) {
        scroll = 0;
    } else {
        if (caretX - scroll > visible - margin) scroll = caretX - visible + margin;
        if (caretX - scroll < margin) scroll = std::max(0.0f, caretX - margin);
        // No empty room at the end while there is text to show.
        const float end = layout.GetLines().empty() ? 0 : layout.GetLines()[0].x + layout.GetWidth();
        scroll = std::min(scroll, std::max(0.0f, end - visible + margin));
    }
    textComponent->SetScrollX(scroll);
}

void InputField::OnDraw(Renderer& renderer) {
    // The label is drawn next (a child); it is clipped to its own rectangle
    // and moved so the caret shows.
    clipping = false;
    if (textComponent == nullptr) return;
    KeepCaretVisible();
    const RectF& r = textComponent->GetDrawRect();
    renderer.PushClip({r.x - 4, r.y - 4, r.w + 8, r.h + 8});
    clipping = true;
}

void InputField::OnDrawAfterChildren(Renderer& renderer) {
    caretShown = false;
    if (focused && textComponent != nullptr) {
        if (CaretBlinkOn()) {
            caretShown = true;
            const TextLayout& layout = textComponent->GetLayout();
            const RectF& r = textComponent->GetDrawRect();
            const float lineHeight =
                layout.GetLineCount() > 0 ? layout.GetHeight() / layout.GetLineCount() : r.h;
            float top = r.y;
            if (textComponent->GetVerticalAlign() == VerticalAlign::Middle) top += (r.h - lineHeight) / 2;
            if (textComponent->GetVerticalAlign() == VerticalAlign::Bottom) top += r.h - lineHeight;
            const float width = std::max(2.0f, 3.0f * GetRectTransform().GetWorldScale().x);
            const float x = r.x + layout.GetCaretX(CaretInDisplay()) - textComponent->GetScrollX();
            renderer.FillRect({x - width / 2, top, width, lineHeight}, caretColor);
        }
    }
    if (clipping) renderer.PopClip();
    clipping = false;
}

std::string InputField::Describe() const {
    std::string placeholderText = placeholder != nullptr ? placeholder->GetText() : "";
    return "[InputField " + QuoteForDescribe(text) + " placeholder " + QuoteForDescribe(placeholderText) +
           "]";
}

}  // namespace engine
