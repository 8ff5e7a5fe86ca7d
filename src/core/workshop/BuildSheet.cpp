#include "core/workshop/BuildSheet.hpp"

#include "core/paper/TextMetrics.hpp"
#include "core/workshop/PageParts.hpp"

#include <algorithm>
#include <numeric>
#include <span>

namespace halvane {

namespace {

using paper::Anchor;
using paper::Primitive;
using paper::Weight;
using workshop::AddFilled;
using workshop::AddLine;
using workshop::AddText;

constexpr double kBodyPoints = 8.0;
constexpr double kSectionPoints = 9.5;
constexpr double kRowHeight = 3.8;
constexpr double kCellPadding = 1.2;
constexpr double kItemGap = 6.0;  // between the columns of a section's grid

// Pages in reading order, with a running y: content goes where there is room
// and onto a new page where there is not.
class Flow {
public:
    Flow(paper::Paper paper, std::vector<paper::Page>& pages) : paper_(paper), pages_(pages)
    {
        newPage();
    }

    [[nodiscard]] double left() const { return workshop::kPageMargin; }
    [[nodiscard]] double width() const { return size().width - 2.0 * workshop::kPageMargin; }
    [[nodiscard]] double y() const { return y_; }
    void advance(double height) { y_ += height; }
    std::vector<Primitive>& out() { return pages_.back().primitives; }

    // Starts a new page unless `height` fits below; true when it did.
    bool keep(double height)
    {
        if (y_ + height <= bottom() || y_ <= workshop::kPageMargin)
            return false;
        newPage();
        return true;
    }

private:
    [[nodiscard]] paper::Size size() const { return paper::PaperSize(paper_); }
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
    double caption = 0.0;
    double text = 0.0;
    double unit = 0.0;
    for (const ResultRow& row : rows) {
        caption = std::max(caption, paper::TextWidth(row.caption, kBodyPoints));
        text = std::max(text, paper::TextWidth(row.text, kBodyPoints));
        unit = std::max(unit, paper::TextWidth(row.unit, kBodyPoints));
    }
    const double item = caption + 3.0 + text + (unit > 0.0 ? 1.5 + unit : 0.0);
    const auto columns = static_cast<std::size_t>(
        std::clamp((flow.width() + kItemGap) / (item + kItemGap), 1.0, 6.0));
    const double pitch = (flow.width() + kItemGap) / static_cast<double>(columns);
    Heading(flow, rows.front().section, kRowHeight);
    for (std::size_t first = 0; first < rows.size(); first += columns) {
        flow.keep(kRowHeight);
        flow.advance(kRowHeight);
        for (std::size_t i = first; i < std::min(first + columns, rows.size()); ++i) {
            const double x = flow.left() + static_cast<double>(i - first) * pitch;
            const ResultRow& row = rows[i];
            AddText(flow.out(), {x, flow.y()}, row.caption, kBodyPoints);
            AddText(flow.out(), {x + caption + 3.0 + text, flow.y()}, row.text, kBodyPoints,
                    Anchor::End);
            if (!row.unit.empty())
                AddText(flow.out(), {x + caption + 3.0 + text + 1.5, flow.y()}, row.unit,
                        kBodyPoints);
        }
    }
}

bool LooksNumeric(const std::string& cell)
{
    return !cell.empty() && cell.find_first_not_of("0123456789.,-+/ \"'") == std::string::npos &&
           cell.find_first_of("0123456789") != std::string::npos;
}

// Widths that fit the page: a column keeps its natural width when it can,
// and the widest share what is left, wrapping their texts.
std::vector<double> FitColumns(std::vector<double> natural, double available)
{
    std::vector<std::size_t> order(natural.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return natural[a] < natural[b]; });
    double left = available;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const double share = left / static_cast<double>(order.size() - k);
        natural[order[k]] = std::min(natural[order[k]], share);
        left -= natural[order[k]];
    }
    return natural;
}

void LayOutTable(Flow& flow, const SheetTable& sheetTable)
{
    const paper::TextTable& table = sheetTable.table;
    std::size_t columns = table.headers.size();
    for (const auto& row : table.rows)
        columns = std::max(columns, row.size());
    const auto cellOf = [](const std::vector<std::string>& row, std::size_t c) -> std::string {
        return c < row.size() ? row[c] : std::string();
    };
    Heading(flow, sheetTable.title, 2.0 * kRowHeight);
    if (columns == 0) {
        flow.advance(kRowHeight);
        AddText(flow.out(), {flow.left(), flow.y()}, "(nothing to list)", kBodyPoints);
        return;
    }

    std::vector<double> natural(columns, 0.0);
    std::vector<bool> numeric(columns, true);
    std::vector<bool> filled(columns, false);
    for (std::size_t c = 0; c < columns; ++c) {
        natural[c] = paper::TextWidth(cellOf(table.headers, c), kBodyPoints, Weight::Bold);
        for (const auto& row : table.rows) {
            const std::string cell = cellOf(row, c);
            natural[c] = std::max(natural[c], paper::TextWidth(cell, kBodyPoints));
            if (!cell.empty()) {
                filled[c] = true;
                numeric[c] = numeric[c] && LooksNumeric(cell);
            }
        }
        natural[c] += 2.0 * kCellPadding;
    }
    const std::vector<double> widths = FitColumns(natural, flow.width());

    // A row's cells wrapped to their columns, and the row's height.
    const auto wrap = [&](const std::vector<std::string>& row, Weight weight) {
        std::vector<std::vector<std::string>> cells(columns);
        std::size_t lines = 1;
        for (std::size_t c = 0; c < columns; ++c) {
            cells[c] = paper::WrapText(cellOf(row, c), widths[c] - 2.0 * kCellPadding, kBodyPoints,
                                       weight);
            lines = std::max(lines, cells[c].size());
        }
        return std::pair{cells, static_cast<double>(lines) * kRowHeight + 1.0};
    };
    const auto draw = [&](const std::vector<std::vector<std::string>>& cells, double height,
                          Weight weight) {
        const double top = flow.y();
        if (weight == Weight::Bold)
            AddFilled(flow.out(), {flow.left(), top}, flow.width(), height, paper::Grey(0.88));
        double x = flow.left();
        for (std::size_t c = 0; c < columns; ++c) {
            const bool right = numeric[c] && filled[c];
            double baseline = top + kRowHeight - 0.4;
            for (const std::string& line : cells[c]) {
                if (right)
                    AddText(flow.out(), {x + widths[c] - kCellPadding, baseline}, line, kBodyPoints,
                            Anchor::End, weight);
                else
                    AddText(flow.out(), {x + kCellPadding, baseline}, line, kBodyPoints,
                            Anchor::Start, weight);
                baseline += kRowHeight;
            }
            x += widths[c];
        }
        flow.advance(height);
        AddLine(flow.out(), {flow.left(), flow.y()}, {flow.left() + flow.width(), flow.y()}, 0.1,
                paper::Grey(0.6));
    };

    const auto [header, headerHeight] = wrap(table.headers, Weight::Bold);
    draw(header, headerHeight, Weight::Bold);
    for (const auto& row : table.rows) {
        const auto [cells, height] = wrap(row, Weight::Regular);
        if (flow.keep(height)) {
            flow.advance(4.0);
            AddText(flow.out(), {flow.left(), flow.y()}, sheetTable.title + " (continued)",
                    kBodyPoints, Anchor::Start, Weight::Bold);
            flow.advance(1.5);
            draw(header, headerHeight, Weight::Bold);
        }
        draw(cells, height, Weight::Regular);
    }
}

}  // namespace

paper::Document MakeBuildSheet(const AntennaModel& model, const std::vector<ResultRow>& rows,
                               const TitleBlock& title, const std::vector<SheetTable>& cutList,
                               const DrawingOptions& options, std::chrono::sys_seconds date)
{
    // The drawing first: a model it refuses makes no sheet either.
    Drawing drawing = MakeDrawing(model, title, options);

    paper::Document document;
    document.title = "Build sheet: " + title.design + ", " + title.frequency;
    document.subject = "Loop Yagi build sheet";
    document.date = date;
    Flow flow(options.paper, document.pages);
    flow.advance(LayOutTitleBlock(flow.out(), title,
                                  "Build sheet: " + title.design + ", " + title.frequency,
                                  {flow.left(), flow.y()}, flow.width()));
    flow.advance(2.0);

    const std::span<const ResultRow> all(rows);
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t end = first;
        while (end < rows.size() && rows[end].section == rows[first].section)
            ++end;
        LayOutSection(flow, all.subspan(first, end - first));
        first = end;
    }
    for (const SheetTable& table : cutList) {
        flow.advance(2.0);
        LayOutTable(flow, table);
    }
    document.pages.push_back(std::move(drawing.page));

    const std::size_t count = document.pages.size();
    for (std::size_t i = 0; i < count; ++i) {
        paper::Page& page = document.pages[i];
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
