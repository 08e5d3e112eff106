/*
 * Connects the main window's canvas and a Backspace shortcut to the magnetic and freehand outline
 * tools, sending each step that changes the workspace through the window's reporting runner with a
 * fresh editing context. Canvas presses, moves and releases are dispatched by the current action
 * mode, with positions first clamped to the current picture. The live path overlay is reset to an
 * empty path after each anchor change, finish or mode choice. The picture comes from an edge
 * picture cache keyed by the image's path, or is an empty matrix when there is no current image or
 * it cannot be read.
 */
#include "desktop/outline_tools.hpp"

#include "desktop/canvas_widget.hpp"
#include "desktop/live_path_overlay.hpp"
#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"
#include "editing/polygon_commands.hpp"
#include "geometry/picture_clip.hpp"
#include "outline/edge_path.hpp"
#include "outline/snap_commands.hpp"

#include <QShortcut>

#include <stdexcept>

namespace tracewell {

namespace {

// Divided by the canvas ratio at each press, so the closing distance stays 6 screen pixels at any
// zoom: at a ratio of 2 it is 3 image pixels.
constexpr double closeRadiusOnScreen = 6;  // pixels of the screen around the first anchor

}  // namespace

OutlineTools::OutlineTools(MainWindow& window)
    : QObject(&window), window_(window), live_(new LivePathOverlay(window.canvas()))
{
    connectCanvas();
    // Choosing any mode drops the live path, so a path from the magnetic tool is not left on
    // screen.
    connect(&window, &MainWindow::actionModeChosen, this, [this] { live_->show({}); });
    // Text fields keep Backspace and letters for themselves.
    connect(new QShortcut(QKeySequence(Qt::Key_Backspace), &window), &QShortcut::activated, this, [this] {
        if (window_.actionMode() != MagneticPolygonMode)
            return;
        run([this](EditingContext& c) { return magnetic_.removeLastAnchor(c); });
        live_->show({});
    });
}

Outcome OutlineTools::finishPolygon()
{
    live_->show({});
    // A magnetic outline closes along the edges, and only from three anchors: two anchors' path
    // holds enough vertices for a polygon, but joined back along the same edge it has no area.
    if (window_.actionMode() == MagneticPolygonMode)
        return run([this](EditingContext& c) { return magnetic_.close(c, picture()); });
    return run([](EditingContext& c) { return tracewell::finishPolygon(c); });
}

Outcome OutlineTools::snapSelectedPolygon()
{
    return run([this](EditingContext& c) {
        return tracewell::snapSelectedPolygon(c, window_.actionMode(), pictures_, defaultOutlineEpsilon);
    });
}

// The context is built inside the runner so that it carries the runner's change observer; the
// command's outcome is returned through the runner.
Outcome OutlineTools::run(const std::function<Outcome(EditingContext&)>& command)
{
    return window_.runReporting([&](ChangeObserver* observer) {
        EditingContext context{window_.workspace(), window_.ui(), observer};
        return command(context);
    });
}

const cv::Mat& OutlineTools::picture()
{
    const Workspace& ws = window_.workspace();
    // The index is checked against the list, so an index past its end returns the empty picture
    // instead of reading outside the list.
    if (!hasCurrentImage(ws) || static_cast<std::size_t>(ws.indexImage) >= ws.images.size())
        return none_;
    try {
        return pictures_.of(ws.directory / ws.images[ws.indexImage]);
    } catch (const std::runtime_error&) {
        return none_;  // the canvas shows the same file blank and says so
    }
}

TPoint OutlineTools::inPicture(TPoint at)
{
    const cv::Mat& shown = picture();
    // An empty picture has no size to clamp to, so the point passes unchanged.
    if (shown.empty())
        return at;
    return clampToPicture(at, {shown.cols, shown.rows});
}

void OutlineTools::connectCanvas()
{
    CanvasWidget& canvas = window_.canvas();
    connect(&canvas, &CanvasWidget::pressed, this, [this](TPoint at, Qt::MouseButton) {
        const int mode = window_.actionMode();
        if (mode == MagneticPolygonMode) {
            at = inPicture(at);
            const double closeRadius = closeRadiusOnScreen / window_.canvas().ratio();
            run([&](EditingContext& c) { return magnetic_.press(c, picture(), at, closeRadius); });
            live_->show({});
        } else if (mode == FreehandPolygonMode) {
            freehand_.press(window_.workspace(), inPicture(at));
            window_.canvas().update();
        }
    });
    connect(&canvas, &CanvasWidget::moved, this, [this](TPoint at) {
        const int mode = window_.actionMode();
        if (mode == MagneticPolygonMode)
            live_->show(magnetic_.livePath(window_.workspace(), picture(), inPicture(at)));
        else if (mode == FreehandPolygonMode && freehand_.move(window_.workspace(), inPicture(at)))
            window_.canvas().update();
    });
    connect(&canvas, &CanvasWidget::released, this, [this](TPoint at, Qt::MouseButton) {
        // A release outside the freehand mode, or with no trace under way, runs no command.
        if (window_.actionMode() != FreehandPolygonMode || !freehand_.tracing())
            return;
        at = inPicture(at);
        run([&](EditingContext& c) { return freehand_.release(c, at, defaultOutlineEpsilon); });
    });
}

}  // namespace tracewell
