/*
 * Looks up paper names and sizes in kPapers and chooses what a new document starts with.
 * DefaultPaper tries the variable's value, then the papersize file, then kFallbackPaper.
 * DocumentDate takes a valid SOURCE_DATE_EPOCH count, or else `now`, cut to whole seconds.
 */
#include "core/paper/Paper.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace halvane::paper {

namespace {

std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kBlanks);
    // A text made only of blanks gives an empty view rather than reaching substr with npos.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<Paper> PaperFromFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view content = Trimmed(line);
        if (content.empty() || content.front() == '#') {
            continue;
        }
        std::istringstream words{std::string(content)};
        std::string word;
        words >> word;
        // Only the first word of the first line that is not a comment counts: "  Letter extra"
        // gives Paper::Letter. An unknown word there gives nothing, and later lines are not read.
        // A missing or unreadable file fails the first getline and also gives nothing.
        return ParsePaper(word);
    }
    return std::nullopt;
}

// 9999-12-31T23:59:59Z, the last second a PDF date can hold.
constexpr std::uint64_t kLastDocumentSecond = 253402300799;

}  // namespace

const PaperInfo& PaperInfoOf(Paper paper)
{
    for (const PaperInfo& row : kPapers) {
        if (row.paper == paper) {
            return row;
        }
    }
    // A value not found in the table falls back to the first row instead of failing.
    return kPapers[0];
}

Size PaperSize(Paper paper, Orientation orientation)
{
    const Size portrait = PaperInfoOf(paper).portrait;
    // Landscape swaps the two sides, so A4 becomes 297 by 210 mm.
    return orientation == Orientation::Portrait ? portrait : Size{portrait.height, portrait.width};
}

std::optional<Paper> ParsePaper(std::string_view name)
{
    for (const PaperInfo& row : kPapers) {
        if (name.size() == row.name.size() &&
            std::equal(name.begin(), name.end(), row.name.begin(), [](char a, char b) {
                // Only the input is lowered, because the table's names are already lower case;
                // "LeTTer" therefore matches "letter".
                return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
            })) {
            return row.paper;
        }
    }
    return std::nullopt;
}

std::string_view PaperName(Paper paper)
{
    return PaperInfoOf(paper).name;
}

std::optional<std::string> EnvironmentVariable(const char* name)
{
    // Read once by the caller's thread; the program never sets variables.
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
    // A variable that is set but empty gives an empty string, not nothing. DocumentDate then
    // treats it as unset.
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

Paper DefaultPaper(const std::optional<std::string>& papersizeVariable,
                   const std::filesystem::path& papersizeFile)
{
    if (papersizeVariable) {
        if (const auto paper = ParsePaper(Trimmed(*papersizeVariable))) {
            return *paper;
        }
    }
    if (const auto paper = PaperFromFile(papersizeFile)) {
        return *paper;
    }
    return kFallbackPaper;
}

std::chrono::sys_seconds DocumentDate(const std::optional<std::string>& sourceDateEpoch,
                                      std::chrono::system_clock::time_point now)
{
    if (sourceDateEpoch && !sourceDateEpoch->empty()) {
        const std::string& text = *sourceDateEpoch;
        std::uint64_t seconds = 0;
        // from_chars accepts no leading blank, sign or trailing text, and it reports a count too
        // large for 64 bits. So "-5", " 12", "12s" and an overflow all fall back to `now`.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
        if (error == std::errc{} && end == text.data() + text.size() &&
            seconds <= kLastDocumentSecond) {
            return std::chrono::sys_seconds{std::chrono::seconds{seconds}};
        }
    }
    return std::chrono::floor<std::chrono::seconds>(now);
}

}  // namespace halvane::paper
