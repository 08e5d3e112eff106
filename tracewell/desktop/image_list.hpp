#pragma once
// The image list: one line "i : name" per image of the folder, underlined, blue, the current one
// red, a hand pointer over the names, and a tick with the number of shapes of the images that have
// some; a click makes that image current. A filter keeps the names holding a text. A list view over
// the workspace's names, so a folder of ten thousand images lists at once.

#include <QAbstractListModel>
#include <QListView>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tracewell {

struct Workspace;

class ImageListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ImageListModel(const Workspace& ws, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The number of shapes of the row's image.
    static constexpr int ShapeCountRole = Qt::UserRole;

    // The folder changed: every line again.
    void reload();
    // Lists only the first `count` images (those checked so far, while a folder's check runs
    // behind); the limit holds across reloads. listMore grows the list by rows at its end, where
    // setListedLimit leaves the lines to the reload that follows.
    void setListedLimit(std::size_t count) { limit_ = count; }
    void listMore(std::size_t count);
    std::size_t listedImages() const;  // the images of the folder the list may show
    // Image `previous` is no longer current, image indexImage is: their colours change.
    void currentChanged(int previous);
    // Shapes changed, on any image: the counts are read again.
    void shapesChanged();

    // Keeps the images whose name holds `text` (case ignored); empty: every image.
    void setFilter(const QString& text);
    int imageAt(int row) const;    // the image index of a row
    int rowOf(int image) const;    // the row of an image, -1 when the filter hides it
    // The image `step` rows away from `image` among those listed, -1 past the ends.
    int neighbour(int image, int step) const;
    // The first listed image after `image` without any shape, from the start again past the end;
    // -1 when no other listed image is without shapes.
    int nextWithoutShapes(int image) const;

private:
    const Workspace& ws_;
    QString filter_;
    std::vector<int> shown_;  // the images the filter keeps, in order; unused without a filter
    std::size_t limit_ = SIZE_MAX;  // the images past it are not listed yet
};

class ImageListView : public QListView {
    Q_OBJECT
public:
    explicit ImageListView(const Workspace& ws, QWidget* parent = nullptr);

    ImageListModel& imageModel() { return *model_; }

signals:
    void imageClicked(int index);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Typing in the list does not search it: digits choose the action mode of the window.
    void keyboardSearch(const QString&) override {}

private:
    ImageListModel* model_;
};

}  // namespace tracewell
