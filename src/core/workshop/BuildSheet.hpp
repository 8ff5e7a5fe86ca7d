// The build sheet: one document to print and keep on the bench, with the
// title block, every value of the results window in its sections, the cut
// list's tables and the drawing to scale on a landscape page of its own.
// Every page says which page of how many it is, so a loose page finds its
// place again.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/ResultRows.hpp"
#include "core/paper/Page.hpp"
#include "core/paper/TextTable.hpp"
#include "core/workshop/Drawing.hpp"
#include "core/workshop/TitleBlock.hpp"

#include <chrono>
#include <span>
#include <string>
#include <vector>

namespace halvane {

// The pieces of a text that never part at a line break: a number with its
// unit or its "×" partner, a whole number with its fraction, the "!" flag
// with what it qualifies. Everything else parts between words, on the sheet
// and in the windows that show the same notes.
std::vector<std::string> Unbreakable(const std::string& text);

struct SheetTable {
    std::string title;
    paper::TextTable table;
    // Never split over two pages; at least five rows of the table before it
    // come along when it does not fit below them.
    bool keepWhole = false;
};

// `rows` are the results window's rows of the calculation (ResultRows), set
// with their texts and units exactly; `cutList` holds the tables to list,
// each paginated with its header repeated. Portrait pages of the options'
// paper, the drawing's page landscape. `appendix` pages follow the drawing
// and carry the sheet's footer, counted with the others. Throws as
// MakeDrawing does.
paper::Document MakeBuildSheet(const AntennaModel& model, const std::vector<ResultRow>& rows,
                               const TitleBlock& title, const std::vector<SheetTable>& cutList,
                               const DrawingOptions& options, std::chrono::sys_seconds date,
                               std::span<const paper::Page> appendix = {});

}  // namespace halvane
