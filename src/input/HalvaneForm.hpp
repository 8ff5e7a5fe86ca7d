// TODO(input): the input window.
#pragma once

#include "input/ScalingData.hpp"
#include "results/ResultTexts.hpp"

#include <QWidget>

#include <functional>

namespace halvane {

class THalvaneForm : public QWidget {
    Q_OBJECT

public:
    // Called by Calculate with the chosen design, the new record and the flags.
    using ResultsSink = std::function<void(Design, const TScalingData&, ModeFlags)>;

    explicit THalvaneForm(ResultsSink showResults);

private:
    ResultsSink showResults_;
};

}  // namespace halvane
