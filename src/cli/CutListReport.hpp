// The cut list on the command line: the core's two tables as aligned text, as
// CSV (each table after its own header line, told apart by a first "table"
// column) or as JSON with the numbers in millimetres beside the texts shown.
#pragma once

#include "core/workshop/CutList.hpp"

#include <string>
#include <vector>

namespace halvane::cli {

std::string CutListTextReport(const CutList& list, const CutListTables& tables, bool inches);
std::string CutListCsvReport(const CutListTables& tables);
// `warnings` become the "warnings" array, empty when there are none.
std::string CutListJsonReport(const CutList& list, const CutListTables& tables, bool inches,
                              const std::vector<std::string>& warnings);

// The table's columns padded to their widest cell (counted in characters, not
// bytes), numbers on the right, each line indented by two spaces. With
// `groupHeadings` the first column is written as a heading line wherever it
// changes instead of in every row.
std::string AlignedTable(const TextTable& table, bool groupHeadings);

}  // namespace halvane::cli
