/*
 * Builds the side panel that lists the current image's shapes and the folder's classes with their
 * counts. ImageShapesModel presents the current image's polygons, then its points, then its
 * rectangles as one flat list. shapeAt maps a row back to a kind and index, and selectedRow maps
 * the workspace selection to a row. ShapesPanel::refresh reloads that model, selects the current
 * shape, and rebuilds the class list only when the counts changed; unticking a class hides it
 * through the view options. Clicks and double clicks on a shape line emit shapeChosen with its
 * kind and index.
 */
#include "desktop/shapes_panel.hpp"

#include "desktop/view_options.hpp"
#include "editing/editing_context.hpp"
#include "formats/labelme/labelme_details.hpp"
#include "foundations/texts.hpp"
#include "model/workspace.hpp"

#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPalette>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_map>

namespace tracewell {

namespace {

constexpr int panelWidth = 230;  // as wide as the image list on the other side

std::size_t countOf(const Workspace& ws, ShapeKind kind)
{
    // Without a current image, every kind counts zero, so the model shows no rows.
    if (!hasCurrentImage(ws))
        return 0;
    const auto image = static_cast<std::size_t>(ws.indexImage);
    switch (kind) {
    case ShapeKind::Polygon: return ws.imagesContent[image].polygones.size();
    case ShapeKind::Point: return ws.pointsImages[image].points.size();
    case ShapeKind::Rectangle: return ws.rectangles[image].rectangles.size();
    }
    // Reached only for a value outside the three named kinds.
    return 0;
}

}  // namespace

QString shapeCaption(ShapeKind kind, int32_t index, const std::string& classe, int32_t langue)
{
    const Text name = kind == ShapeKind::Polygon ? Text::ShapePolygon
                      : kind == ShapeKind::Point ? Text::ShapePoint
                                                 : Text::ShapeRectangle;
    // Indexes show from 1: polygon index 0 of class car gives the translated kind name followed by
    // "1 : car".
    return QString::fromStdString(tr(name, langue)) + QLatin1Char(' ') + QString::number(index + 1) +
           QLatin1String(" : ") + QString::fromStdString(classe);
}

std::vector<std::pair<std::string, int>> classCounts(const Workspace& ws)
{
    // The counts cover every image of the folder, not just the current one.
    std::unordered_map<std::string, int> counts;
    for (std::size_t image = 0; image < ws.images.size(); ++image) {
        for (const tpolygon& polygon : ws.imagesContent[image].polygones)
            ++counts[polygon.classe];
        for (const tpoint_& point : ws.pointsImages[image].points)
            ++counts[point.classe];
        for (const trectangle& rectangle : ws.rectangles[image].rectangles)
            ++counts[rectangle.classe];
    }
    // The class lists outlive a folder (the class dialog offers them in the next one): only the
    // classes this folder's shapes use are listed, in the lists' order, then any they lack.
    std::vector<std::pair<std::string, int>> listed;
    for (const std::string& classe : folderClasses(ws)) {
        const auto found = counts.find(classe);
        if (found != counts.end()) {
            listed.emplace_back(classe, found->second);
            counts.erase(found);
        }
    }
    std::vector<std::pair<std::string, int>> unlisted(counts.begin(), counts.end());
    // Classes that no list names follow, in name order.
    std::sort(unlisted.begin(), unlisted.end());
    listed.insert(listed.end(), unlisted.begin(), unlisted.end());
    return listed;
}

QPixmap ImageShapesModel::swatch(const QColor& colour) const
{
    // One 12×12 pixmap is made per colour on first request and cached by the colour's RGB value.
    // The black border is drawn from 0 to 11, so it sits on the square's edge.
    auto found = swatches_.find(colour.rgb());
    if (found == swatches_.end()) {
        QPixmap square(12, 12);
        square.fill(colour);
        QPainter border(&square);
        border.setPen(Qt::black);
        border.drawRect(0, 0, 11, 11);
        found = swatches_.insert(colour.rgb(), square);
    }
    return *found;
}

ImageShapesModel::ImageShapesModel(const Workspace& ws, const ViewOptions& options, QObject* parent)
    : QAbstractListModel(parent), ws_(ws), options_(options)
{
}

int ImageShapesModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // The rows are the three kinds concatenated, in the order shapeAt walks them.
    return static_cast<int>(countOf(ws_, ShapeKind::Polygon) + countOf(ws_, ShapeKind::Point) +
                            countOf(ws_, ShapeKind::Rectangle));
}

std::pair<ShapeKind, int32_t> ImageShapesModel::shapeAt(int row) const
{
    // Each kind's count is subtracted in turn. With 3 polygons and 2 points, row 4 gives point 1
    // and row 5 gives rectangle 0.
    int32_t index = row;
    for (const ShapeKind kind : {ShapeKind::Polygon, ShapeKind::Point, ShapeKind::Rectangle}) {
        const auto count = static_cast<int32_t>(countOf(ws_, kind));
        if (index < count)
            return {kind, index};
        index -= count;
    }
    // A row past all shapes gives index -1, which callers take as no shape.
    return {ShapeKind::Rectangle, -1};
}

int ImageShapesModel::selectedRow(int actionMode) const
{
    const auto polygons = static_cast<int>(countOf(ws_, ShapeKind::Polygon));
    const auto points = static_cast<int>(countOf(ws_, ShapeKind::Point));
    const auto rectangles = static_cast<int>(countOf(ws_, ShapeKind::Rectangle));
    // A selection gives a row only for the current action mode's kind, offset by the rows of the
    // kinds listed before it; every other case gives -1.
    if (actionMode == SelectPolygon && isSelected(ws_.polygoneSelected, static_cast<std::size_t>(polygons)))
        return ws_.polygoneSelected;
    if (actionMode == SelectPoint && isSelected(ws_.pointselected, static_cast<std::size_t>(points)))
        return polygons + ws_.pointselected;
    if (actionMode == SelectRectangle && isSelected(ws_.rectangleselected, static_cast<std::size_t>(rectangles)))
        return polygons + points + ws_.rectangleselected;
    return -1;
}

QVariant ImageShapesModel::data(const QModelIndex& index, int role) const
{
    // Only the text, swatch and text colour roles are served; any other role, or a row beyond the
    // shapes, gives an empty value.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::DecorationRole && role != Qt::ForegroundRole))
        return {};
    const auto [kind, i] = shapeAt(index.row());
    if (i < 0)
        return {};
    const auto image = static_cast<std::size_t>(ws_.indexImage);
    const auto shape = static_cast<std::size_t>(i);
    const std::string* classe = nullptr;
    const CarriedShape* carried = nullptr;
    switch (kind) {
    case ShapeKind::Polygon:
        classe = &ws_.imagesContent[image].polygones[shape].classe;
        carried = ws_.imagesContent[image].polygones[shape].carried.get();
        break;
    case ShapeKind::Point:
        classe = &ws_.pointsImages[image].points[shape].classe;
        carried = ws_.pointsImages[image].points[shape].carried.get();
        break;
    case ShapeKind::Rectangle:
        classe = &ws_.rectangles[image].rectangles[shape].classe;
        carried = ws_.rectangles[image].rectangles[shape].carried.get();
        break;
    }
    if (role == Qt::DecorationRole)
        return swatch(options_.colour(*classe));
    if (role == Qt::ForegroundRole)  // a shape of a hidden class is greyed, as it is not drawn
        return options_.hidden(*classe) ? QVariant(QPalette().color(QPalette::Disabled, QPalette::Text)) : QVariant();
    // What the shape's LabelMe file gave it beside its class, to read (not to edit here).
    const std::string details = labelMeDetails(carried, langue_);
    // The caption uses the language last set through setLanguage.
    QString caption = shapeCaption(kind, i, *classe, langue_);
    if (!details.empty())
        caption += QLatin1String(" (") + QString::fromStdString(details) + QLatin1Char(')');
    return caption;
}

void ImageShapesModel::reload()
{
    // Lines changed in place keep the view's pressed line, so a double click on a line that the
    // first click refreshed still counts as one.
    const std::pair<int32_t, int> shown{ws_.indexImage, rowCount()};
    // Only a change of image or of row count resets the model, which also drops the view's current
    // line.
    if (shown == shown_) {
        if (shown.second > 0)
            emit dataChanged(index(0), index(shown.second - 1));
        return;
    }
    beginResetModel();
    shown_ = shown;
    endResetModel();
}

void ImageShapesModel::setLanguage(int32_t langue)
{
    langue_ = langue;
    // Reloading redraws every caption in the new language.
    reload();
}

ShapesPanel::ShapesPanel(const Workspace& ws, ViewOptions& options, QWidget* parent)
    : QFrame(parent), ws_(ws), options_(options), model_(new ImageShapesModel(ws, options, this))
{
    setObjectName("ShapesPanel");
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(panelWidth);
    QWidget* contents = this;
    auto* column = new QVBoxLayout(contents);
    column->setContentsMargins(4, 4, 4, 4);
    shapesTitle_ = new QLabel(contents);
    shapes_ = new QListView(contents);
    shapes_->setObjectName("ShapeList");
    shapes_->setModel(model_);
    shapes_->setUniformItemSizes(true);
    shapes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    classesTitle_ = new QLabel(contents);
    classes_ = new QListWidget(contents);
    classes_->setObjectName("ClassList");
    column->addWidget(shapesTitle_);
    column->addWidget(shapes_, 2);
    column->addWidget(classesTitle_);
    column->addWidget(classes_, 1);

    // A click chooses a shape, and a double click sends the same with the flag set. Rows without a
    // shape (index -1) emit nothing.
    connect(shapes_, &QListView::clicked, this, [this](const QModelIndex& index) {
        const auto [kind, i] = model_->shapeAt(index.row());
        if (i >= 0)
            emit shapeChosen(kind, i, false);
    });
    connect(shapes_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        const auto [kind, i] = model_->shapeAt(index.row());
        if (i >= 0)
            emit shapeChosen(kind, i, true);
    });
    // Every tick change goes to classTicked, where filling_ screens out the changes the panel
    // makes itself.
    connect(classes_, &QListWidget::itemChanged, this, &ShapesPanel::classTicked);
}

void ShapesPanel::refresh(int actionMode)
{
    model_->reload();
    // The model reloads first, so the selected row is counted against the current image's shapes.
    const int selected = model_->selectedRow(actionMode);
    if (selected >= 0)
        shapes_->setCurrentIndex(model_->index(selected));

    auto counts = classCounts(ws_);
    // Unchanged counts leave the class list as it is, keeping its items and scroll position.
    if (counts == shownCounts_)
        return;
    // Set while the list is rebuilt, so that no itemChanged raised during the rebuild is taken for
    // a user's tick.
    filling_ = true;
    classes_->clear();
    for (const auto& [classe, count] : counts) {
        auto* item = new QListWidgetItem(QString::fromStdString(classe) + QLatin1String(" (") + QString::number(count) +
                                         QLatin1Char(')'));
        // The class name is kept apart from the displayed text, which also carries the count.
        item->setData(Qt::UserRole, QString::fromStdString(classe));
        item->setIcon(model_->swatch(options_.colour(classe)));
        // Items can be ticked but not selected or edited.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(options_.hidden(classe) ? Qt::Unchecked : Qt::Checked);
        if (options_.hidden(classe))
            item->setForeground(QPalette().color(QPalette::Disabled, QPalette::Text));
        classes_->addItem(item);
    }
    filling_ = false;
    shownCounts_ = std::move(counts);
}

void ShapesPanel::classTicked(QListWidgetItem* item)
{
    if (filling_)
        return;
    // An unticked class becomes hidden; ticking it shows it again.
    const bool hide = item->checkState() == Qt::Unchecked;
    filling_ = true;  // the colour change is no tick
    item->setForeground(hide ? QPalette().color(QPalette::Disabled, QPalette::Text) : QBrush());
    filling_ = false;
    // The options learn of the change last, once the item's look matches it.
    options_.setHidden(item->data(Qt::UserRole).toString().toStdString(), hide);
}

void ShapesPanel::retranslate(int32_t langue)
{
    shapesTitle_->setText(QString::fromStdString(tracewell::tr(Text::ShapesOfImage, langue)));
    classesTitle_->setText(QString::fromStdString(tracewell::tr(Text::ClassesOfFolder, langue)));
    model_->setLanguage(langue);
}

}  // namespace tracewell
