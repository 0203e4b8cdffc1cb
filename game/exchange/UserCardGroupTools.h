#pragma once

#include <ostream>
#include <string>

namespace zelvi {

// Command-line tools on the user card groups of the preference store as it
// is open: they read it, change it when they import, and leave the frame
// loop out. Each returns the process exit code.

// Writes group `number` (1 is the first) to a file in the group text format.
int ExportGroupTool(int number, const std::string& path, std::ostream& out, std::ostream& err);
// Adds the group of a file as a new, selected group. The import's message
// goes to `out` when the group came in, to `err` with exit code 1 when not.
// The stored rotation is dropped, so that the next start refills it from
// every card selected then.
int ImportGroupTool(const std::string& path, std::ostream& out, std::ostream& err);
// Prints every stored group and card without their identifiers: what two
// stores holding the same groups print alike.
int DumpGroupsTool(std::ostream& out);

}  // namespace zelvi
