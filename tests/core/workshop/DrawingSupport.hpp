// The antennas the drawing suites draw: every design at the reference
// frequency, at the top of the 3 cm band and at 0.5 GHz where the boom is
// longest.
#pragma once

#include "core/DesignRegistry.hpp"
#include "core/workshop/Drawing.hpp"

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

namespace halvane::testing {

struct DrawingCase {
    std::string name;
    Design design;
    long double frequency;

    friend void PrintTo(const DrawingCase& c, std::ostream* out) { *out << c.name; }
};

inline std::vector<DrawingCase> DrawingCases()
{
    std::vector<DrawingCase> cases;
    for (const DesignEntry& entry : Designs())
        for (const auto& [label, frequency] :
             {std::pair{"1296MHz", 1.296L}, {"10368MHz", 10.368L}, {"500MHz", 0.5L}}) {
            std::string name(entry.id);
            std::erase(name, '-');
            cases.push_back({name + "At" + label, entry.design, frequency});
        }
    return cases;
}

inline const std::chrono::sys_seconds kSheetDate{std::chrono::seconds{1715000000}};

struct Drawn {
    TScalingData data;
    AntennaModel model;
    TitleBlock title;
};

inline Drawn Calculated(Design design, long double frequency, ModeFlags flags = {})
{
    Drawn drawn;
    drawn.data = Calculate(FieldNumbers{.Frequency = frequency}, flags);
    drawn.model = ComputeModel(design, drawn.data, flags);
    drawn.title = MakeTitleBlock(drawn.model, drawn.data, flags, kSheetDate);
    return drawn;
}

}  // namespace halvane::testing
