// Printing a document of the core: its PDF, the very bytes an export writes,
// goes to the print system as one job with scaling switched off, so a
// template printed at 1:1 stays 1:1 whatever paper the queue would fit it to.
// The print system sits behind a small interface, so that the windows can be
// tested without a printer.
#pragma once

#include "core/Errors.hpp"
#include "core/paper/Paper.hpp"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace halvane::platform {

// Where and how many: what the builder chose in the print dialog.
struct PrintChoice {
    QString printer;  // the queue's name
    int copies = 1;
};

// Asks the builder where to print `title`; nothing when cancelled.
using PrintDialog =
    std::function<std::optional<PrintChoice>(QWidget* parent, const QString& title)>;

// The system's print dialog. Throws Error when there is no printer at all.
std::optional<PrintChoice> RunSystemPrintDialog(QWidget* parent, const QString& title);

class PdfJobSender {
public:
    virtual ~PdfJobSender() = default;
    // Sends `pdf` as one job, its pages on `paper` as they are. Throws Error
    // with the print system's reason when the job is refused.
    virtual void send(const PrintChoice& choice, const std::string& pdf, const QString& title,
                      paper::Paper paper) = 0;
};

// The print system's options for a job of ours: no scaling, no fitting, the
// copies, and the paper the document is laid out on.
struct JobOption {
    std::string name;
    std::string value;
    friend bool operator==(const JobOption&, const JobOption&) = default;
};
std::vector<JobOption> JobOptions(int copies, paper::Paper paper);

// Through CUPS.
std::unique_ptr<PdfJobSender> MakeCupsJobSender();

}  // namespace halvane::platform
