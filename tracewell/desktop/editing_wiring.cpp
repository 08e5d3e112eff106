#include "desktop/editing_wiring.hpp"

#include "desktop/canvas_widget.hpp"
#include "desktop/command_panel.hpp"
#include "desktop/main_window.hpp"
#include "desktop/qt_ui.hpp"
#include "editing/canvas_actions.hpp"
#include "prelabel/proposal_review.hpp"

#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

namespace tracewell {

EditingWiring::EditingWiring(MainWindow& window)
    : QObject(&window),
      window_(window),
      scrollBox2_(window.findChild<QScrollArea*>("ScrollBox2"))
{
    connectCanvas();
    // Text fields keep Delete for themselves.
    connect(new QShortcut(QKeySequence(Qt::Key_Delete), &window), &QShortcut::activated, this,
            [this] { deleteSelectedShape(); });
    // A model's proposals: A accepts the selected one (Delete rejects it as any shape), Shift+A
    // every one of the image.
    connect(new QShortcut(QKeySequence(Qt::Key_A), &window), &QShortcut::activated, this,
            [this] { run(Text::AcceptProposalStep, [](EditingContext& context) { return acceptProposal(context); }); });
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_A), &window), &QShortcut::activated, this, [this] {
        run(Text::AcceptImageProposalsStep, [](EditingContext& context) { return acceptImageProposals(context, 0.0); });
    });
}

Outcome EditingWiring::run(Text name, const std::function<Outcome(EditingContext&)>& command)
{
    Outcome outcome = Outcome::Failed;
    window_.runNamedStep(name, [&] {
        outcome = window_.runReporting([&](ChangeObserver* observer) {
            EditingContext context{window_.workspace(), window_.ui(), observer};
            window_.canvasActions().setObserver(observer);
            return command(context);
        });
    });
    return outcome;
}

void EditingWiring::connectCanvas()
{
    CanvasWidget& canvas = window_.canvas();
    // A change made on the canvas is named after the mode that made it.
    const auto modeName = [this] { return actionModeCaptions[window_.actionMode()]; };
    connect(&canvas, &CanvasWidget::pressed, this, [this, modeName](TPoint at, Qt::MouseButton) {
        run(modeName(), [&](EditingContext&) {
            window_.canvasActions().press(at);
            return Outcome::Done;
        });
        scrollBox2_->setFocus();
    });
    connect(&canvas, &CanvasWidget::moved, this, [this](TPoint at) {
        // Only a rubber band, a dragged vertex or a rectangle being placed shows the mouse position.
        if (window_.canvasActions().move(at))
            window_.canvas().update();
    });
    connect(&canvas, &CanvasWidget::released, this, [this, modeName](TPoint at, Qt::MouseButton, bool dragged) {
        run(modeName(), [&](EditingContext&) {
            window_.canvasActions().release(at, dragged);
            return Outcome::Done;
        });
    });
}

void EditingWiring::deleteSelectedShape()
{
    CommandButton button{};
    switch (window_.actionMode()) {
    case SelectPolygon: button = CommandButton::DeleteSelectedPolygon; break;
    case SelectPoint: button = CommandButton::DeleteSelectedPoint; break;
    case SelectRectangle: button = CommandButton::DeleteSelectedRectangle; break;
    default: return;
    }
    window_.button(button)->click();
}

}  // namespace tracewell
