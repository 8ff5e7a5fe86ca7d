// The plot of a prediction as a model laid out in a rectangle: every label
// clear of every line and of every other label, every computed point marked,
// an SWR above the axis marked on its edge; and the plot page, with every
// warning a build can have, kept inside its margins and clear of a sheet's
// footer on every paper.
#include "core/DesignRegistry.hpp"
#include "core/nec/NecCases.hpp"
#include "core/nec/NecDeck.hpp"
#include "core/nec/PlotModel.hpp"
#include "core/nec/PredictionPlot.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/PageParts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace halvane::nec {
namespace {

using paper::Box;

// A sweep of 21 frequencies round 1.296 GHz with the gains of a 12-director
// design and these SWRs.
Prediction Sample(const std::vector<double>& swr)
{
    // clang-format off
    const double gains[]{14.92, 15.05, 15.17, 15.30, 15.44, 15.60, 15.78, 15.97, 16.15, 16.32, 16.44,
                         16.49, 16.46, 16.37, 16.27, 16.19, 16.10, 15.67, 14.03, 10.48, 5.94};
    // clang-format on
    Prediction p;
    // The centre frequency here is 1.296 GHz, so the sweep below runs from 1.2312 GHz to 1.3608
    // GHz.
    p.f0GHz = 1.296;
    for (int i = 0; i < 21; ++i) {
        PredictedPoint point;
        // Steps of 0.5 % from -5 % to +5 % of f0: i = 0 gives 1.296 × 0.95 = 1.2312 GHz, i = 10
        // gives f0 itself, and i = 20 gives 1.296 × 1.05 = 1.3608 GHz.
        point.frequencyGHz = p.f0GHz * (1.0 + (-5.0 + 0.5 * i) / 100.0);
        point.gainDbi = gains[i];
        point.frontToBackDb = 15.0;
        point.impedance = std::complex<double>(50.0, 0.0);
        // The caller's vector must hold at least 21 values, since it is indexed up to 20.
        point.swr = swr[std::size_t(i)];
        p.points.push_back(point);
    }
    // The peak repeats point 11's gain of 16.49 dBi at point 11's frequency, 1.296 × 1.005 GHz, so
    // the peak label sits on a computed point.
    p.peak =
        PeakSummary{16.49, p.points[11].frequencyGHz, 0.5, 0, {-2.8, {}}, {3.6, {}}, {4.1, {}}};
    return p;
}

std::vector<double> ModestSwr()
{
    std::vector<double> swr;
    // The SWR is 1.1 at f0 (i = 10) and rises by 0.3 per step to 1.1 + 0.3 × 10 = 4.1 at both
    // ends.
    for (int i = 0; i < 21; ++i)
        swr.push_back(1.1 + 0.3 * std::abs(i - 10));
    return swr;
}

// The style of a screen: the page's font measures in pixels of 96 dpi.
PlotStyle ScreenLike(double points)
{
    // At 96 dpi there are 96 / 25.4 ≈ 3.78 pixels per millimetre, and every width and vertical
    // measure from paper's fonts is scaled by this factor.
    const double k = 96.0 / 25.4;
    PlotStyle style;
    // Titles get the same size as the other text, so the font size alone sets the text size in
    // each row.
    style.textPoints = style.titlePoints = points;
    style.lineUnit = 1.0;
    style.width = [k](const std::string& text, double pt, paper::Weight weight) {
        return k * paper::TextWidth(text, pt, weight);
    };
    style.metrics = [k](double pt) {
        const auto m = paper::FontMetrics(pt);
        return paper::VerticalMetrics{k * m.ascent, k * m.descent, k * m.capHeight};
    };
    return style;
}

Box TextBoxIn(const paper::Text& text, const PlotStyle& style)
{
    const double w = style.width(text.text, text.size, text.weight);
    // The anchor sets the left edge: a 40-unit-wide text anchored Middle at x = 100 spans 80 to
    // 120, and anchored End it spans 60 to 100.
    const double left = text.anchor == paper::Anchor::Start    ? text.position.x
                        : text.anchor == paper::Anchor::Middle ? text.position.x - w / 2
                                                               : text.position.x - w;
    const auto m = style.metrics(text.size);
    // The position's y is taken as the baseline, so the box runs from ascent above it to descent
    // below it.
    return {left, text.position.y - m.ascent, left + w, text.position.y + m.descent};
}

TEST(PlotLayout, LabelsStayClearOfLinesAndEveryPointIsMarkedAtEverySize)
{
    // The last two SWRs, 34 and 118, are above the highest SWR drawn, so those points must be
    // marked on the top edge.
    std::vector<double> steep = ModestSwr();
    steep[19] = 34.0;
    steep[20] = 118.0;
    // clang-format off
    const struct { const char* name; Box area; PlotStyle style; } rows[]{
        {"A4 page",            {10, 30, 287, 140},   PaperPlotStyle()},
        {"small page",         {10, 30, 140, 90},    PaperPlotStyle()},
        {"default window",     {0, 0, 900, 380},     ScreenLike(9)},
        {"1366x768 at 150 %",  {0, 0, 560, 210},     ScreenLike(9)},
        {"large font",         {0, 0, 700, 300},     ScreenLike(14)},
    };
    // clang-format on
    for (const auto& swr : {ModestSwr(), steep})
        for (const auto& row : rows) {
            // The trace names the paper or window row, so a failure shows which size broke the
            // layout.
            SCOPED_TRACE(row.name);
            const Prediction p = Sample(swr);
            const PlotLayout layout = LayOutPlot(PredictionPlotModel(p), row.area, row.style);
            // The layout must give one x position for each prediction point, and the circle count
            // below relies on that.
            ASSERT_EQ(layout.pointX.size(), p.points.size());

            // The peak, f0 and the cliff are labelled, where no line runs.
            ASSERT_EQ(layout.labels.size(), 3u);
            // Every label box is tested against every inked segment, whether axis, curve or tick.
            for (const Box& label : layout.labels)
                for (const auto& segment : layout.ink)
                    EXPECT_FALSE(Crosses(segment, label))
                        << "a line from (" << segment.first.x << ", " << segment.first.y << ")";

            // Every text inside the area and clear of every other text.
            std::vector<Box> texts;
            // The texts are compared in pairs as they are collected, and the 1e-9 slack on the
            // area's edges allows for rounding.
            for (const paper::Primitive& primitive : layout.primitives)
                if (const auto* text = std::get_if<paper::Text>(&primitive)) {
                    const Box b = TextBoxIn(*text, row.style);
                    EXPECT_GE(b.left, row.area.left - 1e-9) << text->text;
                    EXPECT_LE(b.right, row.area.right + 1e-9) << text->text;
                    EXPECT_GE(b.top, row.area.top - 1e-9) << text->text;
                    EXPECT_LE(b.bottom, row.area.bottom + 1e-9) << text->text;
                    for (const Box& other : texts)
                        EXPECT_FALSE(paper::Overlaps(b, other)) << text->text;
                    texts.push_back(b);
                }

            // Each computed point is marked: a disc or ring where it lies on
            // its axis, a triangle on the top edge above it; no line runs
            // along the top edge.
            const auto above = std::count_if(swr.begin(), swr.end(),
                                             [](double s) { return s > kHighestSwrDrawn; });
            // Each point gets one disc on the gain curve and one on the SWR curve, except SWRs
            // above the axis, plus one ring for the peak: 43 circles for the modest SWRs and 41
            // for the steep ones.
            const auto circles = std::count_if(
                layout.primitives.begin(), layout.primitives.end(),
                [](const paper::Primitive& q) { return std::holds_alternative<paper::Circle>(q); });
            EXPECT_EQ(circles, 2 * 21 - above + 1) << "the points and the peak's ring";
            int tips = 0;
            for (const auto& [a, b] : layout.ink) {
                const double top = layout.frame.top;
                // A segment whose ends both lie on the top edge at different x would be a line
                // along it.
                EXPECT_FALSE(std::abs(a.y - top) < 1e-9 && std::abs(b.y - top) < 1e-9 &&
                             std::abs(a.x - b.x) > 1e-9)
                    << "a line along the top edge at x " << a.x;
                // A segment that starts on the top edge and leaves it is counted as a triangle
                // side, and each marker above the axis needs at least two of these.
                tips += std::abs(a.y - top) < 1e-9 && std::abs(b.y - top) > 1e-9 ? 1 : 0;
            }
            EXPECT_GE(tips, 2 * above);
        }
}

TEST(PlotModel, FrequencyTicksAreInGigahertzWithTheirPercentOfF0)
{
    // The eleven ticks run from -5 % to +5 % in 1 % steps, with four decimals of GHz: the first is
    // 1.296 × 0.95 = 1.2312.
    const PlotModel model = PredictionPlotModel(Sample(ModestSwr()));
    ASSERT_FALSE(model.x.ticks.empty());
    const auto& ticks = model.x.ticks.front();
    ASSERT_EQ(ticks.size(), 11u);
    EXPECT_EQ(ticks.front().label, "1.2312");
    EXPECT_EQ(ticks.front().second, "-5 %");
    EXPECT_EQ(ticks[5].label, "1.2960");
    EXPECT_EQ(ticks[5].second, "0 %");
    EXPECT_EQ(ticks.back().second, "+5 %");
    ASSERT_TRUE(model.right);
    // The SWR axis must not reach above the highest SWR the plot draws.
    EXPECT_LE(model.right->high, kHighestSwrDrawn);
}

TEST(PlotModel, ReadoutsGiveEachPointsFiguresAsTheTableWritesThem)
{
    std::vector<double> swr = ModestSwr();
    swr[20] = 34.0;
    Prediction p = Sample(swr);
    // Point 3, at 1.296 × 0.965 ≈ 1.2506 GHz, loses its gain and gets a failure instead, so its
    // line gives the failure in place of the figures.
    p.points[3].gainDbi.reset();
    p.points[3].failure = "nec2c did not finish within the time limit of 60 s";
    const std::vector<std::string> lines = PointReadouts(p);
    ASSERT_EQ(lines.size(), 21u);
    // Point 10 lies at f0, hence +0.0 %, with the gain from the sample table and the centre SWR of
    // 1.10.
    EXPECT_EQ(lines[10],
              "1.2960 GHz (+0.0 % of f0): gain 16.44 dBi, F/B 15.0 dB, "
              "Z 50.0 + 0.0j Ω, SWR 1.10");
    EXPECT_EQ(lines[3],
              "1.2506 GHz (-3.5 % of f0): no result: nec2c did not finish within the "
              "time limit of 60 s");
    // An SWR above the drawn range is still written in full, with a note of the plot's ceiling.
    EXPECT_EQ(lines[20],
              "1.3608 GHz (+5.0 % of f0): gain 5.94 dBi, F/B 15.0 dB, "
              "Z 50.0 + 0.0j Ω, SWR 34.00 (above the plot's 10)");
}

TEST(PlotPage, WarningsThatSayTheSameOfSeveralGroupsAreOneLine)
{
    // Warnings merge only when this common tail matches, and the differing part before it is what
    // gets combined.
    const std::string tail =
        " are shorter than 8 wire radii (9.60 mm), below which NEC-2's "
        "thin-wire model loses accuracy.";
    // clang-format off
    const struct { const char* name; std::vector<std::string> in, out; } rows[]{
        {"neighbouring groups",
         {"D01 to D12: segments of 8.86 mm" + tail, "D13 to D20: segments of 8.12 mm" + tail},
         {"D01 to D20: segments of 8.12 to 8.86 mm" + tail}},
        {"a gap between groups",
         {"D01 to D10: segments of 8.86 mm" + tail, "D21 to D30: segments of 8.86 mm" + tail,
          "D31 to D40: segments of 8.50 mm" + tail},
         {"D01 to D10 and D21 to D40: segments of 8.50 to 8.86 mm" + tail}},
        {"other warnings keep their place",
         {"NEC-2 cannot predict this build: its average gain is 1.300.", "DE: segments of 9.38 mm" + tail,
          "the boom is wider than the loops", "D01 to D12: segments of 8.86 mm" + tail},
         {"NEC-2 cannot predict this build: its average gain is 1.300.",
          "DE and D01 to D12: segments of 8.86 to 9.38 mm" + tail, "the boom is wider than the loops"}},
        {"one warning", {"DE: segments of 9.38 mm" + tail}, {"DE: segments of 9.38 mm" + tail}},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The expected rows show the rules: adjacent ranges join (D01 to D12 with D13 to D20
        // becomes D01 to D20), gaps are kept with "and", the sizes become a span from least to
        // greatest, and other warnings keep their order around the merged line.
        EXPECT_EQ(GroupedWarnings(row.in), row.out);
    }
}

// The plot page of each design on each paper, with every warning a build
// can have: the deck's of a thick rod at 10 GHz, the model check's, and
// frequencies without results.
TEST(PlotPage, EveryTextStaysInsideTheMarginsClearOfTheFooterAndOfEveryOtherText)
{
    for (const DesignEntry& entry : Designs())
        for (const paper::PaperInfo& paperInfo : paper::kPapers) {
            SCOPED_TRACE(std::string(entry.id) + " on " + std::string(paperInfo.name));
            // A rod diameter of 4 at 10.368 GHz is meant to make the deck itself warn about
            // segment lengths.
            FieldNumbers thick;
            thick.RodDiameter = 4;
            const auto c = testing::ModelAt(entry.design, 10.368, thick);
            const Deck deck = MakeDeck(c, DefaultDeckSettings(c.model));
            std::vector<FrequencyRun> runs;
            for (std::size_t i = 0; i < deck.frequenciesMHz.size(); ++i) {
                const double f = deck.frequenciesMHz[i];
                FrequencyRun run{f, std::nullopt, {}};
                // Indices 1, 5, 9 and so on fail with a time limit, so the prediction also carries
                // warnings about frequencies without results.
                if (i % 4 == 1) {
                    run.failure = "nec2c did not finish within the time limit of 120 s";
                } else {
                    FrequencyOutput out;
                    out.frequencyMHz = f;
                    out.impedance = std::complex<double>(20.0 + double(i), 300.0);
                    out.sources = 2;
                    // The forward gain, at theta 90 and phi 0, rises by 0.1 per frequency, and the
                    // backward gain stays at 3.0, so every successful run has a front-to-back
                    // figure.
                    out.pattern = {{90, 0, 12.0 + 0.1 * double(i)}, {90, 180, 3.0}};
                    out.averageGain = 1.3;
                    run.output = out;
                }
                runs.push_back(run);
            }
            Prediction p = Summarise(deck, runs);
            // At least six warnings make sure the page's warning block is long enough to test the
            // margins.
            ASSERT_GE(p.warnings.size(), 6u);
            const paper::Page page =
                PredictionPlotPage(p, "Old narrow-band design at 10.3680 GHz", paperInfo.paper);
            const paper::Size size = page.size();
            const double margin = workshop::kPageMargin;
            std::vector<Box> texts;
            for (const paper::Primitive& primitive : page.primitives)
                if (const auto* text = std::get_if<paper::Text>(&primitive)) {
                    // The page is measured with paper::TextBox in the page's own units, not with
                    // TextBoxIn and a screen style.
                    const Box b = paper::TextBox(*text);
                    EXPECT_GE(b.left, margin - 1e-9) << text->text;
                    EXPECT_LE(b.right, size.width - margin + 1e-9) << text->text;
                    EXPECT_GE(b.top, margin - 1e-9) << text->text;
                    // The bottom limit is the footer's space, not the margin, so text never runs
                    // into the sheet's footer.
                    EXPECT_LE(b.bottom, size.height - workshop::kFooterSpace + 1e-9) << text->text;
                    for (const Box& other : texts)
                        EXPECT_FALSE(paper::Overlaps(b, other)) << text->text;
                    texts.push_back(b);
                }
        }
}

}  // namespace
}  // namespace halvane::nec
