/*
 * Lists the named descendants of an object for failure messages, and runs an action while a
 * zero-interval timer watches for a modal message box to record and dismiss.
 */
#include "support/Widgets.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace halvane::testing {

QStringList ObjectNames(const QObject* root)
{
    QStringList names;
    for (const QObject* child : root->findChildren<QObject*>())
        if (!child->objectName().isEmpty())
            names << child->objectName();
    names.sort();
    return names;
}

std::optional<SeenBox> RunClosingErrorBox(const std::function<void()>& action)
{
    std::optional<SeenBox> seen;
    QTimer poll;
    // A zero interval fires on each pass of the event loop, including the nested loop a modal box
    // runs, so the box is read while action is still blocked in it.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // After one box has been recorded, later timeouts do nothing.
        if (!box || seen)
            return;
        SeenBox read;
        read.caption = box->windowTitle();
        read.text = box->text();
        read.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            read.buttons << button->text();
        seen = read;
        // A box without buttons is closed by reject instead.
        box->buttons().isEmpty() ? box->reject() : box->buttons().front()->click();
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

}  // namespace halvane::testing
