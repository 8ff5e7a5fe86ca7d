/*
 * Lays out a printable build sheet as paper pages: the title block, the results rows grouped by
 * section into a grid, then each cut-list table, then the drawing's page and any appendix pages,
 * and last a footer on every page. A Flow keeps the page list and a running y. Each layout helper
 * draws into flow.out() and first calls keep() so that content which does not fit starts a new
 * page. Tables are measured before they are drawn, so their height is known when a heading must
 * stay with its table or a never-split table must take rows of the one before it. The drawing is
 * made before any page, so a model it refuses throws before layout begins.
 */
#include "core/workshop/BuildSheet.hpp"

#include "core/DocumentTypes.hpp"
#include "core/paper/TextMetrics.hpp"
#include "core/workshop/PageParts.hpp"

#include <algorithm>
#include <numeric>
#include <span>
#include <string_view>

namespace halvane {

namespace {

using paper::Anchor;
using paper::Primitive;
using paper::Weight;
using workshop::AddFilled;
using workshop::AddLine;
using workshop::AddText;

// Type sizes are in points; row height, padding and gaps share the page margin's length unit.
constexpr double kBodyPoints = 8.0;
constexpr double kSectionPoints = 9.5;
// One line of body text; MeasureTable scales it with the table's type size.
constexpr double kRowHeight = 3.8;
constexpr double kCellPadding = 1.2;
constexpr double kItemGap = 6.0;  // between the columns of a section's grid
constexpr const char* kResultsTitle = "Results, as shown in the results window, rounded";

// Pages in reading order, with a running y: content goes where there is room
// and onto a new page where there is not.
class Flow {
public:
    // The first page is pushed at once, so out() always has a page to return. pages_ refers to the
    // caller's vector, which must outlive the Flow.
    Flow(paper::Paper paper, std::vector<paper::Page>& pages) : paper_(paper), pages_(pages)
    {
        newPage();
    }

    [[nodiscard]] double left() const { return workshop::kPageMargin; }
    [[nodiscard]] double width() const { return size().width - 2.0 * workshop::kPageMargin; }
    [[nodiscard]] double y() const { return y_; }
    void advance(double height) { y_ += height; }
    // Primitives always go onto the newest page, so a page break is just a push_back in newPage().
    std::vector<Primitive>& out() { return pages_.back().primitives; }

    // Starts a new page unless `height` fits below; true when it did.
    bool keep(double height)
    {
        // A fresh page, with y still at the margin, never breaks again. Content taller than a page
        // therefore lands on it and overflows, instead of starting page after page. Example:
        // bottom 280, y 270, height 12 gives 282 > 280, so a new page starts and y returns to the
        // margin.
        if (y_ + height <= bottom() || y_ <= workshop::kPageMargin)
            return false;
        newPage();
        return true;
    }

private:
    [[nodiscard]] paper::Size size() const { return paper::PaperSize(paper_); }
    // The space above the footer, which MakeBuildSheet draws after all layout.
    [[nodiscard]] double bottom() const { return size().height - workshop::kFooterSpace; }
    void newPage()
    {
        paper::Page page;
        page.paper = paper_;
        pages_.push_back(std::move(page));
        y_ = workshop::kPageMargin;
    }

    paper::Paper paper_;
    std::vector<paper::Page>& pages_;
    double y_ = 0.0;
};

void Heading(Flow& flow, const std::string& text, double keepWith)
{
    // The 7.0 is about the heading's own advance of 5.5 + 1.2 + 0.6. Adding keepWith keeps that
    // much content under the heading, so a heading never ends a page alone.
    flow.keep(7.0 + keepWith);
    flow.advance(5.5);
    AddText(flow.out(), {flow.left(), flow.y()}, text, kSectionPoints, Anchor::Start, Weight::Bold);
    flow.advance(1.2);
    AddLine(flow.out(), {flow.left(), flow.y()}, {flow.left() + flow.width(), flow.y()}, 0.3);
    flow.advance(0.6);
}

// One section of the results window: caption, value and unit of each row,
// in as many columns as fit, read across as the window's grid is.
void LayOutSection(Flow& flow, std::span<const ResultRow> rows)
{
    // The widest caption, value and unit across all rows give one item layout shared by every
    // column, so values line up down the grid.
    double caption = 0.0;
    double text = 0.0;
    double unit = 0.0;
    for (const ResultRow& row : rows) {
        caption = std::max(caption, paper::TextWidth(row.caption, kBodyPoints));
        text = std::max(text, paper::TextWidth(row.text, kBodyPoints));
        unit = std::max(unit, paper::TextWidth(row.unit, kBodyPoints));
    }
    // Caption, a 3.0 gap, the value, and 1.5 plus the unit only when some row has a unit.
    const double item = caption + 3.0 + text + (unit > 0.0 ? 1.5 + unit : 0.0);
    // n items with n - 1 gaps fit when n * item + (n - 1) * gap <= width, so n <= (width + gap) /
    // (item + gap). The cast floors the clamped result. Example: width 180, item 50, gap 6 gives
    // 186 / 56 = 3.3, so 3 columns.
    const auto columns = static_cast<std::size_t>(
        std::clamp((flow.width() + kItemGap) / (item + kItemGap), 1.0, 6.0));
    // The columns are spread over the full width: with width 180 and 3 columns, pitch is 186 / 3 =
    // 62.
    const double pitch = (flow.width() + kItemGap) / static_cast<double>(columns);
    // front() needs a non-empty span. MakeBuildSheet only passes spans of at least one row. The
    // heading keeps one row with it.
    Heading(flow, rows.front().section, kRowHeight);
    // The grid is read across, so row i goes into column i - first of its line.
    for (std::size_t first = 0; first < rows.size(); first += columns) {
        flow.keep(kRowHeight);
        flow.advance(kRowHeight);
        for (std::size_t i = first; i < std::min(first + columns, rows.size()); ++i) {
            const double x = flow.left() + static_cast<double>(i - first) * pitch;
            const ResultRow& row = rows[i];
            AddText(flow.out(), {x, flow.y()}, row.caption, kBodyPoints);
            // The value is anchored at its column's right edge so that numbers align on their last
            // digit. The unit starts 1.5 to the right of that edge.
            AddText(flow.out(), {x + caption + 3.0 + text, flow.y()}, row.text, kBodyPoints,
                    Anchor::End);
            if (!row.unit.empty())
                AddText(flow.out(), {x + caption + 3.0 + text + 1.5, flow.y()}, row.unit,
                        kBodyPoints);
        }
    }
}

// A cell counts as numeric when it has only digits, separators, signs, slash, space, quote marks
// or '!', and at least one digit. "1 3/8 !" qualifies. This decides right alignment for whole
// table columns.
bool LooksNumeric(const std::string& cell)
{
    return !cell.empty() && cell.find_first_not_of("0123456789.,-+/ \"'!") == std::string::npos &&
           cell.find_first_of("0123456789") != std::string::npos;
}

bool HasDigit(std::string_view word)
{
    return word.find_first_of("0123456789") != std::string_view::npos;
}

// One leading '(' and any trailing ").,;:" are stripped, so "(mm)," matches "mm". The comparison
// is exact and case-sensitive.
bool IsUnitWord(std::string_view word)
{
    if (!word.empty() && word.front() == '(')
        word.remove_prefix(1);
    while (!word.empty() && std::string_view(").,;:").find(word.back()) != std::string_view::npos)
        word.remove_suffix(1);
    for (const std::string_view unit : {"mm", "in", "%", "MHz", "GHz"})
        if (word == unit)
            return true;
    return false;
}

// The slash may be neither first nor last, and only digits and slashes may appear. "3/8" passes;
// "/8" and "3/" do not.
bool IsFraction(std::string_view word)
{
    const std::size_t slash = word.find('/');
    return slash != std::string_view::npos && slash > 0 && slash + 1 < word.size() &&
           word.find_first_not_of("0123456789/") == std::string_view::npos;
}

}  // namespace

// The text is split at single spaces, skipping the empty words that repeated spaces give. A word
// joins the previous piece when it is "!", is "×" or follows "×", is a unit after a word with a
// digit, or is a fraction after a word of only digits and '-'. The first word never joins.
// Example: "cut 12 mm × 3 mm !" gives "cut" and "12 mm × 3 mm !".
std::vector<std::string> Unbreakable(const std::string& text)
{
    std::vector<std::string> units;
    std::string previous;
    std::size_t at = 0;
    while (at < text.size()) {
        // find returns npos after the last space, and min clips it to the end. at = end + 1 then
        // steps past the space, or past the end, which stops the loop.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty())
            continue;
        // previous is the last word alone, not the whole piece built so far.
        const bool glue =
            !units.empty() &&
            (word == "!" || word == "\u00d7" || previous == "\u00d7" ||
             (IsUnitWord(word) && HasDigit(previous)) ||
             (IsFraction(word) && previous.find_first_not_of("-0123456789") == std::string::npos));
        if (glue)
            units.back() += ' ' + word;
        else
            units.push_back(word);
        previous = word;
    }
    return units;
}

namespace {

// Measuring is exact arithmetic on the same numbers; a hair of slack keeps a
// text whose column was made exactly its width on one line.
constexpr double kFitSlack = 1e-9;

// Prose wrapped between its unbreakable pieces into lines of at most `width`.
std::vector<std::string> WrapProse(const std::string& text, double width, double points,
                                   Weight weight)
{
    // Wrapping is greedy: each piece joins the current line when the line, a space and the piece
    // still fit. Otherwise the piece starts a new line, overflowing if it is wider than width
    // alone. An empty text gives no lines.
    std::vector<std::string> lines;
    for (const std::string& unit : Unbreakable(text)) {
        if (!lines.empty() &&
            paper::TextWidth(lines.back() + ' ' + unit, points, weight) <= width + kFitSlack)
            lines.back() += ' ' + unit;
        else
            lines.push_back(unit);
    }
    return lines;
}

// Widths that fit the page: every column at least as wide as its widest
// unbreakable piece, a column at its natural width when it can be, and the
// room between shared out among those that wrap.
std::vector<double> FitColumns(const std::vector<double>& natural, const std::vector<double>& least,
                               double available)
{
    // When every column fits at its natural width, nothing wraps and the natural widths are
    // returned unchanged.
    double total = std::accumulate(natural.begin(), natural.end(), 0.0);
    if (total <= available)
        return natural;
    // Every column starts at its least width. The columns then take the room left, the one short
    // of its natural width by the least going first.
    std::vector<double> widths = least;
    std::vector<std::size_t> order(natural.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return natural[a] - least[a] < natural[b] - least[b];
    });
    // If even the least widths exceed available, this is negative, every extra is clamped to 0 and
    // the least widths come back as they are.
    double left = available - std::accumulate(least.begin(), least.end(), 0.0);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t c = order[k];
        const double share = left / static_cast<double>(order.size() - k);
        // Each column takes at most an equal share of what is left, and what it does not need
        // passes to the later columns. Example: available 100, least {20,20,20}, natural
        // {25,60,80}: 40 is left, and the widths become 25, 37.5 and 37.5.
        const double extra = std::max(0.0, std::min(natural[c] - least[c], share));
        widths[c] += extra;
        left -= extra;
    }
    return widths;
}

using Lines = std::vector<std::vector<std::string>>;  // per column, its lines

// A table measured for the page: its type size, columns and every row's
// lines and height, so that its height is known before it is drawn.
struct TableLayout {
    double points = kBodyPoints;
    double rowHeight = kRowHeight;
    std::vector<double> widths;
    // Per column: whether its text is anchored at the right edge.
    std::vector<bool> right;
    Lines header;
    double headerHeight = 0.0;
    std::vector<Lines> rows;
    // One height per row, each being the row's line count times rowHeight plus 1.0.
    std::vector<double> heights;

    // The height of rows from `from` to the end. LayOutTable uses it to ask for the last rows
    // together with the block that follows them.
    [[nodiscard]] double rowsHeight(std::size_t from) const
    {
        return std::accumulate(heights.begin() + static_cast<std::ptrdiff_t>(from), heights.end(),
                               0.0);
    }
    [[nodiscard]] double height() const { return headerHeight + rowsHeight(0); }
};

// The type sizes a table may be set in, the body's first: a table whose
// unbreakable pieces do not fit side by side at one size is set smaller.
constexpr double kTablePoints[]{kBodyPoints, 7.5, 7.0, 6.5, 6.0};

TableLayout MeasureTable(const paper::TextTable& table, double available)
{
    // The column count is the longest of the header and every row; cellOf gives an empty text for
    // the cells a short row lacks.
    std::size_t columns = table.headers.size();
    for (const auto& row : table.rows)
        columns = std::max(columns, row.size());
    const auto cellOf = [](const std::vector<std::string>& row, std::size_t c) -> std::string {
        return c < row.size() ? row[c] : std::string();
    };
    const auto prose = [&](std::size_t c) { return c < table.wraps.size() && table.wraps[c]; };

    TableLayout layout;
    layout.right.assign(columns, false);
    // A column is right-aligned only when it has at least one filled cell and every filled cell
    // looks numeric. Empty cells do not count against it.
    for (std::size_t c = 0; c < columns; ++c) {
        bool numeric = true;
        bool filled = false;
        for (const auto& row : table.rows) {
            const std::string cell = cellOf(row, c);
            if (!cell.empty()) {
                filled = true;
                numeric = numeric && LooksNumeric(cell);
            }
        }
        layout.right[c] = numeric && filled;
    }

    std::vector<double> natural(columns, 0.0);
    std::vector<double> least(columns, 0.0);
    // Each size is tried from the largest, with the measures reset per column. The loop stops at
    // the first size whose least widths fit side by side. If none fits, the smallest size and its
    // measures remain.
    for (const double points : kTablePoints) {
        layout.points = points;
        for (std::size_t c = 0; c < columns; ++c) {
            const auto measure = [&](const std::string& text, Weight weight, bool wraps) {
                natural[c] = std::max(natural[c], paper::TextWidth(text, points, weight));
                if (!wraps)
                    least[c] = std::max(least[c], paper::TextWidth(text, points, weight));
                else
                    for (const std::string& unit : Unbreakable(text))
                        least[c] = std::max(least[c], paper::TextWidth(unit, points, weight));
            };
            natural[c] = least[c] = 0.0;
            // Header text is always bold and always wrappable, so a long header does not widen its
            // column beyond its widest piece.
            measure(cellOf(table.headers, c), Weight::Bold, true);
            for (const auto& row : table.rows)
                measure(cellOf(row, c), Weight::Regular, prose(c));
            // Padding on both sides of the cell belongs to the column's width.
            natural[c] += 2.0 * kCellPadding;
            least[c] += 2.0 * kCellPadding;
        }
        // The slack keeps a total that is exactly equal to available from dropping to a smaller
        // size.
        if (std::accumulate(least.begin(), least.end(), 0.0) <= available + kFitSlack)
            break;
    }
    // The row height scales with the type: at 6.0 pt it is 3.8 * 6 / 8 = 2.85.
    layout.rowHeight = kRowHeight * layout.points / kBodyPoints;
    layout.widths = FitColumns(natural, least, available);

    // Headers and prose columns are wrapped inside the column less its padding. Other cells stay
    // on one line even when wider.
    const auto wrap = [&](const std::vector<std::string>& row, Weight weight, bool header,
                          double& height) {
        Lines cells(columns);
        std::size_t lines = 1;
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string cell = cellOf(row, c);
            if (header || prose(c))
                cells[c] =
                    WrapProse(cell, layout.widths[c] - 2.0 * kCellPadding, layout.points, weight);
            else if (!cell.empty())
                cells[c] = {cell};
            lines = std::max(lines, cells[c].size());
        }
        // A row is as tall as its tallest cell, plus 1.0. Example: 3 lines at 8 pt give 3 * 3.8 +
        // 1 = 12.4.
        height = static_cast<double>(lines) * layout.rowHeight + 1.0;
        return cells;
    };
    layout.header = wrap(table.headers, Weight::Bold, true, layout.headerHeight);
    for (const auto& row : table.rows) {
        double height = 0.0;
        layout.rows.push_back(wrap(row, Weight::Regular, false, height));
        layout.heights.push_back(height);
    }
    return layout;
}

// What must follow a table on the same page as its last rows: the height of
// a block that is never split, and how many of the table's rows go with it.
struct KeepWith {
    double height = 0.0;
    std::size_t rows = 0;
};

constexpr std::size_t kRowsWithNotes = 5;
constexpr double kTableGap = 2.0;      // above each table
// This must match Heading's advances, 5.5 + 1.2 + 0.6.
constexpr double kHeadingSpace = 7.3;  // a heading with its rule

void LayOutTable(Flow& flow, const SheetTable& sheetTable, KeepWith keepWith = {})
{
    const paper::TextTable& table = sheetTable.table;
    const TableLayout layout = MeasureTable(table, flow.width());
    // This is 0 only when the table has neither headers nor rows.
    const std::size_t columns = layout.widths.size();
    // A block never split keeps its heading with the whole of it.
    Heading(flow, sheetTable.title,
            sheetTable.keepWhole ? layout.height() + 0.5 : 2.0 * kRowHeight);
    // The placeholder is drawn without a header or a rule.
    if (columns == 0) {
        flow.advance(kRowHeight);
        AddText(flow.out(), {flow.left(), flow.y()}, "(nothing to list)", kBodyPoints);
        return;
    }

    // A header row is bold and gets a grey band. Every row ends with a hairline at its bottom,
    // after y has advanced past it.
    const auto draw = [&](const Lines& cells, double height, Weight weight) {
        const double top = flow.y();
        if (weight == Weight::Bold)
            AddFilled(flow.out(), {flow.left(), top}, flow.width(), height, paper::Grey(0.88));
        double x = flow.left();
        for (std::size_t c = 0; c < columns; ++c) {
            // Each cell's first baseline sits one row height below the row's top, raised slightly
            // in proportion to the type size.
            double baseline = top + layout.rowHeight - 0.4 * layout.points / kBodyPoints;
            for (const std::string& line : cells[c]) {
                // A right-aligned cell is anchored at its column's right edge less the padding.
                if (layout.right[c])
                    AddText(flow.out(), {x + layout.widths[c] - kCellPadding, baseline}, line,
                            layout.points, Anchor::End, weight);
                else
                    AddText(flow.out(), {x + kCellPadding, baseline}, line, layout.points,
                            Anchor::Start, weight);
                baseline += layout.rowHeight;
            }
            x += layout.widths[c];
        }
        flow.advance(height);
        AddLine(flow.out(), {flow.left(), flow.y()}, {flow.left() + flow.width(), flow.y()}, 0.1,
                paper::Grey(0.6));
    };

    draw(layout.header, layout.headerHeight, Weight::Bold);
    const std::size_t count = layout.rows.size();
    // A table shorter than kRowsWithNotes sends all its rows with the following block.
    const std::size_t withNext = std::min(keepWith.rows, count);
    for (std::size_t i = 0; i < count; ++i) {
        // The last rows go to the next page with the block that follows when
        // the two do not fit below.
        const double needs = keepWith.height > 0.0 && i + withNext == count
                                 ? layout.rowsHeight(i) + keepWith.height
                                 : layout.heights[i];
        // On a new page the table's title is written again with "(continued)", and the header row
        // is repeated before the row.
        if (flow.keep(needs)) {
            flow.advance(4.0);
            AddText(flow.out(), {flow.left(), flow.y()}, sheetTable.title + " (continued)",
                    kBodyPoints, Anchor::Start, Weight::Bold);
            flow.advance(1.5);
            draw(layout.header, layout.headerHeight, Weight::Bold);
        }
        draw(layout.rows[i], layout.heights[i], Weight::Regular);
    }
}

}  // namespace

paper::Document MakeBuildSheet(const AntennaModel& model, const std::vector<ResultRow>& rows,
                               const TitleBlock& title, const std::vector<SheetTable>& cutList,
                               const DrawingOptions& options, std::chrono::sys_seconds date,
                               std::span<const paper::Page> appendix)
{
    // The drawing first: a model it refuses makes no sheet either.
    Drawing drawing = MakeDrawing(model, title, options);

    paper::Document document;
    const std::string heading =
        DocumentTitle(DocumentKind::BuildSheet, title.design + ", " + title.frequency);
    document.title = heading;
    document.subject = "Loop Yagi build sheet";
    document.date = date;
    // The Flow writes straight into the document's pages. LayOutTitleBlock returns the height it
    // used.
    Flow flow(options.paper, document.pages);
    flow.advance(
        LayOutTitleBlock(flow.out(), title, heading, {flow.left(), flow.y()}, flow.width()));
    flow.advance(2.0);

    // The results keep the window's rounding, which is coarser than the cut
    // list's: the title says so, so that nobody cuts from them.
    if (!rows.empty()) {
        // The results title asks for room so that it does not end a page without a section under
        // it.
        flow.keep(12.0 + kRowHeight);
        flow.advance(5.5);
        AddText(flow.out(), {flow.left(), flow.y()}, kResultsTitle, kSectionPoints + 1.0,
                Anchor::Start, Weight::Bold);
    }
    const std::span<const ResultRow> all(rows);
    // Only consecutive rows with the same section form one section. A section that appears again
    // later gets a second heading.
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first;
        while (end < rows.size() && rows[end].section == rows[first].section)
            ++end;
        LayOutSection(flow, all.subspan(first, end - first));
        first = end;
    }
    // When the next table must stay whole, it is measured now, with its gap and heading, so that
    // the last rows of this table can go with it. The flow's width is the same on every page, so
    // this measure matches the one made when it is drawn.
    for (std::size_t t = 0; t < cutList.size(); ++t) {
        KeepWith keepWith;
        if (t + 1 < cutList.size() && cutList[t + 1].keepWhole) {
            keepWith.rows = kRowsWithNotes;
            keepWith.height = kTableGap + kHeadingSpace +
                              MeasureTable(cutList[t + 1].table, flow.width()).height();
        }
        flow.advance(kTableGap);
        LayOutTable(flow, cutList[t], keepWith);
    }
    // The drawing's page and the appendix come after all flowed pages and are never passed through
    // keep().
    document.pages.push_back(std::move(drawing.page));
    document.pages.insert(document.pages.end(), appendix.begin(), appendix.end());

    // The count is taken after every page has been added, so "of n" counts the drawing and the
    // appendix.
    const std::size_t count = document.pages.size();
    for (std::size_t i = 0; i < count; ++i) {
        paper::Page& page = document.pages[i];
        // Each page's own size is used, so a landscape page gets its footer at its own bottom and
        // right edge.
        const paper::Size size = page.size();
        const double baseline = size.height - workshop::kFooterBaseline;
        AddText(page.primitives, {workshop::kPageMargin, baseline},
                "Halvane build sheet: " + title.design + ", " + title.frequency, 7.0, Anchor::Start,
                Weight::Regular, paper::Grey(0.3));
        AddText(page.primitives, {size.width - workshop::kPageMargin, baseline},
                "page " + std::to_string(i + 1) + " of " + std::to_string(count), 7.0, Anchor::End);
    }
    return document;
}

}  // namespace halvane
