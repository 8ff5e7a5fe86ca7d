/*
 * Keeps the Build window's workshop settings and the prediction model's choices in QSettings under
 * "Build/" keys. Each constructor reads what is stored and replaces any value the code does not
 * accept. Each set stores the new state, updates the copy held in memory and emits changed, and it
 * does nothing when the state is unchanged. ModelSettings::shared hands every caller the same
 * instance for as long as any caller still holds it.
 */
#include "gui/BuildSettings.hpp"

#include "core/workshop/SettingLimits.hpp"
#include "core/workshop/WorkshopChoices.hpp"

#include <QSettings>
#include <QString>

#include <algorithm>
#include <cmath>

namespace halvane::platform {

namespace {

namespace key {
const QString kJointAllowance = QStringLiteral("Build/jointAllowance");
const QString kOverhangStart = QStringLiteral("Build/overhangStart");
const QString kOverhangEnd = QStringLiteral("Build/overhangEnd");
const QString kFraction = QStringLiteral("Build/fraction");
const QString kDatum = QStringLiteral("Build/datum");
const QString kPaper = QStringLiteral("Build/paper");
}  // namespace key

double StoredLength(const QSettings& stored, const QString& name, const LengthSetting& setting)
{
    bool ok = false;
    const double value = stored.value(name).toDouble(&ok);
    // A missing, non-numeric, non-finite, negative or above-limit value reads as 0. With a limit
    // of 10000, a stored 12000 gives 0.
    return ok && std::isfinite(value) && value >= 0 && value <= setting.maxMillimetres ? value : 0;
}

}  // namespace

BuildSettings::BuildSettings()
{
    const QSettings stored;
    CutListSettings& cutList = settings_.cutList;
    cutList.jointAllowance = StoredLength(stored, key::kJointAllowance, kJointAllowanceSetting);
    cutList.overhangStart = StoredLength(stored, key::kOverhangStart, kOverhangStartSetting);
    cutList.overhangEnd = StoredLength(stored, key::kOverhangEnd, kOverhangEndSetting);
    const int fraction = stored.value(key::kFraction).toInt();
    // A missing key reads as 0, which is not a fraction step, so the default step stays.
    if (IsFractionStep(fraction))
        cutList.fractionStep = fraction;
    // A datum the program does not know is the default, as a missing one is.
    settings_.datum = ParseDatum(stored.value(key::kDatum).toString().toStdString())
                          .value_or(Datum::ReflectorPlate);
    const auto paper = paper::ParsePaper(stored.value(key::kPaper).toString().toStdString());
    // A paper name that is unknown or missing falls back to the default paper.
    settings_.paper = paper ? *paper : paper::DefaultPaper();
}

void BuildSettings::set(const WorkshopSettings& settings)
{
    // Without this return, an unchanged set would still emit changed, and every Build window
    // connected to it would redraw.
    if (settings == settings_)
        return;
    QSettings stored;
    const CutListSettings& now = settings.cutList;
    const CutListSettings& was = settings_.cutList;
    // Only keys whose values differ are written, so the other keys keep what is already stored.
    if (now.jointAllowance != was.jointAllowance)
        stored.setValue(key::kJointAllowance, now.jointAllowance);
    if (now.overhangStart != was.overhangStart)
        stored.setValue(key::kOverhangStart, now.overhangStart);
    if (now.overhangEnd != was.overhangEnd)
        stored.setValue(key::kOverhangEnd, now.overhangEnd);
    if (now.fractionStep != was.fractionStep)
        stored.setValue(key::kFraction, now.fractionStep);
    if (settings.datum != settings_.datum)
        stored.setValue(key::kDatum, QString::fromUtf8(DatumId(settings.datum)));
    if (settings.paper != settings_.paper)
        stored.setValue(key::kPaper, QString::fromUtf8(paper::PaperName(settings.paper)));
    // The new state is kept before changed is emitted, so handlers that read settings() see it.
    settings_ = settings;
    emit changed();
}

namespace {

namespace modelKey {
const QString kSides = QStringLiteral("Build/prediction/sides");
const QString kSpan = QStringLiteral("Build/prediction/spanPercent");
const QString kPoints = QStringLiteral("Build/prediction/points");
}  // namespace modelKey

template <std::size_t N>
int StoredChoice(const QSettings& stored, const QString& name, const int (&choices)[N],
                 int fallback)
{
    bool ok = false;
    const int value = stored.value(name).toInt(&ok);
    // Only a value among the offered choices is taken. A stored 10 for sides is not in
    // kSidesChoices, so it gives the fallback.
    if (ok && std::find(std::begin(choices), std::end(choices), value) != std::end(choices))
        return value;
    return fallback;
}

}  // namespace

ModelSettings::ModelSettings()
{
    const QSettings stored;
    const ModelChoices defaults;
    choices_.sides = StoredChoice(stored, modelKey::kSides, kSidesChoices, defaults.sides);
    choices_.spanPercent =
        StoredChoice(stored, modelKey::kSpan, kSpanChoices, defaults.spanPercent);
    choices_.points = StoredChoice(stored, modelKey::kPoints, kPointsChoices, defaults.points);
}

void ModelSettings::set(const ModelChoices& choices)
{
    if (choices == choices_)
        return;
    QSettings stored;
    // Unlike BuildSettings::set, this writes all three values whenever any one of them differs.
    stored.setValue(modelKey::kSides, choices.sides);
    stored.setValue(modelKey::kSpan, choices.spanPercent);
    stored.setValue(modelKey::kPoints, choices.points);
    choices_ = choices;
    emit changed();
}

std::shared_ptr<ModelSettings> ModelSettings::shared()
{
    // Held by the windows that show it: with none open, nothing but
    // QSettings holds the state.
    static std::weak_ptr<ModelSettings> live;
    // The weak_ptr does not keep the instance alive. While one holder remains, lock returns that
    // instance; once the last holder lets go, a fresh instance is read from QSettings.
    if (auto held = live.lock())
        return held;
    auto made = std::make_shared<ModelSettings>();
    live = made;
    return made;
}

}  // namespace halvane::platform
