// The workshop settings as one state: every open Build window shows and uses
// the same, so a change made in one is what all of them export and print.
// Kept in QSettings, lengths in millimetres so that a change of unit never
// rounds them.
#pragma once

#include "core/nec/NecDeck.hpp"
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

// The NEC-2 model's settings as one state in the same way: the loop sides, the
// sweep and its number of frequencies. The boom is not among them: it is
// chosen for each design, since a tube chosen for a short design must not
// start an hours-long run when a long one is opened.
struct ModelChoices {
    int sides = nec::kShortDesignSides;
    int spanPercent = 5;
    int points = 21;
    friend bool operator==(const ModelChoices&, const ModelChoices&) = default;
};

class ModelSettings : public QObject {
    Q_OBJECT

public:
    // Reads what is stored; a value the windows do not offer gives the default.
    ModelSettings();

    [[nodiscard]] const ModelChoices& choices() const { return choices_; }
    void set(const ModelChoices& choices);

    // The choices every open Build window shows: those of a window open, else
    // as stored.
    static std::shared_ptr<ModelSettings> shared();

signals:
    void changed();

private:
    ModelChoices choices_;
};

// What the windows offer.
inline constexpr int kSidesChoices[]{8, 12, 16, 20, 24, 32, 48};
inline constexpr int kSpanChoices[]{1, 2, 3, 5, 10, 20};
inline constexpr int kPointsChoices[]{11, 21, 41, 81};

}  // namespace halvane::platform
