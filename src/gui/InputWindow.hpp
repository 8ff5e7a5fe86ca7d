// The input window, the program's main window: the required frequency, the
// boom and element sizes, the choices of aerial, element, boom and unit, and
// Calculate. It owns the three mode flags and the one scaling record, shows
// the rows that the element and boom types call for, and converts the five
// size fields between millimetres and inches on a change of unit.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ScalingData.hpp"

#include <QWidget>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace halvane {

namespace platform {
class RadioGroup;
}

class THalvaneForm : public QWidget {
    Q_OBJECT

public:
    // Called by Calculate with the chosen design, the new record and the flags.
    using ResultsSink = std::function<void(Design, const TScalingData&, ModeFlags)>;

    explicit THalvaneForm(ResultsSink showResults);

    // The record as the last calculation left it, failed ones included.
    [[nodiscard]] const TScalingData& record() const { return record_; }
    [[nodiscard]] ModeFlags flags() const { return flags_; }

    // The event handlers; each shows its own failures in the error box.
    void ElementTypeGroupClick();
    void BoomTypeGroupClick();
    void MeasurementTypeGroupClick();
    void CancelButtonClick();
    void CalculateButtonClick();

    // Which flags a control's visibility follows.
    enum class ShownWhen {
        Always,
        Rod,
        Strip,
        RoundBoom,
        SquareBoom,
        Millimetres,
        Inches,
        StripInMillimetres,
        StripInInches
    };

protected:
    // Enter runs Calculate wherever the focus is, except on a push button,
    // which it clicks.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showAlternatives();
    [[nodiscard]] QLineEdit* edit(Field field) const;

    ResultsSink showResults_;
    TScalingData record_;
    ModeFlags flags_;

    std::array<QLineEdit*, kFieldCount> edits_{};  // indexed by Field
    std::vector<std::pair<QWidget*, ShownWhen>> switched_;
    platform::RadioGroup* aerialGroup_ = nullptr;
    platform::RadioGroup* elementTypeGroup_ = nullptr;
    platform::RadioGroup* boomTypeGroup_ = nullptr;
    platform::RadioGroup* measurementGroup_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QCheckBox* oldNewCheckBox_ = nullptr;
};

}  // namespace halvane
