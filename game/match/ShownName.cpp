#include "game/match/ShownName.h"

#include "game/tools/QuorvelTools.h"

namespace zelvi {

std::string ShownName(const std::string& name) {
    // Only the beginning of a name is read, so a name of megabytes costs
    // no more than a short one: it fits when cutting it at the limit keeps
    // all of it.
    if (QuorvelTools::TruncateToUtf16Length(name, MAX_SHOWN_NAME_CHARS).size() == name.size()) return name;
    constexpr int ellipsisLength = 3;
    return QuorvelTools::TruncateToUtf16Length(name, MAX_SHOWN_NAME_CHARS - ellipsisLength) + "...";
}

}  // namespace zelvi
