#include "gui/FormPrint.hpp"

#include "core/Errors.hpp"
#include "gui/ScreenFit.hpp"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace halvane::platform {

void PrintForm(QWidget* form)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw NoDefaultPrinterError();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(form->windowTitle());
    PrintForm(form, printer);
}

void PrintForm(QWidget* form, QPrinter& printer)
{
    // The image as shown, buttons included, at the screen's pixel density;
    // all of it, also where a small screen shows it scrolled.
    // The focus frame, a sign of where the keyboard is, is no part of it.
    QWidget* window = form->window();
    const bool focusFrame = window->testAttribute(Qt::WA_KeyboardFocusChange);
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    const QPixmap image = ClientArea(form)->grab();
    window->setAttribute(Qt::WA_KeyboardFocusChange, focusFrame);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error("The printer could not start the print job");
    // The painter's origin is the top left of the printable area.
    const qreal scale = qreal(printer.resolution()) / kLayoutPixelsPerInch;
    painter.scale(scale, scale);
    painter.drawPixmap(QPointF(0, 0), image);
    painter.end();
}

}  // namespace halvane::platform
