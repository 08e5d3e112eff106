#pragma once
// The Edit menu: undo and redo, named after the step they would take, and the copy of the previous
// image's shapes.

#include <QObject>

class QAction;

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
};

}  // namespace tracewell
