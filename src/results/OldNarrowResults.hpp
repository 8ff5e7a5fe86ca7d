// TODO(results): the OldNarrow results window.
#pragma once

#include "results/ResultsForm.hpp"

namespace halvane {

class TONResults final : public ResultsForm {
    Q_OBJECT

public:
    TONResults();
};

}  // namespace halvane
