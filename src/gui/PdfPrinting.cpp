/*
 * Sends a finished PDF to CUPS as one job, and asks the builder through Qt's print dialog which
 * queue to use and how many copies. RunSystemPrintDialog gives a PrintChoice. CupsJobSender::send
 * builds the job's options with JobOptions, then creates the job, starts its single document,
 * writes the bytes and finishes it, throwing Error at the first step CUPS refuses.
 * MakeCupsJobSender hands out the sender behind the PdfJobSender interface.
 */
#include "gui/PdfPrinting.hpp"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <string>
#include <vector>

namespace halvane::platform {

namespace {

class CupsJobSender : public PdfJobSender {
public:
    void send(const PrintChoice& choice, const std::string& pdf, const QString& title,
              paper::Paper paper) override
    {
        const QByteArray printer = choice.printer.toUtf8();
        const QByteArray name = title.toUtf8();
        cups_option_t* options = nullptr;
        int count = 0;
        for (const JobOption& option : JobOptions(choice.copies, paper))
            count = cupsAddOption(option.name.c_str(), option.value.c_str(), count, &options);
        // Frees the option array whenever send leaves, whether it returns or throws below.
        struct Freed {
            int count;
            cups_option_t* options;
            ~Freed() { cupsFreeOptions(count, options); }
        } freed{count, options};

        // A job id of 0 means CUPS made no job, so there is nothing to cancel yet.
        const int job =
            cupsCreateJob(CUPS_HTTP_DEFAULT, printer.constData(), name.constData(), count, options);
        if (job == 0)
            throw Error(Reason("The print job could not be created"));
        // The final 1 marks this document as the job's last and only one.
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.constData(), job, name.constData(),
                              CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), job, 0);
            throw Error(Reason("The printer did not take the document"));
        }
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) !=
            HTTP_STATUS_CONTINUE) {
            // The document is finished before the job is cancelled, closing the request still
            // under way.
            cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData());
            cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.constData(), job, 0);
            throw Error(Reason("The document could not be sent to the printer"));
        }
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.constData()) != IPP_STATUS_OK)
            throw Error(Reason("The printer did not accept the document"));
    }

private:
    // Adds CUPS's last error text when there is one, as in "The print job could not be created: "
    // followed by that text; a null or empty text leaves the message as it is.
    static std::string Reason(const char* what)
    {
        const char* reason = cupsLastErrorString();
        return reason && *reason ? std::string(what) + ": " + reason : std::string(what);
    }
};

}  // namespace

std::vector<JobOption> JobOptions(int copies, paper::Paper paper)
{
    // Copies below 1 become 1, so a choice of 0 or -3 sends "1".
    return {{"print-scaling", "none"},
            {"fit-to-page", "false"},
            {"copies", std::to_string(copies < 1 ? 1 : copies)},
            {"media", std::string(paper::PaperInfoOf(paper).mediaName)}};
}

std::optional<PrintChoice> RunSystemPrintDialog(QWidget* parent, const QString& title)
{
    // Checked before the dialog opens, so an empty list never shows a dialog.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw Error("There is no printer to print on");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // The job is the finished PDF: pages, scaling and file output are not ours
    // to offer here (Export writes a file).
    dialog.setOptions({});
    // A cancelled dialog is not an error: the caller gets nothing.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    if (printer.printerName().isEmpty())
        throw Error("No printer was chosen");
    return PrintChoice{printer.printerName(), printer.copyCount()};
}

std::unique_ptr<PdfJobSender> MakeCupsJobSender()
{
    return std::make_unique<CupsJobSender>();
}

}  // namespace halvane::platform
