// A NEC-2 prediction as halvane-calc prints it: text for a person, CSV for a
// spreadsheet (one line per frequency), JSON for a script. Numbers are
// written with "." in every locale.
#pragma once

#include "cli/Report.hpp"
#include "core/nec/Prediction.hpp"

#include <string>

namespace halvane::cli {

// `heading` names the antenna: "New narrow-band design at 1.2960 GHz".
std::string PredictionTextReport(const nec::Prediction& prediction, const std::string& heading);
std::string PredictionCsvReport(const nec::Prediction& prediction);
std::string PredictionJsonReport(const nec::Prediction& prediction, Design design);

}  // namespace halvane::cli
