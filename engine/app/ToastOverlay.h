#pragma once

#include <deque>
#include <optional>
#include <string>

namespace engine {

class Element;
class Text;

// Shows the platform's queued toasts on the desktop and in headless runs: one
// at a time, a dark rounded box with white text near the bottom of the
// window, above everything else, for SHORT_SECONDS or LONG_SECONDS of real
// time. It never takes the pointer. While nothing is shown its element is
// inactive, so it is absent from dumps and costs nothing.
//
// Scripts see the visible toast as name:Toast (expect-text name:Toast ...).
class ToastOverlay {
public:
    static constexpr float SHORT_SECONDS = 2.0f;
    static constexpr float LONG_SECONDS = 3.5f;
    static constexpr float MAX_WIDTH = 960;

    // Builds its elements as the last child of persistentRoot.
    explicit ToastOverlay(Element& persistentRoot);

    // Takes the platform's pending toasts into the queue, hides the shown
    // one when its time is up and shows the next. The frame loop calls it
    // once per frame.
    void Update();
    // Real seconds until the shown toast is to be hidden, nullopt when none
    // is shown (the loop wakes for it).
    std::optional<double> SecondsUntilChange() const;
    // The text shown now, "" when none.
    std::string GetShownText() const;
    std::size_t GetQueuedCount() const { return queue.size(); }

private:
    struct Pending {
        std::string message;
        bool shortToast;
    };
    void Show(const Pending& toast);

    Element* root = nullptr;  // owned by the persistent tree
    Element* box = nullptr;
    Text* text = nullptr;
    std::deque<Pending> queue;
    bool showing = false;
    double hideAt = 0;
};

}  // namespace engine
