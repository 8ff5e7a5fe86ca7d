// A workshop length typed as a plain decimal with the input window's mark,
// or stepped with the arrows. A spin box that reads what it can would take
// "1,5" for 15 or "1e3" for 13; this one reads only digits with at most one
// mark, checks the text when Enter is pressed or the focus leaves, and keeps
// a refused text in the field, framed in red and described, so the builder
// sees what was typed. The value it reports is always the last one accepted.
#pragma once

#include "core/workshop/SettingLimits.hpp"

#include <QAbstractSpinBox>
#include <QString>

namespace halvane::platform {

class LengthSpinBox : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(double value READ value)

public:
    LengthSpinBox(const LengthSetting& setting, QWidget* parent = nullptr);

    // Shows a value the program holds (a stored setting, a change of unit),
    // in `inches` or millimetres: no edit, so nothing is reported.
    void showValue(double value, bool inches);

    // The last value accepted, in the unit shown.
    [[nodiscard]] double value() const { return value_; }
    [[nodiscard]] bool inches() const { return inches_; }
    // " mm" or " in", as the label beside it says.
    [[nodiscard]] QString suffix() const;
    // Why the text in the field is refused, in one sentence; empty when it is not.
    [[nodiscard]] const QString& problem() const { return problem_; }

    // Judges the text now, as Enter does: for a command (Export, Print) that
    // comes while the builder is still in the field.
    void commitText();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

signals:
    // The builder typed or stepped to a new value, in the unit shown.
    void valueEdited(double value);
    // The text in the field was refused, or a refused one was mended.
    void problemChanged();

protected:
    [[nodiscard]] StepEnabled stepEnabled() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setText(const QString& text);
    void setProblem(const QString& problem);

    const LengthSetting& setting_;
    double value_ = 0;
    bool inches_ = false;
    QString shownText_;  // the text the program put there
    QString problem_;
};

// `value` with the fewest decimals, from 1 (mm) or 3 (in) up to 3 or 4, that
// read back as it; else with the fewest, as the spin boxes always showed a
// length given in the other unit.
QString LengthText(double value, bool inches, char separator);

}  // namespace halvane::platform
