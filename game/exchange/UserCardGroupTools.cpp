/*
 * Runs three command-line jobs on the stored card groups. Each one fills a fresh manager from the
 * store before doing anything else, and leaves the text format and the adding of a group to
 * UserCardGroupImporterExporter. Success is reported on `out` with 0, while a failed export or
 * import reports on `err` with 1.
 */
#include "game/exchange/UserCardGroupTools.h"

#include <fstream>

#include "game/exchange/UserCardGroupImporterExporter.h"
#include "game/model/RemainingCardsInfo.h"
#include "game/usercards/UserCardGroupManager.h"

namespace zelvi {

namespace {

const char* Flag(bool selected) {
    return selected ? "yes" : "no";
}

}  // namespace

int ExportGroupTool(int number, const std::string& path, std::ostream& out, std::ostream& err) {
    UserCardGroupManager manager;
    manager.LoadGroups();
    const int count = static_cast<int>(manager.Groups.size());
    // Checked before the file is opened, so a wrong number leaves an existing file untouched. With
    // 3 groups, 3 passes and reads Groups[2]; with none, every number is refused.
    if (number < 1 || number > count) {
        err << "zelvi: there is no group " << number << "; there "
            << (count == 1 ? "is 1 group" : "are " + std::to_string(count) + " groups") << "\n";
        return 1;
    }
    const UserCardGroupInfo& group = manager.Groups[number - 1];
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << UserCardGroupImporterExporter::ExportGroup(group);
    // Closing flushes the buffer, so the test below catches a failed open and also a write error
    // that shows up only at the flush.
    file.close();
    if (!file) {
        err << "zelvi: cannot write " << path << "\n";
        return 1;
    }
    out << "Group " << number << " (" << group.Cards.size() << " cards) written to " << path << "\n";
    return 0;
}

int ImportGroupTool(const std::string& path, std::ostream& out, std::ostream& err) {
    UserCardGroupManager manager;
    manager.LoadGroups();
    const UserCardGroupImporterExporter::ImportResult result =
        UserCardGroupImporterExporter::ImportGroupFromFile(manager, path);
    if (!result.added) {
        err << result.message << "\n";
        return 1;
    }
    // Reached only after a group came in, so a refused import keeps the rotation.
    RemainingCardsInfo::Clear();
    out << result.message << "\n";
    return 0;
}

int DumpGroupsTool(std::ostream& out) {
    UserCardGroupManager manager;
    manager.LoadGroups();
    for (std::size_t g = 0; g < manager.Groups.size(); ++g) {
        const UserCardGroupInfo& group = manager.Groups[g];
        out << "group " << g + 1 << "\t" << Flag(group.Selected) << "\t" << group.Title << "\n";
        for (const UserCardInfo& card : group.Cards) {
            out << "  card\t" << Flag(card.Selected) << "\t" << card.Question;
            for (const std::string& answer : card.Answers) out << "\t" << answer;
            out << "\n";
        }
    }
    return 0;
}

}  // namespace zelvi
