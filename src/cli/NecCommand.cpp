/*
 * Registers the NEC-2 options and runs them. AddNecOptions ties each option name to code that
 * declares it into a NecCommandLine. RunNecCommand reads that structure back with GivenOptions,
 * which says which options were actually named. It builds a deck from the calculated request and,
 * with --predict, runs nec2c under an InterruptGuard that turns SIGINT, SIGTERM and SIGHUP into a
 * cancel flag. Every output (deck, plot and the workshop's paper files) is rendered into memory
 * first and written only at the end. The returned string is the prediction report, or empty
 * without --predict.
 */
#include "cli/NecCommand.hpp"

#include "cli/PredictionReport.hpp"
#include "core/Errors.hpp"
#include "core/nec/NecDeck.hpp"
#include "core/nec/NecRun.hpp"
#include "core/nec/Prediction.hpp"
#include "core/nec/PredictionDocuments.hpp"
#include "core/nec/PredictionPlot.hpp"
#include "core/paper/FileOutput.hpp"
#include "core/paper/PdfWriter.hpp"
#include "core/paper/SvgWriter.hpp"
#include "core/workshop/Documents.hpp"
#include "core/workshop/SettingLimits.hpp"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <csignal>
#include <optional>
#include <utility>
#include <vector>

namespace halvane::cli {

namespace {

// The options' names, declared and asked for alike.
constexpr const char* kDeckOption = "--nec";
constexpr const char* kPredictOption = "--predict";
constexpr const char* kPlotOption = "--plot";
// The four --nec-* options change DeckSettings in RunNecCommand only when GivenOptions names them;
// otherwise their stored strings are ignored and the model's defaults stand.
constexpr const char* kBoomOption = "--nec-boom";
constexpr const char* kSidesOption = "--nec-sides";
constexpr const char* kSpanOption = "--nec-span";
constexpr const char* kPointsOption = "--nec-points";

// Ctrl+C, a closed terminal or kill: the running nec2c are stopped and their
// folders removed before the program ends as the signal asks.
std::atomic<bool> interrupted{false};
// The last signal caught, which ~InterruptGuard re-raises; `interrupted` doubles as the cancel
// flag handed to nec::RunDeck.
std::atomic<int> interruption{0};

// Only stores into lock-free atomics, so it may interrupt the main code at any point without
// touching its state.
extern "C" void OnInterrupt(int signal)
{
    // The signal number is stored before the flag, so any reader that sees `interrupted` true also
    // finds the number already set.
    interruption.store(signal);
    interrupted.store(true);
}

class InterruptGuard {
public:
    // Installs OnInterrupt for each signal and keeps the previous action at the same index in
    // previous_, so the destructor can put each one back. sa_flags stays zero from the value
    // initialisation.
    InterruptGuard()
    {
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &action, &previous_[i]);
    }
    // Restores the saved handlers first. If a signal arrived during the run, it then resets that
    // signal to its default action and raises it, so the program ends as the signal asked once
    // RunDeck has returned.
    ~InterruptGuard()
    {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &previous_[i], nullptr);
        if (interrupted.load()) {
            std::signal(interruption.load(), SIG_DFL);
            std::raise(interruption.load());
        }
    }
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

private:
    // previous_[i] holds the action that was in place for kSignals[i].
    static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction previous_[std::size(kSignals)]{};
};

// A whole number from `low` to `high`, typed as plain digits.
CLI::Validator WholeNumber(int low, int high)
{
    // Accepts text that ParsePlainDecimal reads, with no fractional part, in [low, high]. With a
    // range of 6 to 64, "24" passes, "24.5" fails as not whole and "5" fails as too low. An empty
    // string tells CLI11 the value is valid.
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            const std::optional<double> value = ParsePlainDecimal(text);
            if (!value || *value != std::floor(*value) || *value < low || *value > high)
                return "Value " + text + " is not a whole number from " + std::to_string(low) +
                       " to " + std::to_string(high);
            return {};
        },
        "N");
}

// Refuses zero and negatives and admits kMaxSpanPercent itself, so the sweep f0 ± PERCENT always
// has some width.
CLI::Validator SpanPercent()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<double> value = ParsePlainDecimal(text);
            if (!value || *value <= 0 || *value > nec::kMaxSpanPercent)
                return "Value " + text + " is not a percentage above 0 and up to " +
                       nec::FixedText(nec::kMaxSpanPercent, 0);
            return {};
        },
        "PERCENT");
}

// Fixes FileNameProblem to one document kind so CLI::Validator can take it; the path is a
// non-const reference because that is the validator signature CLI11 takes.
std::string DeckNameProblem(std::string& path)
{
    return FileNameProblem(DocumentKind::Deck, path);
}

std::string PlotNameProblem(std::string& path)
{
    return FileNameProblem(DocumentKind::Prediction, path);
}

}  // namespace

// The command runs when a deck file is named or --predict is set; --plot alone does not make it
// wanted.
bool NecCommandLine::wanted(const GivenOptions& given) const
{
    return given.named(kDeckOption) || predict;
}

// The path is returned only when the option was named, so the empty default of deckPath is never
// taken as a file.
std::optional<std::filesystem::path> NecCommandLine::deckFile(const GivenOptions& given) const
{
    return given.named(kDeckOption) ? std::optional<std::filesystem::path>(deckPath) : std::nullopt;
}

std::optional<std::filesystem::path> NecCommandLine::plotFile(const GivenOptions& given) const
{
    return given.named(kPlotOption) ? std::optional<std::filesystem::path>(plotPath) : std::nullopt;
}

// None of these options gets a PlainReading, so any command line naming one goes through CLI11.
// The lambdas hold a reference to `nec`, which must outlive the parse.
void AddNecOptions(OptionDeclarations& options, NecCommandLine& nec)
{
    options.add(kDeckOption, [&nec](CLI::App& app, const std::string& name) {
        app.add_option(name, nec.deckPath, "Write the antenna as a NEC-2 card deck")
            ->type_name(FileTypeName(DocumentKind::Deck))
            ->check(CLI::Validator(DeckNameProblem, FileTypeName(DocumentKind::Deck)));
    });
    options.add(kPredictOption, [&nec](CLI::App& app, const std::string& name) {
        app.add_flag(name, nec.predict,
                     "Predict gain, F/B, impedance and SWR across the band with nec2c (free "
                     "space, lossless: a prediction, not a measurement)");
    });
    options.add(kPlotOption, [&nec](CLI::App& app, const std::string& name) {
        app.add_option(name, nec.plotPath,
                       "Write the prediction's plot as PDF or SVG, by the file's extension")
            ->type_name(FileTypeName(DocumentKind::Prediction))
            ->check(CLI::Validator(PlotNameProblem, FileTypeName(DocumentKind::Prediction)));
    });
    options.add(kBoomOption, [&nec](CLI::App& app, const std::string& name) {
        // Only "none" and "tube" pass, so RunNecCommand's comparison with "tube" covers every
        // accepted value.
        app.add_option(name, nec.boom,
                       "The boom in the model: none, or a tube of wires (default "
                       "tube for the 12-director designs, none for the "
                       "90-director ones, where a tube takes hours)")
            ->check(CLI::IsMember({"none", "tube"}));
    });
    options.add(kSidesOption, [&nec](CLI::App& app, const std::string& name) {
        // Kept as text and checked here; RunNecCommand converts it to a number only after this
        // check has passed.
        app.add_option(name, nec.sides, "Sides of each loop's polygon, 6 or more (default 24)")
            ->type_name("N")
            ->check(WholeNumber(nec::kMinSides, nec::kMaxSides));
    });
    options.add(kSpanOption, [&nec](CLI::App& app, const std::string& name) {
        app.add_option(name, nec.span, "The sweep from f0 - PERCENT to f0 + PERCENT (default 5)")
            ->type_name("PERCENT")
            ->check(SpanPercent());
    });
    options.add(kPointsOption, [&nec](CLI::App& app, const std::string& name) {
        app.add_option(name, nec.points, "Frequencies in the sweep (default 21)")
            ->type_name("N")
            ->check(WholeNumber(nec::kMinPoints, nec::kMaxPoints));
    });
}

std::string RunNecCommand(const NecCommandLine& nec, const GivenOptions& given,
                          const Request& request, const PaperFiles& files,
                          const std::function<void(const std::string&)>& note)
{
    const Calculation c = Calculate(request);
    // Options that were not named keep the model's defaults. Each named value already passed its
    // validator, which is why the parsed results are dereferenced without a further check.
    nec::DeckSettings settings = nec::DefaultDeckSettings(c.model);
    if (given.named(kBoomOption))
        settings.boom = nec.boom == "tube" ? nec::BoomModel::Tube : nec::BoomModel::None;
    if (given.named(kSidesOption))
        settings.sides = static_cast<int>(*ParsePlainDecimal(nec.sides));
    if (given.named(kSpanOption))
        settings.spanPercent = *ParsePlainDecimal(nec.span);
    if (given.named(kPointsOption))
        settings.points = static_cast<int>(*ParsePlainDecimal(nec.points));
    const WorkshopCase workshop{c.model, c.data, request.flags};
    const nec::Deck deck = nec::MakeDeck(workshop, settings);

    const WorkshopSettings paperSettings{
        .cutList = files.cutList, .datum = files.datum, .paper = files.paper};
    // `sources` points at `deck`, so the deck must stay alive until every DocumentBytes call below
    // has run.
    DocumentSources sources{
        .workshopCase = workshop, .settings = paperSettings, .date = files.date, .deck = &deck};
    std::vector<std::pair<std::filesystem::path, std::string>> outputs;
    // The deck is rendered now but written only with the other outputs at the end.
    if (const auto path = nec.deckFile(given))
        outputs.emplace_back(*path, DocumentBytes(DocumentKind::Deck, sources, *path));
    std::string report;
    // A copy, so the prediction can be attached without changing the caller's files.
    PaperFiles paperFiles = files;
    std::optional<nec::Prediction> predicted;
    if (nec.predict) {
        // Checked before any estimate or run, so a missing nec2c fails at once with the install
        // hint.
        if (!nec::FindNec2c())
            throw Error(std::string(nec::kInstallHint));
        const nec::DeckCost cost = nec::CostOf(deck);
        const int processes = nec::ProcessesFor(deck, 0);
        const double seconds = nec::EstimatedSeconds(deck);
        // The note comes before the run starts: always for a tube boom on a long design, otherwise
        // only when the estimate exceeds kSlowSeconds. Memory is rounded up, so 12.1 MB is
        // reported as 13.
        if ((settings.boom == nec::BoomModel::Tube && nec::IsLongDesign(c.model)) ||
            seconds > nec::kSlowSeconds)
            note("a slow prediction: " + std::to_string(cost.segments) + " segments, about " +
                 nec::DurationText(seconds) + " for " + std::to_string(deck.frequenciesMHz.size()) +
                 " frequencies with " + std::to_string(processes) + " nec2c at a time and " +
                 std::to_string(static_cast<int>(std::ceil(cost.megabytes))) + " MB for each" +
                 (settings.boom == nec::BoomModel::Tube ? "; --nec-boom none takes seconds" : ""));
        nec::RunOptions options;
        // Points at the flag OnInterrupt sets, so a signal during the run reaches RunDeck as a
        // cancellation.
        options.cancel = &interrupted;
        options.timeLimit = nec::TimeLimitOf(deck);
        std::vector<nec::FrequencyRun> runs;
        {
            // Handlers are replaced only for the duration of RunDeck. On an interrupt the guard's
            // destructor re-raises the signal as this block ends, so nothing after it (no file
            // writes) runs.
            const InterruptGuard guard;
            runs = nec::RunDeck(deck, options);
        }
        // Emplaced into an optional that outlives the if block, because `sources` and `paperFiles`
        // keep pointers to it until PaperFileBytes and the writes below.
        nec::Prediction& prediction = predicted.emplace(nec::Summarise(deck, runs));
        // Without a peak the prediction is refused; the message carries the first run's failure
        // text.
        if (!prediction.peak)
            throw Error("nec2c gave no results: " + runs.front().failure);
        // A point without a gain counts as failed. For example, 2 failures in a 21-point sweep
        // gives "no results at 2 of 21 frequencies".
        const std::size_t failed = static_cast<std::size_t>(
            std::count_if(prediction.points.begin(), prediction.points.end(),
                          [](const nec::PredictedPoint& p) { return !p.gainDbi; }));
        if (failed > 0)
            note("no results at " + std::to_string(failed) + " of " +
                 std::to_string(prediction.points.size()) + " frequencies (see the warnings)");

        // The plot needs the prediction, so it can only be rendered inside this block.
        sources.prediction = &prediction;
        if (const auto path = nec.plotFile(given))
            outputs.emplace_back(*path, DocumentBytes(DocumentKind::Prediction, sources, *path));
        // Passing the prediction to the paper files is what puts the plot on the build sheet's
        // last page.
        paperFiles.prediction = &prediction;
        switch (request.format) {
            case Format::Csv: report = PredictionCsvReport(prediction); break;
            case Format::Json: report = PredictionJsonReport(prediction, c.design); break;
            case Format::Text:
                report = PredictionTextReport(prediction, CaseHeading(workshop));
                break;
        }
    }
    // The workshop's files are laid out before anything is written, as
    // WritePaperFiles does for them.
    if (AnyFile(paperFiles))
        for (auto& output : PaperFileBytes(request, paperFiles))
            outputs.push_back(std::move(output));
    // Writing starts only after every document is rendered. A failing write throws out of
    // WriteFileSafely, and the files after it are not written.
    for (const auto& [path, bytes] : outputs)
        paper::WriteFileSafely(path, bytes);
    // Empty unless --predict ran.
    return report;
}

}  // namespace halvane::cli
