/*
 * Ties a results window to the NewWide design and names it NWResults.
 */
#include "results/NewWideResults.hpp"

namespace halvane {

TNWResults::TNWResults() : ResultsForm(Design::NewWide)
{
    setObjectName(QStringLiteral("NWResults"));
}

}  // namespace halvane
