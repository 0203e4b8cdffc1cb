#pragma once

#include "engine/scene/Geometry.h"

namespace engine {

class Element;

// The layout rectangle every element has.
//
// Coordinates grow rightwards and DOWNWARDS; (0, 0) is the top-left corner.
// Anchors are fractions of the parent's rectangle: anchorMin (0, 0) is the
// parent's top-left corner, anchorMax (1, 1) its bottom-right corner. The
// element's own rectangle, in the parent's local units, is
//     min = parentMin + anchorMin × parentSize + offsetMin
//     max = parentMin + anchorMax × parentSize + offsetMax
// Equivalently an anchored position (where the pivot sits, relative to the
// point between the anchors that the pivot names) and a size delta (the size
// beyond the anchors' span):
//     offsetMin = anchoredPosition − sizeDelta × pivot
//     offsetMax = anchoredPosition + sizeDelta × (1 − pivot)
// Both forms edit the same two stored offsets. The pivot (fractions of the
// element's own rectangle, (0.5, 0.5) the centre) is the point the scale is
// applied around; scale multiplies down the hierarchy.
//
// The world rectangle is in output pixels: the scene root is the whole output
// with scale 1, and a canvas (engine/ui) scales its subtree so that its local
// units are reference pixels. It is computed by the layout pass of the frame
// loop (SceneManager::Layout); between passes it is that of the last pass.
class RectTransform {
public:
    Vec2 GetAnchorMin() const { return anchorMin; }
    Vec2 GetAnchorMax() const { return anchorMax; }
    Vec2 GetOffsetMin() const { return offsetMin; }
    Vec2 GetOffsetMax() const { return offsetMax; }
    Vec2 GetPivot() const { return pivot; }
    Vec2 GetScale() const { return scale; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    void SetOffsets(Vec2 min, Vec2 max);
    // Keeps the rectangle where it is in the parent when the pivot moves.
    void SetPivot(Vec2 v);
    void SetScale(Vec2 v);
    void SetScale(float uniform) { SetScale(Vec2{uniform, uniform}); }

    Vec2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    Vec2 GetSizeDelta() const;
    void SetSizeDelta(Vec2 v);

    // Shorthands for the common layouts.
    // Fills the parent, inset by the given margins.
    void SetStretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // A fixed size whose pivot sits at anchorPoint of the parent, moved by
    // position: SetFixed({0.5f, 0}, {0, 40}, {600, 120}) is 600 × 120,
    // centred horizontally, 40 below the parent's top (pivot (0.5, 0)).
    void SetFixed(Vec2 anchorPoint, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});

    // Results of the last layout pass.
    // The element's rectangle in its parent's local units, before scaling.
    Rect GetLocalRect() const { return localRect; }
    // Size of the local rectangle.
    Vec2 GetSize() const { return localRect.Size(); }
    // The rectangle in output pixels, scale of every ancestor applied.
    Rect GetWorldRect() const { return worldRect; }
    // Output pixels per local unit of this element's children (the product
    // of the scales from the root down to and including this element).
    Vec2 GetWorldScale() const { return worldScale; }
    // Maps a point given in this element's local units (the units of its
    // own rectangle, GetLocalRect()) to output pixels, and back.
    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;

    // The layout pass: computes this rectangle from the parent's local rect
    // and the parent's transform. Returns whether the world rectangle moved.
    bool Compute(Rect parentLocalRect, Vec2 parentWorldScale, Vec2 parentWorldOffset);

private:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 offsetMin{-50, -50};
    Vec2 offsetMax{50, 50};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 scale{1, 1};

    Rect localRect;
    Rect worldRect;
    // world = local × worldScale + worldOffset, for points in this
    // element's (and its children's parent) local units.
    Vec2 worldScale{1, 1};
    Vec2 worldOffset{0, 0};
};

}  // namespace engine
