// TODO(results): the NewWide results window.
#pragma once

#include "results/ResultsForm.hpp"

namespace halvane {

class TNWResults final : public ResultsForm {
    Q_OBJECT

public:
    TNWResults();
};

}  // namespace halvane
