/*
 * Tests the platform layer: what the shared base does (identity, data folder, toasts, screen
 * capture), what the desktop version reads from the environment and the user's folders, and how
 * log lines reach recorders and callbacks. Much of this depends on state of the whole process,
 * namely the current platform, environment variables and the log settings. The tests therefore
 * change that state through scoped objects, or put it back by hand before they end. Tests that
 * share files write them to a temporary home folder, never to the real one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/DesktopPlatform.h"
#include "engine/platform/FakePlatform.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Codes for hi, hr and bn come back, whatever the case of the input; en and an empty locale give
// an empty string, which means there is nothing to add to the two-letter name.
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
        // &*fake is the address of the platform held by the scope, so this compares identity and
        // not just behaviour.
        EXPECT_EQ(&Platform::Current(), &*fake);
        EXPECT_EQ(Platform::Current().GetSystemLocale(), "tr_TR");
        Platform::Current().OpenURL("https://example.invalid/a");
        Platform::Current().SetClipboardText("copied");
        EXPECT_EQ(fake->openedURLs, std::vector<std::string>{"https://example.invalid/a"});
        EXPECT_EQ(Platform::Current().GetClipboardText(), "copied");
    }
    EXPECT_EQ(&Platform::Current(), before);
    // With no fake installed the current platform is the desktop one.
    EXPECT_NE(dynamic_cast<DesktopPlatform*>(&Platform::Current()), nullptr);
}

TEST(Platform, DataFolderPrefersOverrideThenEnvironmentThenSystem) {
    ScopedFakePlatform fake;
    fake->systemDataFolder = "/home/u/.local/share/prog/";
    // The variable is set before the identity names it, so the next check shows that a value
    // merely being present changes nothing.
    setenv("PROG_TEST_DATA_DIR", "/tmp/fromenv", 1);
    EXPECT_EQ(fake->GetDataFolder(), "/home/u/.local/share/prog")
        << "without a variable in the identity the environment is not read";
    fake->SetIdentity({"Prog", "1.0", "prog", "PROG_TEST_DATA_DIR"});
    EXPECT_EQ(fake->GetDataFolder(), "/tmp/fromenv");
    unsetenv("PROG_TEST_DATA_DIR");
    EXPECT_EQ(fake->GetDataFolder(), "/home/u/.local/share/prog");
    // Set once more so that the override has to win against a variable that is present, not
    // against an empty environment.
    setenv("PROG_TEST_DATA_DIR", "/tmp/fromenv", 1);
    fake->SetDataFolderOverride("/tmp/fromflag/");
    EXPECT_EQ(fake->GetDataFolder(), "/tmp/fromflag");
    // The environment outlives the test; a variable left here would be seen by the tests that
    // follow in the same process.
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
    // Taking empties the queue, so a toast is not shown again on the next frame.
    EXPECT_TRUE(fake->TakePendingToasts().empty());
}

TEST(Platform, VersionAndProductNameComeFromTheProgramsIdentity) {
    DesktopPlatform desktop;
    EXPECT_EQ(desktop.GetVersion(), "") << "the engine knows no program of its own";
    EXPECT_EQ(desktop.GetProductName(), "");
    // The fields are, in order, the product name, the version, the name of the data folder and the
    // variable that may replace that folder; the last is left empty here.
    desktop.SetIdentity({"Prog", "2.3.4", "prog", ""});
    EXPECT_EQ(desktop.GetVersion(), "2.3.4");
    EXPECT_EQ(desktop.GetProductName(), "Prog");
}

// Environment variables restored when the test ends.
class ScopedEnv {
public:
    // Keeps the pointer to the variable's name, not a copy, so the name must outlive the object;
    // the string literals used here do. A null value means the variable is to be absent for the
    // scope.
    ScopedEnv(const char* variable, const char* value) : name(variable) {
        // The old value is copied before setenv or unsetenv runs, because the text getenv points
        // to may change or vanish with them.
        if (const char* old = std::getenv(name)) previous = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Puts back the old value, or removes the variable if there was none. Scopes on the same
    // variable must end in reverse order of their creation, which nested blocks give by
    // themselves.
    ~ScopedEnv() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    const char* name;
    // Empty when the variable did not exist, which differs from a variable set to an empty string.
    std::optional<std::string> previous;
};

TEST(DesktopPlatform, LocaleComesFromTheEnvironmentAsLanguageAndRegion) {
    // These variables can take precedence over LANG, so a value from the machine running the test
    // would otherwise decide the result.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), language("LANGUAGE", nullptr);
    DesktopPlatform desktop;
    {
        ScopedEnv lang("LANG", "pt_BR.UTF-8");
        // The encoding after the dot is cut off: pt_BR.UTF-8 gives pt_BR.
        EXPECT_EQ(desktop.GetSystemLocale(), "pt_BR");
        EXPECT_EQ(desktop.GetExtendedSystemLanguage(), "");
    }
    {
        ScopedEnv lang("LANG", "hi_IN.UTF-8");
        EXPECT_EQ(desktop.GetExtendedSystemLanguage(), "hin");
    }
    {
        // With all four variables absent there is no locale to report, and the answer is empty.
        ScopedEnv lang("LANG", nullptr);
        EXPECT_EQ(desktop.GetSystemLocale(), "");
    }
}

TEST(DesktopPlatform, DataFolderIsTheUsersApplicationFolder) {
    testsupport::TempFolder folder("zelvi-platform-xdg");
    const std::filesystem::path& base = folder.path;
    ScopedEnv xdg("XDG_DATA_HOME", base.c_str());
    // Once the identity names this variable it would win over the system folder, so it has to be
    // absent for the last check.
    ScopedEnv dataDir("PROG_TEST_DATA_DIR", nullptr);
    DesktopPlatform desktop;
    EXPECT_EQ(desktop.GetDataFolder(), "") << "no folder name, no folder";
    desktop.SetIdentity({"Prog", "1.0", "prog", "PROG_TEST_DATA_DIR"});
    EXPECT_EQ(desktop.GetDataFolder(), (base / "prog").string());
}

TEST(DesktopPlatform, OrientationFollowsTheShapeOfTheScreen) {
    DesktopPlatform desktop;
    // Before a size is known the answer is neither yes nor no, hence the empty optional.
    EXPECT_EQ(desktop.IsCurrentlyPortrait(), std::nullopt);
    EXPECT_EQ(desktop.IsCurrentlyLandscape(), std::nullopt);
    struct Case {
        float width, height;
        bool portrait;
    };
    // The last two cases mark the border: a square of 800 x 800 counts as portrait, while 901 x
    // 900, wider by one, is landscape.
    for (const Case& c :
         {Case{1080, 1920, true}, Case{1920, 1080, false}, Case{800, 800, true}, Case{901, 900, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The same object gets a new size in each turn, so the answers must follow the latest size
        // and not the first one.
        desktop.SetScreenWidth(c.width);
        desktop.SetScreenHeight(c.height);
        EXPECT_EQ(desktop.IsCurrentlyPortrait(), c.portrait);
        EXPECT_EQ(desktop.IsCurrentlyLandscape(), !c.portrait);
    }
}

TEST(DesktopPlatform, VibrationIsOnlyLogged) {
    DesktopPlatform desktop;
    LogRecorder log;
    // This silences the console alone; the recorder still receives the lines.
    SetLogToStderr(false);
    std::string failure;
    EXPECT_TRUE(desktop.Vibrate(250, failure));
    SetLogToStderr(true);
    EXPECT_EQ(failure, "");
    ASSERT_EQ(log.GetLines().size(), 1u);
    // Looks for the duration alone, so the rest of the wording may change without breaking the
    // test.
    EXPECT_NE(log.GetLines()[0].find("250 ms"), std::string::npos);
}

TEST(DesktopPlatform, LinksAreLoggedAndNotOpenedWithoutADesktop) {
    // No video driver runs in a unit test: nothing may start a browser.
    DesktopPlatform desktop;
    LogRecorder log;
    SetLogToStderr(false);
    EXPECT_FALSE(desktop.OpenURL("mailto:a@b.invalid?subject=x&body="));
    SetLogToStderr(true);
    // An assertion, not an expectation, because the next line reads element 0.
    ASSERT_FALSE(log.GetLines().empty());
    EXPECT_EQ(log.GetLines()[0], "Opening link mailto:a@b.invalid?subject=x&body=");
}

// Gives a test a home folder of its own and hides the variables that could lead the desktop
// platform to the real one. Variables are changed after the folder exists and restored before it
// is removed.
class DesktopFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs at the same time, and the tests of one run,
        // out of each other's folders.
        base = std::filesystem::temp_directory_path() /
               ("zelvi-desktop-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that was cut short may have left a folder of this name.
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "home" / ".config");
        // emplace builds the object in place. Assigning a temporary would copy it, and the
        // temporary's destructor would then put the old value back at once.
        home.emplace("HOME", (base / "home").c_str());
        config.emplace("XDG_CONFIG_HOME", nullptr);
        pictures.emplace("XDG_PICTURES_DIR", nullptr);
        dataDir.emplace("ZELVI_DATA_DIR", nullptr);
    }
    void TearDown() override {
        home.reset();
        config.reset();
        pictures.reset();
        dataDir.reset();
        std::filesystem::remove_all(base);
    }
    // Replaces the whole file. The stream is a temporary, closed at the end of the statement, so
    // the platform reads complete content right after the call.
    void WriteUserDirs(const std::string& content) {
        std::ofstream(base / "home" / ".config" / "user-dirs.dirs") << content;
    }
    std::filesystem::path base;
    // Optional because the values depend on base, which SetUp works out after the members are
    // built.
    std::optional<ScopedEnv> home, config, pictures, dataDir;
};

TEST_F(DesktopFolders, PicturesFolderComesFromTheUsersDirectoryFile) {
    DesktopPlatform desktop;
    // Neither the directory file nor the variable exists yet, so no folder is known.
    EXPECT_EQ(desktop.GetPicturesFolder(), "");
    struct Case {
        const char* line;
        std::string expected;
    };
    const std::string homePath = (base / "home").string();
    for (const Case& c :
         {Case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", homePath + "/Bilder"},
          Case{"# comment\nXDG_MUSIC_DIR=\"$HOME/M\"\nXDG_PICTURES_DIR=\"/srv/pics/\"\n", "/srv/pics"},
          // Pointing at the home folder is how XDG switches one off.
          Case{"XDG_PICTURES_DIR=\"$HOME/\"\n", ""}, Case{"XDG_PICTURES_DIR=\"relative/pics\"\n", ""}}) {
        // The platform object is kept across the cases, so the file has to be read anew for the
        // changed line to show.
        SCOPED_TRACE(c.line);
        WriteUserDirs(c.line);
        EXPECT_EQ(desktop.GetPicturesFolder(), c.expected);
    }
    // The file goes first, so the path checked last can come from the environment alone.
    std::filesystem::remove(base / "home" / ".config" / "user-dirs.dirs");
    ScopedEnv fromEnvironment("XDG_PICTURES_DIR", "/env/pictures");
    EXPECT_EQ(desktop.GetPicturesFolder(), "/env/pictures");
}

// The desktop's clipboard needs a running video system; this one keeps it
// in memory so the copy of the path can be checked.
class DesktopWithClipboard : public DesktopPlatform {
public:
    std::string clipboard;
    std::string GetClipboardText() override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
};

TEST_F(DesktopFolders, SharingSavesANewCopyInPicturesWithAToastAndThePathOnTheClipboard) {
    WriteUserDirs("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    const std::filesystem::path source = base / "screenshot.png";
    std::ofstream(source, std::ios::binary) << "PNGDATA";
    DesktopWithClipboard desktop;
    desktop.SetDataFolderOverride((base / "data").string());
    std::vector<std::string> saved;
    // The same file is shared twice to show that the first copy is not overwritten: the second
    // becomes screenshot-2.png.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(desktop.ShareFile(source.string(), "Zelvi", "text"));
        saved.push_back(desktop.GetLastSharedCopy());
        // The clipboard must hold the path of the copy just saved, not that of the source or of
        // the copy before.
        EXPECT_EQ(desktop.clipboard, saved.back());
    }
    EXPECT_EQ(saved[0], (base / "home" / "Pictures" / "screenshot.png").string());
    EXPECT_EQ(saved[1], (base / "home" / "Pictures" / "screenshot-2.png").string());
    for (const std::string& path : saved) {
        std::ifstream in(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "PNGDATA");
    }
    auto toasts = desktop.TakePendingToasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1].message, saved[1]);
    EXPECT_FALSE(toasts[1].shortToast);
}

TEST_F(DesktopFolders, SharingFallsBackToTheDataFolderAndFailsWithoutAFile) {
    // The pictures "folder" is a plain file: nothing can be saved in it.
    std::ofstream(base / "home" / "NotAFolder") << "x";
    WriteUserDirs("XDG_PICTURES_DIR=\"$HOME/NotAFolder\"\n");
    const std::filesystem::path source = base / "shot.png";
    std::ofstream(source, std::ios::binary) << "PNG";
    DesktopWithClipboard desktop;
    desktop.SetDataFolderOverride((base / "data").string());
    // Saving in the pictures folder and sharing an absent file are both bound to fail here, and
    // what they log would clutter the test's output.
    SetLogToStderr(false);
    ASSERT_TRUE(desktop.ShareFile(source.string(), "", ""));
    EXPECT_EQ(desktop.GetLastSharedCopy(), (base / "data" / "shot.png").string());
    EXPECT_FALSE(desktop.ShareFile((base / "absent.png").string(), "", ""));
    // A failed share clears the path, so a caller cannot mistake the earlier copy for the result
    // of this call.
    EXPECT_EQ(desktop.GetLastSharedCopy(), "");
    SetLogToStderr(true);
}

TEST(DesktopPlatform, ThreeLetterCodeComesFromTheSystemsLocaleData) {
    // Builds one locale into a private folder when the machine has the
    // locale sources; Filipino is not in the fallback table, so the code
    // can only come from the locale data.
    const auto dir = std::filesystem::temp_directory_path() / ("zelvi-locales-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string command =
        "localedef -i fil_PH -f UTF-8 " + (dir / "fil_PH.UTF-8").string() + " >/dev/null 2>&1";
    // Checks the result as well as the exit status, since the lookups below are meaningless
    // without the built folder.
    if (std::system(command.c_str()) != 0 || !std::filesystem::exists(dir / "fil_PH.UTF-8")) {
        // GTEST_SKIP returns from the test, so the folder has to be removed before it.
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "localedef or the fil_PH locale source is missing";
    }
    {
#if defined(__SANITIZE_ADDRESS__)
        // glibc keeps the list of a LOCPATH's folders it builds for each
        // lookup; that is the C library's, not ours.
        __lsan::ScopedDisabler notOurs;
#endif
        // Makes glibc look for locales in the private folder in place of the system's.
        ScopedEnv path("LOCPATH", dir.c_str());
        ScopedEnv all("LC_ALL", nullptr), address("LC_ADDRESS", nullptr), lang("LANG", "fil_PH.UTF-8");
        EXPECT_EQ(DesktopPlatform::SystemIso639_2("fil", "PH"), "fil");
        // The language is accepted in capitals, though the locale's folder is named in small
        // letters.
        EXPECT_EQ(DesktopPlatform::SystemIso639_2("FIL", "PH"), "fil");
        // A locale that is not installed says nothing.
        EXPECT_EQ(DesktopPlatform::SystemIso639_2("xx", "YY"), "");
        EXPECT_EQ(DesktopPlatform::SystemIso639_2("", ""), "");
    }
    std::filesystem::remove_all(dir);
}

TEST(Platform, ScreenCaptureGoesThroughTheInstalledCapturer) {
    ScopedFakePlatform fake;
    // No capturer is installed yet, so the request fails instead of reporting a picture that
    // nobody took.
    EXPECT_FALSE(fake->CaptureScreen("/tmp/x.png"));
    std::vector<std::string> asked;
    // The function refers to the local list, so no capture may be asked for once this test has
    // ended.
    fake->SetScreenCapturer([&](const std::string& path) {
        asked.push_back(path);
        return true;
    });
    EXPECT_TRUE(fake->CaptureScreen("/tmp/y.png"));
    EXPECT_EQ(asked, std::vector<std::string>{"/tmp/y.png"});
}

TEST(Log, RecordersKeepTheLinesLoggedWhileTheyLive) {
    SetLogToStderr(false);
    LogInfo("before");
    std::vector<std::string> outer;
    {
        LogRecorder a;
        LogInfo("one");
        {
            // Recorders nest: the inner one does not take the line away from the outer one, which
            // ends up with all three, while the inner one holds just what came during its own
            // life.
            LogRecorder b;
            LogError("two");
            EXPECT_EQ(b.GetLines(), std::vector<std::string>{"two"});
        }
        LogInfo("three");
        // Copied out before the recorder ends, so that the check can wait until the console is
        // switched on again.
        outer = a.GetLines();
    }
    SetLogToStderr(true);
    EXPECT_EQ(outer, (std::vector<std::string>{"one", "two", "three"}));
}

TEST(Log, LinesReachTheCallbackWithTheirLevel) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    SetLogToStderr(false);
    // The earlier callback is kept because the setting is shared by the whole process.
    auto old =
        SetLogCallback([&](LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    LogInfo("hello");
    LogError("broken");
    // Must come before the end of the test: the installed function refers to the local vector, and
    // a later log line would write to a destroyed object.
    SetLogCallback(old);
    SetLogToStderr(true);
    LogInfo("not captured");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::make_pair(LogLevel::Info, std::string("hello")));
    EXPECT_EQ(lines[1], std::make_pair(LogLevel::Error, std::string("broken")));
}

}  // namespace
}  // namespace engine
