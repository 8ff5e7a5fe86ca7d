/*
 * Gives the scaled antenna's geometry helpers: a name lookup over the model's parts, the builder's
 * materials taken from the scaling record and the input modes, and the height of loop centres
 * above the boom's axis. LoopAxisOf picks the part whose loop sets the axis and passes its length
 * to LoopCentreHeight, which adds half the boom to the loop's circle radius or polygon apothem.
 */
#include "core/AntennaModel.hpp"

#include <cmath>
#include <numbers>

namespace halvane {

// A linear scan that returns the first part with an equal name.
const Part* AntennaModel::find(std::string_view name) const
{
    for (const Part& part : parts)
        if (part.name == name)
            return &part;
    return nullptr;
}

Materials MaterialsAsGiven(const TScalingData& data, ModeFlags flags)
{
    // The record keeps a rod's diameter and a square boom's width in the unit
    // they were typed in, everything else in millimetres.
    const double typedUnit = flags.IsInches ? kMillimetresPerInch : 1.0;
    Materials m;
    m.squareBoom = flags.IsSquareBoom;
    // Only the square boom's width is scaled from the typed unit; a round boom's diameter is
    // already in millimetres.
    m.boomSize = flags.IsSquareBoom ? data.BoomWidth * typedUnit : data.BoomDiameter;
    m.strip = flags.IsStrip;
    if (flags.IsStrip) {
        m.stripWidth = data.ElementWidth;
        m.stripThickness = data.ElementThickness;
    } else {
        m.rodDiameter = data.RodDiameter * typedUnit;
    }
    return m;
}

double CentreLineDiameter(double loopLength)
{
    return loopLength / std::numbers::pi;
}

double LoopCentreHeight(double loopLength, const Materials& materials, int sides)
{
    const double boomTop = materials.boomSize / 2.0;
    if (sides == 0)
        return boomTop + CentreLineDiameter(loopLength) / 2.0;
    // The apothem: from the centre to the middle of a side.
    const double side = loopLength / sides;
    // For a square (4 sides) of loop length 40 the side is 10 and the apothem 10 / (2 tan 45°) =
    // 5.
    return boomTop + side / (2.0 * std::tan(std::numbers::pi / sides));
}

LoopAxis LoopAxisOf(const AntennaModel& model, int sides)
{
    LoopAxis axis;
    // A loop-bearing driven element always wins; D01 is taken only while no driven element has
    // been chosen.
    for (const Part& part : model.parts)
        if (part.loopLength &&
            (part.kind == PartKind::DrivenElement ||
             (part.director == 1 &&
              (axis.loop == nullptr || axis.loop->kind != PartKind::DrivenElement))))
            axis.loop = &part;
    // With no loop at all the axis sits on the boom's top.
    axis.height = axis.loop != nullptr
                      ? LoopCentreHeight(*axis.loop->loopLength, model.materials, sides)
                      : model.materials.boomSize / 2.0;
    return axis;
}

std::string DirectorCode(int n)
{
    // Two digits for n from 0 to 99: 7 gives "D07", 12 gives "D12".
    return {'D', static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace halvane
