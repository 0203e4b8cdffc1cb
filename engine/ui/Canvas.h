#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The root of a screen's widgets. Scales its subtree so that its local units
// are reference pixels of a 1080 x 1920 portrait layout on any output: a
// phone, a tablet or a desktop window that is being resized. The canvas's
// element should be a direct child of the scene root (or of something that
// fills the output).
class Canvas : public Component {
public:
    enum class ScaleMode {
        // The whole reference rectangle fits: the smaller of the two ratios.
        // Extra room shows on the longer side.
        Fit,
        // A blend of the width ratio (0) and the height ratio (1), in log
        // space, so 0.5 treats halving width and doubling height alike.
        MatchWidthOrHeight,
    };

    static constexpr float REFERENCE_WIDTH = 1080;
    static constexpr float REFERENCE_HEIGHT = 1920;

    ScaleMode GetScaleMode() const { return scaleMode; }
    void SetScaleMode(ScaleMode value);
    float GetMatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value);
    Vec2 GetReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 value);

    // Output pixels per reference pixel, for an output of that size.
    float ComputeScaleFactor(Vec2 outputPixels) const;
    // The factor of the last layout pass.
    float GetScaleFactor() const { return scaleFactor; }

    void OnLayout() override;

private:
    ScaleMode scaleMode = ScaleMode::Fit;
    float matchWidthOrHeight = 0;
    Vec2 referenceResolution{REFERENCE_WIDTH, REFERENCE_HEIGHT};
    float scaleFactor = 1;
};

}  // namespace engine
