#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Element.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTools.h"

namespace engine {

namespace {
constexpr double CARET_BLINK_PERIOD = 1.0;

// The text as a field holds it: valid UTF-8, on one line, within the limit.
// Done in place on one copy, as a stored text may be megabytes long.
std::string CleanForField(const std::string& value, int limit) {
    std::string clean = SanitizeUtf8(value);
    // In valid UTF-8 these bytes are never part of a longer character.
    std::erase_if(clean, [](char c) { return c == '\n' || c == '\r'; });
    if (limit > 0) clean.resize(TruncateUtf16(clean, static_cast<size_t>(limit)).size());
    return clean;
}

bool IsContinuationByte(char c) {
    return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}
}  // namespace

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
    size_t pointsTaken = contentType == ContentType::DecimalNumber
                             ? static_cast<size_t>(std::count(text.begin(), text.end(), '.'))
                             : 0;
    bool hasMinus = !text.empty() && text[0] == '-';
    // One character at a time: a paste may be megabytes.
    for (size_t at = 0; at < clean.size();) {
        const DecodedChar c = DecodeUtf8At(clean, at);
        at += c.length;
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
                if (cp == '.' && pointsTaken == 0) {
                    ++pointsTaken;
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
    if (ReplaceText(CleanForField(value, characterLimit)) && onValueChanged) {
        auto handler = onValueChanged;
        handler(text);
    }
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    ReplaceText(CleanForField(value, characterLimit));
}

bool InputField::ReplaceText(std::string clean) {
    const bool changed = clean != text;
    text = std::move(clean);
    caret = std::min(caret, text.size());
    while (caret > 0 && caret < text.size() && IsContinuationByte(text[caret])) --caret;
    allSelected = false;
    Changed(false);
    return changed;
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
    while (bytes > 0 && bytes < text.size() && IsContinuationByte(text[bytes])) --bytes;
    caret = bytes;
    allSelected = false;
    caretBlinkStart = Time::RealTimeSinceStartup();
    // The shown range follows the caret.
    RefreshLabels();
}

void InputField::PlaceDisplayWindow() {
    const size_t size = text.size();
    const size_t span = 2 * DISPLAY_WINDOW_BYTES;
    if (size <= span) {
        windowStart = 0;
        windowEnd = size;
        return;
    }
    const auto boundaryAtOrBefore = [&](size_t at) {
        at = std::min(at, size);
        while (at > 0 && at < size && IsContinuationByte(text[at])) --at;
        return at;
    };
    // The range moves only when the caret comes within half a window of an
    // edge that is not the text's own, so that typing and arrowing do not
    // shift the label under the caret at every step.
    const size_t margin = DISPLAY_WINDOW_BYTES / 2;
    windowStart = boundaryAtOrBefore(windowStart);
    windowEnd = boundaryAtOrBefore(windowStart + span);
    const bool nearStart = windowStart > 0 && caret < windowStart + margin;
    const bool nearEnd = windowEnd < size && caret + margin > windowEnd;
    if (!nearStart && !nearEnd) return;
    if (size - caret < DISPLAY_WINDOW_BYTES) {
        // Near the end of the text the range ends with it.
        windowEnd = size;
        windowStart = boundaryAtOrBefore(size - span);
    } else {
        windowStart = boundaryAtOrBefore(caret > DISPLAY_WINDOW_BYTES ? caret - DISPLAY_WINDOW_BYTES : 0);
        windowEnd = boundaryAtOrBefore(windowStart + span);
    }
}

std::string InputField::DisplayText() const {
    const std::string_view shown = std::string_view(text).substr(windowStart, windowEnd - windowStart);
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
        return std::string(Utf16Length(shown), '*') + composition;
    }
    std::string out(shown);
    out.insert(std::clamp(caret, windowStart, windowEnd) - windowStart, composition);
    return out;
}

void InputField::RefreshLabels() {
    PlaceDisplayWindow();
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
    allSelected = false;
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
    // Typed over a selection, the input is filtered and limited as if the
    // field were empty; the selection stays when nothing of it is left.
    std::string selected;
    const size_t caretBefore = caret;
    if (allSelected) {
        selected.swap(text);
        caret = 0;
    }
    std::string add = Filter(input);
    if (characterLimit > 0) {
        const size_t used = Utf16Length(text);
        const size_t room = used >= static_cast<size_t>(characterLimit) ? 0 : characterLimit - used;
        add = std::string(TruncateUtf16(add, room));
    }
    if (add.empty()) {
        if (allSelected) {
            text.swap(selected);
            caret = caretBefore;
        }
        RefreshLabels();
        return;
    }
    allSelected = false;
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
        case Key::SelectAll:
            SetCaretPosition(text.size());
            allSelected = !text.empty();
            MarkDirty();
            break;
        case Key::Backspace:
            if (DeleteSelection()) break;
            if (caret > 0) {
                const size_t start = PrevCharBoundary(text, caret);
                text.erase(start, caret - start);
                caret = start;
                Changed(true);
            }
            break;
        case Key::Delete:
            if (DeleteSelection()) break;
            if (caret < text.size()) {
                text.erase(caret, NextCharBoundary(text, caret) - caret);
                Changed(true);
            }
            break;
        case Key::Left:
            // A selection collapses to the side the arrow points to.
            SetCaretPosition(allSelected ? 0 : PrevCharBoundary(text, caret));
            break;
        case Key::Right:
            SetCaretPosition(allSelected ? text.size() : NextCharBoundary(text, caret));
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

bool InputField::DeleteSelection() {
    if (!allSelected) return false;
    allSelected = false;
    text.clear();
    caret = 0;
    caretBlinkStart = Time::RealTimeSinceStartup();
    Changed(true);
    return true;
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
    // Tapping inside the text moves the caret there (plain text only: the
    // asterisks of a password do not map back byte for byte). The label
    // shows the range it was last drawn with, so the hit is read before
    // anything moves that range.
    std::optional<size_t> hit;
    if (textComponent != nullptr && composition.empty() && contentType != ContentType::Password &&
        contentType != ContentType::Pin) {
        const RectF& r = textComponent->GetDrawRect();
        hit = windowStart +
              textComponent->GetLayout().HitTest(data.position.x - r.x + textComponent->GetScrollX());
    }
    if (!focused) {
        ActivateInputField();
        SetCaretPosition(text.size());
    }
    if (hit) SetCaretPosition(*hit);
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
    const size_t inWindow = std::clamp(caret, windowStart, windowEnd);
    if (contentType == ContentType::Password || contentType == ContentType::Pin) {
        return Utf16Length(std::string_view(text).substr(windowStart, inWindow - windowStart)) +
               composition.size();
    }
    return inWindow - windowStart + composition.size();
}

RectF InputField::LineBox() const {
    const TextLayout& layout = textComponent->GetLayout();
    const RectF& r = textComponent->GetDrawRect();
    const float lineHeight = layout.GetLineCount() > 0 ? layout.GetHeight() / layout.GetLineCount() : r.h;
    float top = r.y;
    if (textComponent->GetVerticalAlign() == VerticalAlign::Middle) top += (r.h - lineHeight) / 2;
    if (textComponent->GetVerticalAlign() == VerticalAlign::Bottom) top += r.h - lineHeight;
    return {r.x - textComponent->GetScrollX(), top, 0, lineHeight};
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
    // The selection lies under the label's text.
    const TextLayout& layout = textComponent->GetLayout();
    if (focused && allSelected && !layout.GetLines().empty()) {
        RectF box = LineBox();
        box.x += layout.GetLines()[0].x;
        box.w = layout.GetWidth();
        renderer.FillRect(box, selectionColor);
    }
}

void InputField::OnDrawAfterChildren(Renderer& renderer) {
    caretShown = false;
    if (focused && textComponent != nullptr) {
        if (CaretBlinkOn()) {
            caretShown = true;
            const RectF line = LineBox();
            const float width = std::max(2.0f, 3.0f * GetRectTransform().GetWorldScale().x);
            const float x = line.x + textComponent->GetLayout().GetCaretX(CaretInDisplay());
            renderer.FillRect({x - width / 2, line.y, width, line.h}, caretColor);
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
