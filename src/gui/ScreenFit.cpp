#include "gui/ScreenFit.hpp"

#include "gui/WindowLayout.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace halvane::platform {

namespace {

const char* const kClientAreaProperty = "halvaneClientArea";

// The frame the windows were laid out with, a 4-pixel border and a 19-pixel
// title bar: wider than most window managers draw, so that a window placed by
// it lies on the screen whatever frame it gets.
constexpr QMargins kTypicalFrame{kFrameAllowance.width() / 2,
                                 kFrameAllowance.height() - kFrameAllowance.width() / 2,
                                 kFrameAllowance.width() / 2, kFrameAllowance.width() / 2};

int FittedCoordinate(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

QSize Across(const QMargins& margins)
{
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

// Null until the window system has framed the window (and for a window it
// never frames).
QMargins KnownFrameMargins(const QWindow* window)
{
    return window && window->handle() ? window->frameMargins() : QMargins();
}

// Where a window whose frame is `frame` should go so that all of it lies on
// `available`: where it is when it fits, else moved the least distance that
// brings it onto the area (its top left corner first when it is larger).
QPoint FittedPosition(const QRect& frame, const QRect& available)
{
    return {FittedCoordinate(frame.left(), frame.width(), available.left(), available.width()),
            FittedCoordinate(frame.top(), frame.height(), available.top(), available.height())};
}

// The widths of a top-level window's frame: its own once it has been framed,
// else those of another framed window of the program, else a typical frame's.
QMargins ExpectedFrameMargins(const QWidget* window)
{
    const QWindow* own = window->windowHandle();
    if (const QMargins margins = KnownFrameMargins(own); !margins.isNull())
        return margins;
    // The program's windows are all framed alike.
    for (const QWindow* other : QGuiApplication::topLevelWindows()) {
        if (other == own || !other->isVisible() || other->type() != Qt::Window)
            continue;
        if (const QMargins margins = KnownFrameMargins(other); !margins.isNull())
            return margins;
    }
    return kTypicalFrame;
}

// Moves the window's controls into a scroll area that fills the window, at
// their laid-out size.
void MakeScrollable(QWidget* window)
{
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("ClientArea"));
    contents->setFixedSize(window->size());
    contents->setBackgroundRole(window->backgroundRole());
    contents->setAutoFillBackground(window->autoFillBackground());
    const QList<QWidget*> children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        const QRect place = child->geometry();
        const bool hidden = child->isHidden();
        child->setParent(contents);
        child->setGeometry(place);
        child->setHidden(hidden);
    }
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("ClientScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(contents);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    scroll->show();
    window->setProperty(kClientAreaProperty, QVariant::fromValue<QObject*>(contents));
}

class FirstShowFitter : public QObject {
public:
    FirstShowFitter(QWidget* window, std::function<QScreen*()> screen, Overflow overflow)
        : QObject(window), window_(window), screen_(std::move(screen)), overflow_(overflow)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            fit();
            // The window is created by now; its frame comes when it is mapped.
            framed_ = window_->windowHandle();
            if (framed_)
                framed_->installEventFilter(this);
            else
                deleteLater();
        } else if (watched == framed_ &&
                   (event->type() == QEvent::Expose || event->type() == QEvent::Move ||
                    event->type() == QEvent::Resize)) {
            const QMargins margins = KnownFrameMargins(framed_);
            if (!margins.isNull()) {
                framed_->removeEventFilter(this);
                // The window's own frame puts right what the estimate missed.
                // Where the window system put a window it placed itself may
                // not have arrived yet: such a window is only made to fit.
                place(margins, laidOut_ ? std::optional(frameOf(margins)) : std::nullopt);
                // A window manager may still move a window it has just framed;
                // once settled, a frame it left off the screen is brought on.
                // A place on the screen, the user's too, stays.
                QTimer::singleShot(kSettleMilliseconds, this, [this] {
                    const QMargins known = KnownFrameMargins(framed_);
                    if (window_ && window_->isVisible() && !known.isNull() &&
                        !available_.contains(
                            QRect(frameOf(known), window_->size() + Across(known))))
                        place(known, frameOf(known));
                    deleteLater();
                });
            }
        }
        return false;
    }

private:
    static constexpr int kSettleMilliseconds = 500;

    // The top left of the window's frame, as far as the program knows.
    QPoint frameOf(const QMargins& margins) const
    {
        return window_->geometry().topLeft() - QPoint(margins.left(), margins.top());
    }

    void fit()
    {
        QScreen* screen = screen_ ? screen_() : nullptr;
        if (!screen)
            screen = window_->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        available_ = screen->availableGeometry();
        // A window that was given a place has it until now as its frame's top
        // left; one that was not is placed by the window system.
        if (window_->testAttribute(Qt::WA_Moved))
            laidOut_ = window_->pos();
        place(ExpectedFrameMargins(window_), laidOut_);
    }

    // Fits the window whose frame has these margins and lies at `frameAt`
    // (where the window system will put it, when not given).
    void place(const QMargins& margins, std::optional<QPoint> frameAt)
    {
        if (available_.isEmpty())
            return;
        // The margins come rounded to whole pixels; at a fractional scale a
        // pixel more keeps the frame's last row of pixels on the screen too.
        const qreal ratio = window_->devicePixelRatioF();
        const int rounding = ratio == std::floor(ratio) ? 0 : 1;
        const QSize room = available_.size() - Across(margins) - QSize(rounding, rounding);
        const QSize client = window_->size();
        if (client.width() > room.width() || client.height() > room.height()) {
            if (overflow_ == Overflow::Shrink) {
                window_->resize(client.boundedTo(room));
            } else {
                if (ClientArea(window_) == window_)
                    MakeScrollable(window_);
                // Room for the scroll bars where the screen has it, so that
                // only the direction that does not fit scrolls.
                const QSize contents = ClientArea(window_)->size();
                const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
                const int wide = contents.height() > room.height() ? bar : 0;
                const int tall = contents.width() > room.width() ? bar : 0;
                window_->resize(std::min(contents.width() + wide, room.width()),
                                std::min(contents.height() + tall, room.height()));
            }
            // The window is being shown: lay it out now, not on the next turn
            // of the event loop.
            if (window_->layout())
                window_->layout()->activate();
        }
        if (!frameAt)
            return;
        // Checked against the place the window was given, so that one that fits
        // there ends up there.
        const QRect frame(laidOut_.value_or(*frameAt), window_->size() + Across(margins));
        const QPoint fitted = FittedPosition(frame, available_);
        // Before the window is framed, a move places its client area; the
        // estimated frame goes around it.
        if (fitted != *frameAt)
            window_->setGeometry(
                QRect(fitted + QPoint(margins.left(), margins.top()), window_->size()));
    }

    QPointer<QWidget> window_;
    std::function<QScreen*()> screen_;
    Overflow overflow_;
    QRect available_;
    std::optional<QPoint> laidOut_;
    QPointer<QWindow> framed_;
};

}  // namespace

void FitOnFirstShow(QWidget* window, std::function<QScreen*()> screen, Overflow overflow)
{
    new FirstShowFitter(window, std::move(screen), overflow);
}

QWidget* ClientArea(QWidget* window)
{
    if (auto* contents =
            qobject_cast<QWidget*>(window->property(kClientAreaProperty).value<QObject*>()))
        return contents;
    return window;
}

}  // namespace halvane::platform
