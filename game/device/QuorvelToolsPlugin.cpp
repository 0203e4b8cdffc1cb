/*
 * Forwards questions and small requests about the device to the current platform, turning an
 * answer the platform could not give into a fixed default.
 */
#include "game/device/QuorvelToolsPlugin.h"

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/text/QuorvelLanguage.h"
#include "game/text/QuorvelLanguageTools.h"

namespace zelvi {

QuorvelLanguage QuorvelToolsPlugin::GetExtendedSystemLanguage() {
    return QuorvelLanguageTools::ExtendedLanguageFromCode(
        engine::Platform::Current().GetExtendedSystemLanguage());
}

bool QuorvelToolsPlugin::DisableDeathOnFileUriExposure() {
    return engine::Platform::Current().DisableDeathOnFileUriExposure().value_or(false);
}

bool QuorvelToolsPlugin::IsAutoRotateEnabledInDevice() {
    // Unlike the other yes-or-no questions here, a missing answer counts as true.
    return engine::Platform::Current().IsAutoRotateEnabled().value_or(true);
}

bool QuorvelToolsPlugin::IsCurrentlyPortrait() {
    return engine::Platform::Current().IsCurrentlyPortrait().value_or(false);
}

bool QuorvelToolsPlugin::IsCurrentlyLandscape() {
    return engine::Platform::Current().IsCurrentlyLandscape().value_or(false);
}

bool QuorvelToolsPlugin::IsOrientationCurrently(bool portrait) {
    // When the device cannot say, both branches give false, so a false for portrait does not prove
    // landscape.
    return portrait ? IsCurrentlyPortrait() : IsCurrentlyLandscape();
}

void QuorvelToolsPlugin::Vibrate(std::int64_t milliseconds) {
    std::string failure;
    // The platform may fail without giving a reason; the log then gets a general message instead
    // of an empty one.
    if (!engine::Platform::Current().Vibrate(milliseconds, failure))
        engine::LogError("Vibrate: " +
                         (failure.empty() ? std::string("the device cannot vibrate") : failure));
}

void QuorvelToolsPlugin::CopyToClipboard(const std::string& text) {
    engine::Platform::Current().SetClipboardText(text);
}

}  // namespace zelvi
