#pragma once
// The magnetic polygon's live path, drawn over the canvas: a transparent child of the canvas that
// covers it and lets the mouse through, so the canvas's own layers stay as they are.

#include "model/annotations.hpp"

#include <QWidget>

#include <vector>

namespace tracewell {

class CanvasWidget;

class LivePathOverlay : public QWidget {
public:
    explicit LivePathOverlay(CanvasWidget& canvas);

    // The path in image pixels; empty hides it.
    void show(std::vector<TPoint> path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect shownArea() const;  // the canvas pixels the path covers

    CanvasWidget& canvas_;
    std::vector<TPoint> path_;
};

}  // namespace tracewell
