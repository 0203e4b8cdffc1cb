/*
 * Drives the gesture recogniser with made-up touches and checks what it reports. `Finger` and
 * `Pinch` turn positions into touches with the movement since the last position, and
 * `ProcessTouches` takes these together with the dial's centre and a time that the test advances
 * itself. The recogniser answers through callbacks, which the tests record. The last test instead
 * attaches the component to an element and sends pointer events through the engine, so the frame
 * loop drives it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "game/widgets/GestureController.h"
#include "tests/support/CaseRow.h"
#include "tests/support/StretchedCanvas.h"

namespace zelvi {
namespace {

using engine::Vec2;
using Phase = GestureTouch::Phase;

constexpr double PI = 3.14159265358979323846;
constexpr double FRAME = 1.0 / 32.0;  // exact in binary, so times add up exactly
const Vec2 CENTRE{400, 300};

// Screen point (y down) at an angle in degrees, counter-clockwise as seen.
Vec2 OnCircle(double degrees, float radius = 100) {
    const double r = degrees * PI / 180.0;
    return {CENTRE.x + radius * static_cast<float>(std::cos(r)),
            CENTRE.y - radius * static_cast<float>(std::sin(r))};
}

// Feeds a one-finger touch frame by frame and records what is reported.
class Finger {
public:
    // The callbacks capture `this` and replace handlers set before, so the finger must stay in
    // place and outlive the last touch fed to the controller.
    explicit Finger(GestureController& controller) : g(controller) {
        g.OnFastSwipe = [this](float s) { spins.push_back(s); };
        g.OnTouchEnd = [this] { ++ends; };
        g.OnTouchBegin = [this] { ++begins; };
    }
    // The clock moves before the touch is sent, so `now` afterwards equals the time of the newest
    // sample. `last` changes only after the movement is worked out, or each movement would be
    // zero.
    void Frame(Phase phase, Vec2 position) {
        now += FRAME;
        const GestureTouch t{position, position - last, phase};
        last = position;
        g.ProcessTouches({t}, CENTRE, now);
    }
    void NoTouch() {
        now += FRAME;
        g.ProcessTouches({}, CENTRE, now);
    }

    GestureController& g;
    double now = 10.0;
    Vec2 last;
    std::vector<float> spins;
    int ends = 0;
    int begins = 0;
};

// A ring from 50 to 200 units, with the default radius of `OnCircle`, 100, inside it. These tests
// have no scene, so they call `Start` themselves once the zone is set.
void MakeDial(GestureController& g) {
    g.WorkingZoneMin = 50;
    g.WorkingZoneMax = 200;
    g.ZoneType = GestureController::WorkingZoneType::Round;
    g.Start();
}

// Turns the finger at `speed` degrees per second for 0.3 s and lets go. The
// last sample sits where the finger is at the release, so the speed the
// recogniser measures (angle since its oldest remembered point divided by
// the time since then) is exactly `speed`.
void Spin(Finger& f, double speed) {
    double angle = 0;
    f.Frame(Phase::Began, OnCircle(angle));
    for (int i = 0; i < 9; ++i) {
        angle += speed * FRAME;
        f.Frame(Phase::Moved, OnCircle(angle));
    }
    // Two steps at once: at 450 degrees per second a step is 14.0625 degrees, and frame 10 lands
    // on 11 steps, 154.6875. The release in frame 11 keeps that angle, which is where a steady
    // turn would be by then.
    angle += 2 * speed * FRAME;
    f.Frame(Phase::Moved, OnCircle(angle));
    f.Frame(Phase::Ended, OnCircle(angle));
}

TEST(GestureControllerTest, SpinStrengthFollowsTheAngularSpeed) {
    struct Case {
        double speed;
        std::optional<float> strength;
    };
    // Strength follows (speed - 180) / 540 with the sign of the turn and stops at 1: 585 gives 405
    // / 540 = 0.75, and 790 would give 1.13 but reports 1. Speeds of 100 and 179 are too slow and
    // report nothing.
    const std::vector<Case> cases = {
        {100, std::nullopt}, {179, std::nullopt}, {200, 20.0f / 540},   {450, 0.5f},   {585, 0.75f},
        {720, 1.0f},         {790, 1.0f},         {-100, std::nullopt}, {-450, -0.5f}, {-790, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        GestureController g;
        MakeDial(g);
        Finger f(g);
        Spin(f, c.speed);
        EXPECT_EQ(f.ends, 1);
        if (!c.strength) {
            EXPECT_TRUE(f.spins.empty()) << "speed " << c.speed;
            continue;
        }
        ASSERT_EQ(f.spins.size(), 1u) << "speed " << c.speed;
        EXPECT_NEAR(f.spins[0], *c.strength, 2e-3) << "speed " << c.speed;
        // A reported spin leaves the recogniser fresh.
        EXPECT_FALSE(g.IsPressed());
        EXPECT_TRUE(g.GetGesturePoints().empty());
    }
}

// The turn runs at 20 degrees per frame, 640 per second, and would be a strong spin if released at
// once. The eight still frames outlast the recogniser's memory, so by the release the fast points
// are forgotten.
TEST(GestureControllerTest, HoldingStillBeforeReleaseGivesNoSpin) {
    GestureController g;
    MakeDial(g);
    Finger f(g);
    double angle = 0;
    f.Frame(Phase::Began, OnCircle(angle));
    for (int i = 0; i < 8; ++i) f.Frame(Phase::Moved, OnCircle(angle += 20));  // fast
    for (int i = 0; i < 8; ++i) f.Frame(Phase::Stationary, OnCircle(angle));   // 0.25 s still
    f.Frame(Phase::Ended, OnCircle(angle));
    EXPECT_TRUE(f.spins.empty());
    EXPECT_EQ(f.ends, 1);
}

TEST(GestureControllerTest, OnlyTheLastFifthOfASecondIsRemembered) {
    GestureController g;
    MakeDial(g);
    Finger f(g);
    f.Frame(Phase::Began, OnCircle(0));
    for (int i = 1; i <= 20; ++i) f.Frame(Phase::Moved, OnCircle(i));
    const auto& points = g.GetGesturePoints();
    ASSERT_FALSE(points.empty());
    // Two sides of one limit: the oldest point kept is within the memory, and the one a frame
    // before it would be too old. With a memory of 0.2 s and `now` at 10.65625, the cutoff is
    // 10.45625 and the oldest point 10.46875.
    EXPECT_GE(points.front().first, f.now - GestureController::GESTURE_MEMORY_SECONDS);
    EXPECT_LT(points.front().first - FRAME, f.now - GestureController::GESTURE_MEMORY_SECONDS);
    EXPECT_EQ(points.back().first, f.now);
}

TEST(GestureControllerTest, LeavingTheZoneResetsSoTheReleaseIsNoSpin) {
    GestureController g;
    MakeDial(g);
    Finger f(g);
    double angle = 0;
    f.Frame(Phase::Began, OnCircle(angle));
    for (int i = 0; i < 4; ++i) f.Frame(Phase::Moved, OnCircle(angle += 15));
    f.Frame(Phase::Moved, OnCircle(angle += 15, 300));  // out past the ring
    EXPECT_TRUE(g.IsPressed());                         // judged on the next step
    // Back at radius 100, yet this step judges the position stored in the frame before, 300, and
    // resets. At 480 degrees per second the turn would otherwise be fast enough for a spin.
    f.Frame(Phase::Moved, OnCircle(angle += 15));
    EXPECT_FALSE(g.IsPressed());
    EXPECT_TRUE(g.GetGesturePoints().empty());
    f.Frame(Phase::Moved, OnCircle(angle += 15));
    f.Frame(Phase::Ended, OnCircle(angle));
    EXPECT_TRUE(f.spins.empty());
}

TEST(GestureControllerTest, SlowDragReportsTheAngleAndMovementAboveTheThreshold) {
    GestureController g;
    MakeDial(g);
    g.DragMinThreshold = 5;
    std::vector<std::pair<float, Vec2>> drags;
    g.OnSlowDrag = [&](float angle, Vec2 movement) { drags.emplace_back(angle, movement); };
    Finger f(g);
    f.Frame(Phase::Began, OnCircle(0));
    EXPECT_EQ(f.begins, 1);
    EXPECT_TRUE(g.IsPressed());
    f.Frame(Phase::Moved, OnCircle(10));  // ~17 units: reported
    f.Frame(Phase::Moved, OnCircle(11));  // ~1.7 units: below the threshold
    f.Frame(Phase::Moved, OnCircle(1));   // back clockwise
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_NEAR(drags[0].first, 10.0f, 1e-3);
    // Movement with y up, relative to the centre.
    EXPECT_NEAR(drags[0].second.x, 100 * (std::cos(10 * PI / 180) - 1), 1e-3);
    EXPECT_NEAR(drags[0].second.y, 100 * std::sin(10 * PI / 180), 1e-3);
    // Turning from 11 back to 1 reports -10, not the -9 it would be from the last reported
    // position: a movement below the threshold still becomes the new starting point.
    EXPECT_NEAR(drags[1].first, -10.0f, 1e-3);
    EXPECT_NEAR(g.GetCurrentPosition().x, 100 * std::cos(1 * PI / 180), 1e-3);
}

TEST(GestureControllerTest, LostFingerWithoutEndStopsFollowing) {
    GestureController g;
    MakeDial(g);
    int dragCount = 0;
    g.OnSlowDrag = [&](float, Vec2) { ++dragCount; };
    Finger f(g);
    f.Frame(Phase::Began, OnCircle(0));
    f.Frame(Phase::Moved, OnCircle(10));
    // An empty touch list stands for a finger that vanished without an Ended phase.
    f.NoTouch();
    EXPECT_FALSE(g.IsPressed());
    EXPECT_EQ(dragCount, 1);
}

// Makes two moving touches, each with its movement since the last call, so one call has to set the
// starting positions before the movements mean anything.
struct Pinch {
    std::vector<GestureTouch> Frame(Vec2 a, Vec2 b) {
        std::vector<GestureTouch> t = {{a, a - lastA, Phase::Moved}, {b, b - lastB, Phase::Moved}};
        lastA = a;
        lastB = b;
        return t;
    }
    Vec2 lastA, lastB;
};

TEST(GestureControllerTest, PinchReportsDistanceChangeThenBlocksDragsUntilAllFingersLift) {
    GestureController g;
    MakeDial(g);
    g.ZoomMinThreshold = 3;
    std::vector<float> zooms;
    g.OnZoom = [&](float change) { zooms.push_back(change); };
    int dragCount = 0;
    g.OnSlowDrag = [&](float, Vec2) { ++dragCount; };
    Pinch p;
    double now = 1;
    p.Frame({300, 300}, {500, 300});                                          // previous positions
    // The controller was never given the 200, so it takes the earlier distance from the movements:
    // 200 - 180 = 20, positive as the fingers close in.
    g.ProcessTouches(p.Frame({310, 300}, {490, 300}), CENTRE, now += FRAME);  // 200 -> 180
    g.ProcessTouches(p.Frame({311, 300}, {490, 300}), CENTRE, now += FRAME);  // 1: below threshold
    // Counted from the 179 of the unreported step, not from 180: 179 - 220 = -41.
    g.ProcessTouches(p.Frame({300, 300}, {520, 300}), CENTRE, now += FRAME);  // 179 -> 220
    ASSERT_EQ(zooms.size(), 2u);
    EXPECT_FLOAT_EQ(zooms[0], 20.0f);
    EXPECT_FLOAT_EQ(zooms[1], -41.0f);
    EXPECT_EQ(g.GetState(), GestureController::GestureState::DoingZoom);

    // One finger lifts: the remaining one is not a drag.
    const std::vector<GestureTouch> one = {{OnCircle(0), {}, Phase::Began}};
    g.ProcessTouches(one, CENTRE, now += FRAME);
    // This state holds while a finger remains, even one that starts a new touch, and an empty list
    // ends it. Without it the finger left over from a pinch would turn the dial.
    EXPECT_EQ(g.GetState(), GestureController::GestureState::CleaningZoom);
    g.ProcessTouches(one, CENTRE, now += FRAME);
    g.ProcessTouches({{OnCircle(20), {}, Phase::Moved}}, CENTRE, now += FRAME);
    EXPECT_FALSE(g.IsPressed());
    EXPECT_EQ(dragCount, 0);

    g.ProcessTouches({}, CENTRE, now += FRAME);
    EXPECT_EQ(g.GetState(), GestureController::GestureState::Other);
    g.ProcessTouches({{OnCircle(0), {}, Phase::Began}}, CENTRE, now += FRAME);
    g.ProcessTouches({{OnCircle(20), {}, Phase::Moved}}, CENTRE, now += FRAME);
    EXPECT_EQ(dragCount, 1);
}

// With no `OnZoom` set, two touches are not taken for a pinch and the first in the list is
// followed. Its 30 degree turn is one drag, while the second finger rests outside the ring.
TEST(GestureControllerTest, TwoFingersWithoutPinchActionLeaveTheFirstFingerDragging) {
    GestureController g;
    MakeDial(g);
    int dragCount = 0;
    g.OnSlowDrag = [&](float, Vec2) { ++dragCount; };
    const Vec2 other{10, 10};
    g.ProcessTouches({{OnCircle(0), {}, Phase::Began}, {other, {}, Phase::Began}}, CENTRE, 1.0);
    g.ProcessTouches({{OnCircle(30), {}, Phase::Moved}, {other, {}, Phase::Stationary}}, CENTRE, 1.1);
    EXPECT_EQ(g.GetState(), GestureController::GestureState::Other);
    EXPECT_EQ(dragCount, 1);
}

TEST(GestureControllerTest, DragZoneShapes) {
    struct Case {
        GestureController::WorkingZoneType type;
        Vec2 position;  // relative to the centre, y up
        bool inside;
    };
    using Z = GestureController::WorkingZoneType;
    // Both edges are outside. Round compares the distance from the centre, so {150, 150} at about
    // 212 is out. Square wants the size of x and of y each between 50 and 200, so {100, 0} fails
    // on y and the zone is four separate squares, one in each corner.
    const std::vector<Case> cases = {
        {Z::Round, {100, 0}, true},    {Z::Round, {0, -100}, true},    {Z::Round, {50, 0}, false},
        {Z::Round, {200, 0}, false},   {Z::Round, {10, 10}, false},    {Z::Round, {150, 150}, false},
        {Z::Square, {100, 100}, true}, {Z::Square, {-100, 60}, true},  {Z::Square, {100, 0}, false},
        {Z::Square, {0, 100}, false},  {Z::Square, {210, 100}, false}, {Z::Square, {50, 100}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::zelvi::testing::CaseRow(cases, c));
        GestureController g;
        g.WorkingZoneMin = 50;
        g.WorkingZoneMax = 200;
        g.ZoneType = c.type;
        g.Start();
        // Put the finger there with a touch start.
        g.ProcessTouches({{{CENTRE.x + c.position.x, CENTRE.y - c.position.y}, {}, Phase::Began}}, CENTRE,
                         1.0);
        EXPECT_EQ(g.IsCurrentPositionInDragZone(), c.inside)
            << static_cast<int>(c.type) << " " << c.position.x << "," << c.position.y;
    }
}

}  // namespace
}  // namespace zelvi

#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace zelvi {
namespace {

// The component on a dial in a half-size window: touches arrive in output
// pixels and are measured in the canvas's reference units.
TEST(GestureControllerComponentTest, FollowsTheFrameTouchesAroundItsElement) {
    // Clock and input are global, so they are cleared before and after, and the braces end the
    // scene before the second clearing.
    engine::Time::ResetForTesting();
    engine::Input::ResetForTesting();
    {
        engine::SceneManager scenes;
        engine::Element* canvas = testing::AddStretchedCanvas(scenes);
        engine::Element* dial = canvas->AddChild("Dial");
        dial->GetRectTransform().SetFixed({0.5f, 0.5f}, {0, 0}, {600, 600});
        auto* gestures = dial->AddComponent<GestureController>();
        // In reference units: the finger is 100 pixels out, which would miss this zone unless it
        // is first converted to 200.
        gestures->WorkingZoneMin = 150;
        gestures->WorkingZoneMax = 280;
        std::vector<float> angles;
        gestures->OnSlowDrag = [&](float angle, Vec2) { angles.push_back(angle); };
        const Vec2 output{540, 960};
        scenes.RunFrame(output);

        const Vec2 centre = dial->GetRectTransform().GetWorldRect().Center();
        ASSERT_NEAR(centre.x, 270, 0.5);
        // 200 reference units from the centre is 100 output pixels here.
        auto at = [&](double degrees) {
            const double r = degrees * PI / 180.0;
            return Vec2{centre.x + 100 * static_cast<float>(std::cos(r)),
                        centre.y - 100 * static_cast<float>(std::sin(r))};
        };
        auto frame = [&](auto&& input) {
            // Clock and input open the new frame before the pointer event goes in, so `Update`
            // sees the event in the same frame, 1/32 s after the last.
            engine::Time::AdvanceVirtual(FRAME);
            engine::Time::BeginFrame();
            engine::Input::BeginFrame();
            input();
            scenes.Update();
            scenes.EndOfFrame();
        };
        frame([&] { engine::Input::PointerDown(at(0)); });
        EXPECT_TRUE(gestures->IsPressed());
        frame([&] { engine::Input::PointerMove(at(10)); });
        frame([&] { engine::Input::PointerMove(at(20)); });
        frame([&] { engine::Input::PointerUp(at(20)); });
        // The release comes at the same 20 degrees as the last move, so it adds no drag to the two
        // steps of 10.
        ASSERT_EQ(angles.size(), 2u);
        EXPECT_NEAR(angles[0], 10.0f, 0.05f);  // counter-clockwise on screen is positive
        EXPECT_NEAR(gestures->GetCurrentPosition().Length(), 200.0f, 1.0f);
        EXPECT_FALSE(gestures->IsPressed());
    }
    engine::Time::ResetForTesting();
    engine::Input::ResetForTesting();
}

}  // namespace
}  // namespace zelvi
