/*
 * Stores the design each results window was built for, for design() to return.
 */
#include "results/ResultsForm.hpp"

namespace halvane {

ResultsForm::ResultsForm(Design design) : design_(design) {}

void ResultsForm::ShowResults(TScalingData, ModeFlags) {}

}  // namespace halvane
