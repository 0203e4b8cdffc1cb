#pragma once

#include <string>

#include "engine/render/Color.h"

namespace zelvi {

// One player of a match: the name as typed and a colour of the palette (alpha 1).
class Player {
public:
    Player() = default;
    Player(std::string playerName, engine::Color playerColour)
        : name(std::move(playerName)), colour(playerColour) {}

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const engine::Color& GetColour() const { return colour; }
    void SetColour(const engine::Color& value) { colour = value; }

    friend bool operator==(const Player&, const Player&) = default;

private:
    std::string name;
    engine::Color colour;
};

}  // namespace zelvi
