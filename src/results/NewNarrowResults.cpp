/*
 * Ties a results window to the NewNarrow design and names it NNResults.
 */
#include "results/NewNarrowResults.hpp"

namespace halvane {

TNNResults::TNNResults() : ResultsForm(Design::NewNarrow)
{
    setObjectName(QStringLiteral("NNResults"));
}

}  // namespace halvane
