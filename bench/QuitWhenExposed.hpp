// Ends the event loop once the watched window has been exposed: the moment a
// person would see it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class QuitWhenExposed : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose || event->type() == QEvent::Paint)
            QCoreApplication::quit();
        return QObject::eventFilter(watched, event);
    }
};
