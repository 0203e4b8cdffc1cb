#pragma once

#include <string>

namespace zelvi {

// Every interface language of the game reads left to right, but a player's
// name may not: a sentence that begins with a Hebrew or Arabic name ("שרה's
// turn") would be laid out right to left as a whole and come out scrambled.
// Such a sentence gets a left-to-right mark (U+200E, which draws nothing)
// in front, which fixes its direction; every other sentence is returned
// exactly as it is. Names shown on their own keep their own direction and
// never go through this.
std::string LeftToRightSentence(const std::string& sentence);

}  // namespace zelvi
