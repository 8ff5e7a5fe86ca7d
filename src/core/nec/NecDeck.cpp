#include "core/nec/NecDeck.hpp"

#include "core/Errors.hpp"
#include "core/ScalingData.hpp"
#include "core/Wording.hpp"
#include "core/workshop/TitleBlock.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace halvane::nec {

namespace {

constexpr double kLightMillimetresMHz = 299792.458;  // c in mm × MHz
// NEC-2's thin-wire kernel needs segments longer than about 8 wire radii.
constexpr double kSegmentToRadius = 8.0;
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
};

class DeckBuilder {
public:
    DeckBuilder(const AntennaModel& model, const DeckSettings& settings, double topMHz)
        : model_(model),
          settings_(settings),
          longest_(kLightMillimetresMHz / topMHz / 10.0),
          radius_(ElementRadius(model.materials)),
          mirrored_(settings.boom == BoomModel::None)
    {
        deck.mirrored = mirrored_;
    }

    Deck deck;

    void AddWire(Vector3 from, Vector3 to, double radius, int segments, const std::string& part)
    {
        deck.wires.push_back(
            Wire{static_cast<int>(deck.wires.size()) + 1, from, to, radius, segments, part});
        deck.segments += mirrored_ ? 2 * segments : segments;
    }

    // The polygon's bottom side runs along +y; `split` joins its middle to
    // the tube's top wire, `feed` makes it an odd number of segments and
    // feeds the middle one.
    void AddLoop(const LoopSpec& loop, double centreZ, bool split, bool feed)
    {
        const int n = settings_.sides;
        const double side = loop.length / n;
        const double circumradius = side / (2.0 * std::sin(std::numbers::pi / n));
        std::vector<Vector3> corners;
        for (int k = 0; k < n; ++k) {
            const double angle =
                -std::numbers::pi / 2.0 - std::numbers::pi / n + 2.0 * std::numbers::pi * k / n;
            corners.push_back({loop.position, circumradius * std::cos(angle),
                               centreZ + circumradius * std::sin(angle)});
        }
        // The two ends of the bottom side are exact, so that the polygon is
        // symmetric about the boom's vertical plane.
        corners[0].y = -side / 2.0;
        corners[1].y = side / 2.0;
        corners[1].z = corners[0].z;
        double shortest = side;
        if (mirrored_) {
            // The half on the +y side, from the bottom side's middle round to
            // the top; NEC adds the other half as its mirror image.
            std::vector<Vector3> chain{{loop.position, 0.0, corners[0].z}};
            // The top corner (odd n) or the top side's end on the +y side.
            const int last = n % 2 == 0 ? n / 2 : (n + 1) / 2;
            for (int k = 1; k <= last; ++k)
                chain.push_back(corners[static_cast<std::size_t>(k)]);
            if (n % 2 == 0)
                chain.push_back({loop.position, 0.0, chain.back().z});
            else
                chain.back().y = 0.0;
            for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
                const double length =
                    std::hypot(chain[k + 1].y - chain[k].y, chain[k + 1].z - chain[k].z);
                const int segments = SegmentsFor(length, longest_);
                if (k == 0 && feed) {
                    // Fed across the plane: the segment beside it and its image.
                    deck.feedTag = static_cast<int>(deck.wires.size()) + 1;
                    deck.feedSegment = 1;
                }
                AddWire(chain[k], chain[k + 1], radius_, segments, loop.name);
                shortest = std::min(shortest, length / segments);
            }
            shortestSegment_.push_back({loop.name, shortest});
            return;
        }
        for (int k = 0; k < n; ++k) {
            const Vector3 a = corners[static_cast<std::size_t>(k)];
            const Vector3 b = corners[static_cast<std::size_t>((k + 1) % n)];
            if (k == 0 && split) {
                const Vector3 middle{a.x, 0.0, a.z};
                const int half = SegmentsFor(side / 2.0, longest_);
                AddWire(a, middle, radius_, half, loop.name);
                AddWire(middle, b, radius_, half, loop.name);
                shortest = std::min(shortest, side / 2.0 / half);
                continue;
            }
            int segments = SegmentsFor(side, longest_);
            if (k == 0 && feed) {
                if (segments % 2 == 0)
                    ++segments;
                deck.feedTag = static_cast<int>(deck.wires.size()) + 1;
                deck.feedSegment = segments / 2 + 1;
            }
            AddWire(a, b, radius_, segments, loop.name);
            shortest = std::min(shortest, side / segments);
        }
        shortestSegment_.push_back({loop.name, shortest});
    }

    // A wire grid in the plane x = 0 whose wires cross at segment ends, so
    // that NEC joins them into one surface.
    void AddPlate(double centreZ, double cell)
    {
        int across = SegmentsFor(model_.RPWidth, cell);
        // A wire may not lie in the mirror plane: an odd number of columns
        // keeps every upright wire off it.
        if (mirrored_ && across % 2 == 0)
            ++across;
        const int up = SegmentsFor(model_.RPHeight, cell);
        const double dy = model_.RPWidth / across;
        const double dz = model_.RPHeight / up;
        plateRadius_ = (dy + dz) / 2.0 / (2.0 * std::numbers::pi);
        const double left = -model_.RPWidth / 2.0;
        const double bottom = centreZ - model_.RPHeight / 2.0;
        plateCells_ = {across, up, dy, dz};
        if (mirrored_) {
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
            return;
        }
        for (int j = 0; j <= up; ++j) {
            const double z = bottom + j * dz;
            AddWire({0, left, z}, {0, -left, z}, plateRadius_, across, "RP");
        }
        for (int i = 0; i <= across; ++i) {
            const double y = left + i * dy;
            AddWire({0, y, bottom}, {0, y, bottom + model_.RPHeight}, plateRadius_, up, "RP");
        }
    }

    // Eight wires on the tube's circle, joined by rings at every loop and
    // often enough between them; the top wire runs along the loops' bottom
    // sides. The antenna and its feed are symmetric about the boom's vertical
    // plane and the loops' currents odd about it, so a current along a wire
    // in that plane would equal its own negative: the top and the bottom wire
    // carry none and are left out, which spares a tenth of the segments and a
    // quarter of the time. The loops still meet the tube where its top wire
    // would be, at the rings' top ends.
    void AddTube(std::vector<double> ringPositions, double axisZ, double tubeRadius)
    {
        std::sort(ringPositions.begin(), ringPositions.end());
        ringPositions.erase(std::unique(ringPositions.begin(), ringPositions.end()),
                            ringPositions.end());
        std::vector<double> rings;
        for (std::size_t r = 0; r < ringPositions.size(); ++r) {
            if (r > 0) {
                const double from = ringPositions[r - 1];
                const double gap = ringPositions[r] - from;
                const int steps = SegmentsFor(gap, longest_);
                for (int s = 1; s < steps; ++s)
                    rings.push_back(from + gap * s / steps);
            }
            rings.push_back(ringPositions[r]);
        }
        const double wireRadius = tubeRadius / kTubeWires;
        // Wire k counted from the top: 0 (and 8) the top, 4 the bottom.
        const auto inPlane = [](int k) { return k % (kTubeWires / 2) == 0; };
        const auto at = [&](double x, int k) {
            const double angle = std::numbers::pi / 2.0 + 2.0 * std::numbers::pi * k / kTubeWires;
            return Vector3{x, inPlane(k) ? 0.0 : tubeRadius * std::cos(angle),
                           axisZ + tubeRadius * std::sin(angle)};
        };
        for (std::size_t r = 0; r < rings.size(); ++r) {
            for (int k = 0; k < kTubeWires; ++k) {
                AddWire(at(rings[r], k), at(rings[r], k + 1), wireRadius, 1, "boom");
                if (r + 1 < rings.size() && !inPlane(k))
                    AddWire(at(rings[r], k), at(rings[r + 1], k), wireRadius,
                            SegmentsFor(rings[r + 1] - rings[r], longest_), "boom");
            }
        }
        tubeRings_ = static_cast<int>(rings.size());
        tubeWireRadius_ = wireRadius;
    }

    struct Shortest {
        std::string name;
        double segment = 0;
    };
    std::vector<Shortest> shortestSegment_;
    struct Cells {
        int across = 0;
        int up = 0;
        double dy = 0;
        double dz = 0;
    } plateCells_;
    double plateRadius_ = 0;
    int tubeRings_ = 0;
    double tubeWireRadius_ = 0;

private:
    const AntennaModel& model_;
    const DeckSettings& settings_;
    double longest_;
    double radius_;
    bool mirrored_;
};

std::vector<LoopSpec> Loops(const AntennaModel& model)
{
    std::vector<LoopSpec> loops;
    for (const Part& part : model.parts) {
        if (part.kind == PartKind::ReflectorPlate)
            continue;
        double length = 0;
        if (part.loopLength)
            length = *part.loopLength;
        else if (part.kind == PartKind::DrivenElement && model.wideBand)
            length = model.wideBand->DE2Length;
        loops.push_back({part.name, part.position, length});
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

}  // namespace

bool IsLongDesign(const AntennaModel& model)
{
    return !model.groups.empty() && model.groups.back().last > 12;
}

DeckSettings DefaultDeckSettings(const AntennaModel& model)
{
    DeckSettings settings;
    settings.boom = IsLongDesign(model) ? BoomModel::None : BoomModel::Tube;
    return settings;
}

Deck MakeDeck(const AntennaModel& model, double frequencyGHz, const DeckSettings& settings)
{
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
    const std::vector<LoopSpec> loops = Loops(model);
    const Materials& m = model.materials;
    const bool sizesFine =
        Positive(model.RPWidth) && Positive(model.RPHeight) && Positive(ElementRadius(m)) &&
        (settings.boom == BoomModel::None ? std::isfinite(m.boomSize) && m.boomSize >= 0
                                          : Positive(m.boomSize)) &&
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
    const double topMHz = frequencies.back();
    const double wavelength = kLightMillimetresMHz / topMHz;

    DeckBuilder b(model, settings, topMHz);
    b.deck.centreMHz = f0;
    b.deck.frequenciesMHz = frequencies;
    b.deck.impedancePredicted = !model.wideBand.has_value();

    const bool tube = settings.boom == BoomModel::Tube;
    const double elementRadius = ElementRadius(m);
    const double tubeRadius = TubeDiameter(m) / 2.0;
    const double tubeWireRadius = tubeRadius / kTubeWires;
    // The plate stands centred on the driven loop, or on D01 where the driven
    // element is the wide-band block, as the drawing puts it.
    // The plate and the loops stand as the drawing shows them, polygons for circles.
    const double plateCentre = LoopAxisOf(model, settings.sides).height;

    std::vector<double> ringPositions;
    for (const LoopSpec& loop : loops) {
        const bool driven = loop.name == "DE";
        double centre = LoopCentreHeight(loop.length, m, settings.sides);
        // The feed segment would cross the tube's top wire: it is lifted
        // clear of it, the two wires' surfaces touching.
        if (tube && driven)
            centre += tubeWireRadius + elementRadius;
        b.AddLoop(loop, centre, tube && !driven, driven);
        ringPositions.push_back(loop.position);
    }
    b.AddPlate(plateCentre, wavelength / 12.0);
    if (tube) {
        // The tube's top wire lies where the boom's top is, so a square boom's
        // larger equivalent tube reaches further down.
        b.AddTube(ringPositions, BoomTop(m) - tubeRadius, tubeRadius);
    }

    Deck& deck = b.deck;
    std::vector<std::string>& a = deck.assumptions;
    a.push_back("Free space, no ground; lossless metal; NEC-2 thin-wire model.");
    a.push_back("Each loop a regular " + std::to_string(settings.sides) +
                "-gon whose perimeter is the loop length along the element's centre line, "
                "flat side down, the centre line of its bottom side at the boom's top.");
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
            " rings, from the first loop to the last; the reflector loop and the "
            "directors are joined to its top wire, the driven element and the plate "
            "are not (the driven loop is lifted clear of it). Its top and bottom wires "
            "lie in the antenna's plane of symmetry, where by symmetry they carry no "
            "current: the deck leaves them out, and the loops meet the tube at its "
            "rings' top ends.");
    else
        a.push_back("No boom: a boom as one wire carries no current here; only a tube would.");
    a.push_back(
        "The plate grid and the tube follow the equal-area rule (wire radius = "
        "spacing/2 pi).");
    if (model.wideBand)
        a.push_back(
            "The wide-band driven element has no shape in this model: it stands in as "
            "one loop of DE2's length (" +
            Mm(model.wideBand->DE2Length) + "); its impedance and SWR are not a prediction.");
    a.push_back("Segments at most lambda/10 at " + Fixed(topMHz, 1) + " MHz; " +
                (tube ? std::string("fed in the middle segment of the driven loop's bottom side.")
                      : std::string("mirror-symmetric about the boom's vertical plane (GX), fed "
                                    "across it by the two segments in the middle of the driven "
                                    "loop's bottom side, half the voltage each.")));

    // The segment rule, for each loop length once.
    std::vector<std::string> breached;
    for (const auto& s : b.shortestSegment_) {
        if (s.segment >= kSegmentToRadius * elementRadius)
            continue;
        const std::string name = GroupName(model, s.name);
        if (std::find(breached.begin(), breached.end(), name) != breached.end())
            continue;
        breached.push_back(name);
        deck.warnings.push_back(
            name + ": segments of " + Mm(s.segment) + " are shorter than 8 x the wire radius (" +
            Mm(kSegmentToRadius * elementRadius) + "); NEC-2 is out of its depth there.");
    }
    double narrowest = loops.front().length;
    for (const LoopSpec& loop : loops)
        narrowest = std::min(narrowest, loop.length);
    if (TubeDiameter(m) > narrowest / std::numbers::pi)
        deck.warnings.push_back("The boom (" + Mm(TubeDiameter(m)) +
                                ") is wider than the narrowest loop (" +
                                Mm(narrowest / std::numbers::pi) + " across).");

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
    if (deck.mirrored) {
        // Mirrored in the plane y = 0; the images' tags are the wires' plus
        // this, and the feed is the two segments that meet in the plane, half
        // the voltage each, in the loop's sense (the image's segment points
        // the other way).
        const int step = MirrorTagStep(deck);
        out += "GX " + std::to_string(step) + " 010\nGS 0 0 0.001\nGE 0\n";
        out += "EX 0 " + std::to_string(deck.feedTag) + ' ' + std::to_string(deck.feedSegment) +
               " 0 0.5 0\n";
        out += "EX 0 " + std::to_string(deck.feedTag + step) + ' ' +
               std::to_string(deck.feedSegment) + " 0 -0.5 0\n";
    } else {
        out += "GS 0 0 0.001\nGE 0\n";
        out += "EX 0 " + std::to_string(deck.feedTag) + ' ' + std::to_string(deck.feedSegment) +
               " 0 1 0\n";
    }
    out += "PT -1\n";
    // The gain along the boom both ways: +x forward, -x back.
    constexpr std::string_view kPattern = "RP 0 1 2 1000 90 0 0 180\n";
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
    const double fill = deck.mirrored ? 0.5 : 1.0;
    const double factor = deck.mirrored ? 0.25 : 1.0;
    return {deck.segments, kFillSeconds * fill * n * n + kFactorSeconds * factor * n * n * n,
            16.0 * fill * n * n / 1e6 + 3.0};
}

}  // namespace halvane::nec
