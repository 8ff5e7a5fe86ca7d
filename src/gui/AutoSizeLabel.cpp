#include "gui/AutoSizeLabel.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace halvane::platform {

namespace {

// Reads a label's spoken text as its name, so it follows every change of the
// text without any work while no screen reader asks.
class AutoSizeLabelAccessible : public QAccessibleWidget {
public:
    explicit AutoSizeLabelAccessible(AutoSizeLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText)
    {
    }
    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return static_cast<const AutoSizeLabel*>(widget())->spokenText();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* AccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(AutoSizeLabel::staticMetaObject.className()))
        if (auto* label = qobject_cast<AutoSizeLabel*>(object))
            return new AutoSizeLabelAccessible(label);
    return nullptr;
}

}  // namespace

AutoSizeLabel::AutoSizeLabel(QWidget* parent, const LabelSpec& layout)
    : QLabel(parent), box_(layout.box), align_(layout.align)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(&AccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setObjectName(QString::fromLatin1(layout.name));
    switch (align_) {
        case Align::Left: setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
        case Align::Right: setAlignment(Qt::AlignRight | Qt::AlignTop); break;
        case Align::Centre: setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    }
    setTextFormat(Qt::PlainText);
    setGeometry(box_.left, box_.top, box_.width, box_.height);
    setText(QString::fromUtf8(layout.caption));
}

void AutoSizeLabel::setText(const QString& text)
{
    QLabel::setText(text);
    knownText_ = text;
    refit();
}

void AutoSizeLabel::setSpokenCaption(const QString& caption, const QString& unit)
{
    spokenCaption_ = caption;
    spokenUnit_ = unit;
}

QString AutoSizeLabel::spokenText() const
{
    if (spokenCaption_.isEmpty())
        return text();
    QString spoken = spokenCaption_ + QStringLiteral(": ") + text();
    if (!spokenUnit_.isEmpty())
        spoken += QLatin1Char(' ') + spokenUnit_;
    return spoken;
}

void AutoSizeLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refit();
}

void AutoSizeLabel::showEvent(QShowEvent* event)
{
    if (fitPending_)
        fit();
    QLabel::showEvent(event);
}

void AutoSizeLabel::paintEvent(QPaintEvent* event)
{
    // Text set through a QLabel pointer bypassed setText: fit it now; the new
    // geometry brings a paint of its own.
    if (text() != knownText_) {
        knownText_ = text();
        refit();
    }
    QLabel::paintEvent(event);
}

void AutoSizeLabel::refit()
{
    // Measuring text is the dearest part of building a window; a label that
    // nobody sees yet is measured when it is first shown.
    if (isVisible())
        fit();
    else
        fitPending_ = true;
}

void AutoSizeLabel::fit()
{
    fitPending_ = false;
    if (align_ == Align::Centre) {
        setGeometry(box_.left, box_.top, box_.width, box_.height);
        return;
    }
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text());
    const int height = std::max(box_.height, metrics.height());
    const int left = align_ == Align::Right ? anchorRight() - width : box_.left;
    setGeometry(left, box_.top, width, height);
}

}  // namespace halvane::platform
