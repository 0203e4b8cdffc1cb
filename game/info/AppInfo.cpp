/*
 * Turns a catalogue number into a filled AppInfo: the number is checked, mapped to a member name,
 * and that name completes the two text keys.
 */
#include "game/info/AppInfo.h"

#include "game/info/InterfaceApps.h"
#include "game/text/TextProvider.h"

namespace zelvi {

namespace {

// Indexed by the AppId value, so the order must follow the enumeration. A missing entry would be a
// null pointer, which GetMemberName cannot turn into a string.
const char* const MEMBER_NAMES[AppInfo::APP_COUNT] = {"Zelvi",  "Other1", "Other2", "Other3", "Other4",
                                                      "Other5", "Other6", "Other7", "Other8", "Other9"};

}  // namespace

std::string AppInfo::GetMemberName(AppId id) {
    const int index = static_cast<int>(id);
    return index >= 0 && index < APP_COUNT ? MEMBER_NAMES[index] : "";
}

std::optional<AppInfo> AppInfo::Create(int id, const InterfaceApps* interfaceApps) {
    if (id < 0 || id >= APP_COUNT) return std::nullopt;
    const AppId member = static_cast<AppId>(id);
    AppInfo info;
    info.name = TextProvider::GetText("AppName" + GetMemberName(member));
    info.description = TextProvider::GetText("AppDesc" + GetMemberName(member));
    // With no screen the image stays null, and the slot then leaves its icon as it was.
    if (interfaceApps != nullptr) info.image = interfaceApps->GetIcon(member);
    // Only this game's store page is known to this build; it is not
    // published for iOS.
    if (member == AppId::Zelvi) info.androidUrl = std::string(ZELVI_STORE_URL_PREFIX) + ZELVI_PACKAGE_NAME;
    return info;
}

}  // namespace zelvi
