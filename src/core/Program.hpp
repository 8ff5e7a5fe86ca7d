// The program's title line: the windows' headings and the first line of
// every text report.
#pragma once

namespace halvane {

inline constexpr const char* kProgramTitle = "Brask Halvane Dimension Scaling Program";

}  // namespace halvane
