// TODO(results): the OldWide results window.
#pragma once

#include "results/ResultsForm.hpp"

namespace halvane {

class TOWResults final : public ResultsForm {
    Q_OBJECT

public:
    TOWResults();
};

}  // namespace halvane
