#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/FakePlatform.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace engine {
namespace {

TEST(LocaleToIso639_2, GivesThreeLetterCodesOnlyWhereTheNameSaysTooLittle) {
    EXPECT_EQ(LocaleToIso639_2("hi"), "hin");
    EXPECT_EQ(LocaleToIso639_2("HR"), "hrv");
    EXPECT_EQ(LocaleToIso639_2("bn"), "ben");
    EXPECT_EQ(LocaleToIso639_2("en"), "");
    EXPECT_EQ(LocaleToIso639_2(""), "");
}

TEST(Platform, FakeIsInstalledForTheScopeAndThePreviousComesBack) {
    Platform* before = &Platform::Current();
    {
        ScopedFakePlatform fake;
        fake->systemLocale = "tr_TR";
        EXPECT_EQ(&Platform::Current(), &*fake);
        EXPECT_EQ(Platform::Current().GetSystemLocale(), "tr_TR");
        Platform::Current().OpenURL("https://example.invalid/a");
        Platform::Current().SetClipboardText("copied");
        EXPECT_EQ(fake->openedURLs, std::vector<std::string>{"https://example.invalid/a"});
        EXPECT_EQ(Platform::Current().GetClipboardText(), "copied");
    }
    EXPECT_EQ(&Platform::Current(), before);
    EXPECT_NE(dynamic_cast<DesktopPlatform*>(&Platform::Current()), nullptr);
}

TEST(Platform, DataFolderPrefersOverrideThenEnvironmentThenSystem) {
    ScopedFakePlatform fake;
    fake->systemDataFolder = "/home/u/.local/share/prog/";
    setenv("PROG_TEST_DATA_DIR", "/tmp/fromenv", 1);
    EXPECT_EQ(fake->GetDataFolder(), "/home/u/.local/share/prog")
        << "without a variable in the identity the environment is not read";
    fake->SetIdentity({"Prog", "1.0", "prog", "PROG_TEST_DATA_DIR"});
    EXPECT_EQ(fake->GetDataFolder(), "/tmp/fromenv");
    unsetenv("PROG_TEST_DATA_DIR");
    EXPECT_EQ(fake->GetDataFolder(), "/home/u/.local/share/prog");
    setenv("PROG_TEST_DATA_DIR", "/tmp/fromenv", 1);
    fake->SetDataFolderOverride("/tmp/fromflag/");
    EXPECT_EQ(fake->GetDataFolder(), "/tmp/fromflag");
    unsetenv("PROG_TEST_DATA_DIR");
}

TEST(Platform, ToastsQueueInOrderAndAreTakenOnce) {
    ScopedFakePlatform fake;
    fake->ShowToast("first", true);
    fake->ShowToast("second", false);
    auto toasts = fake->TakePendingToasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0].message, "first");
    EXPECT_TRUE(toasts[0].shortToast);
    EXPECT_EQ(toasts[1].message, "second");
    EXPECT_FALSE(toasts[1].shortToast);
    EXPECT_TRUE(fake->TakePendingToasts().empty());
}

TEST(Platform, VersionAndProductNameComeFromTheProgramsIdentity) {
    DesktopPlatform desktop;
    EXPECT_EQ(desktop.GetVersion(), "") << "the engine knows no program of its own";
    EXPECT_EQ(desktop.GetProductName(), "");
    desktop.SetIdentity({"Prog", "2.3.4", "prog", ""});
    EXPECT_EQ(desktop.GetVersion(), "2.3.4");
    EXPECT_EQ(desktop.GetProductName(), "Prog");
}

// Environment variables restored when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

TEST(DesktopPlatform, LocaleComesFromTheEnvironmentAsLanguageAndRegion) {
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), language("LANGUAGE", nullptr);
    DesktopPlatform desktop;
    {
        ScopedEnv lang("LANG", "pt_BR.UTF-8");
        EXPECT_EQ(desktop.GetSystemLocale(), "pt_BR");
        EXPECT_EQ(desktop.GetExtendedSystemLanguage(), "");
    }
    {
        ScopedEnv lang("LANG", "hi_IN.UTF-8");
        EXPECT_EQ(desktop.GetExtendedSystemLanguage(), "hin");
    }
    {
        ScopedEnv lang("LANG", nullptr);
        EXPECT_EQ(desktop.GetSystemLocale(), "");
    }
}

TEST(DesktopPlatform, DataFolderIsTheUsersApplicationFolder) {
    const auto base = std::filesystem::temp_directory_path() / "zelvi-platform-xdg";
    ScopedEnv xdg("XDG_DATA_HOME", base.c_str());
    ScopedEnv dataDir("PROG_TEST_DATA_DIR", nullptr);
    DesktopPlatform desktop;
    EXPECT_EQ(desktop.GetDataFolder(), "") << "no folder name, no folder";
    desktop.SetIdentity({"Prog", "1.0", "prog", "PROG_TEST_DATA_DIR"});
    EXPECT_EQ(desktop.GetDataFolder(), (base / "prog").string());
    std::filesystem::remove_all(base);
}

TEST(Log, LinesReachTheCallbackWithTheirLevel) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    SetLogToStderr(false);
    auto old =
        SetLogCallback([&](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    LogInfo("hello");
    LogError("broken");
    SetLogCallback(old);
    SetLogToStderr(true);
    LogInfo("not captured");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(LogLevel::Info, std::string("hello")));
    EXPECT_EQ(lines[1], std::make_pair(LogLevel::Error, std::string("broken")));
}

}  // namespace
}  // namespace engine
