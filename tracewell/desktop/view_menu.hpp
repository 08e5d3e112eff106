#pragma once
// The View menu: the look of the shapes (a colour per class, filled polygons, the classes shown),
// the zoom that fits the picture and the actual size, the shapes panel, the next image without shapes.

#include <QObject>

class QAction;

namespace tracewell {

class MainWindow;
class ViewOptions;

class ViewMenu : public QObject {
    Q_OBJECT
public:
    ViewMenu(MainWindow& window, ViewOptions& options);

    // The shapes panel's item, to follow the panel's visibility.
    QAction* shapesPanelItem() const { return shapesPanel_; }

private:
    QAction* shapesPanel_ = nullptr;
};

}  // namespace tracewell
