#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace zelvi {

class FileOpenHelperFileData;

// Takes the card group files handed to the game (".zelvi" files dropped on
// its window, and any file named on the command line) and adds each as a
// card group, then shows what came in on the group list. It lives for the whole run. A file that arrives
// while a match is played or a group or card is being edited waits until that screen is left, so that nothing
// in progress is lost.
class GroupFileReceiver : public engine::Component {
public:
    void OnUpdate() override;

    // Imports the files now, from whatever screen is open; false (and
    // nothing done) when the open screen asks to wait.
    static bool OpenFiles(const std::vector<FileOpenHelperFileData>& files);
};

}  // namespace zelvi
