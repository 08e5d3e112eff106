#pragma once
// What the canvas scroll box scrolls: the canvas at the top left, as a picture is first shown, or
// moved within a larger area after a zoom around the pointer, so that the image pixel under the
// pointer stays under it even where the picture is smaller than the box or near its edges.

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace tracewell {

class CanvasStage : public QWidget {
    Q_OBJECT
public:
    // Takes `canvas` as its child and follows its size.
    explicit CanvasStage(QWidget* canvas);

    // Back to the canvas alone at the top left (another picture, a zoom chosen by value).
    void reset();
    // Places the canvas so that its top left shows at `canvasTopLeft` in a viewport of `viewport`;
    // returns the scroll position that does it.
    QPoint place(QPoint canvasTopLeft, QSize viewport);
    // Where the canvas's top left is on the stage.
    QPoint canvasOffset() const { return canvas_->pos(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QWidget* canvas_;
    QSize trailing_;  // room after the canvas, so that a scroll past its end is in range
};

}  // namespace tracewell
