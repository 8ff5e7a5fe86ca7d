/*
 * Builds the input window and keeps the callback that receives its results.
 */
#include "input/HalvaneForm.hpp"

namespace halvane {

// The sink is moved in and stored.
THalvaneForm::THalvaneForm(ResultsSink showResults) : showResults_(std::move(showResults))
{
    setObjectName(QStringLiteral("HalvaneForm"));
}

}  // namespace halvane
