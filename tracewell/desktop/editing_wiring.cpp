#include "desktop/editing_wiring.hpp"

#include "desktop/canvas_widget.hpp"
#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"
#include "editing/class_commands.hpp"
#include "editing/class_conversion.hpp"
#include "editing/polygon_commands.hpp"
#include "editing/selection_commands.hpp"

#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

#include <utility>

namespace tracewell {

EditingWiring::EditingWiring(MainWindow& window)
    : QObject(&window),
      window_(window),
      scrollBox2_(window.findChild<QScrollArea*>("ScrollBox2")),
      actions_({window.workspace(), window.ui(), nullptr})
{
    connectCanvas();
    connectButtons();
    connect(&window, &MainWindow::actionModeChosen, this, [this](int mode) { actions_.setActionMode(mode); });
    // Text fields keep Delete for themselves.
    connect(new QShortcut(QKeySequence(Qt::Key_Delete), &window), &QShortcut::activated, this,
            [this] { deleteSelectedShape(); });
}

Outcome EditingWiring::run(const std::function<Outcome(EditingContext&)>& command)
{
    return window_.runReporting([&](ChangeObserver* observer) {
        EditingContext context{window_.workspace(), window_.ui(), observer};
        actions_.setObserver(observer);
        return command(context);
    });
}

void EditingWiring::connectCanvas()
{
    CanvasWidget& canvas = window_.canvas();
    connect(&canvas, &CanvasWidget::pressed, this, [this](TPoint at, Qt::MouseButton) {
        run([&](EditingContext&) {
            actions_.press(at);
            return Outcome::Done;
        });
        scrollBox2_->setFocus();
    });
    connect(&canvas, &CanvasWidget::moved, this, [this](TPoint at) {
        // Only a rubber band or a dragged vertex shows the mouse position.
        if (actions_.move(at))
            window_.canvas().update();
    });
    connect(&canvas, &CanvasWidget::released, this, [this](TPoint at, Qt::MouseButton) {
        run([&](EditingContext&) {
            actions_.release(at);
            return Outcome::Done;
        });
    });
}

void EditingWiring::connectButtons()
{
    auto mode = [this] { return window_.actionMode(); };
    const std::pair<const char*, std::function<Outcome(EditingContext&)>> buttons[] = {
        {"Button1", [](EditingContext& c) { return dropPolygon(c); }},
        {"Button2", [](EditingContext& c) { return finishPolygon(c); }},
        {"Button3", [mode](EditingContext& c) { return deleteSelectedPolygon(c, mode()); }},
        {"Button4", [mode](EditingContext& c) { return deleteSelectedPoint(c, mode()); }},
        {"Button5", [mode](EditingContext& c) { return changeSelectedClass(c, mode()); }},
        {"Button6", [](EditingContext& c) { return deleteLastVertex(c); }},
        {"Button7", [](EditingContext& c) { return removeAllPoints(c); }},
        {"Button8", [](EditingContext& c) { return convertClassCommand(c, ShapeKind::Polygon); }},
        {"Button9", [](EditingContext& c) { return convertClassCommand(c, ShapeKind::Point); }},
        {"Button28", [](EditingContext& c) { return convertClassCommand(c, ShapeKind::Rectangle); }},
        {"Button11", [mode](EditingContext& c) { return showSelectedClass(c, mode(), ShapeKind::Polygon); }},
        {"Button12", [mode](EditingContext& c) { return showSelectedClass(c, mode(), ShapeKind::Point); }},
        {"Button25", [mode](EditingContext& c) { return showSelectedClass(c, mode(), ShapeKind::Rectangle); }},
        {"Button26", [mode](EditingContext& c) { return deleteSelectedRectangle(c, mode()); }},
        {"Button19", [](EditingContext& c) { return selectClassShapes(c, ShapeKind::Point); }},
        {"Button20", [](EditingContext& c) { return selectClassShapes(c, ShapeKind::Polygon); }},
        {"Button27", [](EditingContext& c) { return selectClassShapes(c, ShapeKind::Rectangle); }},
        {"Button21", [](EditingContext& c) { return deleteClassShapes(c, ShapeKind::Point); }},
        {"Button22", [](EditingContext& c) { return deleteClassShapes(c, ShapeKind::Polygon); }},
        {"Button23", [](EditingContext& c) { return unselectAll(c); }},
    };
    for (const auto& [name, command] : buttons)
        connect(window_.findChild<QPushButton*>(name), &QPushButton::clicked, this, [this, command = command] { run(command); });
}

void EditingWiring::deleteSelectedShape()
{
    const char* button = nullptr;
    switch (window_.actionMode()) {
    case SelectPolygon: button = "Button3"; break;
    case SelectPoint: button = "Button4"; break;
    case SelectRectangle: button = "Button26"; break;
    default: return;
    }
    window_.findChild<QPushButton*>(button)->click();
}

}  // namespace tracewell
