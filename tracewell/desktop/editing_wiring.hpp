#pragma once
// Connects the canvas's mouse, the Delete key and the review keys of proposals to the core's editing actions,
// and runs the editing commands of the buttons.

#include "editing/editing_context.hpp"
#include "foundations/outcome.hpp"
#include "foundations/texts.hpp"

#include <QObject>

#include <functional>

class QScrollArea;

namespace tracewell {

class MainWindow;

class EditingWiring : public QObject {
public:
    explicit EditingWiring(MainWindow& window);

    // Runs an editing command as the window runs every command (errors shown, view refreshed), its
    // undo step named `name`.
    Outcome run(Text name, const std::function<Outcome(EditingContext&)>& command);

private:
    void connectCanvas();
    void deleteSelectedShape();

    MainWindow& window_;
    QScrollArea* scrollBox2_;  // the canvas's scroll box: takes the focus after a press
};

}  // namespace tracewell
