#include "gui/LengthSpinBox.hpp"

#include "core/Numerics.hpp"
#include "gui/LocaleWatcher.hpp"

#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <cmath>

namespace halvane::platform {

namespace {

constexpr double kStepMillimetres = 1.0;
constexpr double kStepInches = 0.125;

}  // namespace

QString LengthText(double value, bool inches, char separator)
{
    const int fewest = inches ? 3 : 1;
    const int most = inches ? 4 : 3;
    for (int digits = fewest; digits <= most; ++digits) {
        const std::string text = FormatFixed(value, 15, digits, separator);
        const std::optional<double> back = ParsePlainDecimal(text, separator);
        if (back && std::fabs(*back - value) <= 1e-9 * std::max(1.0, std::fabs(value)))
            return QString::fromStdString(text);
    }
    return QString::fromStdString(FormatFixed(value, 15, fewest, separator));
}

LengthSpinBox::LengthSpinBox(const LengthSetting& setting, QWidget* parent)
    : QAbstractSpinBox(parent), setting_(setting)
{
    // The text is read only when the builder is done with it, never while typing.
    setKeyboardTracking(false);
    setAccelerated(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    connect(this, &QAbstractSpinBox::editingFinished, this, &LengthSpinBox::commitText);
    showValue(0, false);
}

void LengthSpinBox::showValue(double value, bool inches)
{
    value_ = value;
    inches_ = inches;
    shownText_ = LengthText(value, inches, DecimalSeparator());
    setText(shownText_);
    setProblem({});
}

QString LengthSpinBox::suffix() const
{
    return inches_ ? QStringLiteral(" in") : QStringLiteral(" mm");
}

void LengthSpinBox::setText(const QString& text)
{
    lineEdit()->setText(text);
}

void LengthSpinBox::setProblem(const QString& problem)
{
    if (problem == problem_)
        return;
    problem_ = problem;
    setAccessibleDescription(problem);
    update();
    emit problemChanged();
}

void LengthSpinBox::commitText()
{
    const QString text = lineEdit()->text();
    // What the program showed, untouched: no edit, even if it is a length
    // rounded into the other unit.
    if (text == shownText_) {
        setProblem({});
        return;
    }
    const char separator = DecimalSeparator();
    const std::string typed = text.toStdString();
    const LengthReading reading = ReadLengthSetting(setting_, typed, separator, inches_);
    if (reading.problem != LengthProblem::None) {
        setProblem(QString::fromStdString(LengthProblemText(setting_, setting_.caption, typed,
                                                            reading.problem, separator, inches_)));
        return;
    }
    shownText_ = text;
    setProblem({});
    if (reading.value != value_) {
        value_ = reading.value;
        emit valueEdited(value_);
    }
}

QValidator::State LengthSpinBox::validate(QString&, int&) const
{
    // Anything may be typed; it is judged as a whole when the builder is done.
    return QValidator::Acceptable;
}

void LengthSpinBox::fixup(QString&) const {}

void LengthSpinBox::stepBy(int steps)
{
    const double step = inches_ ? kStepInches : kStepMillimetres;
    const double limit = setting_.limit(inches_);
    // From the last value accepted; a step is an edit like typing.
    const double stepped = std::clamp(value_ + steps * step, 0.0, limit);
    shownText_ = LengthText(stepped, inches_, DecimalSeparator());
    setText(shownText_);
    lineEdit()->selectAll();
    setProblem({});
    if (stepped != value_) {
        value_ = stepped;
        emit valueEdited(value_);
    }
}

QAbstractSpinBox::StepEnabled LengthSpinBox::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (value_ > 0)
        enabled |= StepDownEnabled;
    if (value_ < setting_.limit(inches_))
        enabled |= StepUpEnabled;
    return enabled;
}

QSize LengthSpinBox::sizeHint() const
{
    ensurePolished();
    // Room for the longest value the limit allows, as a spin box sizes itself.
    const QString widest = LengthText(setting_.limit(false), false, '.') + QStringLiteral("00 ");
    const int width = fontMetrics().horizontalAdvance(widest) + 2;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option,
                                     QSize(width, lineEdit()->sizeHint().height()), this);
}

QSize LengthSpinBox::minimumSizeHint() const
{
    return sizeHint();
}

void LengthSpinBox::paintEvent(QPaintEvent* event)
{
    QAbstractSpinBox::paintEvent(event);
    if (problem_.isEmpty())
        return;
    // A red frame that no style paints over: the field itself says "look here".
    QPainter painter(this);
    painter.setPen(QPen(QColor(0xc0, 0, 0), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

}  // namespace halvane::platform
