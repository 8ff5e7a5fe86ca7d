/*
 * Draws a highlight-coloured frame over a widget while that widget has the keyboard focus. A
 * hidden child widget watches the owner's focus and resize events through an event filter and
 * shows, hides or resizes itself to match. ShowFocusRing makes the child with the widget as its Qt
 * parent, so the ring lives and dies with the widget.
 */
#include "gui/FocusRing.hpp"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

namespace halvane::platform {

namespace {

class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* owner) : QWidget(owner), owner_(owner)
    {
        setObjectName(QStringLiteral("FocusRing"));
        // Clicks pass through to the owner, and the ring can never take the focus it marks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        owner->installEventFilter(this);
        hide();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != owner_)
            return false;
        switch (event->type()) {
            case QEvent::FocusIn:
                setGeometry(owner_->rect());
                // Above the view and its scroll bars.
                raise();
                show();
                break;
            case QEvent::FocusOut: hide(); break;
            case QEvent::Resize: setGeometry(owner_->rect()); break;
            default: break;
        }
        // Returning false lets the owner handle every event as it would without the ring.
        return false;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight), kFocusRingWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const double half = kFocusRingWidth / 2.0;
        // The rectangle is inset by half the pen width so the whole stroke falls inside the
        // child's clipped area: for a 100x50 widget it runs from 1,1 to 99,49, and the 2-pixel
        // line covers 0 to 2 and 98 to 100.
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }

private:
    QWidget* owner_;
};

}  // namespace

void ShowFocusRing(QWidget* widget)
{
    new FocusRing(widget);
}

}  // namespace halvane::platform
