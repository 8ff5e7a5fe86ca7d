// The scaled antenna as one value: what a design's computation gives and what
// every output reads, the windows, their Copy, the text front end and the
// workshop outputs alike. Lengths are millimetres; positions run along the
// boom from the reflector plate, the datum of every design.
#pragma once

#include "core/ScalingData.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvane {

// The four reference designs, in the order of the registry's table.
enum class Design { OldWide, OldNarrow, NewWide, NewNarrow };

enum class PartKind { ReflectorPlate, ReflectorLoop, DrivenElement, Director };

// One group of directors cut to one loop length, "D13 to D20".
struct DirectorGroup {
    int first = 0;  // director numbers, both included
    int last = 0;
    double loopLength = 0;

    [[nodiscard]] int count() const { return last - first + 1; }
    friend bool operator==(const DirectorGroup&, const DirectorGroup&) = default;
};

// One part mounted on the boom.
struct Part {
    PartKind kind = PartKind::ReflectorPlate;
    std::string name;     // as the windows write it: "RP", "RL", "DE", "D01"
    int director = 0;     // n for director Dn, else 0
    int group = -1;       // index into AntennaModel::groups for a director, else -1
    double position = 0;  // from the reflector plate
    // The loop's length where the part is one loop: the reflector loop, a
    // single-loop driven element and every director.
    std::optional<double> loopLength;

    friend bool operator==(const Part&, const Part&) = default;
};

// The wide-band driven element: three strips and the distances between them.
struct WideBandDrivenElement {
    double DE1Length = 0;
    double DE2Length = 0;
    double DE3Length = 0;
    double EndtoDE1 = 0;
    double DE1toDE2 = 0;
    double DE2toDE3 = 0;

    friend bool operator==(const WideBandDrivenElement&, const WideBandDrivenElement&) = default;
};

// The boom and element stock as the builder gave it, in millimetres: not the
// record's electrical equivalents (a square boom's equivalent diameter, a
// rod's equivalent width), since a builder buys the metal itself.
struct Materials {
    bool squareBoom = false;
    double boomSize = 0;  // the round boom's diameter or the square boom's width
    bool strip = false;
    double rodDiameter = 0;     // rod
    double stripWidth = 0;      // strip
    double stripThickness = 0;  // strip

    // The element's size across the loop's plane: a rod's diameter, a strip's
    // thickness.
    [[nodiscard]] double elementThickness() const { return strip ? stripThickness : rodDiameter; }
    friend bool operator==(const Materials&, const Materials&) = default;
};

struct AntennaModel {
    Design design = Design::OldWide;
    double RPWidth = 0;
    double RPHeight = 0;
    std::optional<double> RLLength;                 // designs with a reflector loop
    std::optional<double> DELength;                 // a single-loop driven element
    std::optional<WideBandDrivenElement> wideBand;  // or the wide-band block
    std::vector<DirectorGroup> groups;              // in director order
    std::vector<Part> parts;                        // along the boom, the RP first
    Materials materials;

    // The part named so, or null.
    [[nodiscard]] const Part* find(std::string_view name) const;
    // The last director's position: where the elements end.
    [[nodiscard]] double lastPosition() const { return parts.back().position; }

    friend bool operator==(const AntennaModel&, const AntennaModel&) = default;
};

// The materials of a calculation as typed, in millimetres.
Materials MaterialsAsGiven(const TScalingData& data, ModeFlags flags);

// How the loops stand on the boom, for every output that places them in
// space (the drawing, the sheet, an antenna model for simulation): each loop
// stands on top of the boom with the centre line of its lowest side on the
// boom's top, so a loop's centre lies half the boom plus half its centre-line
// diameter above the boom's axis. The loops' axis, where the reflector plate
// is centred because that is where it reflects, is the centre of the driven
// element's loop, or of D01's where the driven element is the wide-band block.
struct LoopAxis {
    const Part* loop = nullptr;  // the loop that sets it; null where there is none
    double height = 0;           // above the boom's axis, mm
};
// `sides` 0 takes the loops as circles of their centre-line diameter, as the
// drawing shows them; 3 or more as regular polygons of that many sides
// standing on one flat side, as a wire model builds them.
LoopAxis LoopAxisOf(const AntennaModel& model, int sides = 0);
// The height of one loop's centre above the boom's axis, by the same rule.
double LoopCentreHeight(double loopLength, const Materials& materials, int sides = 0);

// The diameter of a loop's centre line, the line its length runs along.
double CentreLineDiameter(double loopLength);

// "D07" for director 7.
std::string DirectorCode(int n);

}  // namespace halvane
