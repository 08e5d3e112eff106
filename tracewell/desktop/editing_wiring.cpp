#include "desktop/editing_wiring.hpp"

#include "desktop/canvas_widget.hpp"
#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"
#include "editing/class_commands.hpp"
#include "editing/class_conversion.hpp"
#include "editing/polygon_commands.hpp"
#include "editing/selection_commands.hpp"
#include "foundations/texts.hpp"

#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

#include <iterator>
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

Outcome EditingWiring::run(Text name, const std::function<Outcome(EditingContext&)>& command)
{
    Outcome outcome = Outcome::Failed;
    window_.runNamedStep(name, [&] {
        outcome = window_.runReporting([&](ChangeObserver* observer) {
            EditingContext context{window_.workspace(), window_.ui(), observer};
            actions_.setObserver(observer);
            return command(context);
        });
    });
    return outcome;
}

void EditingWiring::connectCanvas()
{
    CanvasWidget& canvas = window_.canvas();
    // A change made on the canvas is named after the mode that made it.
    const auto modeName = [this] {
        constexpr Text modes[] = {Text::ModeCreatePolygon, Text::ModeEditPolygon,  Text::ModeSelectPolygon,
                                  Text::ModeCreatePoint,   Text::ModeSelectPoint,  Text::ModeAddRectangle,
                                  Text::ModeSelectRectangle};
        const int mode = window_.actionMode();
        return mode >= 0 && mode < static_cast<int>(std::size(modes)) ? modes[mode] : Text::ModeCreatePolygon;
    };
    connect(&canvas, &CanvasWidget::pressed, this, [this, modeName](TPoint at, Qt::MouseButton) {
        run(modeName(), [&](EditingContext&) {
            actions_.press(at);
            return Outcome::Done;
        });
        scrollBox2_->setFocus();
    });
    connect(&canvas, &CanvasWidget::moved, this, [this](TPoint at) {
        // Only a rubber band, a dragged vertex or a rectangle being placed shows the mouse position.
        if (actions_.move(at))
            window_.canvas().update();
    });
    connect(&canvas, &CanvasWidget::released, this, [this, modeName](TPoint at, Qt::MouseButton) {
        run(modeName(), [&](EditingContext&) {
            actions_.release(at);
            return Outcome::Done;
        });
    });
}

void EditingWiring::connectButtons()
{
    auto mode = [this] { return window_.actionMode(); };
    struct Button {
        const char* name;
        Text caption;  // names the undo step the button makes
        std::function<Outcome(EditingContext&)> command;
    };
    const Button buttons[] = {
        {"Button1", Text::Button1Caption, [](EditingContext& c) { return dropPolygon(c); }},
        {"Button2", Text::Button2Caption, [](EditingContext& c) { return finishPolygon(c); }},
        {"Button3", Text::Button3Caption, [mode](EditingContext& c) { return deleteSelectedPolygon(c, mode()); }},
        {"Button4", Text::Button4Caption, [mode](EditingContext& c) { return deleteSelectedPoint(c, mode()); }},
        {"Button5", Text::Button5Caption, [mode](EditingContext& c) { return changeSelectedClass(c, mode()); }},
        {"Button6", Text::Button6Caption, [](EditingContext& c) { return deleteLastVertex(c); }},
        {"Button7", Text::Button7Caption, [](EditingContext& c) { return removeAllPoints(c); }},
        {"Button8", Text::Button8Caption, [](EditingContext& c) { return convertClassCommand(c, ShapeKind::Polygon); }},
        {"Button9", Text::Button9Caption, [](EditingContext& c) { return convertClassCommand(c, ShapeKind::Point); }},
        {"Button28", Text::Button28Caption, [](EditingContext& c) { return convertClassCommand(c, ShapeKind::Rectangle); }},
        {"Button11", Text::Button11Caption, [mode](EditingContext& c) { return showSelectedClass(c, mode(), ShapeKind::Polygon); }},
        {"Button12", Text::Button12Caption, [mode](EditingContext& c) { return showSelectedClass(c, mode(), ShapeKind::Point); }},
        {"Button25", Text::Button25Caption, [mode](EditingContext& c) { return showSelectedClass(c, mode(), ShapeKind::Rectangle); }},
        {"Button26", Text::Button26Caption, [mode](EditingContext& c) { return deleteSelectedRectangle(c, mode()); }},
        {"Button19", Text::Button19Caption, [](EditingContext& c) { return selectClassShapes(c, ShapeKind::Point); }},
        {"Button20", Text::Button20Caption, [](EditingContext& c) { return selectClassShapes(c, ShapeKind::Polygon); }},
        {"Button27", Text::Button27Caption, [](EditingContext& c) { return selectClassShapes(c, ShapeKind::Rectangle); }},
        {"Button21", Text::Button21Caption, [](EditingContext& c) { return deleteClassShapes(c, ShapeKind::Point); }},
        {"Button22", Text::Button22Caption, [](EditingContext& c) { return deleteClassShapes(c, ShapeKind::Polygon); }},
        {"Button23", Text::Button23Caption, [](EditingContext& c) { return unselectAll(c); }},
    };
    for (const Button& button : buttons)
        connect(window_.findChild<QPushButton*>(button.name), &QPushButton::clicked, this,
                [this, caption = button.caption, command = button.command] { run(caption, command); });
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
