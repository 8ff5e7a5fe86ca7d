// The cut list: what a builder cuts, bends and buys, taken from the same
// antenna model the results windows show, so that no figure is copied by hand.
// The typed list keeps every length in millimetres; the tables are its texts
// for one unit, shared by the text front end and the Build window.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/Wording.hpp"
#include "core/paper/TextTable.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvane {

// Lengths in millimetres.
struct CutListSettings {
    double jointAllowance = 0;  // added to every loop for the overlap where it is closed
    double overhangStart = 0;   // boom before the reflector plate
    double overhangEnd = 0;     // boom after the last director
    int fractionStep = 32;      // one of kFractionSteps: inches are given to 1/step

    friend bool operator==(const CutListSettings&, const CutListSettings&) = default;
};

// A length to the nearest 1/step inch, reduced: 8 1/4, not 8 8/32.
struct InchFraction {
    bool negative = false;
    long long whole = 0;
    int numerator = 0;
    int denominator = 1;
    double errorMillimetres = 0;  // the fraction minus the exact length, signed

    [[nodiscard]] double inches() const;
    [[nodiscard]] std::string text() const;  // "8 1/4", "3/32", "9", "-1/32"
    friend bool operator==(const InchFraction&, const InchFraction&) = default;
};

// Halves round away from zero. Throws std::invalid_argument for a step
// outside 1..1024 or a length that is not finite or beyond 10^12 inches.
InchFraction NearestFraction(double inches, int step);

enum class CutKind {
    Plate,  // the reflector plate: length is its width, height its height
    Loop,   // closed loops of the element stock
    // A piece of the wide-band driven element, cut to length: scaled with the
    // frequency alone, with no correction for the element stock.
    Piece,
    Distance,  // a distance of the wide-band block to set, nothing to cut
    Boom,
    Stock,  // element stock to buy: the blanks added up
};

// One line of the parts to make.
struct CutItem {
    CutKind kind = CutKind::Loop;
    std::string group;  // "Reflector", "Driven element", "Directors", "Boom", "To buy"
    std::string name;   // "RP", "RL", "DE", "DE1", "End to DE1", "D01 to D12", "Boom"
    int quantity = 0;   // 0 where nothing is cut: a distance, the stock to buy
    double length = 0;
    double height = 0;                     // the plate
    std::optional<double> blank;           // loops and pieces: what is cut from the stock
    std::optional<InchFraction> fraction;  // of the blank
    std::optional<double> mandrel;         // loops: the diameter to bend the loop on
    std::optional<double> shiftMHz;        // loops: the band's move for 0.1 mm more loop
    // A loop whose blank cut to the fraction alone moves the band by more
    // than 0.5 %.
    bool fractionTooCoarse = false;
};

// One line per part along the boom.
struct CutElement {
    std::string name;            // "RP", "RL", "DE", "D01"
    double position = 0;         // from the reflector plate
    std::optional<double> step;  // from the part before; none for the plate
    std::optional<double> loopLength;
    std::optional<double> blank;
    std::optional<InchFraction> fraction;  // of the blank
    bool fractionTooCoarse = false;        // as CutItem's
};

struct CutList {
    Design design = Design::OldWide;
    double frequencyGHz = 0;
    CutListSettings settings;
    Materials materials;
    double boomLength = 0;
    double elementStock = 0;  // every blank, times its quantity
    std::vector<CutItem> items;
    std::vector<CutElement> elements;
};

// Throws Error with a message for the builder where no sound cut list exists:
// a frequency that is not positive, a setting that is negative or not finite,
// a fraction step not in kFractionSteps, a loop that is not positive or
// too short to bend from its stock, a length beyond 10^12 mm.
CutList MakeCutList(const AntennaModel& model, double frequencyGHz,
                    const CutListSettings& settings);

// Rows of cell texts under headers, as a QTableView or a terminal shows them.
using paper::TextTable;

struct CutListTables {
    TextTable parts;
    TextTable elements;
    // Sentences that say how to read the tables; the first is the estimate's.
    std::vector<std::string> notes;
};

// Millimetres with 2 decimals; inches with 3, with the blank's fraction and its
// error in millimetres. A fraction too coarse carries its flag in its own
// cell, "1 15/32 !", so that the flag is read with the figure it qualifies.
CutListTables MakeCutListTables(const CutList& list, bool inches, char separator = '.');

// The sentence every output of the cut list carries beside the band shifts.
inline constexpr std::string_view kBandShiftNote =
    "Shift +0.1 mm: a first-order estimate of how far the band moves if every loop of the row "
    "is 0.1 mm longer, -f \u00d7 0.1 mm / L, from the loop length L (not the blank).";

}  // namespace halvane
