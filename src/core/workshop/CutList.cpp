/*
 * Turns an antenna model into a cut list and formats it as two text tables with explanatory notes,
 * in millimetres or inches. The list covers the reflector plate, loops, the driven element's
 * pieces or distances, the directors, the element positions, the boom and the total element stock.
 * MakeCutList checks the frequency, settings, materials and parts. Builder::build then adds items
 * in a fixed order, refusing any out-of-range length through an Error. Each loop gets a blank (its
 * length plus the joint allowance), the nearest inch fraction, a mandrel diameter and a
 * first-order band-shift estimate. MakeCutListTables reads the finished list with the chosen unit
 * and decimal separator.
 */
#include "core/workshop/CutList.hpp"

#include "core/Errors.hpp"
#include "core/Numerics.hpp"
#include "core/ScalingData.hpp"
#include "core/Wording.hpp"
#include "core/workshop/WorkshopChoices.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace halvane {

namespace {

// Beyond this no workshop measures, and a fraction's numerator of 1/64 inch
// still fits exactly in a double.
constexpr double kLongestMillimetres = 1e12;
constexpr double kLongestInches = 1e12;
// Enough significant digits that only the decimals limit a text.
constexpr int kPrecision = 18;
constexpr int kMillimetreDigits = 2;
constexpr int kShiftDigits = 1;
constexpr double kShiftGrowth = 0.1;       // mm
constexpr double kCoarseFraction = 0.005;  // of the loop length, 0.5 % of the band
constexpr std::string_view kTimes = " \u00d7 ";

// Every refusal is an Error with the same prefix, and this never returns.
[[noreturn]] void Refuse(const std::string& why)
{
    throw Error("Cannot make the cut list: " + why);
}

// Always millimetres with two decimals, whatever the table's unit. It is used for refusal texts
// and for the fraction error column.
std::string Mm(double millimetres, char separator)
{
    return FormatFixed(millimetres, kPrecision, kMillimetreDigits, separator);
}

std::string Length(double millimetres, bool inches, char separator)
{
    return CutListLength(millimetres, inches, separator);
}

std::string WithUnit(double millimetres, bool inches, char separator)
{
    return CutListLengthWithUnit(millimetres, inches, separator);
}

// A length must be finite, above 0 and at most kLongestMillimetres. NaN fails isfinite, so it is
// refused too.
void CheckLength(const std::string& what, double millimetres)
{
    if (!std::isfinite(millimetres) || millimetres <= 0 || millimetres > kLongestMillimetres)
        Refuse(what + " would be " + Mm(millimetres, '.') + " mm");
}

// Unlike CheckLength, a setting may be 0.
void CheckSetting(const char* what, double millimetres)
{
    if (!std::isfinite(millimetres) || millimetres < 0 || millimetres > kLongestMillimetres)
        Refuse(std::string("the ") + what + " must be a length of 0 or more, not " +
               Mm(millimetres, '.') + " mm");
}

// The shift of the band, in MHz, when a loop of `loopLength` mm grows by
// `growth` mm: a first-order estimate, -f * growth / L.
double BandShiftMHz(double frequencyGHz, double loopLength, double growth)
{
    // The sign is negative because a longer loop lowers the band. Example: 2.4 GHz, a 125 mm loop
    // and 0.1 mm growth give -2400 * 0.1 / 125 = -1.92 MHz.
    return -frequencyGHz * 1000.0 * growth / loopLength;
}

CutItem Item(CutKind kind, std::string group, std::string name, int quantity, double length)
{
    CutItem item;
    item.kind = kind;
    item.group = std::move(group);
    item.name = std::move(name);
    item.quantity = quantity;
    item.length = length;
    return item;
}

// Whether the blank cut to the fraction alone moves the band by more than
// 0.5 %: the band moves with the loop's length.
bool TooCoarse(const InchFraction& fraction, double loopLength)
{
    // The error is taken relative to the loop's length. Example: for a 100 mm loop, a 0.6 mm error
    // gives 0.006 > 0.005 and is flagged, while 0.4 mm is not.
    return std::fabs(fraction.errorMillimetres) / loopLength > kCoarseFraction;
}

// The flag stands in the fraction's own cell, one space after it.
TextTable::Cell FractionCell(const std::optional<InchFraction>& fraction, bool tooCoarse)
{
    if (!fraction)
        return {};
    // The " !" suffix is one space after the fraction, so Unbreakable keeps it on the fraction's
    // line. The cell's number is the fraction in inches.
    return {fraction->text() + (tooCoarse ? " !" : ""), fraction->inches()};
}

// A length in the table's unit, or an empty cell.
TextTable::Cell LengthCell(const std::optional<double>& millimetres, bool inches, char separator)
{
    if (!millimetres)
        return {};
    return {Length(*millimetres, inches, separator), *millimetres};
}

// The model is held by reference and list_ is filled as build() runs. build() moves list_ out, so
// one Builder yields one list.
class Builder {
public:
    Builder(const AntennaModel& model, double frequencyGHz, const CutListSettings& settings)
        : model_(model)
    {
        list_.design = model.design;
        list_.frequencyGHz = frequencyGHz;
        list_.settings = settings;
        list_.materials = model.materials;
    }

    CutList build()
    {
        // The plate has no blank, so it adds nothing to the element stock.
        CheckLength("the reflector plate's width", model_.RPWidth);
        CheckLength("the reflector plate's height", model_.RPHeight);
        CutItem plate = Item(CutKind::Plate, "Reflector", "RP", 1, model_.RPWidth);
        plate.height = model_.RPHeight;
        list_.items.push_back(plate);
        if (model_.RLLength)
            addLoop("Reflector", "RL", 1, *model_.RLLength);

        // The driven element is either one loop or, without one, the wide-band block. Each entry
        // of kWideBandDimensions is either a piece to cut or a distance to set.
        if (model_.DELength) {
            addLoop("Driven element", "DE", 1, *model_.DELength);
        } else if (model_.wideBand) {
            for (const WideBandDimension& dimension : kWideBandDimensions) {
                // A pointer to member picks this dimension's value from the wide-band block.
                const double length = (*model_.wideBand).*dimension.value;
                if (dimension.piece)
                    addPiece(dimension.name, length);
                else
                    addDistance(dimension.name, length);
            }
        }

        // Each director group is a single row, with the group's count as its quantity.
        for (const DirectorGroup& group : model_.groups)
            addLoop("Directors", GroupName(group), group.count(), group.loopLength);

        addElements();

        const CutListSettings& s = list_.settings;
        // Example: overhangs of 30 and 30 with the last part at 500 give a 560 mm boom.
        list_.boomLength = s.overhangStart + model_.lastPosition() + s.overhangEnd;
        CheckLength("the boom", list_.boomLength);
        list_.items.push_back(Item(CutKind::Boom, "Boom", "Boom", 1, list_.boomLength));

        // This must run before the stock item is pushed. Only loops and pieces have blanks, each
        // counted quantity times.
        for (const CutItem& item : list_.items)
            if (item.blank)
                list_.elementStock += item.quantity * *item.blank;
        CheckLength("the element stock", list_.elementStock);
        // Quantity 0 leaves the quantity cell empty in the parts table.
        list_.items.push_back(
            Item(CutKind::Stock, "To buy", "Element stock", 0, list_.elementStock));
        return std::move(list_);
    }

private:
    InchFraction fraction(double millimetres) const
    {
        // The millimetre length is converted to inches and rounded to the settings' fraction step.
        return NearestFraction(millimetres / kMillimetresPerInch, list_.settings.fractionStep);
    }

    void addLoop(std::string group, std::string name, int quantity, double loopLength)
    {
        CheckLength("the " + name + " loop", loopLength);
        CutItem item = Item(CutKind::Loop, std::move(group), std::move(name), quantity, loopLength);
        // The joint allowance makes the blank longer than the loop.
        item.blank = loopLength + list_.settings.jointAllowance;
        CheckLength("the " + item.name + " blank", *item.blank);
        item.fraction = fraction(*item.blank);
        // Bent round a mandrel, the loop's length runs along the middle of the
        // element, half its thickness out from the mandrel.
        const double thickness = list_.materials.elementThickness();
        // The loop's centre line has circumference pi * (D + t), so D = L / pi - t. Example: a 125
        // mm loop of 2 mm stock gives 39.79 - 2 = 37.79 mm.
        const double mandrel = loopLength / std::numbers::pi - thickness;
        // Written as !(mandrel > 0) so that NaN is refused as well.
        if (!(mandrel > 0))
            Refuse("the " + item.name + " loop (" + Mm(loopLength, '.') +
                   " mm) is too short to bend from " + ElementStockText(list_.materials, false) +
                   " stock");
        item.mandrel = mandrel;
        item.shiftMHz = BandShiftMHz(list_.frequencyGHz, loopLength, kShiftGrowth);
        // The fraction is that of the blank, but its error is weighed against the loop's length.
        item.fractionTooCoarse = TooCoarse(*item.fraction, loopLength);
        list_.items.push_back(std::move(item));
    }

    // The wide-band block's pieces are not closed, so no joint allowance.
    void addPiece(std::string name, double length)
    {
        CheckLength("the " + name + " piece", length);
        CutItem item = Item(CutKind::Piece, "Driven element", std::move(name), 1, length);
        item.blank = length;
        item.fraction = fraction(length);
        // A piece sets the band as a loop does: the same rule flags it.
        item.fractionTooCoarse = TooCoarse(*item.fraction, length);
        list_.items.push_back(std::move(item));
    }

    void addDistance(std::string name, double length)
    {
        // A distance has no blank and a quantity of 0, so it adds nothing to the stock.
        CheckLength("the distance " + name, length);
        list_.items.push_back(
            Item(CutKind::Distance, "Driven element", std::move(name), 0, length));
    }

    // There is one element per part, in the model's order.
    void addElements()
    {
        const Part* previous = nullptr;
        for (const Part& part : model_.parts) {
            CutElement element;
            element.name = part.name;
            element.position = part.position;
            // The first part's position is not checked, so it may be 0. Each later one must be
            // above 0.
            if (previous != nullptr) {
                CheckLength("the position of " + part.name, part.position);
                // The step must be above 0, so the parts must come in strictly increasing
                // position.
                element.step = part.position - previous->position;
                CheckLength("the step to " + part.name, *element.step);
            }
            if (part.loopLength) {
                element.loopLength = part.loopLength;
                element.blank = *part.loopLength + list_.settings.jointAllowance;
                element.fraction = fraction(*element.blank);
                element.fractionTooCoarse = TooCoarse(*element.fraction, *part.loopLength);
            }
            list_.elements.push_back(std::move(element));
            // previous points into model_.parts, which is not changed while this loop runs.
            previous = &part;
        }
    }

    const AntennaModel& model_;
    CutList list_;
};

// There are six fixed columns, two more for the fraction and its error when in inches, then
// mandrel, shift and note.
TextTable PartsTable(const CutList& list, bool inches, char separator)
{
    const auto length = [&](double mm) { return Length(mm, inches, separator); };
    const std::string unit = inches ? " (in)" : " (mm)";
    const std::string step = std::to_string(list.settings.fractionStep);
    TextTable t;
    // A loop's size is its length along the middle of the element, which a
    // builder could take for the inside or the outside without being told.
    t.headers = {"Group", "Part", "Qty", "Stock", "Size, loop centre-line" + unit, "Blank" + unit};
    t.rightAligned = {false, false, true, false, true, true};
    // The fraction columns exist only in inches, so each row below adds their two cells under the
    // same condition.
    if (inches) {
        t.headers.insert(t.headers.end(), {"Blank (1/" + step + " in)", "Fraction error (mm)"});
        t.rightAligned.insert(t.rightAligned.end(), {true, true});
    }
    t.headers.insert(t.headers.end(), {"Mandrel" + unit, "Shift +0.1 mm (MHz)", "Note"});
    t.rightAligned.insert(t.rightAligned.end(), {true, true, false});
    // Only the group's name and the note are prose; every other cell is a
    // figure or a name that must be read whole.
    t.wraps.assign(t.headers.size(), false);
    t.wraps.front() = true;
    t.wraps.back() = true;

    const std::string element = ElementStockText(list.materials, inches, separator);
    for (const CutItem& item : list.items) {
        // Each row starts with group, part and quantity. A quantity of 0 (stock, distances) leaves
        // an empty cell.
        std::vector<TextTable::Cell> row{
            {item.group},
            {item.name},
            item.quantity > 0 ? TextTable::Cell{std::to_string(item.quantity), item.quantity}
                              : TextTable::Cell{}};
        const TextTable::Cell size{length(item.length), item.length};
        std::string note;
        // Each kind fills the Stock and Size cells; every case pushes exactly two, keeping the
        // rows aligned with the headers.
        switch (item.kind) {
            case CutKind::Plate:
                row.push_back({"plate"});
                // The plate's size shows width × height, while the cell's number is the width
                // alone.
                row.push_back(
                    {length(item.length) + std::string(kTimes) + length(item.height), item.length});
                note = "width \u00d7 height";
                break;
            case CutKind::Loop:
            case CutKind::Stock:
                row.push_back({element});
                row.push_back(size);
                break;
            case CutKind::Piece:
                row.push_back({"piece"});
                row.push_back(size);
                note = "cut to length";
                break;
            case CutKind::Distance:
                row.push_back({""});
                row.push_back(size);
                note = "distance to set";
                break;
            case CutKind::Boom:
                row.push_back({BoomStockText(list.materials, inches, separator)});
                row.push_back(size);
                break;
        }
        // This is set after the switch, which shares the Loop case with Stock.
        if (item.kind == CutKind::Stock)
            note = "sum of the blanks";
        // Plate, boom and distance have no blank, so their blank cell is empty.
        row.push_back(LengthCell(item.blank, inches, separator));
        if (inches) {
            row.push_back(FractionCell(item.fraction, item.fractionTooCoarse));
            // The fraction error is always in millimetres, written with the table's separator. A
            // positive error means the fraction is longer than the exact blank.
            row.push_back(item.fraction
                              ? TextTable::Cell{Mm(item.fraction->errorMillimetres, separator),
                                                item.fraction->errorMillimetres}
                              : TextTable::Cell{});
        }
        row.push_back(LengthCell(item.mandrel, inches, separator));
        // The shift is given to one decimal: -1.92 MHz is written -1.9.
        row.push_back(item.shiftMHz ? TextTable::Cell{FormatFixed(*item.shiftMHz, kPrecision,
                                                                  kShiftDigits, separator),
                                                      *item.shiftMHz}
                                    : TextTable::Cell{});
        row.push_back({std::move(note)});
        t.addRow(std::move(row));
    }
    return t;
}

// There is one row per part. Step is empty for the first part, and the loop cells are empty for
// parts without a loop.
TextTable ElementsTable(const CutList& list, bool inches, char separator)
{
    const std::string unit = inches ? " (in)" : " (mm)";
    TextTable t;
    t.headers = {"Part", "Position" + unit, "Step" + unit, "Loop centre-line" + unit,
                 "Blank" + unit};
    t.rightAligned = {false, true, true, true, true};
    if (inches) {
        t.headers.push_back("Blank (1/" + std::to_string(list.settings.fractionStep) + " in)");
        t.rightAligned.push_back(true);
    }
    for (const CutElement& e : list.elements) {
        std::vector<TextTable::Cell> row{{e.name},
                                         LengthCell(e.position, inches, separator),
                                         LengthCell(e.step, inches, separator),
                                         LengthCell(e.loopLength, inches, separator),
                                         LengthCell(e.blank, inches, separator)};
        if (inches)
            row.push_back(FractionCell(e.fraction, e.fractionTooCoarse));
        t.addRow(std::move(row));
    }
    return t;
}

}  // namespace

double InchFraction::inches() const
{
    // Example: whole 1, numerator 3, denominator 8 give 1.375.
    const double magnitude =
        static_cast<double>(whole) + static_cast<double>(numerator) / denominator;
    return negative ? -magnitude : magnitude;
}

std::string InchFraction::text() const
{
    // Examples: "1 3/8", "3/8" when whole is 0, "2" when there is no numerator, "0" when both are
    // 0.
    std::string out = negative ? "-" : "";
    // The whole number is written unless it is 0 and a fraction follows.
    if (whole != 0 || numerator == 0)
        out += std::to_string(whole);
    if (numerator != 0) {
        if (whole != 0)
            out += ' ';
        out += std::to_string(numerator) + '/' + std::to_string(denominator);
    }
    return out;
}

InchFraction NearestFraction(double inches, int step)
{
    // The step is checked before the length, so a bad step is reported even when the length is
    // also bad.
    if (step < 1 || step > 1024)
        throw std::invalid_argument("fraction step out of range");
    if (!std::isfinite(inches) || std::fabs(inches) > kLongestInches)
        throw std::invalid_argument("length out of range for a fraction");
    // With a step that is a power of two the product is exact, so a length
    // halfway between two steps is a true half and std::round sends it away
    // from zero.
    const double steps = std::round(inches * step);
    // This fits exactly: at most 1e12 inches times a step of 1024 is about 1e15 steps, below 2^53.
    const auto magnitude = static_cast<long long>(std::fabs(steps));
    InchFraction f;
    f.negative = steps < 0;
    // negative comes from the rounded steps, so a length that rounds to 0 is never written "-0".
    f.whole = magnitude / step;
    const int rest = static_cast<int>(magnitude % step);
    if (rest != 0) {
        // The fraction is reduced. Example: 1.37 in at step 16 gives 21.92, rounded to 22, so
        // whole 1, rest 6, gcd 2, and 3/8.
        const int common = std::gcd(rest, step);
        f.numerator = rest / common;
        f.denominator = step / common;
    }
    // This is the rounded length minus the exact one, in millimetres. For the 22 steps above it is
    // 0.08 / 16 = 0.005 in, 0.127 mm.
    f.errorMillimetres = (steps - inches * step) / step * kMillimetresPerInch;
    return f;
}

CutList MakeCutList(const AntennaModel& model, double frequencyGHz, const CutListSettings& settings)
{
    // The checks run before any building, so a bad setting is refused before any length is
    // computed.
    if (!std::isfinite(frequencyGHz) || frequencyGHz <= 0)
        Refuse("the frequency must be above 0 GHz, not " +
               FormatFixed(frequencyGHz, kPrecision, 4, '.') + " GHz");
    CheckSetting("joint allowance", settings.jointAllowance);
    CheckSetting("overhang before the reflector plate", settings.overhangStart);
    CheckSetting("overhang after the last director", settings.overhangEnd);
    if (!IsFractionStep(settings.fractionStep))
        Refuse("the fraction step must be " + FractionStepsText() + " inch, not 1/" +
               std::to_string(settings.fractionStep));
    const Materials& m = model.materials;
    // Element thickness drives the mandrel, and a strip needs a width above 0 as well.
    if (!(m.elementThickness() > 0) || !(m.boomSize > 0) || (m.strip && !(m.stripWidth > 0)))
        Refuse("the boom and element sizes must be above 0");
    // A non-empty parts list guarantees elements for MakeCutListTables, whose boom note reads
    // elements.back().
    if (model.parts.empty())
        Refuse("the design has no parts");

    CutListSettings tidy = settings;
    // A "-0" given for a setting would otherwise be written "-0.00".
    tidy.jointAllowance += 0.0;
    tidy.overhangStart += 0.0;
    tidy.overhangEnd += 0.0;
    return Builder(model, frequencyGHz, tidy).build();
}

CutListTables MakeCutListTables(const CutList& list, bool inches, char separator)
{
    // The notes start with the band-shift note and continue in the order they are pushed below.
    CutListTables tables{PartsTable(list, inches, separator),
                         ElementsTable(list, inches, separator),
                         {std::string(kBandShiftNote)}};
    const CutListSettings& s = list.settings;
    const auto length = [&](double v) { return WithUnit(v, inches, separator); };
    tables.notes.push_back(
        "Mandrel: the diameter to bend a loop on, loop length / pi - element thickness, so that "
        "the loop length runs along the middle of the element.");
    std::string blank = "Blank: what to cut, the loop length + the joint allowance of " +
                        length(s.jointAllowance) + ".";
    const bool hasPieces =
        std::any_of(list.items.begin(), list.items.end(),
                    [](const CutItem& item) { return item.kind == CutKind::Piece; });
    // The pieces sentence appears only when the list has a piece, which happens only for a
    // wide-band driven element.
    if (hasPieces)
        blank +=
            " The pieces DE1 to DE3 are cut to their length: they are scaled with the frequency "
            "alone, not corrected for the element stock.";
    tables.notes.push_back(std::move(blank));
    // The last element's name and position repeat the sum that build() used for the boom length.
    tables.notes.push_back("Boom: " + length(s.overhangStart) + " before the RP + " +
                           list.elements.back().name + " at " +
                           length(list.elements.back().position) + " + " + length(s.overhangEnd) +
                           " after it. Positions run from the reflector plate.");
    // The fractions note appears only in inches, where the fraction columns are shown. It mentions
    // pieces only when the list has any.
    if (inches)
        tables.notes.push_back("Fractions: the blank to the nearest 1/" +
                               std::to_string(s.fractionStep) +
                               " in; the error is the fraction minus the exact blank. \"!\" "
                               "marks a loop" +
                               (hasPieces ? " or piece" : "") +
                               " whose fraction alone moves the band by more than 0.5 %.");
    return tables;
}

}  // namespace halvane
