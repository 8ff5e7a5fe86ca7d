// The program's remembered settings as a test's own state: QSettings reads
// and writes a fresh folder for the guard's lifetime, so a test starts from
// nothing and never touches the user's settings, and a restart within the
// test finds what the window before it left.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace halvane::testing {

class ScopedSettings {
public:
    ScopedSettings();
    ~ScopedSettings();
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

    [[nodiscard]] QString folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

}  // namespace halvane::testing
