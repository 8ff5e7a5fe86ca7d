#include "app/Application.hpp"

#include "core/DesignRegistry.hpp"
#include "gui/ScreenFit.hpp"

#include <QApplication>
#include <QDirIterator>
#include <QEvent>
#include <QIcon>
#include <QKeySequence>
#include <QShortcut>
#include <QTimer>

#include <functional>
#include <utility>

namespace halvane {

namespace {

// Runs `action` once, after the widget's first paint.
class FirstPaintWatcher : public QObject {
public:
    FirstPaintWatcher(QWidget* widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                action_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> action_;
};

void OnFirstPaint(QWidget* widget, std::function<void()> action)
{
    new FirstPaintWatcher(widget, std::move(action));
}

std::size_t Slot(Design design)
{
    return static_cast<std::size_t>(design);
}

}  // namespace

HalvaneApplication::HalvaneApplication() : results_(Designs().size())
{
    input_ = std::make_unique<THalvaneForm>(
        [this](Design design, const TScalingData& data, ModeFlags flags) {
            ResultsWindow& window = resultsWindow(design);
            window.ShowResults(data, flags);
            latest_ = &window;
        });
    platform::FitOnFirstShow(input_.get());

    // The keyboard's way to the results, which open without the focus.
    auto* toResults = new QShortcut(kShowResultsKey, input_.get());
    QObject::connect(toResults, &QShortcut::activated, input_.get(),
                     [this] { activateLatestResults(); });
}

HalvaneApplication::~HalvaneApplication() = default;

ResultsWindow& HalvaneApplication::resultsWindow(Design design)
{
    std::unique_ptr<ResultsWindow>& window = results_[Slot(design)];
    if (!window) {
        window = MakeResultsWindow(design);
        // Only the input window keeps the program running; the results
        // windows close with it.
        window->setAttribute(Qt::WA_QuitOnClose, false);
        platform::FitOnFirstShow(window.get(), [this] { return input_->screen(); });
    }
    return *window;
}

void HalvaneApplication::buildResultsWindowsLater()
{
    // Once the input window has painted, one window an idle turn of the event
    // loop: the input window is on screen first and answers at once, and the
    // first calculation finds its window ready.
    OnFirstPaint(input_.get(), [this] {
        for (const DesignEntry& entry : Designs())
            QTimer::singleShot(0, input_.get(),
                               [this, design = entry.design] { (void)resultsWindow(design); });
    });
}

void HalvaneApplication::activateLatestResults()
{
    if (!latest_)
        return;
    latest_->show();
    latest_->raise();
    latest_->activateWindow();
}

void SetUpApplication()
{
    // One PNG a size, rendered at build time into folders named as the icon
    // theme names them ("16x16"), so the list of sizes is kept in data/
    // alone. A title bar or a task switcher wants 64 px at most; the larger
    // ones, for menus and docks, come from the installed theme, and decoding
    // them here would cost the start as much as building a window.
    constexpr int kLargestWindowIcon = 64;
    QIcon icon;
    QDirIterator png(QStringLiteral(":/halvane/icons"), {QStringLiteral("*.png")}, QDir::Files,
                     QDirIterator::Subdirectories);
    while (png.hasNext()) {
        const QString path = png.next();
        const QStringList sides = png.fileInfo().dir().dirName().split(QLatin1Char('x'));
        const int side = sides.size() == 2 && sides[0] == sides[1] ? sides[0].toInt() : 0;
        if (side > 0 && side <= kLargestWindowIcon)
            icon.addFile(path, QSize(side, side));
    }
    QApplication::setWindowIcon(icon);
}

}  // namespace halvane
