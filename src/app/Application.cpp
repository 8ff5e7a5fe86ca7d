#include "app/Application.hpp"

#include "results/NewNarrowResults.hpp"
#include "results/NewWideResults.hpp"
#include "results/OldNarrowResults.hpp"
#include "results/OldWideResults.hpp"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

namespace halvane {

namespace {

std::size_t Slot(Design design)
{
    switch (design) {
        case Design::OldWide: return 0;
        case Design::OldNarrow: return 1;
        case Design::NewWide: return 2;
        case Design::NewNarrow: return 3;
    }
    return 0;
}

}  // namespace

HalvaneApplication::HalvaneApplication()
{
    input_ = std::make_unique<THalvaneForm>(
        [this](Design design, const TScalingData& data, ModeFlags flags) {
            resultsWindow(design).ShowResults(data, flags);
        });
    results_[0] = std::make_unique<TOWResults>();
    results_[1] = std::make_unique<TONResults>();
    results_[2] = std::make_unique<TNWResults>();
    results_[3] = std::make_unique<TNNResults>();
    // Only the input window keeps the program running; the results windows
    // close with it.
    for (auto& window : results_)
        window->setAttribute(Qt::WA_QuitOnClose, false);
}

HalvaneApplication::~HalvaneApplication() = default;

ResultsForm& HalvaneApplication::resultsWindow(Design design)
{
    return *results_[Slot(design)];
}

void SetUpApplication()
{
    // One PNG a size, rendered at build time into folders named as the icon
    // theme names them ("16x16"), so the list of sizes is kept in data/
    // alone. Given its size, a PNG is only read when a window shows it,
    // which keeps them out of the start.
    QIcon icon;
    QDirIterator png(QStringLiteral(":/halvane/icons"), {QStringLiteral("*.png")}, QDir::Files,
                     QDirIterator::Subdirectories);
    while (png.hasNext()) {
        const QString path = png.next();
        const QStringList sides = png.fileInfo().dir().dirName().split(QLatin1Char('x'));
        const int side = sides.size() == 2 && sides[0] == sides[1] ? sides[0].toInt() : 0;
        icon.addFile(path, side > 0 ? QSize(side, side) : QSize());
    }
    QApplication::setWindowIcon(icon);
}

}  // namespace halvane
