#include "core/designs/Scaling.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace halvane::designs {

namespace {

// The wide-band block as drawn, in millimetres.
constexpr double kRefDE1Length = 250.0;
constexpr double kRefDE2Length = 235.0;
constexpr double kRefDE3Length = 215.0;
constexpr double kRefEndtoDE1 = 10.0;
constexpr double kRefDE1toDE2 = 40.0;
constexpr double kRefDE2toDE3 = 20.0;

// Reference x factor x 25.4 (or reference x factor for references already in
// millimetres), carried at extended precision in that order and only then
// stored as a double; an out-of-range result throws MathError.
long double InchProduct(double reference, double factor)
{
    return static_cast<long double>(reference) * factor * kMillimetresPerInch;
}
double FromInches(double reference, double factor)
{
    return StoreDouble(InchProduct(reference, factor));
}
double FromMillimetres(double reference, double factor)
{
    return StoreDouble(static_cast<long double>(reference) * factor);
}

// The wide-band driven element: three strips and their distances, following
// the frequency scaling factor alone.
WideBandDrivenElement ScaledWideBandBlock(double fsf)
{
    return {.DE1Length = FromMillimetres(kRefDE1Length, fsf),
            .DE2Length = FromMillimetres(kRefDE2Length, fsf),
            .DE3Length = FromMillimetres(kRefDE3Length, fsf),
            .EndtoDE1 = FromMillimetres(kRefEndtoDE1, fsf),
            .DE1toDE2 = FromMillimetres(kRefDE1toDE2, fsf),
            .DE2toDE3 = FromMillimetres(kRefDE2toDE3, fsf)};
}

// Positions along the boom as a running sum of stored doubles: [0] the
// reflector loop (or the plate's own origin), [1] the driven element, [n + 1]
// director Dn.
std::vector<double> RunningPositions(const ReferenceDesign& reference, double fsf)
{
    const std::span<const double> steps = reference.steps;
    std::vector<double> positions(static_cast<std::size_t>(reference.directors()) + 2);
    // Positions are measured from the RP, not from the reflector loop, so the
    // loop's distance from the RP scales with the wavelength. Held at its
    // 1.296 GHz value it would put the reflector loop, and every element
    // after it, too far from the RP at any other frequency.
    positions[0] =
        reference.reflectorLoop ? FromInches(reference.reflectorLoop->fromPlate, fsf) : 0.0;
    for (std::size_t i = 1; i < positions.size(); ++i)
        positions[i] = StoreDouble(positions[i - 1] +
                                   InchProduct(steps[std::min(i - 1, steps.size() - 1)], fsf));
    return positions;
}

// The parts along the boom from the running positions; the plate itself is
// the datum.
void LayOutParts(AntennaModel& model, std::span<const double> positions)
{
    const auto add = [&model](PartKind kind, std::string name, int director, int group,
                              double position, std::optional<double> loopLength) {
        model.parts.push_back(Part{kind, std::move(name), director, group, position, loopLength});
    };
    model.parts.clear();
    model.parts.reserve(positions.size() + 1);
    add(PartKind::ReflectorPlate, "RP", 0, -1, 0.0, std::nullopt);
    if (model.RLLength)
        add(PartKind::ReflectorLoop, "RL", 0, -1, positions[0], model.RLLength);
    add(PartKind::DrivenElement, "DE", 0, -1, positions[1], model.DELength);
    for (std::size_t g = 0; g < model.groups.size(); ++g) {
        const DirectorGroup& group = model.groups[g];
        for (int n = group.first; n <= group.last; ++n)
            add(PartKind::Director, DirectorCode(n), n, static_cast<int>(g),
                positions[static_cast<std::size_t>(n) + 1], group.loopLength);
    }
}

}  // namespace

AntennaModel ScaleDesign(const ReferenceDesign& reference, const TScalingData& data)
{
    const double fsf = data.FrequencySF;
    const double csf = data.CorrectedSF;
    AntennaModel m;
    m.RPWidth = FromInches(reference.rpWidth, fsf);
    m.RPHeight = FromInches(reference.rpHeight, fsf);
    if (reference.reflectorLoop)
        m.RLLength = FromInches(reference.reflectorLoop->length, csf);
    if (reference.drivenLoop)
        m.DELength = StoreDouble(static_cast<long double>(kDrivenLoopShortening) *
                                 *reference.drivenLoop * csf * kMillimetresPerInch);
    else
        m.wideBand = ScaledWideBandBlock(fsf);
    for (const DirectorGroup& group : reference.groups)
        m.groups.push_back({group.first, group.last, FromInches(group.loopLength, csf)});
    LayOutParts(m, RunningPositions(reference, fsf));
    return m;
}

}  // namespace halvane::designs
