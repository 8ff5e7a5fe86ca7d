// The decimal separator of the user's regional settings, read at start and
// again whenever the desktop announces a change of locale.
#pragma once

#include <QObject>

namespace halvane::platform {

// The separator in force: the locale's when it is a single character, else ".".
char DecimalSeparator();

// Re-reads the separator on every locale change that reaches the application.
class LocaleWatcher : public QObject {
    Q_OBJECT

public:
    explicit LocaleWatcher(QObject* parent = nullptr);
    // Reads the separator of the current locale.
    static void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace halvane::platform
