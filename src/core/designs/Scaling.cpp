#include "core/designs/Scaling.hpp"

#include <optional>
#include <string>
#include <utility>

namespace halvane::designs {

namespace {

// The wide-band block as drawn, in millimetres.
constexpr double kRefDE1Length = 250.0;
constexpr double kRefDE2Length = 235.0;
constexpr double kRefDE3Length = 215.0;
constexpr double kRefEndtoDE1 = 10.0;
constexpr double kRefDE1toDE2 = 40.0;
constexpr double kRefDE2toDE3 = 20.0;

}  // namespace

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

std::vector<DirectorGroup> Groups(std::span<const int> firstDirectors,
                                  std::span<const double> loopLengths)
{
    std::vector<DirectorGroup> groups;
    for (std::size_t k = 0; k < loopLengths.size(); ++k)
        groups.push_back({firstDirectors[k], firstDirectors[k + 1] - 1, loopLengths[k]});
    return groups;
}

WideBandDrivenElement ScaledWideBandBlock(double fsf)
{
    return {.DE1Length = FromMillimetres(kRefDE1Length, fsf),
            .DE2Length = FromMillimetres(kRefDE2Length, fsf),
            .DE3Length = FromMillimetres(kRefDE3Length, fsf),
            .EndtoDE1 = FromMillimetres(kRefEndtoDE1, fsf),
            .DE1toDE2 = FromMillimetres(kRefDE1toDE2, fsf),
            .DE2toDE3 = FromMillimetres(kRefDE2toDE3, fsf)};
}

}  // namespace halvane::designs
