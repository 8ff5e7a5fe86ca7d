// The workshop's documents of one calculation, assembled in one place so that
// the command line and the Build window give the same bytes for the same case:
// the build sheet, the drawing to scale (PDF or SVG) and the boom template.
// Figures on paper are always written with "."; the date is the caller's.
#pragma once

#include "core/AntennaModel.hpp"
#include "core/Case.hpp"
#include "core/ScalingData.hpp"
#include "core/paper/Page.hpp"
#include "core/paper/Paper.hpp"
#include "core/workshop/BoomTemplate.hpp"
#include "core/workshop/CutList.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace halvane {

// The builder's choices; lengths in millimetres whatever the unit shown.
struct WorkshopSettings {
    CutListSettings cutList;
    Datum datum = Datum::ReflectorPlate;
    paper::Paper paper = paper::Paper::A4;

    friend bool operator==(const WorkshopSettings&, const WorkshopSettings&) = default;
};

enum class DrawingFormat { Pdf, Svg };

// The cut list's tables for the case, in its unit. Throws as MakeCutList does.
CutListTables WorkshopCutListTables(const WorkshopCase& c, const CutListSettings& settings,
                                    char separator = '.');

// Each throws as the layout behind it does: Error for a cut list or template
// that cannot be made, paper::PaperError for an antenna that cannot be drawn.
// The antenna a document is about: "New narrow-band design at 1.2960 GHz".
std::string CaseHeading(const WorkshopCase& c);

// `appendix`: pages after the drawing, such as a prediction's plot.
paper::Document BuildSheetDocument(const WorkshopCase& c, const WorkshopSettings& settings,
                                   std::chrono::sys_seconds date,
                                   std::span<const paper::Page> appendix = {});
// The drawing's page and the title an SVG of it carries.
struct DrawingPage {
    paper::Page page;
    std::string title;
};
DrawingPage DrawingPageOf(const WorkshopCase& c, const WorkshopSettings& settings,
                          std::chrono::sys_seconds date);
BoomTemplate TemplateOf(const WorkshopCase& c, const WorkshopSettings& settings,
                        std::chrono::sys_seconds date);

// The file's bytes: PDF, or SVG for the drawing in that format.
std::string BuildSheetBytes(const WorkshopCase& c, const WorkshopSettings& settings,
                            std::chrono::sys_seconds date,
                            std::span<const paper::Page> appendix = {});
std::string DrawingBytes(const WorkshopCase& c, const WorkshopSettings& settings,
                         std::chrono::sys_seconds date, DrawingFormat format);
std::string TemplateBytes(const WorkshopCase& c, const WorkshopSettings& settings,
                          std::chrono::sys_seconds date);

}  // namespace halvane
