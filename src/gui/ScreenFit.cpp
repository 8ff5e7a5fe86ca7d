#include "gui/ScreenFit.hpp"

#include "gui/WindowLayout.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace halvane::platform {

namespace {

const char* const kClientAreaProperty = "halvaneClientArea";

int FittedCoordinate(int start, int length, int areaStart, int areaLength)
{
    if (length >= areaLength)
        return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

// The frame of a window not yet shown: its frame margins are only known once
// the window system has framed it, so the layout's allowance stands in.
QRect ExpectedFrame(const QWidget* window)
{
    return {window->pos(), window->size() + kFrameAllowance};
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
    FirstShowFitter(QWidget* window, std::function<QScreen*()> screen)
        : QObject(window), window_(window), screen_(std::move(screen))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            fit();
            deleteLater();
        }
        return false;
    }

private:
    void fit()
    {
        QScreen* screen = screen_ ? screen_() : nullptr;
        if (!screen)
            screen = window_->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect available = screen->availableGeometry();
        const QRect frame = ExpectedFrame(window_);
        const QSize margins = frame.size() - window_->size();
        if (frame.width() > available.width() || frame.height() > available.height()) {
            MakeScrollable(window_);
            // Room for the scroll bars where the screen has it, so that only
            // the direction that does not fit scrolls.
            const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            const int wide = frame.height() > available.height() ? bar : 0;
            const int tall = frame.width() > available.width() ? bar : 0;
            window_->resize(
                std::min(window_->width() + wide, available.width() - margins.width()),
                std::min(window_->height() + tall, available.height() - margins.height()));
            // The window is being shown: lay the scroll area out now, not
            // on the next turn of the event loop.
            window_->layout()->activate();
        }
        window_->move(FittedPosition(ExpectedFrame(window_), available));
    }

    QPointer<QWidget> window_;
    std::function<QScreen*()> screen_;
};

}  // namespace

QPoint FittedPosition(const QRect& frame, const QRect& available)
{
    return {FittedCoordinate(frame.left(), frame.width(), available.left(), available.width()),
            FittedCoordinate(frame.top(), frame.height(), available.top(), available.height())};
}

void FitOnFirstShow(QWidget* window, std::function<QScreen*()> screen)
{
    new FirstShowFitter(window, std::move(screen));
}

QWidget* ClientArea(QWidget* window)
{
    if (auto* contents =
            qobject_cast<QWidget*>(window->property(kClientAreaProperty).value<QObject*>()))
        return contents;
    return window;
}

}  // namespace halvane::platform
