// Renders the input window, the four results windows and each tab of the
// Build windows to PNG files, for looking at the layout without a desktop:
//   halvane_render OUTDIR [GHZ] [strip] [square] [inches]
// The results windows show a calculation from the start sizes (in the unit
// chosen) at the given frequency; the Build windows start from no settings.
#include "app/Application.hpp"
#include "core/Numerics.hpp"
#include "gui/BuildWindow.hpp"
#include "gui/LocaleWatcher.hpp"
#include "gui/PerformanceTab.hpp"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: halvane_render OUTDIR [GHZ] [strip] [square] [inches]\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The Build window's remembered settings are the user's business, not ours.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    halvane::SetUpApplication();
    halvane::platform::LocaleWatcher::Refresh();

    const QDir out(QString::fromLocal8Bit(argv[1]));
    halvane::FieldNumbers numbers;
    halvane::ModeFlags flags;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "strip") == 0)
            flags.IsStrip = true;
        else if (std::strcmp(argv[i], "square") == 0)
            flags.IsSquareBoom = true;
        else if (std::strcmp(argv[i], "inches") == 0)
            flags.IsInches = true;
        else
            numbers.Frequency = halvane::ParseFloat(argv[i]);
    }
    if (flags.IsInches) {
        numbers.RodDiameter = 0.0945L;
        numbers.ElementWidth = 0.1969L;
        numbers.ElementThickness = 0.0197L;
        numbers.BoomDiameter = numbers.BoomWidth = 0.5L;
    }

    halvane::HalvaneApplication windows;
    windows.inputWindow().grab().save(out.filePath(QStringLiteral("input.png")));
    const halvane::TScalingData data = halvane::Calculate(numbers, flags);
    for (auto design : {halvane::Design::OldWide, halvane::Design::OldNarrow,
                        halvane::Design::NewWide, halvane::Design::NewNarrow}) {
        auto& window = windows.resultsWindow(design);
        window.ShowResults(data, flags);
        window.grab().save(out.filePath(window.objectName() + QStringLiteral(".png")));
        window.findChild<QPushButton*>(QStringLiteral("BuildButton"))->click();
        halvane::BuildWindow* build = window.buildWindow();
        if (!build)
            continue;
        auto* tabs = build->findChild<QTabWidget*>(QStringLiteral("BuildTabs"));
        const QStringList names{QStringLiteral("cutlist"), QStringLiteral("drawing"),
                                QStringLiteral("template"), QStringLiteral("performance")};
        build->show();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            // The prediction, when nec2c is there to make it, before the picture.
            QElapsedTimer waited;
            waited.start();
            while (tabs->currentWidget() == build->performance() &&
                   !build->performance()->prediction() &&
                   (build->performance()->running() || waited.elapsed() < 1000) &&
                   waited.elapsed() < 300000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            build->grab().save(out.filePath(window.objectName() + QStringLiteral("-build-") +
                                            names.value(tab) + QStringLiteral(".png")));
        }
        build->close();
    }
    return 0;
}
