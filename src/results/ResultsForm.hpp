// TODO(results): the frame shared by the four results windows.
#pragma once

#include "input/ScalingData.hpp"
#include "results/ResultTexts.hpp"

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace halvane {

class ResultsForm : public QWidget {
    Q_OBJECT

public:
    // Copies the record, computes the design's dimensions, writes every value
    // label, shows the window in front and sets the unit labels. Throws
    // (leaving the window as it was) when a dimension leaves the double range.
    void ShowResults(TScalingData data, ModeFlags flags);

    [[nodiscard]] Design design() const { return design_; }

protected:
    explicit ResultsForm(Design design);

private:
    Design design_;
};

}  // namespace halvane
