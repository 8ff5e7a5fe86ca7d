// A table of the core's texts (the cut list's parts and elements) for a
// QTableView: the cells as the core wrote them, numbers on the right, and
// number columns sorted by the numbers the core gave with the cells rather
// than by their texts.
#pragma once

#include "core/paper/TextTable.hpp"

#include <QAbstractTableModel>
#include <QString>

#include <optional>
#include <string>

class QTableView;
class QWidget;

namespace halvane::platform {

class TextTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // Data under this role orders the rows: a double for a number column
    // (lowest for a cell without a number), the text otherwise.
    static constexpr int kSortRole = Qt::UserRole + 1;

    explicit TextTableModel(QObject* parent = nullptr);

    void setTable(paper::TextTable table);
    [[nodiscard]] const paper::TextTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    [[nodiscard]] const std::string& cell(int row, int column) const;
    [[nodiscard]] bool isNumberColumn(int column) const;
    [[nodiscard]] std::optional<double> number(int row, int column) const;

    paper::TextTable table_;
};

// A read-only, sortable view of the model, rows selected whole, that Tab
// leaves for the next control.
QTableView* MakeTableView(QWidget* parent, const QString& name, TextTableModel* model);

// Header and rows as tab-separated lines, in the order shown: the selected
// rows, or all of them when none is selected.
QString TableText(const QTableView* view, bool selectedOnly);

}  // namespace halvane::platform
