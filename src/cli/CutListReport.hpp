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

}  // namespace halvane::cli
