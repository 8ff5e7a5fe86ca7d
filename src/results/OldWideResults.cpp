/*
 * Ties a results window to the OldWide design and names it OWResults.
 */
#include "results/OldWideResults.hpp"

namespace halvane {

TOWResults::TOWResults() : ResultsForm(Design::OldWide)
{
    setObjectName(QStringLiteral("OWResults"));
}

}  // namespace halvane
