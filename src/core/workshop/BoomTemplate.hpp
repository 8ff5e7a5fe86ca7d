// The boom-marking template: the boom printed at 1:1 in strips that the
// builder tapes along the boom and centre-punches through every mark. The
// strip is cut into segments at most one printable page width long that
// overlap by 20 mm or a little more, several to a landscape page, and are cut
// clear of the marks; matching numbered alignment marks on both pieces of
// every joint carry the scale from one segment to the next. Where the marks
// are too dense to label in one row, the labels are staggered in rows.
// Every position comes from the antenna model; the layout is plain page
// primitives, so the PDF, the screen and a test all see the same marks.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/Errors.hpp"
#include "core/paper/Page.hpp"
#include "core/paper/Paper.hpp"

#include <chrono>
#include <string>
#include <vector>

namespace halvane {

// Where the positions printed on the template are measured from.
enum class Datum { ReflectorPlate, BoomStart };

struct TemplateSettings {
    double overhangStart = 0;  // mm of boom before the reflector plate
    double overhangEnd = 0;    // mm of boom after the last director
    Datum datum = Datum::ReflectorPlate;
    paper::Paper paper = paper::Paper::A4;
    bool inches = false;    // positions in decimal and fractional inches
    int fractionStep = 32;  // 16, 32 or 64: the fraction is to the nearest 1/step inch
};

// What the footer says about the calculation beyond the model itself.
struct TemplateInfo {
    double frequency = 0;  // GHz, as calculated
    std::string version;
    std::chrono::sys_seconds date{};
    std::vector<std::string> warnings{};  // each set on lines of its own below the rest
};

// A template that cannot be made: positions that do not run along the boom,
// overhangs that are not lengths, a fraction step not offered, too many
// pages, parts too close to tell apart, marks too dense to label.
class TemplateError : public Error {
public:
    using Error::Error;
};

inline constexpr double kTemplateMargin = 10.0;      // mm kept clear on every side
inline constexpr double kTemplateOverlap = 20.0;     // mm at least shared by neighbours
inline constexpr double kTemplateStripHeight = 8.0;  // mm, the band the mark lines cross
inline constexpr double kTemplateJointLength = 3.5;  // mm of alignment line below the strip
inline constexpr int kTemplatePageLimit = 100;

struct TemplateMark {
    std::string name;                // "RP", "D01", "boom start", "boom end"
    double along = 0;                // mm from the boom's start
    double fromDatum = 0;            // mm from the datum, what the label says
    std::vector<std::string> label;  // the label's lines: name, then the position
};

struct TemplateSegment {
    int number = 0;    // from 1
    int page = 0;      // from 1
    double start = 0;  // mm from the boom's start
    double end = 0;
    double stripTop = 0;      // mm from the top of the page
    std::vector<int> marks;   // indexes into BoomTemplate::marks, in order
    std::vector<int> joints;  // alignment numbers on this piece, in order
};

struct BoomTemplate {
    double boomLength = 0;               // mm
    double segmentLength = 0;            // mm of boom that one segment holds at most
    double stripLeft = kTemplateMargin;  // page x of each segment's start
    std::vector<TemplateMark> marks;     // along the boom, each once
    std::vector<TemplateSegment> segments;
    std::vector<double> joints;  // the alignment marks, mm from the boom's start
    paper::Document document;

    // Where joint n (between segments n and n + 1) lies, mm from the boom's
    // start: midway in the overlap.
    [[nodiscard]] double jointAlong(int n) const;
};

// Lays out the whole template. Throws TemplateError with a message for the
// user when the template cannot be made.
BoomTemplate MakeBoomTemplate(const AntennaModel& model, const TemplateSettings& settings,
                              const TemplateInfo& info);

// Millimetres as the template writes them: "1234.5", or in inches the decimal
// and the nearest 1/step ("8.250\"", "8 1/4\""), halves away from zero.
std::vector<std::string> TemplatePositionTexts(double millimetres, bool inches,
                                               int fractionStep = 32);

}  // namespace halvane
