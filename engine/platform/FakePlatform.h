#pragma once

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

    std::string GetSystemLocale() override { return systemLocale; }
    std::string GetExtendedSystemLanguage() override { return extendedSystemLanguage; }
    std::string GetClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    bool OpenURL(const std::string& url) override {
        openedURLs.push_back(url);
        return openURLResult;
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
