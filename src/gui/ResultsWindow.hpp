// The one results window: caption, title line, the rows of frequency,
// correction and scaling factors, boom and element sizes, the Print and OK
// buttons, Copy, and the unit labels that follow the mode flags, then the
// design's own rows as its layout table places them. The director groups and
// the grid's columns come from the design registry; the texts of all value
// labels come from the core's result rows, so the window only applies them.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ResultRows.hpp"
#include "core/ScalingData.hpp"
#include "core/workshop/Documents.hpp"
#include "gui/WindowLayout.hpp"

#include <QPoint>
#include <QSize>
#include <QWidget>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QPushButton;

namespace halvane {

namespace platform {
class AutoSizeLabel;
}
class BuildWindow;

class ResultsWindow : public QWidget {
    Q_OBJECT

public:
    ~ResultsWindow() override;

    // Copies the record, computes the design's dimensions, writes every value
    // label, shows the window in front and sets the unit labels. Throws
    // (leaving the window as it was) when a dimension leaves the double range.
    void ShowResults(TScalingData data, ModeFlags flags);

    [[nodiscard]] Design design() const { return design_; }
    // The Build window of the results shown, once opened; null before.
    [[nodiscard]] BuildWindow* buildWindow() const { return build_.get(); }

    // Pieces of the design windows' layout tables.

    // What differs between the four frames: where the window sits and where
    // its buttons are (Build is one step of Print-to-OK right of OK).
    struct FrameLayout {
        QPoint screenPosition;
        QSize outerSize;
        QPoint printButton;
        QPoint okButton;
    };

    // "mm" / "inches", or "(mm)" / "(inches)" after a block heading.
    enum class UnitStyle { Plain, Bracketed };
    // The labels mmLabelN and inchesLabelN on one spot; one of them shows,
    // as IsInches says.
    struct UnitPair {
        int number;
        QPoint at;
        UnitStyle style;
    };

    // A caption label for each row of a grid, all at one left edge: "D1 to
    // D10", the directors the row holds, counted as the core words it.
    struct RowCaption {
        const char* name;
        int width;
    };
    // The row captions of the 90-director grid, alike in both old designs
    // (the third row's caption is Label14, out of step with its neighbours).
    // clang-format off
    static constexpr RowCaption kNinetyDirectorRows[]{
        {"Label6",  49},
        {"Label7",  55},
        {"Label14", 55},
        {"Label8",  55},
        {"Label9",  55},
        {"Label10", 55},
        {"Label11", 55},
        {"Label12", 55},
        {"Label13", 55},
    };
    // The row captions of the 12-director grid, alike in both new designs.
    static constexpr RowCaption kTwelveDirectorRows[]{
        {"Label6",  43},
        {"Label10", 49},
        {"Label7",  55},
    };
    // clang-format on

    // The director positions D01SpacingValue..., cells of equal size placed
    // row by row: cell i (from 0) at first + (step.x * (i mod columns),
    // step.y * (i div columns)), the columns being the registry's
    // positionsPerRow; a caption at captionLeft for each row.
    struct GridRule {
        QPoint first;
        QPoint step;
        int captionLeft;
        std::span<const RowCaption> rowCaptions;
    };

    // The director groups of the old designs, each a caption with its
    // length to the right, filled column by column, three to a column.
    struct ElementGroupRule {
        QPoint firstCaption;
        QPoint firstValue;
        QPoint step;  // to the next column, to the next row
    };

    // One design's window: the frame, then its rows, unit labels, director
    // groups where it places them in a block (the 12-director designs list
    // their one group among the rows) and the grid of positions, made in
    // that order.
    struct Layout {
        const char* objectName;
        FrameLayout frame;
        std::span<const platform::LabelSpec> rows;
        std::span<const UnitPair> unitPairs;
        std::optional<ElementGroupRule> elementGroups;
        GridRule spacings;
    };

protected:
    ResultsWindow(Design design, const Layout& layout);
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addUnitPairs(std::span<const UnitPair> pairs);
    void addSpacingGrid(const GridRule& cells);
    void addElementLengthGroups(const ElementGroupRule& rule);
    void addUnitPair(const UnitPair& pair);
    void FillResults(const std::vector<ResultRow>& rows);
    void SetUnitLabels(ModeFlags flags);
    void PrintButtonClick();
    // Puts every shown row on the clipboard as tab-separated lines.
    void CopyActionClick();
    void Button1Click();
    // Opens the Build window for the results shown, building it the first time.
    void BuildButtonClick();
    // The focus frame shows once the keyboard is used and hides at a click, so
    // that a window used with the mouse looks, and prints, as it always has.
    void showFocusFrame(bool shown);
    // The Build window has closed: the keyboard comes back to its button.
    void buildWindowClosed();

    platform::AutoSizeLabel* label(const char* name) const;

    Design design_;
    // mmLabelN / inchesLabelN of pair 1 and of the design rows; pairs 2 and 3
    // of the element row have rules of their own.
    std::vector<std::pair<platform::AutoSizeLabel*, platform::AutoSizeLabel*>> unitPairs_;
    // The calculation and the rows of the last results shown.
    std::optional<WorkshopCase> model_;
    std::vector<ResultRow> shownRows_;
    // The value labels in the order of the rows that fill them.
    std::vector<platform::AutoSizeLabel*> valueLabels_;
    // The unit the value labels' spoken captions were last given.
    std::string spokenUnit_ = "none";
    QPushButton* buildButton_ = nullptr;
    QAction* buildAction_ = nullptr;
    std::unique_ptr<BuildWindow> build_;
};

// A new, hidden results window of the design, of the design's own class.
std::unique_ptr<ResultsWindow> MakeResultsWindow(Design design);

}  // namespace halvane
