// The workshop settings as one state: every open Build window shows and uses
// the same, so a change made in one is what all of them export and print.
// Kept in QSettings, lengths in millimetres so that a change of unit never
// rounds them.
#pragma once

#include "core/workshop/Documents.hpp"

#include <QObject>

#include <memory>

namespace halvane::platform {

class BuildSettings : public QObject {
    Q_OBJECT

public:
    // Reads what is stored; a value that is missing or out of range gives the
    // default, so a hand-edited file can never put a negative overhang in.
    BuildSettings();

    [[nodiscard]] const WorkshopSettings& settings() const { return settings_; }
    // Keeps `settings`, stores what differs and says so; nothing when nothing differs.
    void set(const WorkshopSettings& settings);

signals:
    void changed();

private:
    WorkshopSettings settings_;
};

}  // namespace halvane::platform
