#include "gui/WindowLayout.hpp"

#include "gui/AutoSizeLabel.hpp"
#include "gui/RadioGroup.hpp"

#include <QFontDatabase>
#include <QRadioButton>
#include <QWidget>

namespace halvane::platform {

void PlaceWindow(QWidget* window, const QString& caption, QPoint screenPosition, QSize outerSize)
{
    window->setWindowTitle(caption);
    window->resize(outerSize - kFrameAllowance);
    window->move(screenPosition);
}

namespace {

constexpr int kStandInStretch = 92;  // percent

// The named face where the desktop has it, else the stand-ins. Asking the
// font database once is much cheaper at start than letting every font
// resolution search for a family that is not there.
QStringList Families(const QString& named, QStringList standIns)
{
    // families() reads the database the program needs anyway; hasFamily()
    // would also resolve aliases through fontconfig, which costs far more.
    if (QFontDatabase::families().contains(named, Qt::CaseInsensitive))
        return {named};
    return standIns;
}

}  // namespace

QFont SansFont(int pixelHeight)
{
    static const QString named = QStringLiteral("MS Sans Serif");
    static const QStringList families =
        Families(named, {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                         QStringLiteral("Helvetica"), QStringLiteral("DejaVu Sans")});
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    // The stand-ins run about 8% wider than the bitmap face the tables were
    // measured in; narrowing them keeps every caption inside its place.
    if (families.front() != named)
        font.setStretch(kStandInStretch);
    return font;
}

QFont TitleFont()
{
    static const QStringList families =
        Families(QStringLiteral("Comic Sans MS"),
                 {QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans"),
                  QStringLiteral("DejaVu Sans")});
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(16);
    font.setUnderline(true);
    return font;
}

AutoSizeLabel* AddLabel(QWidget* parent, const LabelSpec& layout)
{
    return new AutoSizeLabel(parent, layout);
}

void AddLabels(QWidget* parent, std::span<const LabelSpec> specs)
{
    for (const LabelSpec& layout : specs)
        AddLabel(parent, layout);
}

void SetPlace(QWidget* widget, const Place& box)
{
    widget->setGeometry(box.left, box.top, box.width, box.height);
}

void SetTabOrder(std::initializer_list<QWidget*> widgets)
{
    QWidget* previous = nullptr;
    const auto link = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (QWidget* widget : widgets) {
        if (auto* group = qobject_cast<RadioGroup*>(widget)) {
            for (int i = 0; i < group->count(); ++i)
                link(group->item(i));
        } else {
            link(widget);
        }
    }
}

}  // namespace halvane::platform
