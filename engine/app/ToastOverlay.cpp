/*
 * Moves toasts from the platform's pending list into a queue and shows them one by one through a
 * small element tree that is built once and then reused. Each Update drains the platform, hides a
 * toast whose deadline has passed, then hands the front of the queue to Show, which sets the text,
 * sizes the box from it and sets the next deadline. The showing flag and hideAt carry the state
 * from one frame to the next.
 */
#include "engine/app/ToastOverlay.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/scene/Element.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
const Color BOX_COLOR{0.2f, 0.2f, 0.2f, 0.9f};
constexpr float PADDING_X = 48;
constexpr float PADDING_Y = 28;
constexpr float BOTTOM_MARGIN = 160;
constexpr int FONT_SIZE = 40;
}  // namespace

ToastOverlay::ToastOverlay(Element& persistentRoot) {
    root = persistentRoot.AddChild("Toasts");
    root->AddComponent<Canvas>();
    box = root->AddChild("Toast");
    auto* image = box->AddComponent<Image>();
    image->SetColor(BOX_COLOR);
    image->SetCornerRadius(36);
    image->SetRaycastTarget(false);
    Element* label = box->AddChild("Text");
    label->GetRectTransform().SetStretch(PADDING_X, PADDING_Y, PADDING_X, PADDING_Y);
    text = label->AddComponent<Text>();
    text->SetFontSize(FONT_SIZE);
    text->SetColor(Color::White());
    text->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    text->SetRaycastTarget(false);
    root->SetActive(false);
}

void ToastOverlay::Update() {
    for (Platform::Toast& t : Platform::Current().TakePendingToasts())
        queue.push_back(Pending{std::move(t.message), t.shortToast});
    const double now = Time::RealTimeSinceStartup();
    // Hiding comes before showing, so an expired toast and its successor change places within one
    // call.
    if (showing && now >= hideAt) {
        showing = false;
        root->SetActive(false);
    }
    if (!showing && !queue.empty()) {
        Pending next = std::move(queue.front());
        queue.pop_front();
        Show(next);
    }
}

void ToastOverlay::Show(const Pending& toast) {
    text->SetText(toast.message);
    // The box hugs its text, wrapping only beyond MAX_WIDTH.
    float width = std::min(text->GetPreferredWidth() + 2 * PADDING_X, MAX_WIDTH);
    // The height depends on the width, so it is measured second, for the text area inside the
    // padding. A preferred text width of 1000 gives min(1096, 960) = 960, and the text then wraps
    // at 864.
    float height = text->GetPreferredHeight(width - 2 * PADDING_X) + 2 * PADDING_Y;
    box->GetRectTransform().SetFixed({0.5f, 1}, {0, -BOTTOM_MARGIN}, {width, height}, {0.5f, 1});
    // Siblings added since the last toast would otherwise come after this one.
    root->SetAsLastSibling();
    root->SetActive(true);
    showing = true;
    // The time counts from the showing, so waiting in the queue doesn't shorten a toast.
    hideAt = Time::RealTimeSinceStartup() + (toast.shortToast ? SHORT_SECONDS : LONG_SECONDS);
    SceneManager::MarkDirty();
}

std::optional<double> ToastOverlay::SecondsUntilChange() const {
    if (!showing) return std::nullopt;
    // The deadline may have passed before Update runs again; the wait is then 0, not negative.
    return std::max(0.0, hideAt - Time::RealTimeNow());
}

std::string ToastOverlay::GetShownText() const {
    return showing ? text->GetText() : "";
}

}  // namespace engine
