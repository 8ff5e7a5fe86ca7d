// The antenna drawn to scale on one landscape page: the whole antenna from
// the side, an enlarged detail of its start where the first steps are short,
// one loop of each length from the front, the wide-band driven element's
// figures and the title block. Every view carries its scale as 1:N and a
// scale bar, so a printout can be checked with a ruler whatever the printer
// did to its size.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/paper/Page.hpp"
#include "core/workshop/TitleBlock.hpp"

#include <optional>
#include <string>
#include <vector>

namespace halvane {

struct DrawingOptions {
    paper::Paper paper = paper::Paper::A4;
    bool inches = false;  // the unit of the figures; scale bars are always in millimetres
    char separator = '.';
    double overhangStart = 0.0;  // mm of boom before the reflector plate
    double overhangEnd = 0.0;    // mm of boom after the last director
    // Sentences set in bold right above the title block, each its own note.
    std::vector<std::string> warnings{};
};

// A drawing scale from a preferred series: 1:N for reductions, N:1 for
// enlargements.
struct DrawingScale {
    double ratio = 1.0;  // the N
    bool enlarges = false;

    // Millimetres on paper for `real` millimetres of antenna.
    [[nodiscard]] double paper(double real) const { return enlarges ? real * ratio : real / ratio; }
    [[nodiscard]] std::string text() const;
};

// The largest scale of the series at which `real` millimetres take at most
// `available` millimetres of paper. Both must be above zero.
DrawingScale FitScale(double real, double available);

struct ScaleBar {
    paper::Point start;       // top left of the bar
    double realLength = 0.0;  // mm of antenna it stands for
    double paperLength = 0.0;
    double height = 0.0;
};

// Where a view landed on the page, for whoever needs to find it again.
struct DrawnView {
    DrawingScale scale;
    double datumX = 0.0;    // page x of the reflector plate (side views)
    double boomTop = 0.0;   // page y of the boom's upper side, where loops stand
    double boomLeft = 0.0;  // page x of the drawn boom's ends (side views)
    double boomRight = 0.0;
    ScaleBar bar;
    std::vector<std::string> labelled;  // parts whose position is written, in order
};

struct Drawing {
    paper::Page page;
    DrawnView side;                   // the whole antenna
    std::optional<DrawnView> detail;  // from the reflector plate to D07
    DrawnView loops;                  // one loop of each length, from the front
};

// The sentence that says how the reflector plate sits on the boom, with its
// figures in the unit asked for.
std::string PlateMountingNote(const AntennaModel& model, bool inches, char separator = '.');

// The drawing on a landscape page of the options' paper. Throws
// paper::PaperError when the model cannot be drawn: positions behind the
// reflector plate (a frequency below zero gives them) or a size that is not a
// finite number above zero.
Drawing MakeDrawing(const AntennaModel& model, const TitleBlock& title,
                    const DrawingOptions& options = {});

// The drawing as a one-page document, for PDF.
paper::Document DrawingDocument(const AntennaModel& model, const TitleBlock& title,
                                const DrawingOptions& options, std::chrono::sys_seconds date);

}  // namespace halvane
