#pragma once

// Names a row of a table of cases for SCOPED_TRACE, by its place in the
// table, so a failure inside a loop over the table says which row failed.
#include <iterator>
#include <string>

namespace zelvi::testing {

template <class Table, class Row>
std::string CaseRow(const Table& table, const Row& row) {
    return "case row " + std::to_string(&row - &*std::begin(table));
}

}  // namespace zelvi::testing
