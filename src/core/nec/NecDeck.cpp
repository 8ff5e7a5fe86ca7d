#include "core/nec/NecDeck.hpp"

#include "core/BuilderWarnings.hpp"
#include "core/Errors.hpp"
#include "core/ScalingData.hpp"
#include "core/Wording.hpp"
#include "core/workshop/TitleBlock.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace halvane::nec {

namespace {

constexpr double kLightMillimetresMHz = 299792.458;  // c in mm × MHz
// Segments at most a twelfth of the wavelength at f0, a tenth at the top of a
// sweep of +20 %: every side of a loop of 12 or more sides is one segment,
// long beside the wire, and the figures converge in the number of sides
// (halving the segments moves the gain by 0.01 dB).
constexpr double kSegmentsPerWavelength = 12.0;
// The fed side of the driven loop keeps this length whatever the number of
// sides, so that the source segments are long beside the wire and far from
// the loop's corners.
constexpr double kFedSideWavelengths = 1.0 / 12.0;
// The plate's grid cells.
constexpr double kPlateCellWavelengths = 1.0 / 12.0;
// NEC-2's thin-wire kernel is accurate for segments longer than about 8 wire
// radii, and gives no meaningful answer below 2.
constexpr double kAccurateSegmentRadii = 8.0;
constexpr double kShortestSegmentRadii = 2.0;
constexpr int kTubeWires = 8;
constexpr double kFillSeconds = 3.5e-7;
constexpr double kFactorSeconds = 1.3e-9;

}  // namespace

std::string FixedText(double value, int digits)
{
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, digits);
    if (error != std::errc{})
        return "0";
    std::string text(buffer.data(), end);
    if (text.find_first_not_of("-0.") == std::string::npos)
        text = std::string("0.") + std::string(static_cast<std::size_t>(digits), '0');
    return text;
}

namespace {

std::string Fixed(double value, int digits)
{
    return FixedText(value, digits);
}

double ElementRadius(const Materials& materials)
{
    // A strip carries its current along both edges; a quarter of its width is
    // the round wire of the same effect, the usual thin-strip rule.
    return materials.strip ? materials.stripWidth / 4.0 : materials.rodDiameter / 2.0;
}

// The tube's diameter: a square boom is the round boom of the program's
// equivalent diameter, as the boom correction takes it.
double TubeDiameter(const Materials& materials)
{
    return materials.squareBoom ? materials.boomSize * kSquareToRoundBoom : materials.boomSize;
}

double BoomTop(const Materials& materials)
{
    return materials.boomSize / 2.0;
}

int SegmentsFor(double length, double longest)
{
    return std::max(1, static_cast<int>(std::ceil(length / longest - 1e-9)));
}

bool Positive(double value)
{
    return std::isfinite(value) && value > 0;
}

struct LoopSpec {
    std::string name;
    double position = 0;
    double length = 0;
    bool driven = false;
};

// A loop as a polygon standing on its bottom side, symmetric about y = 0:
// corners[0] and corners[1] end the bottom side (-y, +y), the others follow
// round via +y. The bottom side is `bottom` long and the other sides share
// the rest of the perimeter equally; all corners lie on one circle.
struct LoopShape {
    std::vector<Vector3> corners;
    double centreZ = 0;  // the circle's centre
    double bottom = 0;   // the bottom side's length
    double side = 0;     // every other side's
};

LoopShape ShapeOf(double x, double length, int sides, double bottomZ, double bottom)
{
    const int n = sides;
    double c0 = length / n;
    double c = c0;
    double radius = c / (2.0 * std::sin(std::numbers::pi / n));
    if (bottom > 0 && bottom < length / 3.0 && std::abs(bottom - c0) > 1e-9 * length) {
        // The circle on which one side of c0 and n - 1 of c close the loop:
        // the sides' half-angles add up to pi, less with a larger circle.
        const double rest = (length - bottom) / (n - 1);
        const auto excess = [&](double r) {
            return std::asin(std::min(1.0, bottom / (2.0 * r))) +
                   (n - 1) * std::asin(std::min(1.0, rest / (2.0 * r))) - std::numbers::pi;
        };
        double low = std::max(bottom, rest) / 2.0;
        double high = length;
        if (excess(low) >= 0 && excess(high) <= 0) {
            for (int i = 0; i < 200 && high - low > 1e-13 * length; ++i) {
                const double middle = (low + high) / 2.0;
                (excess(middle) > 0 ? low : high) = middle;
            }
            c0 = bottom;
            c = rest;
            radius = (low + high) / 2.0;
        }
    }
    const double half0 = std::asin(std::min(1.0, c0 / (2.0 * radius)));
    const double step = 2.0 * std::asin(std::min(1.0, c / (2.0 * radius)));
    LoopShape shape;
    shape.bottom = c0;
    shape.side = c;
    shape.centreZ = bottomZ + radius * std::cos(half0);
    double angle = -std::numbers::pi / 2.0 - half0;
    for (int k = 0; k < n; ++k) {
        shape.corners.push_back(
            {x, radius * std::cos(angle), shape.centreZ + radius * std::sin(angle)});
        angle += k == 0 ? 2.0 * half0 : step;
    }
    // The bottom side's ends are exact, so that the polygon stands level and
    // symmetric about the boom's vertical plane.
    shape.corners[0] = {x, -c0 / 2.0, bottomZ};
    shape.corners[1] = {x, c0 / 2.0, bottomZ};
    return shape;
}

// The driven loop is cut into equal segments, so that the source segments'
// neighbours are as long as they are: the fed side is two of them, one each
// side of the plane of symmetry, and every other side `perSide` of them.
// Of the ways to do that, the one whose segment is nearest a twenty-fourth of
// the wavelength, which makes the fed side about lambda/12.
struct DrivenSegmentation {
    double segment = 0;
    int perSide = 1;
    [[nodiscard]] double fedSide() const { return 2.0 * segment; }
};

DrivenSegmentation DrivenSegments(double loopLength, int sides, double wavelength)
{
    const double target = wavelength * kFedSideWavelengths / 2.0;
    DrivenSegmentation best{loopLength / (2.0 + (sides - 1)), 1};
    for (int perSide = 2; perSide <= 8; ++perSide) {
        const double segment = loopLength / (2.0 + (sides - 1) * perSide);
        if (std::abs(std::log(segment / target)) < std::abs(std::log(best.segment / target)))
            best = {segment, perSide};
    }
    return best;
}

class DeckBuilder {
public:
    DeckBuilder(const AntennaModel& model, const DeckSettings& settings, double wavelength)
        : model_(model),
          settings_(settings),
          longest_(wavelength / kSegmentsPerWavelength),
          radius_(ElementRadius(model.materials))
    {
    }

    Deck deck;

    void AddWire(Vector3 from, Vector3 to, double radius, int segments, const std::string& part)
    {
        deck.wires.push_back(
            Wire{static_cast<int>(deck.wires.size()) + 1, from, to, radius, segments, part});
        deck.segments += 2 * segments;
    }

    // The half of the loop on the +y side, from the bottom side's middle
    // round to the top; NEC adds the other half as its mirror image. The
    // driven loop is fed across the plane, in the segment beside it and its
    // image.
    void AddLoop(const LoopSpec& loop, const LoopShape& shape, double drivenSegment = 0)
    {
        drivenSegment_ = drivenSegment;
        const int n = settings_.sides;
        std::vector<Vector3> chain{{loop.position, 0.0, shape.corners[0].z}};
        // The top corner (odd n) or the top side's end on the +y side.
        const int last = n % 2 == 0 ? n / 2 : (n + 1) / 2;
        for (int k = 1; k <= last; ++k)
            chain.push_back(shape.corners[static_cast<std::size_t>(k)]);
        if (n % 2 == 0)
            chain.push_back({loop.position, 0.0, chain.back().z});
        else
            chain.back().y = 0.0;
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
            const double length =
                std::hypot(chain[k + 1].y - chain[k].y, chain[k + 1].z - chain[k].z);
            // The driven loop's segments are all alike (the top side's half
            // may hold half as many).
            const int segments =
                loop.driven ? std::max(1, static_cast<int>(std::lround(length / drivenSegment_)))
                            : SegmentsFor(length, longest_);
            if (k == 0 && loop.driven) {
                deck.feedTag = static_cast<int>(deck.wires.size()) + 1;
                deck.feedSegment = 1;
                feedSegment_ = length / segments;
            }
            AddWire(chain[k], chain[k + 1], radius_, segments, loop.name);
        }
        // The sides whole, not the bottom side's halves at the plane.
        regularSegments_.push_back(
            {loop.name,
             loop.driven ? drivenSegment : shape.side / SegmentsFor(shape.side, longest_)});
    }

    // A wire grid in the plane x = 0 whose wires cross at segment ends, so
    // that NEC joins them into one surface; an odd number of columns keeps
    // every upright wire off the mirror plane.
    void AddPlate(double centreZ, double cell)
    {
        int across = SegmentsFor(model_.RPWidth, cell);
        if (across % 2 == 0)
            ++across;
        const int up = SegmentsFor(model_.RPHeight, cell);
        const double dy = model_.RPWidth / across;
        const double dz = model_.RPHeight / up;
        plateRadius_ = (dy + dz) / 2.0 / (2.0 * std::numbers::pi);
        const double left = -model_.RPWidth / 2.0;
        const double bottom = centreZ - model_.RPHeight / 2.0;
        plateCells_ = {across, up, dy, dz};
        for (int j = 0; j <= up; ++j) {
            const double z = bottom + j * dz;
            AddWire({0, 0, z}, {0, dy / 2.0, z}, plateRadius_, 1, "RP");
            if (across > 1)
                AddWire({0, dy / 2.0, z}, {0, -left, z}, plateRadius_, (across - 1) / 2, "RP");
        }
        for (int i = (across + 1) / 2; i <= across; ++i) {
            const double y = left + i * dy;
            AddWire({0, y, bottom}, {0, y, bottom + model_.RPHeight}, plateRadius_, up, "RP");
        }
    }

    // Eight wires on the tube's circle, joined by rings at every loop and
    // often enough between them; the loops other than the driven one meet
    // the rings' top ends. The antenna and its feed are symmetric about the
    // boom's vertical plane and the loops' currents odd about it, so a
    // current along a wire in that plane would equal its own negative: the
    // top and the bottom wire carry none and are left out. Under the driven
    // loop, at `driven`, the tube is cut open: no wire runs between the two
    // rings that stand either side of it.
    void AddTube(std::vector<double> ringPositions, double driven, double axisZ, double tubeRadius)
    {
        std::sort(ringPositions.begin(), ringPositions.end());
        ringPositions.erase(std::unique(ringPositions.begin(), ringPositions.end(),
                                        [](double a, double b) { return b - a < 1e-9; }),
                            ringPositions.end());
        std::vector<double> rings;
        for (std::size_t r = 0; r < ringPositions.size(); ++r) {
            if (r > 0) {
                const double from = ringPositions[r - 1];
                const double span = ringPositions[r] - from;
                const bool underFeed = from < driven && ringPositions[r] > driven;
                const int steps = underFeed ? 1 : SegmentsFor(span, longest_);
                for (int s = 1; s < steps; ++s)
                    rings.push_back(from + span * s / steps);
            }
            rings.push_back(ringPositions[r]);
        }
        const double wireRadius = tubeRadius / kTubeWires;
        // Wire k counted from the top: 0 the top, 4 the bottom, both in the
        // plane and left out.
        const auto at = [&](double x, int k) {
            const double angle = std::numbers::pi / 2.0 + 2.0 * std::numbers::pi * k / kTubeWires;
            return Vector3{x, k % (kTubeWires / 2) == 0 ? 0.0 : -tubeRadius * std::cos(angle),
                           axisZ + tubeRadius * std::sin(angle)};
        };
        const int half = kTubeWires / 2;
        for (std::size_t r = 0; r < rings.size(); ++r) {
            for (int k = 0; k < half; ++k) {
                const Vector3 from = at(rings[r], k);
                const Vector3 to = at(rings[r], k + 1);
                AddWire(from, to, wireRadius,
                        SegmentsFor(std::hypot(to.y - from.y, to.z - from.z), longest_), "boom");
            }
            if (r + 1 == rings.size())
                continue;
            const bool underFeed = rings[r] < driven && rings[r + 1] > driven;
            if (underFeed)
                continue;
            for (int k = 1; k < half; ++k)
                AddWire(at(rings[r], k), at(rings[r + 1], k), wireRadius,
                        SegmentsFor(rings[r + 1] - rings[r], longest_), "boom");
        }
        tubeRings_ = static_cast<int>(rings.size());
        tubeWireRadius_ = wireRadius;
    }

    struct Segment {
        std::string name;
        double length = 0;
    };
    std::vector<Segment> regularSegments_;
    double feedSegment_ = 0;
    double drivenSegment_ = 0;
    struct Cells {
        int across = 0;
        int up = 0;
        double dy = 0;
        double dz = 0;
    } plateCells_;
    double plateRadius_ = 0;
    int tubeRings_ = 0;
    double tubeWireRadius_ = 0;
    double longest() const { return longest_; }

private:
    const AntennaModel& model_;
    const DeckSettings& settings_;
    double longest_;
    double radius_;
};

std::vector<LoopSpec> Loops(const AntennaModel& model, double factor)
{
    std::vector<LoopSpec> loops;
    for (const Part& part : model.parts) {
        if (part.kind == PartKind::ReflectorPlate)
            continue;
        double length = 0;
        // The wide-band block's stand-in follows the frequency alone, as the
        // block does: no correction to take off.
        if (part.loopLength)
            length = *part.loopLength * factor;
        else if (part.kind == PartKind::DrivenElement && model.wideBand)
            length = model.wideBand->DE2Length;
        loops.push_back({part.name, part.position, length, part.kind == PartKind::DrivenElement});
    }
    return loops;
}

// A run of equal loops shares one line of the deck's warnings.
std::string GroupName(const AntennaModel& model, const std::string& name)
{
    const Part* part = model.find(name);
    if (part == nullptr || part->group < 0)
        return name;
    return halvane::GroupName(model.groups[static_cast<std::size_t>(part->group)]);
}

std::string Mm(double value)
{
    return Fixed(value, 2) + " mm";
}

std::string SignedPercent(double value)
{
    return (value >= 0 ? "+" : "") + Fixed(value, 2) + " %";
}

}  // namespace

bool IsLongDesign(const AntennaModel& model)
{
    return !model.groups.empty() && model.groups.back().last > 12;
}

DeckSettings DefaultDeckSettings(const AntennaModel& model)
{
    DeckSettings settings;
    const bool longDesign = IsLongDesign(model);
    settings.boom = longDesign ? BoomModel::None : BoomModel::Tube;
    settings.sides = longDesign ? kLongDesignSides : kShortDesignSides;
    return settings;
}

double LoopFactorWithoutBoom(const TScalingData& data)
{
    const double total = 1.0 + data.TotalCF / 100.0;
    const double withoutBoom = total - data.BoomCF;
    return std::isfinite(withoutBoom / total) && total != 0 ? withoutBoom / total : 1.0;
}

Deck MakeDeck(const WorkshopCase& c, const DeckSettings& settings)
{
    const AntennaModel& model = c.model;
    const double frequencyGHz = c.data.Frequency;
    if (settings.sides < kMinSides || settings.sides > kMaxSides)
        throw Error("the loops' polygons need " + std::to_string(kMinSides) + " to " +
                    std::to_string(kMaxSides) + " sides");
    if (settings.points < kMinPoints || settings.points > kMaxPoints)
        throw Error("the sweep takes " + std::to_string(kMinPoints) + " to " +
                    std::to_string(kMaxPoints) + " frequencies");
    if (!(settings.spanPercent >= 0 && settings.spanPercent <= kMaxSpanPercent))
        throw Error("the sweep's span is 0 to " + Fixed(kMaxSpanPercent, 0) + " %");
    if (!Positive(frequencyGHz))
        throw Error("cannot model the antenna: the frequency is not above 0 GHz");
    const bool tube = settings.boom == BoomModel::Tube;
    const double loopFactor = tube ? 1.0 : LoopFactorWithoutBoom(c.data);
    const std::vector<LoopSpec> loops = Loops(model, loopFactor);
    const Materials& m = model.materials;
    const bool sizesFine =
        Positive(model.RPWidth) && Positive(model.RPHeight) && Positive(ElementRadius(m)) &&
        (!tube ? std::isfinite(m.boomSize) && m.boomSize >= 0 : Positive(m.boomSize)) &&
        std::all_of(loops.begin(), loops.end(), [](const LoopSpec& loop) {
            return Positive(loop.length) && std::isfinite(loop.position) && loop.position > 0;
        });
    if (loops.empty() || !sizesFine)
        throw Error("cannot model the antenna: a size or position is not a positive number");

    const double f0 = frequencyGHz * 1000.0;
    const double span = settings.spanPercent / 100.0;
    std::vector<double> frequencies;
    for (int i = 0; i < settings.points; ++i)
        frequencies.push_back(
            settings.points == 1 ? f0 : f0 * (1.0 - span + 2.0 * span * i / (settings.points - 1)));
    const double wavelength = kLightMillimetresMHz / f0;

    DeckBuilder b(model, settings, wavelength);
    b.deck.settings = settings;
    b.deck.centreMHz = f0;
    b.deck.frequenciesMHz = frequencies;
    b.deck.impedancePredicted = !model.wideBand.has_value();

    const double elementRadius = ElementRadius(m);
    const double tubeRadius = TubeDiameter(m) / 2.0;
    const double tubeWireRadius = tubeRadius / kTubeWires;

    // Every loop stands where the drawing puts it, the centre line of its
    // bottom side on the boom's top; the plate is centred on the driven loop,
    // or on D01 where the driven element is the wide-band block.
    const std::string axisLoop = model.wideBand ? "D01" : "DE";
    double plateCentre = BoomTop(m);
    double driven = 0;
    double fedSide = 0;
    std::vector<double> ringPositions;
    for (const LoopSpec& loop : loops) {
        const DrivenSegmentation cut = DrivenSegments(loop.length, settings.sides, wavelength);
        const LoopShape shape = ShapeOf(loop.position, loop.length, settings.sides, BoomTop(m),
                                        loop.driven ? cut.fedSide() : 0.0);
        b.AddLoop(loop, shape, loop.driven ? cut.segment : 0.0);
        if (loop.name == axisLoop)
            plateCentre = shape.centreZ;
        if (loop.driven) {
            driven = loop.position;
            fedSide = shape.bottom;
        } else {
            ringPositions.push_back(loop.position);
        }
    }
    b.AddPlate(plateCentre, kPlateCellWavelengths * wavelength);
    double gap = 0;
    if (tube) {
        // The tube's rings keep one wire radius between their surface and the
        // driven loop's, closer only where a neighbour's ring stands.
        gap = tubeRadius + elementRadius + tubeWireRadius + std::max(elementRadius, tubeWireRadius);
        double before = 0;
        double after = std::numeric_limits<double>::infinity();
        for (const double x : ringPositions) {
            if (x < driven)
                before = std::max(before, x);
            else
                after = std::min(after, x);
        }
        const double room = std::min(driven - before, after - driven) / 2.0;
        gap = std::min(gap, room);
        ringPositions.push_back(driven - gap);
        ringPositions.push_back(driven + gap);
        // The tube's top wire lies where the boom's top is, so a square
        // boom's larger equivalent tube reaches further down.
        b.AddTube(ringPositions, driven, BoomTop(m) - tubeRadius, tubeRadius);
    }

    Deck& deck = b.deck;
    std::vector<std::string>& a = deck.assumptions;
    a.push_back("Free space, no ground; lossless metal; NEC-2 thin-wire model.");
    a.push_back("Each loop a polygon of " + std::to_string(settings.sides) +
                " sides whose perimeter is the loop length along the element's centre line, "
                "flat side down, the centre line of its bottom side at the boom's top; the "
                "driven loop's bottom side, where it is fed, " +
                Mm(fedSide) +
                " long (about lambda/12), its other sides equal; every other loop "
                "regular.");
    a.push_back(m.strip ? "Strip " + Mm(m.stripWidth) + " wide as a round wire of radius " +
                              Mm(elementRadius) + " (width/4)."
                        : "Rod " + Mm(m.rodDiameter) + " as a wire of radius " + Mm(elementRadius) +
                              ".");
    a.push_back("Reflector plate " + Mm(model.RPWidth) + " x " + Mm(model.RPHeight) +
                " as a wire grid of " + std::to_string(b.plateCells_.across) + " x " +
                std::to_string(b.plateCells_.up) + " cells (about lambda/12), wire radius " +
                Mm(b.plateRadius_) + " (cell/2 pi), centred on the " +
                (model.wideBand ? "D01" : "driven") + " loop's centre.");
    if (tube)
        a.push_back(
            std::string("Boom as a tube of ") + std::to_string(kTubeWires) + " wires of radius " +
            Mm(tubeWireRadius) + " on a circle of diameter " + Mm(2.0 * tubeRadius) +
            (m.squareBoom ? " (the square boom's equivalent round boom, 1.18 x width)" : "") +
            ", " + std::to_string(b.tubeRings_) +
            " rings, from the first loop to the last; the reflector loop and the directors meet "
            "the rings' top ends. Under the driven loop, which is fed and insulated, the tube is "
            "cut open: nothing of it within " +
            Mm(gap) +
            " of the loop's plane. The tube's top and bottom wires lie in "
            "the plane of symmetry, where they carry no current: the deck leaves them out.");
    else
        a.push_back(
            "No boom: a boom as one wire carries no current here; only a tube would. The loops "
            "are modelled without the boom's correction (" +
            SignedPercent(c.data.BoomCF * 100.0) +
            " of the frequency's scaling), which belongs to the boom left out: " +
            Fixed(100.0 * (1.0 - loopFactor), 2) +
            " % shorter than the cut list's loops, which a build with this boom needs.");
    a.push_back(
        "The plate grid and the tube follow the equal-area rule (wire radius = "
        "spacing/2 pi).");
    if (model.wideBand)
        a.push_back(
            "The wide-band driven element has no shape in this model: it stands in as "
            "one loop of DE2's length (" +
            Mm(model.wideBand->DE2Length) + "); its impedance and SWR are not a prediction.");
    a.push_back("Segments at most lambda/" + Fixed(kSegmentsPerWavelength, 0) + " at f0 (" +
                Mm(b.longest()) +
                "), whatever the sweep; mirror-symmetric about the boom's vertical plane (GX), "
                "fed across it by the two segments that meet there in the middle of the driven "
                "loop's bottom side, half the voltage each.");

    // What NEC-2's kernel makes of the loops' wire, for each loop length once.
    std::vector<std::string> named;
    for (const auto& s : b.regularSegments_) {
        const std::string name = GroupName(model, s.name);
        if (std::find(named.begin(), named.end(), name) != named.end())
            continue;
        named.push_back(name);
        if (s.length < kShortestSegmentRadii * elementRadius)
            deck.unsound.push_back("the segments of " + name + " (" + Mm(s.length) +
                                   ") are shorter than " + Fixed(kShortestSegmentRadii, 0) +
                                   " wire radii (" + Mm(kShortestSegmentRadii * elementRadius) +
                                   "), where the thin-wire model fails");
        else if (s.length < kAccurateSegmentRadii * elementRadius)
            deck.warnings.push_back(name + ": segments of " + Mm(s.length) +
                                    " are shorter than 8 wire radii (" +
                                    Mm(kAccurateSegmentRadii * elementRadius) +
                                    "), below which NEC-2's thin-wire model loses accuracy.");
    }
    if (b.feedSegment_ < kShortestSegmentRadii * elementRadius)
        deck.unsound.push_back("the source segments (" + Mm(b.feedSegment_) +
                               ") are shorter than " + Fixed(kShortestSegmentRadii, 0) +
                               " wire radii (" + Mm(kShortestSegmentRadii * elementRadius) + ")");
    std::vector<std::string> warnings;
    for (const std::string& reason : deck.unsound)
        warnings.push_back(std::string(kCannotPredict) + reason + ".");
    // The builder's warnings as the cut list words them.
    for (std::string& builder : WorkshopWarnings(c))
        warnings.push_back(std::move(builder));
    warnings.insert(warnings.end(), deck.warnings.begin(), deck.warnings.end());
    deck.warnings = std::move(warnings);

    deck.comments.push_back("Halvane " + std::string(ProgramVersion()) + ": loop Yagi, f0 " +
                            Fixed(f0, 3) + " MHz, " + std::to_string(loops.size()) +
                            " loops, lengths in mm.");
    for (const std::string& text : a)
        deck.comments.push_back(text);
    for (const std::string& text : deck.warnings)
        deck.comments.push_back("WARNING: " + text);
    return deck;
}

namespace {

// The tag step from a wire to its mirror image in a mirrored deck.
int MirrorTagStep(const Deck& deck)
{
    int step = 10;
    while (step <= static_cast<int>(deck.wires.size()))
        step *= 10;
    return step;
}

}  // namespace

std::string DeckText(const Deck& deck)
{
    return DeckText(deck, deck.frequenciesMHz);
}

std::string DeckText(const Deck& deck, std::span<const double> frequenciesMHz)
{
    std::string out;
    // nec2c reads a card's first 80 or so columns and takes the rest for
    // the next card, so a long comment goes on several cards.
    constexpr std::size_t kCommentWidth = 72;
    for (const std::string& comment : deck.comments) {
        std::string line;
        std::size_t start = 0;
        while (start < comment.size()) {
            std::size_t end = comment.find(' ', start);
            if (end == std::string::npos)
                end = comment.size();
            const std::string word = comment.substr(start, end - start);
            start = end + 1;
            if (!line.empty() && line.size() + 1 + word.size() > kCommentWidth) {
                out += "CM " + line + '\n';
                line = "  " + word;
            } else {
                line += (line.empty() ? "" : " ") + word;
            }
        }
        out += "CM " + line + '\n';
    }
    out += "CE\n";
    for (const Wire& w : deck.wires)
        out += "GW " + std::to_string(w.tag) + ' ' + std::to_string(w.segments) + ' ' +
               Fixed(w.from.x, 4) + ' ' + Fixed(w.from.y, 4) + ' ' + Fixed(w.from.z, 4) + ' ' +
               Fixed(w.to.x, 4) + ' ' + Fixed(w.to.y, 4) + ' ' + Fixed(w.to.z, 4) + ' ' +
               Fixed(w.radius, 5) + '\n';
    // Mirrored in the plane y = 0; the images' tags are the wires' plus
    // this, and the feed is the two segments that meet in the plane, half
    // the voltage each, in the loop's sense (the image's segment points the
    // other way).
    const int step = MirrorTagStep(deck);
    out += "GX " + std::to_string(step) + " 010\nGS 0 0 0.001\nGE 0\n";
    out += "EX 0 " + std::to_string(deck.feedTag) + ' ' + std::to_string(deck.feedSegment) +
           " 0 0.5 0\n";
    out += "EX 0 " + std::to_string(deck.feedTag + step) + ' ' + std::to_string(deck.feedSegment) +
           " 0 -0.5 0\n";
    out += "PT -1\n";
    // The gain along the boom both ways, +x forward and -x back; then the
    // whole sphere every 5 degrees with the average power gain, NEC-2's own
    // check of the model: 1 for a sound model of a lossless antenna.
    constexpr std::string_view kPattern = "RP 0 1 2 1000 90 0 0 180\nRP 0 37 73 1001 0 0 5 5\n";
    const bool whole =
        frequenciesMHz.size() > 1 && frequenciesMHz.size() == deck.frequenciesMHz.size() &&
        std::equal(frequenciesMHz.begin(), frequenciesMHz.end(), deck.frequenciesMHz.begin());
    if (whole) {
        const double step = (frequenciesMHz.back() - frequenciesMHz.front()) /
                            static_cast<double>(frequenciesMHz.size() - 1);
        out += "FR 0 " + std::to_string(frequenciesMHz.size()) + " 0 0 " +
               Fixed(frequenciesMHz.front(), 6) + ' ' + Fixed(step, 6) + '\n';
        out += kPattern;
    } else {
        for (const double f : frequenciesMHz) {
            out += "FR 0 1 0 0 " + Fixed(f, 6) + " 0\n";
            out += kPattern;
        }
    }
    out += "EN\n";
    return out;
}

DeckCost CostOf(const Deck& deck)
{
    // NEC-2 fills an N x N complex matrix and factors it: N^2 bytes and
    // N^3 time dominate. Fitted to runs of nec2c 1.3 on the developers'
    // 2-core machine: within a tenth for a lone run of 2000 segments; a lone
    // run of 1000, whose matrix fits in the cache, takes a third less, two
    // side by side about this.
    const double n = deck.segments;
    // A mirrored structure fills half the matrix and factors two of half
    // the size.
    constexpr double fill = 0.5;
    constexpr double factor = 0.25;
    return {deck.segments, kFillSeconds * fill * n * n + kFactorSeconds * factor * n * n * n,
            16.0 * fill * n * n / 1e6 + 3.0};
}

}  // namespace halvane::nec
