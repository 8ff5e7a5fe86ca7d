// TODO(results): the NewNarrow results window.
#pragma once

#include "results/ResultsForm.hpp"

namespace halvane {

class TNNResults final : public ResultsForm {
    Q_OBJECT

public:
    TNNResults();
};

}  // namespace halvane
