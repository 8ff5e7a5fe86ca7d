// Paper sizes and the choices made once for every document: which paper a
// page is laid out on when the user has not said, and the date a document
// carries. Both read the environment through parameters so that tests (and a
// caller that already knows) can pass their own.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace halvane::paper {

enum class Paper { A4, Letter, A3, Legal };
enum class Orientation { Portrait, Landscape };

// Width and height in millimetres.
struct Size {
    double width = 0.0;
    double height = 0.0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Every paper a document can be laid out on, in the order they are offered.
// Adding a paper is a value of Paper and a row here.
struct PaperInfo {
    Paper paper;
    std::string_view name;       // the command line's and the stored settings' word
    std::string_view caption;    // the Build window's
    std::string_view mediaName;  // as the print system names it (PWG 5101.1)
    Size portrait;
};
// clang-format off
inline constexpr PaperInfo kPapers[]{
    {Paper::A4,     "a4",     "A4",     "iso_a4_210x297mm",   {210.0, 297.0}},
    {Paper::Letter, "letter", "Letter", "na_letter_8.5x11in", {215.9, 279.4}},
    {Paper::A3,     "a3",     "A3",     "iso_a3_297x420mm",   {297.0, 420.0}},
    {Paper::Legal,  "legal",  "Legal",  "na_legal_8.5x14in",  {215.9, 355.6}},
};
// clang-format on

// The paper when neither the user nor the system names one.
inline constexpr Paper kFallbackPaper = Paper::A4;

const PaperInfo& PaperInfoOf(Paper paper);

Size PaperSize(Paper paper, Orientation orientation = Orientation::Portrait);

// A name of kPapers in any case; nothing for any other text.
std::optional<Paper> ParsePaper(std::string_view name);
// The lower-case name ParsePaper reads.
std::string_view PaperName(Paper paper);

// The value of an environment variable; nothing when it is unset.
std::optional<std::string> EnvironmentVariable(const char* name);

// $PAPERSIZE, then the first word of the papersize file that is not in a
// comment, then kFallbackPaper. A source that is missing, empty or names a paper we do
// not know falls through to the next one.
Paper DefaultPaper(
    const std::optional<std::string>& papersizeVariable = EnvironmentVariable("PAPERSIZE"),
    const std::filesystem::path& papersizeFile = "/etc/papersize");

// The date a document carries (UTC, whole seconds): $SOURCE_DATE_EPOCH when
// it holds a plain count of seconds from 0 up to the end of year 9999, else
// `now`. A malformed value is ignored rather than refused, so a stray setting
// can never stop the user from printing.
std::chrono::sys_seconds DocumentDate(
    const std::optional<std::string>& sourceDateEpoch = EnvironmentVariable("SOURCE_DATE_EPOCH"),
    std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

}  // namespace halvane::paper
