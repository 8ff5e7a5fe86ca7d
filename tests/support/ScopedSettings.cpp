#include "support/ScopedSettings.hpp"

#include <QSettings>
#include <QStandardPaths>

namespace halvane::testing {

namespace {

void PointSettingsAt(const QString& folder)
{
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, folder);
}

}  // namespace

ScopedSettings::ScopedSettings()
{
    PointSettingsAt(folder_.path());
}

ScopedSettings::~ScopedSettings()
{
    // Back to the test mode's folder that the test main chose, never the user's.
    PointSettingsAt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

}  // namespace halvane::testing
