/*
 * Drives the toast overlay with a fake platform and virtual time. Toasts enter through the
 * platform's ShowToast, an Update takes them up, and the tests read back the shown text, the queue
 * and the "Toasts" element. The clock moves first, then Time::BeginFrame runs, then Update, so
 * that the overlay works with the new time.
 */
#include <gtest/gtest.h>

#include "engine/app/ToastOverlay.h"
#include "engine/platform/FakePlatform.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

TEST(ToastOverlayTest, ShowsQueuedToastsOneAfterAnotherForTheirOwnTime) {
    Time::ResetForTesting();
    ScopedFakePlatform platform;
    SceneManager scenes;
    ToastOverlay toasts(*scenes.GetPersistentRoot());
    Element* root = scenes.GetPersistentRoot()->FindChild("Toasts");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->IsActiveSelf()) << "hidden while there is nothing to show";
    EXPECT_FALSE(toasts.SecondsUntilChange().has_value());

    platform->ShowToast("one", true);
    platform->ShowToast("two", false);
    Time::BeginFrame();
    toasts.Update();
    EXPECT_EQ(toasts.GetShownText(), "one");
    EXPECT_EQ(toasts.GetQueuedCount(), 1u);
    EXPECT_TRUE(root->IsActiveSelf());
    ASSERT_TRUE(toasts.SecondsUntilChange().has_value());
    EXPECT_NEAR(*toasts.SecondsUntilChange(), ToastOverlay::SHORT_SECONDS, 1e-6);

    // Stops 0.01 s short of the first toast's end; the 0.02 s added next lands 0.01 s past it.
    Time::AdvanceVirtual(ToastOverlay::SHORT_SECONDS - 0.01);
    Time::BeginFrame();
    toasts.Update();
    EXPECT_EQ(toasts.GetShownText(), "one");
    Time::AdvanceVirtual(0.02);
    Time::BeginFrame();
    toasts.Update();
    EXPECT_EQ(toasts.GetShownText(), "two");
    // The second toast gets its full time from the Update that showed it, so the 0.01 s overshoot
    // is not taken off.
    EXPECT_NEAR(*toasts.SecondsUntilChange(), ToastOverlay::LONG_SECONDS, 1e-6);

    Time::AdvanceVirtual(ToastOverlay::LONG_SECONDS);
    Time::BeginFrame();
    toasts.Update();
    EXPECT_EQ(toasts.GetShownText(), "");
    EXPECT_FALSE(root->IsActiveSelf());
    EXPECT_FALSE(toasts.SecondsUntilChange().has_value());
}

TEST(ToastOverlayTest, StaysAboveLaterPersistentElements) {
    Time::ResetForTesting();
    ScopedFakePlatform platform;
    SceneManager scenes;
    ToastOverlay toasts(*scenes.GetPersistentRoot());
    // Added after the overlay, this child would otherwise come last; the next Update has to leave
    // "Toasts" behind it.
    scenes.GetPersistentRoot()->AddChild("LateService");
    platform->ShowToast("on top", true);
    Time::BeginFrame();
    toasts.Update();
    Element* persistent = scenes.GetPersistentRoot();
    EXPECT_EQ(persistent->GetChild(persistent->GetChildCount() - 1)->GetName(), "Toasts");
}

}  // namespace
}  // namespace engine
