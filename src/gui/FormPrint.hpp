// Printing a window as the desktop shows it: one page on the default
// printer holding the image of the window's client area, at the top left of
// the printable area and at its on-screen size in inches.
#pragma once

#include "core/Errors.hpp"

#include <string_view>

class QPrinter;
class QWidget;

namespace halvane {

inline constexpr std::string_view kNoDefaultPrinterMessage =
    "There is no default printer currently selected";

// Printing on a desktop without a default printer.
class NoDefaultPrinterError : public Error {
public:
    NoDefaultPrinterError() : Error(std::string(kNoDefaultPrinterMessage)) {}
};

}  // namespace halvane

namespace halvane::platform {

// Throws NoDefaultPrinterError when the desktop has no default printer.
void PrintForm(QWidget* form);

// The same on a printer already set up (a PDF file, say).
void PrintForm(QWidget* form, QPrinter& printer);

// Logical pixels per inch the windows are laid out for.
inline constexpr int kLayoutPixelsPerInch = 96;

}  // namespace halvane::platform
