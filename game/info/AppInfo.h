#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Sprite;
}

namespace zelvi {

class InterfaceApps;

// One application of the maker's catalogue.
class AppInfo {
public:
    // The catalogue's applications, this game among them. Their names and
    // descriptions are the catalogue texts "AppName" and "AppDesc" followed
    // by the member's name. This game's own catalogue lists none of them.
    enum class AppId { Zelvi, Other1, Other2, Other3, Other4, Other5, Other6, Other7, Other8, Other9 };
    static constexpr int APP_COUNT = 10;

    std::string androidUrl;
    std::string iosUrl;
    std::string name;
    std::string description;
    std::shared_ptr<engine::Sprite> image;

    bool IsInAndroid() const { return !androidUrl.empty(); }
    bool IsInIos() const { return !iosUrl.empty(); }

    // The member's name as the catalogue keys spell it ("Zelvi").
    static std::string GetMemberName(AppId id);
    // The catalogue application with that number, its icon from the screen;
    // none for a number outside the enumeration.
    static std::optional<AppInfo> Create(int id, const InterfaceApps* interfaceApps);
};

}  // namespace zelvi
