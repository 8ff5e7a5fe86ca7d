// The results windows for tests that drive one design's window on its own.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/DesignRegistry.hpp"
#include "core/ResultRows.hpp"
#include "gui/ResultsWindow.hpp"

#include <utility>
#include <vector>

namespace halvane::testing {

// A new, hidden results window of the design, as the program creates it.
using halvane::MakeResultsWindow;

// Every value label's row as the design's window writes it for this
// calculation: the values it shows, then the alternatives the flags hide,
// which it writes too so that they are right when the flags change. Throws
// as the window does.
inline std::vector<ResultRow> WrittenRows(Design design, const TScalingData& data, ModeFlags flags,
                                          char separator)
{
    std::vector<ResultRow> rows =
        ResultRows(ComputeModel(design, data, flags), data, flags, separator);
    for (ResultRow& row : CommonRows(data, flags.IsInches, separator))
        if (!IsValueShown(row.objectName, flags))
            rows.push_back(std::move(row));
    return rows;
}

}  // namespace halvane::testing
