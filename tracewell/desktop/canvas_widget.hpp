#pragma once
// The canvas: the current picture scaled by the zoom, with the shapes of the current image over
// it. It keeps only view state (zoom, the picture); everything it draws comes from the
// workspace. Mouse events leave it as image positions, mapped with the ratio it draws with.

#include "desktop/canvas_layers.hpp"
#include "io/picture_cache.hpp"
#include "model/annotations.hpp"

#include <QImage>
#include <QWidget>

class QPainter;

namespace tracewell {

class CanvasActions;
struct Workspace;

class CanvasWidget : public QWidget {
    Q_OBJECT
public:
    // The action mode (what selection highlights show) is read from `actions` when painting.
    CanvasWidget(Workspace& ws, const CanvasActions& actions, QWidget* parent = nullptr);

    void setZoomPercent(int percent);
    int zoomPercent() const { return zoomPercent_; }
    void setShowPointClasses(bool on);
    void setLook(const ShapeLook& look);
    void setHover(const HoverMark& hover);
    // The current picture's size in image pixels; empty without a picture.
    QSize imageSize() const;
    // The current image or the folder changed: loads the current picture. Throws
    // std::runtime_error when it cannot be read; the canvas is blank then.
    void pictureChanged();

    // The ratio the paint draws with: the zoom, raised so that the smaller side is at least 20
    // pixels long.
    double ratio() const;
    TPoint toImage(QPoint canvasPos) const;  // Round(pos / ratio), halves to even

    // Where the pictures come from (tests and benchmarks wait for its worker).
    PictureCache& pictureCache() { return pictures_; }

signals:
    void pressed(tracewell::TPoint imagePos, Qt::MouseButton button);
    void moved(tracewell::TPoint imagePos);
    void released(tracewell::TPoint imagePos, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void loadPicture();  // the current image at the current zoom, from the cache
    void fitToRatio();
    void drawPicture(QPainter& painter, const QRect& exposed) const;

    Workspace& ws_;
    int zoomPercent_ = 50;
    const CanvasActions& actions_;
    bool showPointClasses_ = false;
    ShapeLook look_;
    HoverMark hover_;
    PictureCache pictures_;  // also prepares the neighbours of the current image off this thread
    DrawnPicture drawn_;
    QImage picture_;  // drawn_'s pixels, shared
    quint64 pictureSerial_ = 0;  // counts the pictures loaded, so the layers know a new one
    CanvasLayers layers_;
};

}  // namespace tracewell
