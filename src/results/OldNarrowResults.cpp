/*
 * Ties a results window to the OldNarrow design and names it ONResults.
 */
#include "results/OldNarrowResults.hpp"

namespace halvane {

TONResults::TONResults() : ResultsForm(Design::OldNarrow)
{
    setObjectName(QStringLiteral("ONResults"));
}

}  // namespace halvane
