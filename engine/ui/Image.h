#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite or, without one, a plain (optionally rounded) rectangle in the
// image's colour: card backgrounds, buttons, icons, the dimming behind an
// overlay.
class Image : public Graphic {
public:
    enum class Type {
        Simple,  // the sprite stretched to the rectangle
        Sliced,  // nine-slice: the sprite's borders keep their size
    };

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value);
    Type GetType() const { return type; }
    void SetType(Type value);
    // Simple sprites keep their aspect ratio, centred in the rectangle.
    bool GetPreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value);
    // Corner radius in layout units for images without a sprite; half the
    // shorter side or more makes a circle or a pill.
    float GetCornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float value);
    // A soft shadow under the image (cards, raised buttons): its colour
    // (alpha 0 for none), how far it fades out and how far it is moved, in
    // layout units. It follows the corner radius.
    void SetShadow(Color shadowColor, float blur, Vec2 offset = {0, 0});
    Color GetShadowColor() const { return shadowColor; }

    // Layout units per sprite pixel of a sliced sprite's borders.
    float GetBorderScale() const { return borderScale; }
    void SetBorderScale(float value);

    void OnDraw(Renderer& renderer) override;
    std::string Describe() const override;

private:
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    float cornerRadius = 0;
    float borderScale = 1;
    Color shadowColor = Color::Clear();
    float shadowBlur = 0;
    Vec2 shadowOffset;
};

}  // namespace engine
