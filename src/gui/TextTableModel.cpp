#include "gui/TextTableModel.hpp"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QStyleOptionHeader>
#include <QTableView>

#include <algorithm>
#include <limits>
#include <optional>

namespace halvane::platform {

TextTableModel::TextTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TextTableModel::setTable(paper::TextTable table)
{
    beginResetModel();
    table_ = std::move(table);
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.rows.size());
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(table_.headers.size());
}

const std::string& TextTableModel::cell(int row, int column) const
{
    static const std::string kEmpty;
    const auto& cells = table_.rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                           : kEmpty;
}

std::optional<double> TextTableModel::number(int row, int column) const
{
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    if (r >= table_.sortKeys.size() || c >= table_.sortKeys[r].size())
        return std::nullopt;
    return table_.sortKeys[r][c];
}

bool TextTableModel::isNumberColumn(int column) const
{
    const auto c = static_cast<std::size_t>(column);
    return c < table_.rightAligned.size() && table_.rightAligned[c];
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const std::string& text = cell(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return QString::fromStdString(text);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(
                Qt::AlignVCenter |
                (isNumberColumn(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
        case kSortRole:
            if (isNumberColumn(index.column()))
                return number(index.row(), index.column())
                    .value_or(std::numeric_limits<double>::lowest());
            return QString::fromStdString(text);
        default: return {};
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromStdString(table_.headers[static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(isNumberColumn(section) ? Qt::AlignRight : Qt::AlignLeft);
    return {};
}

namespace {

// Headings that wrap between words, so that a column is as wide as its cells
// need ("Blank (1/32 in)" over "1 9/16 !"), not as its heading on one line:
// the cut list's columns then show side by side at the window's usual size.
// A heading's widest word is the least a column takes.
class WrappingHeader : public QHeaderView {
public:
    explicit WrappingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        setTextElideMode(Qt::ElideNone);
    }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // The style hands the alignment on to drawItemText, which takes text flags too.
        option->textAlignment =
            Qt::Alignment::fromInt(option->textAlignment.toInt() | Qt::TextWordWrap);
    }

    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        const QSize line = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (!model())
            return line;
        const QString text = model()->headerData(logicalIndex, orientation()).toString();
        const QFontMetrics metrics = fontMetrics();
        // Qt keeps room for the sort arrow beside every heading; only the
        // column sorted by shows one, and gets that room on top of its text's.
        const int arrow =
            isSortIndicatorShown()
                ? line.height() + style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this)
                : 0;
        const int margins = line.width() - arrow - metrics.horizontalAdvance(text);
        // The text's width: its cells', but at least its widest word and room
        // for two lines at most, so that the header stays low in a short window.
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int width = 0;
        for (const QString& word : words)
            width = std::max(width, metrics.horizontalAdvance(word));
        if (const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget()))
            width = std::max(width, view->sizeHintForColumn(logicalIndex) - margins);
        const auto height = [&](int textWidth) {
            return metrics.boundingRect(QRect(0, 0, textWidth, 1 << 16), Qt::TextWordWrap, text)
                .height();
        };
        while (height(width) > 2 * metrics.lineSpacing())
            ++width;
        const int sorted = sortIndicatorSection() == logicalIndex ? arrow : 0;
        return {width + margins + sorted, line.height() - metrics.height() + height(width)};
    }
};

}  // namespace

QTableView* MakeTableView(QWidget* parent, const QString& name, TextTableModel* model)
{
    auto* proxy = new QSortFilterProxyModel(parent);
    proxy->setSourceModel(model);
    proxy->setSortRole(TextTableModel::kSortRole);
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setHorizontalHeader(new WrappingHeader(view));
    view->setModel(proxy);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setAlternatingRowColors(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrow keys move inside it.
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    // Rows as high as their text: a cut list is read as a list, not as cards.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSortIndicatorClearable(true);
    // The core's order, along the boom, until a column is chosen.
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view->setSortingEnabled(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

QString TableText(const QTableView* view, bool selectedOnly)
{
    const QAbstractItemModel* model = view->model();
    QList<int> rows;
    if (selectedOnly) {
        for (const QModelIndex& index : view->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
    } else {
        for (int row = 0; row < model->rowCount(); ++row)
            rows << row;
    }
    QStringList lines;
    QStringList cells;
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->headerData(column, Qt::Horizontal).toString();
    lines << cells.join(QLatin1Char('\t'));
    for (int row : rows) {
        cells.clear();
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace halvane::platform
