#pragma once

#include <string>

#include "engine/render/Color.h"

namespace zelvi {

// One player of a match: the name as typed and a colour of the palette (alpha 1).
class Player {
public:
    Player() = default;
    Player(std::string playerName, engine::Color playerColor)
        : name(std::move(playerName)), color(playerColor) {}

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const engine::Color& GetColor() const { return color; }
    void SetColor(const engine::Color& value) { color = value; }

    friend bool operator==(const Player&, const Player&) = default;

private:
    std::string name;
    engine::Color color;
};

}  // namespace zelvi
