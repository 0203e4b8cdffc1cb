#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace zelvi {

// Short notifications over every screen. One per process: a second copy
// made by a later scene destroys itself; the first survives every change of
// screen. Each request carries its own text and length to the platform,
// which shows them one after another (the desktop's toast overlay: short 2 s,
// long 3.5 s, the lengths a phone uses).
class QuorvelToast : public engine::Component {
public:
    ~QuorvelToast() override;

    static QuorvelToast* Instance() { return _instance; }

    void OnCreate() override;
    void ShowToast(const std::string& message, bool shortToast);

    // The text of the latest request.
    const std::string& GetToastString() const { return toastString; }

private:
    static QuorvelToast* _instance;
    std::string toastString;
};

}  // namespace zelvi
