#pragma once

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A single-line text box. Tapping it takes the text focus (and brings up
// the system keyboard or IME); typed text, IME compositions, paste and the
// editing keys change the text at the caret. Enter or losing the focus ends
// the edit. Lengths are UTF-16 code units, the unit the game limits names
// and card texts in.
class InputField : public Selectable, public PointerClickHandler, public TextInputReceiver {
public:
    enum class ContentType {
        Standard,       // anything printable
        IntegerNumber,  // digits, a leading minus
        DecimalNumber,  // digits, one point, a leading minus
        Alphanumeric,   // ASCII letters and digits
        Password,       // anything, shown as asterisks
        Pin,            // digits, shown as asterisks
    };

    ~InputField() override;

    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& GetText() const { return text; }
    // Replaces the text (cut to the character limit, invalid UTF-8 and line
    // breaks cleaned out) and tells onValueChanged when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    // Most UTF-16 code units the text may hold; 0 for no limit.
    int GetCharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int value);
    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType value);

    // The label that shows the text, and the one shown while it is empty.
    Text* GetTextComponent() const { return textComponent; }
    void SetTextComponent(Text* value);
    Text* GetPlaceholder() const { return placeholder; }
    void SetPlaceholder(Text* value);
    Color GetCaretColor() const { return caretColor; }
    void SetCaretColor(Color value) { caretColor = value; }

    // Caret as a byte offset into the text, always on a character boundary.
    // Moving it ends a selection.
    size_t GetCaretPosition() const { return caret; }
    void SetCaretPosition(size_t bytes);
    // Ctrl+A: the whole text is selected, and the next typed text, paste,
    // Backspace or Delete replaces all of it in one change.
    bool IsAllSelected() const { return allSelected; }
    Color GetSelectionColor() const { return selectionColor; }
    void SetSelectionColor(Color value) { selectionColor = value; }

    // The label is handed at most this many bytes of the text on each side
    // of the caret. A field shows a few dozen characters; a stored text of
    // megabytes is laid out and drawn only around the caret, while GetText()
    // keeps all of it.
    static constexpr size_t DISPLAY_WINDOW_BYTES = 2048;
    // Byte range of the text the label shows (the whole text unless it is
    // longer than two windows).
    size_t GetDisplayStart() const { return windowStart; }
    size_t GetDisplayEnd() const { return windowEnd; }
    const std::string& GetComposition() const { return composition; }

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    // Ends the edit: the focus goes and onEndEdit hears the text.
    void DeactivateInputField();

    // TextInputReceiver.
    void OnTextInput(const std::string& input) override;
    void OnTextEditing(const std::string& text, int cursor) override;
    void OnKey(const KeyEvent& key) override;
    void OnFocusLost() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnUpdate() override;
    void OnDraw(Renderer& renderer) override;
    void OnDrawAfterChildren(Renderer& renderer) override;
    std::optional<std::string> GetDisplayText() const override { return text; }
    std::string Describe() const override;

private:
    std::string Filter(const std::string& input) const;
    // Takes a cleaned text; true when it differs from the one before.
    bool ReplaceText(std::string clean);
    // Empties the text when all of it is selected; true when it did.
    bool DeleteSelection();
    // Moves the shown range of the text so the caret stays well inside it.
    void PlaceDisplayWindow();
    void Changed(bool notify);
    void RefreshLabels();
    std::string DisplayText() const;
    // Byte offset of the caret in the label's text.
    size_t CaretInDisplay() const;
    // Whether the blinking caret is in its visible half now.
    bool CaretBlinkOn() const;
    // Moves the label sideways so the caret stays inside the field.
    void KeepCaretVisible();
    // Left edge (the label's, scrolled), top and height of the text's line.
    RectF LineBox() const;

    std::string text;
    std::string composition;
    size_t caret = 0;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Text* textComponent = nullptr;
    Text* placeholder = nullptr;
    Color caretColor = {0.2f, 0.2f, 0.2f, 1};
    Color selectionColor = {0.68f, 0.82f, 1.0f, 1};
    size_t windowStart = 0;
    size_t windowEnd = 0;
    bool allSelected = false;
    bool focused = false;
    bool clipping = false;
    bool caretShown = false;
    double caretBlinkStart = 0;
};

}  // namespace engine
