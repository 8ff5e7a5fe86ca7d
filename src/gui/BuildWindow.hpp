// The Build window: what a builder takes to the bench from one design's
// results. The cut list as tables, the drawing and the boom template drawn
// from the same page primitives the PDFs are written from, the workshop
// settings beside them, export to the very files the command line writes and
// printing of those same PDF bytes. Built only when first opened; it follows
// every new calculation of its results window.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/DocumentTypes.hpp"
#include "core/workshop/Documents.hpp"
#include "gui/PdfPrinting.hpp"

#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace halvane {

class PerformanceTab;

namespace platform {
class BuildSettings;
class LengthSpinBox;
class PageView;
class TextTableModel;
}  // namespace platform

class BuildWindow : public QWidget {
    Q_OBJECT

public:
    // The tabs, in order.
    enum class Tab { CutList, Drawing, Template, Performance };
    // The documents a file or a job is made of: PDFs, and the NEC-2 deck.
    using Document = DocumentKind;

    // Asks for the file to write, as QFileDialog::getSaveFileName does: empty
    // when cancelled; `selectedFilter` is set to the filter chosen.
    using SaveFileDialog =
        std::function<QString(QWidget* parent, const QString& caption, const QString& path,
                              const QString& filters, QString* selectedFilter)>;
    // Asks whether to replace the file at `path`; true to replace it.
    using ReplaceQuestion = std::function<bool(QWidget* parent, const QString& path)>;

    explicit BuildWindow(Design design, QWidget* parent = nullptr);
    ~BuildWindow() override;

    // The size it opens at when none is kept: every column of the cut list's
    // widest table, the parts in inches, shows side by side.
    static QSize defaultSize();

    // Shows the documents of this calculation, in its unit.
    void showCase(const WorkshopCase& workshopCase);
    [[nodiscard]] const std::optional<WorkshopCase>& shownCase() const { return case_; }
    [[nodiscard]] Design design() const { return design_; }
    // The settings every open Build window shares.
    [[nodiscard]] const WorkshopSettings& settings() const;
    [[nodiscard]] const std::shared_ptr<platform::BuildSettings>& sharedSettings() const
    {
        return shared_;
    }

    void setSaveFileDialog(SaveFileDialog dialog) { saveFileDialog_ = std::move(dialog); }
    void setReplaceQuestion(ReplaceQuestion question) { replaceQuestion_ = std::move(question); }
    void setPrintDialog(platform::PrintDialog dialog) { printDialog_ = std::move(dialog); }
    void setJobSender(std::unique_ptr<platform::PdfJobSender> sender);

    // The document Print sends from the tab shown.
    [[nodiscard]] Document shownDocument() const;
    // Why the document cannot be written or printed now; empty when it can.
    [[nodiscard]] QString problemOf(Document document) const;

    // The Performance tab: its prediction goes onto the sheet once finished.
    [[nodiscard]] PerformanceTab* performance() const { return performance_; }

    // The PDF of a document of the shown case, dated `date`. Throws as the
    // layout does, and where there is no such PDF (no prediction yet, the deck).
    [[nodiscard]] std::string pdfBytes(Document document, std::chrono::sys_seconds date) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    QWidget* buildCutListTab();
    QWidget* buildTemplateTab();
    QWidget* buildSettingsPanel();
    void showTitle();
    void loadSize();
    void saveSize() const;
    void showSettings();
    void redraw();
    void showProblems();
    // Why the settings' fields hold refused texts, one field a line; empty when none does.
    [[nodiscard]] QString refusedSettings() const;
    void commitLengths();
    void offerDocuments();
    void showTemplatePage(int index);
    // The prediction runs only while its tab is shown in this window shown.
    void followShownTab();
    [[nodiscard]] QString proposedFileName(Document document) const;
    [[nodiscard]] QString jobTitle(Document document) const;
    // What the documents of the shown case are made from, dated `date`.
    [[nodiscard]] DocumentSources sources(std::chrono::sys_seconds date) const;

    void settingChanged();
    void CopyClick();
    void ExportClick(Document document);
    void PrintClick();
    void zoom(int direction);

    Design design_;
    std::optional<WorkshopCase> case_;
    std::shared_ptr<platform::BuildSettings> shared_;
    bool showingInches_ = false;
    // Why each document cannot be made for the case shown; empty when it can.
    QString sheetProblem_;
    QString drawingProblem_;
    QString templateProblem_;
    QStringList documentProblems_;
    // The fields holding a refused text, the latest refused last.
    std::vector<const platform::LengthSpinBox*> refused_;

    SaveFileDialog saveFileDialog_;
    ReplaceQuestion replaceQuestion_;
    platform::PrintDialog printDialog_;
    std::unique_ptr<platform::PdfJobSender> jobSender_;

    QTabWidget* tabs_ = nullptr;
    QLabel* problem_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* warning_ = nullptr;  // what the documents warn of, above every tab
    QTableView* partsView_ = nullptr;
    QTableView* elementsView_ = nullptr;
    platform::TextTableModel* parts_ = nullptr;
    platform::TextTableModel* elements_ = nullptr;
    QLabel* notes_ = nullptr;
    platform::PageView* drawingView_ = nullptr;
    platform::PageView* templateView_ = nullptr;
    QLabel* templatePage_ = nullptr;
    QLabel* templatePageCount_ = nullptr;
    QPushButton* previousPage_ = nullptr;
    QPushButton* nextPage_ = nullptr;
    platform::LengthSpinBox* jointAllowance_ = nullptr;
    platform::LengthSpinBox* overhangStart_ = nullptr;
    platform::LengthSpinBox* overhangEnd_ = nullptr;
    QLabel* jointAllowanceUnit_ = nullptr;
    QLabel* overhangStartUnit_ = nullptr;
    QLabel* overhangEndUnit_ = nullptr;
    QComboBox* fraction_ = nullptr;
    QComboBox* datum_ = nullptr;
    QComboBox* paper_ = nullptr;
    QPushButton* exportSheet_ = nullptr;
    QPushButton* exportDrawing_ = nullptr;
    QPushButton* exportTemplate_ = nullptr;
    QPushButton* exportDeck_ = nullptr;
    PerformanceTab* performance_ = nullptr;
    QPushButton* print_ = nullptr;

    std::vector<paper::Page> templatePages_;
    int templateIndex_ = 0;
};

}  // namespace halvane
