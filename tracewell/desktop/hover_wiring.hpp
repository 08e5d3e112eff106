#pragma once
// Before a click, in the modes that take an existing shape (edit a polygon's vertex, select a
// polygon, a keypoint or a rectangle): the shape or vertex the click would take is drawn stronger
// and the status bar names it ("Polygone 3 : lip").

#include "model/annotations.hpp"

#include <QObject>
#include <QString>

namespace tracewell {

class MainWindow;

class HoverWiring : public QObject {
    Q_OBJECT
public:
    explicit HoverWiring(MainWindow& window);

private:
    void moved(TPoint at);
    void clear();
    void showCaption(const QString& caption);  // empty: none

    MainWindow& window_;
    bool captionShown_ = false;  // the status bar shows what a click would take
};

}  // namespace tracewell
