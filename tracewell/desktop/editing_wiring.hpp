#pragma once
// Connects the canvas's mouse, the editing buttons, the action selector and the Delete key of the
// main window to the core's editing actions.

#include "editing/canvas_actions.hpp"
#include "foundations/texts.hpp"

#include <QObject>

#include <functional>

class QScrollArea;

namespace tracewell {

class MainWindow;

class EditingWiring : public QObject {
public:
    explicit EditingWiring(MainWindow& window);

private:
    void connectCanvas();
    void connectButtons();
    // Runs an editing command as the window runs every command (errors shown, view refreshed), its
    // undo step named `name`.
    Outcome run(Text name, const std::function<Outcome(EditingContext&)>& command);
    void deleteSelectedShape();

    MainWindow& window_;
    QScrollArea* scrollBox2_;
    CanvasActions actions_;
};

}  // namespace tracewell
