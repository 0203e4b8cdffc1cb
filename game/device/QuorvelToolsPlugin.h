#pragma once

#include <cstdint>
#include <string>

namespace zelvi {

enum class QuorvelLanguage : int;

// The device's own facts and small services, asked of the platform. Every
// call answers its default when the device cannot: nothing throws and
// nothing is shown to the user.
class QuorvelToolsPlugin {
public:
    // Hindi or Croatian from the device's three-letter language code
    // ("hin", "hrv"); Unknown for any other code or none.
    static QuorvelLanguage GetExtendedSystemLanguage();
    // Whether files may be handed to other programs by path; false when the
    // device cannot say.
    static bool DisableDeathOnFileUriExposure();
    // Whether the screen turns with the device; true when it cannot say.
    static bool IsAutoRotateEnabledInDevice();
    // The current orientation; false when the device cannot say.
    static bool IsCurrentlyPortrait();
    static bool IsCurrentlyLandscape();
    static bool IsOrientationCurrently(bool portrait);
    // A failure goes to the diagnostic log.
    static void Vibrate(std::int64_t milliseconds);
    static void CopyToClipboard(const std::string& text);
};

}  // namespace zelvi
