// What every workshop output says before a builder cuts metal for an antenna
// that the reference designs cannot give: a boom wider than the loops that
// stand on it, or corrections for the boom and the element stock so large
// that the loops are far from any reference loop. The results windows show
// the rules' figures as they are; the Build window, the cut list, the build
// sheet, the drawing, the boom template, the NEC-2 model and halvane-calc's
// standard error all take their sentences from here, so they never say it
// differently.
#pragma once

#include "core/Case.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace halvane {

// Above this magnitude of the total correction (corrected over uncorrected
// scaling factor, less one) the loops are too far from the reference loops.
inline constexpr double kLargestTotalCorrection = 0.10;

// How a document sets a warning apart from its other notes.
inline constexpr std::string_view kWarningLead = "Warning: ";

// One plain sentence per fault, with its figures in the case's unit at the cut
// list's precision, starting in lower case so that it reads after "Warning: "
// or "halvane-calc: warning: "; empty when the build can work. Never throws.
std::vector<std::string> WorkshopWarnings(const WorkshopCase& c, char separator = '.');

// The same, each led by kWarningLead, as the documents' notes write them.
std::vector<std::string> WorkshopWarningNotes(const WorkshopCase& c, char separator = '.');

}  // namespace halvane
