#pragma once

namespace engine {
class Element;
}

namespace zelvi {

class MatchManager;
class TripResultController;

// The trip result: the card with the question and the trip player's answer
// in their colour, the guessers' rows (right or wrong) and the continue
// button, hidden until the trip ends.
TripResultController* BuildTripResult(engine::Element& parent, MatchManager* manager);

}  // namespace zelvi
