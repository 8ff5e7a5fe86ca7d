#include "gui/AutoSizeLabel.hpp"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace halvane::platform {

AutoSizeLabel::AutoSizeLabel(QWidget* parent, const LabelSpec& layout)
    : QLabel(parent), box_(layout.box), align_(layout.align)
{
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
    refit();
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
    if (text() != fittedText_) {
        // The new geometry brings its own paint.
        fit();
        return;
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
    fittedText_ = text();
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
