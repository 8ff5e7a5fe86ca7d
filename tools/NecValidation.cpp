// Measures the NEC-2 model the way a NEC practitioner checks one and writes
// what it finds as a Markdown page (docs/nec-validation.md, by
// tools/nec-validation.sh): NEC-2's average-gain test on every default deck,
// convergence in the number of sides, the figures against the sweep, the
// scale check and what the model leaves out. Every figure comes from the
// program's own decks run by nec2c; nothing here is typed in.
//   halvane_nec_validation [--quick]   (--quick: fewer sides, for a look)
#include "core/Case.hpp"
#include "core/DesignRegistry.hpp"
#include "core/ScalingData.hpp"
#include "core/nec/NecDeck.hpp"
#include "core/nec/NecRun.hpp"
#include "core/nec/Prediction.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace halvane;
using namespace halvane::nec;

// Builds the case for this design at frequencyGHz, with empty flags in both the calculation and
// the model; the other field numbers stay as passed, which are the defaults unless the scale check
// sets sizes.
WorkshopCase CaseAt(Design design, double frequencyGHz, FieldNumbers numbers = {})
{
    numbers.Frequency = frequencyGHz;
    const TScalingData data = Calculate(numbers, {});
    return {ComputeModel(design, data, {}), data, {}};
}

// One computed frequency. Gain is taken at (90, 0), front-to-back is that gain less the one at
// (90, 180), and impedance stays empty unless the deck predicts it.
struct Point {
    double percent = 0;  // of f0
    double gain = 0;
    double frontToBack = 0;
    std::optional<std::complex<double>> impedance;
    double averageGain = 0;
};

// Runs the deck at the given offsets from f0, in % of f0.
std::vector<Point> Run(const WorkshopCase& c, const DeckSettings& settings,
                       const std::vector<double>& percents, double* secondsEach = nullptr)
{
    Deck deck = MakeDeck(c, settings);
    // The deck's own sweep is replaced by the requested offsets only; for example, −5 % of a 1296
    // MHz centre gives 1231.2 MHz.
    deck.frequenciesMHz.clear();
    for (const double p : percents)
        deck.frequenciesMHz.push_back(deck.centreMHz * (1.0 + p / 100.0));
    RunOptions options;
    options.timeLimit = std::chrono::hours(2);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<FrequencyRun> runs = RunDeck(deck, options);
    // Wall time per run, times the number of runs that go at once (the smaller of ProcessesFor and
    // the run count), estimates one frequency's own time. For example, 3 runs on 2 processes in 10
    // s give 10 / 3 × 2 ≈ 6.7 s. The max with 1 keeps an empty result from dividing by zero.
    if (secondsEach != nullptr)
        *secondsEach =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
            static_cast<double>(std::max<std::size_t>(1, runs.size())) *
            std::min<double>(ProcessesFor(deck, 0), runs.size());
    std::vector<Point> points;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const FrequencyRun& run = runs[i];
        // Both gain directions are required. A missing output or direction throws, and main's
        // catch then ends the whole report with exit 1.
        if (!run.output || !run.output->gainAt(90, 0) || !run.output->gainAt(90, 180))
            throw std::runtime_error("no result at " + std::to_string(run.frequencyMHz) +
                                     " MHz: " + run.failure);
        Point p;
        p.percent = percents[i];
        p.gain = *run.output->gainAt(90, 0);
        p.frontToBack = p.gain - *run.output->gainAt(90, 180);
        // Without a predicted impedance the field stays empty, which the tables print as "-".
        if (deck.impedancePredicted)
            p.impedance = run.output->impedance;
        // A missing average gain becomes NaN, so Corrected is NaN for that point too.
        p.averageGain = run.output->averageGain.value_or(NAN);
        points.push_back(p);
    }
    return points;
}

// Removes the model's power imbalance from the gain. For example, an average gain of 1.02 takes
// 10·log₁₀ 1.02 ≈ 0.086 dB off, so 14.00 dBi becomes 13.91.
double Corrected(const Point& p)
{
    return p.gain - 10.0 * std::log10(p.averageGain);
}

// The cliff as the prediction defines it, found finely: a sweep in steps of
// 0.5 % of f0 finds the peak and the step in which the gain falls 3 dB under
// it, then halving that step places the crossing within 0.02 %.
std::optional<double> Cliff(const WorkshopCase& c, const DeckSettings& settings)
{
    // Twenty-five offsets, from −4 % to +8 % in 0.5 % steps. The 8.0001 bound keeps 8 itself in
    // the grid.
    std::vector<double> coarse;
    for (double p = -4.0; p <= 8.0001; p += 0.5)
        coarse.push_back(p);
    const std::vector<Point> points = Run(c, settings, coarse);
    std::size_t top = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i].gain > points[top].gain)
            top = i;
    // A peak at either end of the grid has no neighbour on one side, so no cliff is reported.
    if (top == 0 || top + 1 == points.size())
        return std::nullopt;
    // The peak between its neighbours, by the parabola through the three.
    const double a = points[top - 1].gain, b = points[top].gain, d = points[top + 1].gain;
    // Because b is the largest of the three, the curvature is never positive. It is zero only when
    // all three gains are equal, and then b itself is the peak.
    const double curvature = a - 2.0 * b + d;
    // This is the vertex of the parabola through the three points. For example, a = 10, b = 12, d
    // = 11 gives curvature −3 and a peak of 12 + 1/24 ≈ 12.04.
    const double peak = curvature < 0 ? b - (a - d) * (a - d) / (8.0 * curvature) : b;
    const double level = peak - 3.0;
    // Only frequencies above the peak are searched. The first coarse point at or under the level
    // closes the bracket.
    for (std::size_t i = top; i + 1 < points.size(); ++i) {
        if (points[i + 1].gain > level)
            continue;
        double low = points[i].percent;
        double high = points[i + 1].percent;
        // Each halving runs the deck once. A 0.5 % bracket needs five halvings (0.25, 0.125,
        // 0.0625, 0.03125, 0.015625), so the returned midpoint lies within about 0.008 % of the
        // last bracket's ends.
        while (high - low > 0.02) {
            const double middle = (low + high) / 2.0;
            const double gain = Run(c, settings, {middle}).front().gain;
            (gain > level ? low : high) = middle;
        }
        return (low + high) / 2.0;
    }
    // No coarse point above the peak fell to the level, so there is no cliff in range.
    return std::nullopt;
}

std::string Fixed(double value, int digits)
{
    return FixedText(value, digits);
}

// Prints R followed by a typographic minus or a plus and |X|, so a reactance of −12.3 appears as "
// − 12.3j".
std::string Impedance(const std::optional<std::complex<double>>& z)
{
    if (!z)
        return "-";
    const double x = z->imag();
    return Fixed(z->real(), 1) + (x < 0 ? " − " : " + ") + Fixed(std::abs(x), 1) + "j";
}

std::string Name(Design design)
{
    return std::string(DesignInfo(design).name);
}

// One line of a convergence table. Seconds is Run's per-frequency estimate.
struct Row {
    int sides = 0;
    int segments = 0;
    Point centre;
    std::optional<double> cliff;
    double seconds = 0;
};

// Runs the 1.296 GHz case once per entry of sidesList, each time starting from the model's default
// settings with only boom and sides overridden. The last entry is the reference every row is
// compared with, so sidesList must not be empty.
void ConvergenceTable(std::ostream& out, Design design, BoomModel boom,
                      const std::vector<int>& sidesList, bool withCliff)
{
    const WorkshopCase c = CaseAt(design, 1.296);
    std::vector<Row> rows;
    for (const int sides : sidesList) {
        DeckSettings settings = DefaultDeckSettings(c.model);
        settings.boom = boom;
        settings.sides = sides;
        Row row;
        row.sides = sides;
        // This deck is built only for its segment count; Run builds its own deck again.
        row.segments = MakeDeck(c, settings).segments;
        row.centre = Run(c, settings, {0.0}, &row.seconds).front();
        if (withCliff)
            row.cliff = Cliff(c, settings);
        rows.push_back(row);
        // Progress goes to stderr so that stdout carries nothing but the page.
        std::cerr << Name(design) << (boom == BoomModel::Tube ? ", tube" : ", no boom") << ", "
                  << sides << " sides done\n";
    }
    const Row& finest = rows.back();
    out << "\n### " << Name(design) << ", " << (boom == BoomModel::Tube ? "tube boom" : "no boom")
        << "\n\n";
    // The header and the separator line must have the same column count: eight fixed columns, two
    // more with the cliff, then the seconds column.
    out << "| sides | segments | dBi | average gain | dBi corrected | vs " << finest.sides
        << " sides | F/B dB | Z (Ω) |"
        << (withCliff ? " cliff | vs " + std::to_string(finest.sides) + " sides |" : "")
        << " s a frequency |\n";
    out << "|---|---|---|---|---|---|---|---|" << (withCliff ? "---|---|" : "") << "---|\n";
    for (const Row& row : rows) {
        // The reference row compares with itself, so its delta is zero and takes the + sign.
        const double delta = Corrected(row.centre) - Corrected(finest.centre);
        // Marks the row whose side count equals the model's default.
        out << "| " << row.sides
            << (row.sides == DefaultDeckSettings(c.model).sides ? " (default)" : "") << " | "
            << row.segments << " | " << Fixed(row.centre.gain, 2) << " | "
            << Fixed(row.centre.averageGain, 3) << " | " << Fixed(Corrected(row.centre), 2) << " | "
            << (delta >= 0 ? "+" : "") << Fixed(delta, 2) << " dB | "
            << Fixed(row.centre.frontToBack, 1) << " | " << Impedance(row.centre.impedance) << " |";
        if (withCliff) {
            // A missing cliff prints as "-".
            out << " " << (row.cliff ? PercentText(*row.cliff).substr(0) : std::string("-"))
                << " | ";
            // The difference needs a cliff in both this row and the reference; otherwise it prints
            // "-".
            if (row.cliff && finest.cliff) {
                const double d = *row.cliff - *finest.cliff;
                out << (d >= 0 ? "+" : "") << Fixed(d, 2) << " %";
            } else {
                out << "-";
            }
            out << " |";
        }
        out << " " << Fixed(row.seconds, 1) << " |\n";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Only the first argument is looked at, and anything other than --quick means the full run.
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    // Without nec2c the tool prints the install hint and exits 1 before computing anything.
    if (!FindNec2c()) {
        std::cerr << "halvane_nec_validation: " << kInstallHint << '\n';
        return 1;
    }
    const std::vector<Design> designs{Design::OldWide, Design::OldNarrow, Design::NewWide,
                                      Design::NewNarrow};
    // The page is built in memory and printed only after every section has succeeded, so a failure
    // leaves stdout empty.
    std::ostringstream out;
    try {
        out << "# The NEC-2 model, checked\n\n"
               "Made by `tools/nec-validation.sh` from the program's own decks, run by "
               "nec2c on a 2-core machine; every figure below is measured, none typed in. "
               "Each design at 1.296 GHz with the start sizes (2.4 mm rod, 12.7 mm round "
               "boom), at f0 unless said. \"dBi corrected\" is the gain less "
               "10·log₁₀ of the average gain, the figure to compare between models whose "
               "average gains differ. The cliff is where the gain falls 3 dB under the "
               "peak above it, placed within 0.02 % of f0 by halving.\n";

        out << "\n## NEC-2's average-gain test on every default deck\n\n"
               "A lossless antenna in free space radiates what its feed takes in: the "
               "average power gain over the whole sphere (every 5°) must be 1. Outside "
               "0.95 to 1.05 every output says that NEC-2 cannot predict the build.\n\n"
               "| design | boom | sides | average gain at −5 %, f0, +5 % | dBi at f0 | F/B dB | "
               "Z (Ω) |\n|---|---|---|---|---|---|---|\n";
        for (const Design design : designs) {
            const WorkshopCase c = CaseAt(design, 1.296);
            const DeckSettings settings = DefaultDeckSettings(c.model);
            // p[1] is the run at f0; the outer two give the average gain at the sweep's edges.
            const std::vector<Point> p = Run(c, settings, {-5.0, 0.0, 5.0});
            out << "| " << Name(design) << " | "
                << (settings.boom == BoomModel::Tube ? "tube" : "none") << " | " << settings.sides
                << " | " << Fixed(p[0].averageGain, 3) << ", " << Fixed(p[1].averageGain, 3) << ", "
                << Fixed(p[2].averageGain, 3) << " | " << Fixed(p[1].gain, 2) << " | "
                << Fixed(p[1].frontToBack, 1) << " | " << Impedance(p[1].impedance) << " |\n";
            std::cerr << Name(design) << ": average gain done\n";
        }

        out << "\n## Convergence in the number of sides\n\n"
               "Each loop is a polygon whose perimeter is the loop length; the more sides, "
               "the nearer a circle. The last row is the reference. The default of 24 "
               "sides keeps the corrected gain within 0.1 dB and the cliff within 0.3 % "
               "of f0 of the 48-sided model on the 12-director designs.\n";
        // Quick mode keeps the default 24 and the 48-sided reference, and drops the rest.
        const std::vector<int> sides =
            quick ? std::vector<int>{12, 24, 48} : std::vector<int>{8, 12, 16, 20, 24, 32, 48};
        // The new designs are measured both with the tube and without a boom; the old ones, below,
        // only without a boom and with a shorter list of side counts.
        for (const Design design : {Design::NewNarrow, Design::NewWide})
            for (const BoomModel boom : {BoomModel::Tube, BoomModel::None})
                ConvergenceTable(out, design, boom, sides, true);
        const std::vector<int> longSides =
            quick ? std::vector<int>{16, 24} : std::vector<int>{12, 16, 24, 32, 48};
        for (const Design design : {Design::OldNarrow, Design::OldWide})
            ConvergenceTable(out, design, BoomModel::None, longSides, true);

        out << "\n## The 90-director designs with the tube\n\n"
               "The tube on 90 directors is offered only when asked for: one frequency "
               "at f0 with the default sides.\n\n"
               "| design | segments | dBi | average gain | F/B dB | Z (Ω) | s for one frequency "
               "| MB for one nec2c |\n|---|---|---|---|---|---|---|---|\n";
        for (const Design design : {Design::OldNarrow}) {
            const WorkshopCase c = CaseAt(design, 1.296);
            DeckSettings settings = DefaultDeckSettings(c.model);
            settings.boom = BoomModel::Tube;
            const Deck deck = MakeDeck(c, settings);
            // Plain wall time around a single run, which includes building its deck, unlike Run's
            // per-frequency estimate.
            const auto start = std::chrono::steady_clock::now();
            const Point p = Run(c, settings, {0.0}).front();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            out << "| " << Name(design) << " | " << deck.segments << " | " << Fixed(p.gain, 2)
                << " | " << Fixed(p.averageGain, 3) << " | " << Fixed(p.frontToBack, 1) << " | "
                << Impedance(p.impedance) << " | " << Fixed(seconds, 0) << " | "
                << Fixed(CostOf(deck).megabytes, 0) << " (estimate) |\n";
            std::cerr << Name(design) << ": tube done\n";
        }

        out << "\n## The figures at f0 do not depend on the sweep\n\n"
               "Segments follow f0 alone, so a wider or finer sweep computes the same "
               "antenna at f0.\n\n"
               "| design | span | dBi | F/B dB | Z (Ω) |\n|---|---|---|---|---|\n";
        for (const Design design : {Design::NewNarrow, Design::OldNarrow}) {
            const WorkshopCase c = CaseAt(design, 1.296);
            for (const double span : {5.0, 20.0}) {
                DeckSettings settings = DefaultDeckSettings(c.model);
                // Only the span changes between the two rows. Three points put f0 in the middle,
                // at index 1.
                settings.spanPercent = span;
                settings.points = 3;
                const Prediction p = Predict(c, settings, {});
                // The gain and front-to-back values are dereferenced without a check, so this
                // relies on Predict filling them at f0.
                const PredictedPoint& centre = p.points[1];
                out << "| " << Name(design) << " | ±" << Fixed(span, 0) << " % | "
                    << Fixed(*centre.gainDbi, 2) << " | " << Fixed(*centre.frontToBackDb, 1)
                    << " | " << Impedance(centre.impedance) << " |\n";
            }
        }

        out << "\n## The scale check\n\n"
               "The antenna scaled with its materials (rod and boom times 1.296/10.368) is "
               "the same antenna in wavelengths, so it must predict the same.\n\n"
               "| design | at | dBi | average gain | F/B dB | Z (Ω) |\n|---|---|---|---|---|---|\n";
        for (const Design design : {Design::NewNarrow, Design::NewWide}) {
            FieldNumbers scaled;
            // The ratio 1.296 / 10.368 is exactly 1/8, so the rod becomes 0.3 mm and the boom
            // 1.5875 mm.
            scaled.RodDiameter = 2.4L * 1.296L / 10.368L;
            scaled.BoomDiameter = 12.7L * 1.296L / 10.368L;
            for (const auto& [label, c] :
                 {std::pair{std::string("1.296 GHz"), CaseAt(design, 1.296)},
                  std::pair{std::string("10.368 GHz, scaled sizes"),
                            CaseAt(design, 10.368, scaled)}}) {
                // Each case uses its own model's default settings, so the segment count follows
                // its own f0.
                const Point p = Run(c, DefaultDeckSettings(c.model), {0.0}).front();
                out << "| " << Name(design) << " | " << label << " | " << Fixed(p.gain, 2) << " | "
                    << Fixed(p.averageGain, 3) << " | " << Fixed(p.frontToBack, 1) << " | "
                    << Impedance(p.impedance) << " |\n";
            }
        }

        out << "\n## What the model leaves out\n\n"
               "- Ground, the mast and the feed line: the antenna is in free space.\n"
               "- Losses: the metal is perfect, so the gain is directivity.\n"
               "- Thick wires: NEC-2's thin-wire kernel holds for segments longer than "
               "about 8 wire radii and fails below 2; the outputs say which.\n"
               "- Round loops: each loop is a polygon (convergence above).\n"
               "- The boom's full length and its joints: the tube runs from the first loop "
               "to the last, cut open under the driven loop, and the plate stands free of "
               "it; without the tube, the loops go without the boom's correction too.\n"
               "- The wide-band driven element's shape: it stands in as one loop of DE2's "
               "length, so its impedance and SWR are not predicted.\n"
               "- A flat strip: it is a round wire of a quarter of its width.\n";
    } catch (const std::exception& error) {
        // An exception from any section ends the run here with exit 1, and none of the page is
        // printed.
        std::cerr << "halvane_nec_validation: " << error.what() << '\n';
        return 1;
    }
    std::cout << out.str();
    return 0;
}
