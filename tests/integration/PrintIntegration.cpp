// Print through a real print system. With a default printer, Print in a
// results window sends exactly one job, and the page that comes out holds the
// window's picture, at the top left of the printable area and at its size in
// inches. Without one, Print shows the error box and sends nothing.
//
// scripts/cups-test.sh runs these against a private CUPS daemon with a PDF
// queue, and tells them what it set up:
//   HALVANE_PRINT_OUTPUT  the directory where the PDF queue writes its files
//   HALVANE_PRINT_QUEUE   the queue that is the default (HalvanePDF if unset)
//   HALVANE_EXPECT_NO_DEFAULT_PRINTER=1  the print system has no default
//   HALVANE_LETTER_QUEUE  a PDF queue whose default paper is Letter
// Without them each test skips, so that no ordinary run needs a print system
// and none ever sends paper to a real printer.
//
// The Build window's Print sends a document's own PDF: what comes out has the
// exported file's pages at their size, and the template's 100 mm bar is
// 100 mm, also on a queue that would rather have Letter.
#include "app/Application.hpp"
#include "gui/AutoSizeLabel.hpp"
#include "gui/BuildWindow.hpp"
#include "support/ResultsWindows.hpp"
#include "support/ScopedSettings.hpp"
#include "support/Widgets.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace halvane {
namespace {

using testing::Find;

// What a command prints on its standard output, or nullopt when it cannot
// be run or fails.
std::optional<QString> Output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(-1) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The jobs the print system knows, finished ones included, one line each.
QStringList Jobs(const QString& which)
{
    const auto listing =
        Output(QStringLiteral("lpstat"), {QStringLiteral("-W"), which, QStringLiteral("-o")});
    return listing ? listing->split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList{};
}

// Waits for the print system to finish every job: no deadline, since how
// long a job takes is no business of this test (CTest's timeout and the
// script's guard against a hang). A queue that stops is a failure at once.
void WaitForEveryJob(const QString& queue)
{
    for (;;) {
        if (Jobs(QStringLiteral("not-completed")).isEmpty())
            return;
        const auto state = Output(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue});
        ASSERT_TRUE(state && !state->contains(QStringLiteral("disabled")))
            << "the queue stopped: " << state.value_or(QStringLiteral("(no answer)")).toStdString();
        QThread::msleep(100);
    }
}

QStringList Pdfs(const QString& directory)
{
    return QDir(directory).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// Every label's text, to see that Print changes none of them.
std::map<QString, QString> Texts(const QWidget* window)
{
    std::map<QString, QString> texts;
    for (const auto* label : window->findChildren<platform::AutoSizeLabel*>())
        texts[label->objectName()] = label->text();
    return texts;
}

// Starts the program and calculates the start state, which shows the old
// wide-band results window.
ResultsWindow& CalculateTheStartState(HalvaneApplication& app)
{
    app.inputWindow().show();
    QTest::mouseClick(Find<QPushButton>(&app.inputWindow(), QStringLiteral("CalculateButton")),
                      Qt::LeftButton);
    ResultsWindow& window = app.resultsWindow(Design::OldWide);
    window.activateWindow();
    QCoreApplication::processEvents();
    return window;
}

bool IsPaper(QRgb pixel)
{
    constexpr int kInk = 8;  // what the renderer's smoothing may leave on white
    return qRed(pixel) > 255 - kInk && qGreen(pixel) > 255 - kInk && qBlue(pixel) > 255 - kInk;
}

TEST(PrintIntegration, PrintSendsOneJobWhosePageShowsTheWindowAtTheTopLeftAtItsSize)
{
    const QString output = qEnvironmentVariable("HALVANE_PRINT_OUTPUT");
    if (output.isEmpty())
        GTEST_SKIP() << "needs a PDF queue as the default printer: run scripts/cups-test.sh";
    const QString queue = qEnvironmentVariable("HALVANE_PRINT_QUEUE", QStringLiteral("HalvanePDF"));
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    ASSERT_FALSE(printer.isNull()) << "no default printer";
    ASSERT_EQ(printer.printerName().toStdString(), queue.toStdString());
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    ASSERT_FALSE(renderer.isEmpty() || reader.isEmpty()) << "poppler-utils is not installed";
    ASSERT_TRUE(Pdfs(output).isEmpty()) << "the output directory is not empty";

    HalvaneApplication app;
    ResultsWindow& window = CalculateTheStartState(app);
    ASSERT_TRUE(window.isVisible());
    const auto texts = Texts(&window);
    const QStringList jobsBefore = Jobs(QStringLiteral("all"));
    auto* print = Find<QPushButton>(&window, QStringLiteral("PrintButton"));
    ASSERT_NE(print, nullptr);

    const auto box =
        testing::RunClosingErrorBox([print] { QTest::mouseClick(print, Qt::LeftButton); });
    ASSERT_FALSE(box.has_value()) << "error box: " << box->text.toStdString();
    // The picture Print took: the window as it is now (Print has the focus).
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Texts(&window), texts);

    WaitForEveryJob(queue);
    if (HasFatalFailure())
        return;
    const QStringList jobsAfter = Jobs(QStringLiteral("all"));
    QStringList newJobs;
    for (const QString& job : jobsAfter)
        if (!jobsBefore.contains(job))
            newJobs << job;
    ASSERT_EQ(newJobs.size(), 1) << "jobs: " << newJobs.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(newJobs.front().startsWith(queue + QLatin1Char('-')))
        << newJobs.front().toStdString();

    const QStringList pdfs = Pdfs(output);
    ASSERT_EQ(pdfs.size(), 1) << pdfs.join(QStringLiteral(", ")).toStdString();
    const QString pdf = QDir(output).filePath(pdfs.front());
    const auto info = Output(reader, {pdf});
    ASSERT_TRUE(info.has_value()) << "pdfinfo cannot read " << pdf.toStdString();
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral("(?m)^Pages:\\s+1$"))))
        << info->toStdString();

    // Rendered at the window's own 96 pixels per inch, the page holds the
    // window pixel for pixel, at the top left of the printable area.
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString base = scratch.filePath(QStringLiteral("page"));
    ASSERT_TRUE(
        Output(renderer, {"-r", "96", "-png", "-singlefile", "-f", "1", "-l", "1", pdf, base}))
        << "pdftoppm failed on " << pdf.toStdString();
    const QImage page = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());

    QRect inked;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!IsPaper(page.pixel(x, y)))
                inked |= QRect(x, y, 1, 1);
    const QPrinter setUp(printer, QPrinter::HighResolution);
    const QRectF printable = setUp.pageLayout().paintRect(QPageLayout::Inch);
    const QPoint corner(qRound(printable.left() * 96), qRound(printable.top() * 96));
    EXPECT_NEAR(inked.left(), corner.x(), 2);
    EXPECT_NEAR(inked.top(), corner.y(), 2);
    EXPECT_NEAR(inked.width(), shown.width(), 2);
    EXPECT_NEAR(inked.height(), shown.height(), 2);

    // The picture itself. Rendered at 288 pixels per inch, a whole multiple
    // of both the window's 96 and the page's 72 points, every window pixel is
    // a square of 3 x 3 that starts on a whole pixel, so each square's mean is
    // that pixel as printed, with no smoothing across a fractional margin.
    constexpr int kFine = 3;
    const QPoint fineCorner(qRound(printable.left() * 96 * kFine),
                            qRound(printable.top() * 96 * kFine));
    const QString fineBase = scratch.filePath(QStringLiteral("fine"));
    ASSERT_TRUE(Output(
        renderer, {"-r", QString::number(96 * kFine), "-x", QString::number(fineCorner.x()), "-y",
                   QString::number(fineCorner.y()), "-W", QString::number(shown.width() * kFine),
                   "-H", QString::number(shown.height() * kFine), "-png", "-singlefile", "-f", "1",
                   "-l", "1", pdf, fineBase}));
    const QImage fine =
        QImage(fineBase + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(fine.size(), shown.size() * kFine);
    QImage printed(shown.size(), QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kFine; ++dy)
                for (int dx = 0; dx < kFine; ++dx) {
                    const QRgb p = fine.pixel(x * kFine + dx, y * kFine + dy);
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                }
            constexpr int kCells = kFine * kFine;
            printed.setPixel(x, y,
                             qRgb((sum[0] + kCells / 2) / kCells, (sum[1] + kCells / 2) / kCells,
                                  (sum[2] + kCells / 2) / kCells));
        }
    // The print path smooths the picture as it scales it up to the printer's
    // resolution, which blurs each edge by about a pixel: compared in blocks
    // of 4 x 4 window pixels, the two agree but for that.
    constexpr int kBlock = 4;
    double difference = 0;
    int far = 0;
    int blocks = 0;
    for (int y = 0; y + kBlock <= shown.height(); y += kBlock)
        for (int x = 0; x + kBlock <= shown.width(); x += kBlock) {
            int d[3] = {0, 0, 0};
            for (int dy = 0; dy < kBlock; ++dy)
                for (int dx = 0; dx < kBlock; ++dx) {
                    const QRgb a = shown.pixel(x + dx, y + dy);
                    const QRgb b = printed.pixel(x + dx, y + dy);
                    d[0] += qRed(a) - qRed(b);
                    d[1] += qGreen(a) - qGreen(b);
                    d[2] += qBlue(a) - qBlue(b);
                }
            const double block =
                double(std::abs(d[0]) + std::abs(d[1]) + std::abs(d[2])) / (kBlock * kBlock);
            difference += block;
            if (block > 48)
                ++far;
            ++blocks;
        }
    EXPECT_LT(difference / blocks / 3, 3.0) << "mean difference per channel";
    EXPECT_LT(double(far) / blocks, 0.02) << far << " of " << blocks << " blocks differ clearly";
    if (HasFailure()) {
        // The pictures beside the PDF, to look at.
        shown.save(QDir(output).filePath(QStringLiteral("window.png")));
        printed.save(QDir(output).filePath(QStringLiteral("printed-window.png")));
        page.save(QDir(output).filePath(QStringLiteral("page-at-96dpi.png")));
        ADD_FAILURE() << "the window's and the page's pictures are in " << output.toStdString();
    }
}

TEST(PrintIntegration, WithoutADefaultPrinterPrintShowsTheErrorAndSendsNothing)
{
    if (qEnvironmentVariable("HALVANE_EXPECT_NO_DEFAULT_PRINTER") != QStringLiteral("1"))
        GTEST_SKIP() << "needs a print system without a default printer: run scripts/cups-test.sh";
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    ASSERT_TRUE(printer.isNull()) << "the default printer is "
                                  << printer.printerName().toStdString();
    const QString output = qEnvironmentVariable("HALVANE_PRINT_OUTPUT");
    const QStringList pdfsBefore = output.isEmpty() ? QStringList{} : Pdfs(output);

    HalvaneApplication app;
    ResultsWindow& window = CalculateTheStartState(app);
    ASSERT_TRUE(window.isVisible());
    const auto texts = Texts(&window);
    const QStringList jobsBefore = Jobs(QStringLiteral("all"));
    auto* print = Find<QPushButton>(&window, QStringLiteral("PrintButton"));
    ASSERT_NE(print, nullptr);

    const auto box =
        testing::RunClosingErrorBox([print] { QTest::mouseClick(print, Qt::LeftButton); });

    ASSERT_TRUE(box.has_value()) << "no error box";
    EXPECT_EQ(box->caption.toStdString(), "halvane");
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_EQ(box->buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(box->text.toStdString(), "There is no default printer currently selected.");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Texts(&window), texts);
    // A job is in the print system's list from the moment it is sent.
    EXPECT_EQ(Jobs(QStringLiteral("all")), jobsBefore);
    if (!output.isEmpty()) {
        EXPECT_EQ(Pdfs(output), pdfsBefore);
    }
}

// What pdfinfo says of a PDF: its page count and its first page's size in points.
struct PdfFacts {
    int pages = 0;
    QSizeF pageSize;
};

std::optional<PdfFacts> FactsOf(const QString& pdf)
{
    const auto info = Output(QStringLiteral("pdfinfo"), {pdf});
    if (!info)
        return std::nullopt;
    const auto pages = QRegularExpression(QStringLiteral("(?m)^Pages:\\s+(\\d+)")).match(*info);
    const auto size =
        QRegularExpression(QStringLiteral("(?m)^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"))
            .match(*info);
    if (!pages.hasMatch() || !size.hasMatch())
        return std::nullopt;
    return PdfFacts{pages.captured(1).toInt(),
                    QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble())};
}

// The template's 100 mm bar as printed, in millimetres: the longest run of ink
// along a row of the band where the page's header puts it (12 to 20 mm from
// the top, left of x = 125 mm, short of the 4-inch bar). A landscape page that
// the print system turned onto portrait paper is turned back first, whichever
// way it went.
std::optional<double> BarLength(const QString& pdf, const QString& scratch)
{
    constexpr int kDpi = 600;
    const QString base = QDir(scratch).filePath(QStringLiteral("raster"));
    if (!Output(QStringLiteral("pdftoppm"), {"-r", QString::number(kDpi), "-gray", "-singlefile",
                                             "-f", "1", "-l", "1", pdf, base}))
        return std::nullopt;
    QImageReader::setAllocationLimit(512);
    QImage page(base + QStringLiteral(".pgm"));
    if (page.isNull())
        return std::nullopt;
    page = page.convertToFormat(QImage::Format_Grayscale8);
    const auto pixels = [](double mm) { return int(mm / 25.4 * kDpi); };
    const auto longestInBand = [&](const QImage& image) {
        int longest = 0;
        for (int y = pixels(12); y < std::min(image.height(), pixels(20)); ++y) {
            const uchar* row = image.constScanLine(y);
            int run = 0;
            for (int x = 0; x < std::min(image.width(), pixels(125)); ++x) {
                run = row[x] < 128 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest * 25.4 / kDpi;
    };
    if (page.width() > page.height())
        return longestInBand(page);
    double best = 0;
    for (const int angle : {90, -90})
        best = std::max(best, longestInBand(page.transformed(QTransform().rotate(angle))));
    return best;
}

// Prints the start state's template from its Build window on `queue` and
// checks what the queue made of it against the exported file.
void PrintTemplateAndMeasure(const QString& queue)
{
    const QString output = qEnvironmentVariable("HALVANE_PRINT_OUTPUT");
    ASSERT_FALSE(output.isEmpty());
    const testing::ScopedSettings settings;
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QStringList before = Pdfs(output);

    const auto results = testing::MakeResultsWindow(Design::OldWide);
    results->ShowResults(Calculate(FieldNumbers{}, {}), {});
    QTest::mouseClick(Find<QPushButton>(results.get(), QStringLiteral("BuildButton")),
                      Qt::LeftButton);
    BuildWindow* build = results->buildWindow();
    ASSERT_NE(build, nullptr);
    auto* paperBox = Find<QComboBox>(build, QStringLiteral("PaperCombo"));
    paperBox->setCurrentIndex(paperBox->findData(int(paper::Paper::A4)));
    Find<QTabWidget>(build, QStringLiteral("BuildTabs"))
        ->setCurrentIndex(int(BuildWindow::Tab::Template));
    build->setPrintDialog([&](QWidget*, const QString&) {
        return std::optional(platform::PrintChoice{queue, 1});
    });
    const QString exported = scratch.filePath(QStringLiteral("exported.pdf"));
    {
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = build->pdfBytes(BuildWindow::Document::Template, {});
        file.write(bytes.data(), qint64(bytes.size()));
    }

    const auto box = testing::RunClosingErrorBox([build] {
        QTest::mouseClick(Find<QPushButton>(build, QStringLiteral("PrintButton")), Qt::LeftButton);
    });
    ASSERT_FALSE(box.has_value()) << "error box: " << box->text.toStdString();
    WaitForEveryJob(queue);
    if (::testing::Test::HasFatalFailure())
        return;
    QStringList made;
    for (const QString& pdf : Pdfs(output))
        if (!before.contains(pdf))
            made << pdf;
    ASSERT_EQ(made.size(), 1) << made.join(QStringLiteral(", ")).toStdString();
    const QString printed = QDir(output).filePath(made.front());

    const auto want = FactsOf(exported);
    const auto got = FactsOf(printed);
    ASSERT_TRUE(want && got);
    EXPECT_EQ(got->pages, want->pages);
    // The same sheet of paper; the print system may feed a landscape page
    // turned onto portrait paper, which moves nothing on the sheet.
    const auto sheet = [](QSizeF size) { return std::minmax(size.width(), size.height()); };
    EXPECT_NEAR(sheet(got->pageSize).first, sheet(want->pageSize).first, 1.0);
    EXPECT_NEAR(sheet(got->pageSize).second, sheet(want->pageSize).second, 1.0);
    const auto bar = BarLength(printed, scratch.path());
    ASSERT_TRUE(bar.has_value()) << "pdftoppm failed on " << printed.toStdString();
    EXPECT_NEAR(*bar, 100.0, 0.1) << "the 100 mm bar as printed";
}

TEST(PrintIntegration, BuildPrintSendsTheTemplateAsExportedAtItsTrueSize)
{
    const QString queue = qEnvironmentVariable("HALVANE_PRINT_QUEUE");
    if (qEnvironmentVariable("HALVANE_PRINT_OUTPUT").isEmpty() || queue.isEmpty())
        GTEST_SKIP() << "needs a PDF queue: run scripts/cups-test.sh";
    PrintTemplateAndMeasure(queue);
}

TEST(PrintIntegration, BuildPrintOnALetterQueueLeavesAnA4TemplateUnscaled)
{
    const QString queue = qEnvironmentVariable("HALVANE_LETTER_QUEUE");
    if (qEnvironmentVariable("HALVANE_PRINT_OUTPUT").isEmpty() || queue.isEmpty())
        GTEST_SKIP() << "needs a PDF queue whose paper is Letter: run scripts/cups-test.sh";
    PrintTemplateAndMeasure(queue);
}

}  // namespace
}  // namespace halvane
