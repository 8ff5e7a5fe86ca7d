/*
 * Turns the layout tables into widgets: window title, size and place, fonts, labels, control
 * geometry and tab order. PlaceWindow is given the outer size from the tables and resizes the
 * client area, so it subtracts the frame allowance. SetTabOrder walks a radio group through its
 * buttons, so that Tab reaches each choice.
 */
#include "platform/WindowLayout.hpp"

#include "platform/AutoSizeLabel.hpp"
#include "platform/RadioGroup.hpp"

#include <QFontInfo>
#include <QRadioButton>
#include <QWidget>

namespace halvane::platform {

void PlaceWindow(QWidget* window, const QString& caption, QPoint screenPosition, QSize outerSize)
{
    window->setWindowTitle(caption);
    // resize sets the client area; for example, an outer 400 x 300 becomes 392 x 273.
    window->resize(outerSize - kFrameAllowance);
    window->move(screenPosition);
}

namespace {

constexpr int kStandInStretch = 92;  // percent

}  // namespace

QFont SansFont(int pixelHeight)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    // The stand-ins run about 8% wider than the bitmap face the tables were
    // measured in; narrowing them keeps every caption inside its place.
    if (QFontInfo(font).family() != QStringLiteral("MS Sans Serif"))
        font.setStretch(kStandInStretch);
    return font;
}

QFont TitleFont()
{
    QFont font;
    // The list is in order of preference; the first face the desktop has is used.
    font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(16);
    font.setUnderline(true);
    return font;
}

AutoSizeLabel* AddLabel(QWidget* parent, const LabelSpec& spec)
{
    return new AutoSizeLabel(parent, spec);
}

void AddLabels(QWidget* parent, std::span<const LabelSpec> specs)
{
    for (const LabelSpec& spec : specs)
        AddLabel(parent, spec);
}

void SetPlace(QWidget* widget, const Place& box)
{
    widget->setGeometry(box.left, box.top, box.width, box.height);
}

void SetTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    // previous lives across the whole list, so the chain runs on from a group's last button into
    // the next widget.
    const auto link = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (QWidget* widget : widgets) {
        // qobject_cast gives null for anything that is not a RadioGroup, which is then linked as a
        // single widget.
        if (auto* group = qobject_cast<RadioGroup*>(widget)) {
            // A group with no buttons adds no link, and the chain carries on from the widget
            // before it.
            for (int i = 0; i < group->count(); ++i)
                link(group->item(i));
        } else {
            link(widget);
        }
    }
}

}  // namespace halvane::platform
