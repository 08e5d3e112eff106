#pragma once
// The shapes panel, beside the canvas (under the command area, which keeps its width): the current image's polygons, keypoints and
// rectangles, each with its number, class and colour (a click selects it, a double click changes
// its class), and the classes of the whole folder with their counts and a box to hide each on the
// canvas. Both lists read the workspace when asked, so they follow every change, undo included.

#include "model/shape_kind.hpp"

#include <QAbstractListModel>
#include <QFrame>
#include <QHash>
#include <QPixmap>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QListView;
class QListWidget;
class QListWidgetItem;

namespace tracewell {

class ViewOptions;
struct Workspace;

// One line per shape of the current image: polygons, then keypoints, then rectangles.
class ImageShapesModel : public QAbstractListModel {
    Q_OBJECT
public:
    ImageShapesModel(const Workspace& ws, const ViewOptions& options, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void reload();
    // The kind of shape and its index in its image list of the row.
    std::pair<ShapeKind, int32_t> shapeAt(int row) const;
    // The row of the shape selected in the workspace for `actionMode`, or -1.
    int selectedRow(int actionMode) const;

    void setLanguage(int32_t langue);
    // A square of `colour` with a thin border, made once per colour.
    QPixmap swatch(const QColor& colour) const;

private:
    const Workspace& ws_;
    const ViewOptions& options_;
    int32_t langue_ = 0;
    std::pair<int32_t, int> shown_{-1, 0};  // the image and the number of lines the view was last given
    mutable QHash<QRgb, QPixmap> swatches_;
};

class ShapesPanel : public QFrame {
    Q_OBJECT
public:
    ShapesPanel(const Workspace& ws, ViewOptions& options, QWidget* parent = nullptr);

    // Reads the workspace again: the current image's shapes, the folder's classes and counts.
    void refresh(int actionMode);
    void retranslate(int32_t langue);

    QListView& shapeList() { return *shapes_; }
    QListWidget& classList() { return *classes_; }
    ImageShapesModel& shapesModel() { return *model_; }

signals:
    // A shape was clicked (`change`: double-clicked, to change its class).
    void shapeChosen(tracewell::ShapeKind kind, int32_t index, bool change);

private:
    void classTicked(QListWidgetItem* item);

    const Workspace& ws_;
    ViewOptions& options_;
    ImageShapesModel* model_;
    QLabel* shapesTitle_;
    QListView* shapes_;
    QLabel* classesTitle_;
    QListWidget* classes_;
    std::vector<std::pair<std::string, int>> shownCounts_;  // what the class list shows now
    bool filling_ = false;  // the class list is being rebuilt: its ticks are not the user's
};

// "Polygone 3 : lip": the kind, the number (index + 1) and the class, in the language.
QString shapeCaption(ShapeKind kind, int32_t index, const std::string& classe, int32_t langue);

// The number of shapes of each class the folder's shapes use, in the order of folderClasses (then
// by name, for classes missing from the lists).
std::vector<std::pair<std::string, int>> classCounts(const Workspace& ws);

}  // namespace tracewell
