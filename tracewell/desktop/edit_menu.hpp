#pragma once
// The Edit menu: undo and redo, named after the step they would take, the copy of the previous
// image's shapes, and "Same class as the last shape" (Ctrl+Shift+L), whose class the status bar
// shows while it is on.

#include <QObject>

class QAction;
class QLabel;

namespace tracewell {

class MainWindow;
class WorkKeeping;

class EditMenu : public QObject {
    Q_OBJECT
public:
    EditMenu(MainWindow& window, WorkKeeping& keeping);

    void undo();
    void redo();
    void copyPrevious();
    // The items' enabled state and captions, in the window's language.
    void showState();

private:
    MainWindow& window_;
    WorkKeeping& keeping_;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* sameClass_ = nullptr;
    QLabel* classUsed_ = nullptr;  // in the status bar: the class new shapes take
};

}  // namespace tracewell
