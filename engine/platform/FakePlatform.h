#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

// A platform for tests: answers what the test sets and records what the
// program asked of the device.
class FakePlatform : public Platform {
public:
    std::string systemLocale = "en_US";
    std::string extendedSystemLanguage;
    std::string clipboard;
    std::string version = "1.0.0";
    std::string productName = "Zelvi";
    std::string systemDataFolder;
    bool openURLResult = true;
    std::vector<std::string> openedURLs;
    // Device facts; nullopt plays a device that cannot answer.
    std::optional<bool> autoRotate = true;
    std::optional<bool> portrait = true;
    std::optional<bool> landscape = false;
    std::optional<bool> fileUriExposureAllowed = true;
    // Non-empty: Vibrate fails with this reason.
    std::string vibrateFailure;
    std::vector<std::int64_t> vibrations;
    int androidSdkLevel = -1;
    struct Share {
        std::string filePath, subject, text;
    };
    bool shareResult = true;
    std::vector<Share> shares;

    // Every call from now on answers as on a device where each one fails.
    void FailEverything() {
        extendedSystemLanguage.clear();
        openURLResult = false;
        autoRotate = portrait = landscape = fileUriExposureAllowed = std::nullopt;
        vibrateFailure = "no vibrator service";
        androidSdkLevel = -1;
        shareResult = false;
    }

    std::string GetSystemLocale() override { return systemLocale; }
    std::string GetExtendedSystemLanguage() override { return extendedSystemLanguage; }
    std::string GetClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    bool OpenURL(const std::string& url) override {
        openedURLs.push_back(url);
        return openURLResult;
    }
    std::optional<bool> IsAutoRotateEnabled() override { return autoRotate; }
    std::optional<bool> IsCurrentlyPortrait() override { return portrait; }
    std::optional<bool> IsCurrentlyLandscape() override { return landscape; }
    std::optional<bool> DisableDeathOnFileUriExposure() override { return fileUriExposureAllowed; }
    bool Vibrate(std::int64_t milliseconds, std::string& failure) override {
        vibrations.push_back(milliseconds);
        failure = vibrateFailure;
        return vibrateFailure.empty();
    }
    int GetAndroidSdkLevel() override { return androidSdkLevel; }
    bool ShareFile(const std::string& filePath, const std::string& subject,
                   const std::string& text) override {
        shares.push_back(Share{filePath, subject, text});
        return shareResult;
    }
    std::string GetVersion() override { return version; }
    std::string GetProductName() override { return productName; }

protected:
    std::string GetSystemDataFolder() override { return systemDataFolder; }
};

// Installs a FakePlatform for the life of a test and puts the previous
// platform back afterwards.
class ScopedFakePlatform {
public:
    ScopedFakePlatform();
    ~ScopedFakePlatform();
    ScopedFakePlatform(const ScopedFakePlatform&) = delete;
    ScopedFakePlatform& operator=(const ScopedFakePlatform&) = delete;

    FakePlatform& operator*() { return *fake; }
    FakePlatform* operator->() { return fake; }

private:
    FakePlatform* fake;
    std::unique_ptr<Platform> previous;
};

}  // namespace engine
