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
    // The current image or the folder changed: shows the current picture when it is ready, else
    // its preview or a plain area of its size until the worker has it (neither waits for a
    // decoding). Throws std::runtime_error when the image's header cannot be read; the canvas is
    // blank then.
    void pictureChanged();

    // The ratio the paint draws with: the zoom, raised so that the smaller side is at least 20
    // pixels long.
    double ratio() const;
    TPoint toImage(QPoint canvasPos) const;  // Round(pos / ratio), halves to even

    // The picture of the current image at the zoom is shown: no preview, no plain area, no
    // picture of another zoom stretched (tests and benchmarks wait for it).
    bool showsFinalPicture() const { return !picture_.isNull() && !drawn_.preview && drawn_.ratio == ratio(); }
    // A picture of the current image is shown, its preview or its final one.
    bool showsPicture() const { return !picture_.isNull(); }

    // Where the pictures come from (tests and benchmarks wait for its worker).
    PictureCache& pictureCache() { return pictures_; }

signals:
    // The worker could not decode the current image (the error's text); the canvas is blank.
    void unreadable(const QString& error);
    void pressed(tracewell::TPoint imagePos, Qt::MouseButton button);
    void moved(tracewell::TPoint imagePos);
    // `dragged`: the pointer went further from where it was pressed than a click's jitter.
    void released(tracewell::TPoint imagePos, Qt::MouseButton button, bool dragged);
    void left();  // the pointer left the canvas

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Takes what the cache holds for the current image at the zoom: its picture, or its preview
    // when nothing of it is shown; otherwise what is shown stays, stretched to the zoom.
    void takePicture();
    void pictureArrived();  // the worker kept a picture of the current image
    void fitToRatio();
    void drawPicture(QPainter& painter, const QRect& exposed) const;

    Workspace& ws_;
    int zoomPercent_ = 50;
    const CanvasActions& actions_;
    bool showPointClasses_ = false;
    ShapeLook look_;
    HoverMark hover_;
    PictureCache pictures_;  // also prepares the neighbours of the current image off this thread
    int shownIndex_ = -1;  // the image the canvas shows, as the cache lists it
    ImageSize imageSize_;  // its size; empty without an image
    DrawnPicture drawn_;
    QImage picture_;  // drawn_'s pixels, shared; null until a picture of the image is ready
    quint64 pictureSerial_ = 0;  // counts the pictures loaded, so the layers know a new one
    CanvasLayers layers_;
    QPoint pressedAt_;  // where the button went down, to tell a drag from a click
};

}  // namespace tracewell
