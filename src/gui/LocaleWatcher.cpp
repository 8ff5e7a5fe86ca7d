/*
 * Keeps one process-wide decimal separator in a function-local static. It is read from the default
 * QLocale on first use, then rewritten when a LocaleWatcher is built and on each LocaleChange that
 * its application-wide event filter sees.
 */
#include "gui/LocaleWatcher.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace halvane::platform {

namespace {

char ReadSeparator()
{
    const QString point = QLocale().decimalPoint();
    // A mark longer than one character, or outside printable ASCII, cannot be held in one char, so
    // '.' is used instead.
    if (point.size() == 1 && point[0].unicode() > 0x20 && point[0].unicode() < 0x7f)
        return static_cast<char>(point[0].unicode());
    return '.';
}

char& Separator()
{
    static char separator = ReadSeparator();
    return separator;
}

}  // namespace

char DecimalSeparator()
{
    return Separator();
}

LocaleWatcher::LocaleWatcher(QObject* parent) : QObject(parent)
{
    Refresh();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void LocaleWatcher::Refresh()
{
    Separator() = ReadSeparator();
}

bool LocaleWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        Refresh();
    return QObject::eventFilter(watched, event);
}

}  // namespace halvane::platform
