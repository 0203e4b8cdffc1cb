// A card group shared as text (clipboard, a file from a friend): read, and
// imported into a store that already holds a group.

#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/exchange/UserCardGroupImporterExporter.h"
#include "game/text/TextProvider.h"
#include "game/usercards/UserCardGroupManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    zelvi::TextProvider::SetLanguageWithoutApp(zelvi::QuorvelLanguage::English);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using IE = zelvi::UserCardGroupImporterExporter;
    const std::string_view text = fuzz::AsText(data, size);

    const IE::ParsedGroup parsed = IE::Parse(text);
    if (parsed.failure == IE::Failure::None) {
        fuzz::Require(!parsed.group.Cards.empty(), "a group read without cards");
        fuzz::Require(static_cast<int>(parsed.group.Cards.size()) <= IE::MAX_CARDS_PER_GROUP, "too many cards");
        // What was read writes out as text that reads back with the same
        // cards. Writing puts every text on one line, so a line break inside
        // one reads back as a space: from the second round on nothing changes.
        const IE::ParsedGroup again = IE::Parse(IE::ExportGroup(parsed.group));
        fuzz::Require(again.failure == IE::Failure::None && again.group.Cards.size() == parsed.group.Cards.size(),
                      "an exported group does not read back");
        const std::string second = IE::ExportGroup(again.group);
        fuzz::Require(IE::ExportGroup(IE::Parse(second).group) == second, "export and import do not settle");
    }

    engine::PreferenceStore& store = engine::PreferenceStore::Instance();
    store.ResetForTesting();
    zelvi::UserCardGroupManager manager;
    manager.AddNewGroup();
    store.Flush();
    const IE::ImportResult result = IE::ImportGroup(manager, text);
    fuzz::Require(result.added == (result.failure == IE::Failure::None), "added and failure disagree");
    fuzz::Require(result.added == (parsed.failure == IE::Failure::None), "import and reading disagree");
    if (!result.added) {
        fuzz::Require(!store.HasPendingChanges() && manager.Groups.size() == 1, "a failed import wrote");
    } else {
        fuzz::Require(manager.Groups.size() == 2 && result.cardsIn > 0, "an import added no group");
    }
    store.ResetForTesting();
    return 0;
}
