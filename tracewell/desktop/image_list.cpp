/*
 * Model and view of the image list. The model reads names and shape counts directly from the
 * workspace it refers to and maps rows to image indices. Without a filter, row i is image i,
 * capped at limit_. With a filter, shown_ holds the kept image indices in ascending order. The
 * window reports changes through reload, listMore, currentChanged and shapesChanged, so the view
 * repaints only the rows or roles affected. The view draws each line through NameDelegate and
 * reports a left click as an image index.
 */
#include "desktop/image_list.hpp"

#include "model/workspace.hpp"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace tracewell {

namespace {

// Every row is this tall. sizeHint returns it, and with uniform item sizes the view uses one row's
// hint for all.
constexpr int lineHeight = 20;
constexpr int textLeft = 10;

const QColor currentColour(255, 0, 0);
const QColor otherColour(0, 0, 255);
const QColor labelledColour(0, 128, 0);

// Total of polygons, keypoints and rectangles of one image; the caller keeps the index within
// imagesContent, and the same index is used for pointsImages and rectangles.
std::size_t shapesOf(const Workspace& ws, std::size_t image)
{
    return ws.imagesContent[image].polygones.size() + ws.pointsImages[image].points.size() +
           ws.rectangles[image].rectangles.size();
}

// Draws a name as a link: underlined, in its colour, no selection box.
class NameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QFont font = option.font;
        font.setUnderline(true);
        painter->save();
        painter->setFont(font);
        painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        const QString name = index.data(Qt::DisplayRole).toString();
        const QRect text = option.rect.adjusted(textLeft, 0, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, name);
        // The count goes after the name plus two spaces, in green and not underlined; an image
        // with no shapes gets only its name.
        if (const int shapes = index.data(ImageListModel::ShapeCountRole).toInt(); shapes > 0) {
            font.setUnderline(false);
            painter->setFont(font);
            painter->setPen(labelledColour);
            const int after = QFontMetrics(font).horizontalAdvance(name + QLatin1String("  "));
            painter->drawText(text.adjusted(after, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              QString::fromUtf8("\u2714 ") + QString::number(shapes));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width holds the name with textLeft on each side; the tick and count drawn after it
        // are not counted.
        return {textLeft + option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + textLeft,
                lineHeight};
    }
};

}  // namespace

ImageListModel::ImageListModel(const Workspace& ws, QObject* parent) : QAbstractListModel(parent), ws_(ws) {}

int ImageListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has children.
    if (parent.isValid())
        return 0;
    return static_cast<int>(filter_.isEmpty() ? listedImages() : shown_.size());
}

std::size_t ImageListModel::listedImages() const
{
    // limit_ starts at SIZE_MAX, so the whole folder is listed until setListedLimit lowers it.
    return std::min(limit_, ws_.images.size());
}

int ImageListModel::imageAt(int row) const
{
    return filter_.isEmpty() ? row : shown_[static_cast<std::size_t>(row)];
}

int ImageListModel::rowOf(int image) const
{
    if (filter_.isEmpty())
        return image >= 0 && static_cast<std::size_t>(image) < listedImages() ? image : -1;
    // shown_ is ascending because reload and listMore add images in increasing order, so a binary
    // search finds the row. Example: shown_ {2, 5, 9} gives rowOf(5) = 1 and rowOf(6) = -1.
    const auto found = std::lower_bound(shown_.begin(), shown_.end(), image);
    return found != shown_.end() && *found == image ? static_cast<int>(found - shown_.begin()) : -1;
}

QVariant ImageListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    // A row beyond the current count, as from an index held across a reset, yields no data.
    if (!index.isValid() || row >= rowCount())
        return {};
    const int image = imageAt(row);
    const auto at = static_cast<std::size_t>(image);
    if (role == Qt::DisplayRole)
        return QString::number(image + 1) + " : " + QString::fromStdString(ws_.images[at]);
    if (role == Qt::ForegroundRole)
        return image == ws_.indexImage ? currentColour : otherColour;
    if (role == ShapeCountRole)
        return at < ws_.imagesContent.size() ? static_cast<int>(shapesOf(ws_, at)) : 0;
    return {};
}

void ImageListModel::reload()
{
    beginResetModel();
    shown_.clear();
    // With a filter, only the listed images are matched, by case-insensitive substring. With no
    // filter, shown_ stays empty and rows map straight to images.
    if (!filter_.isEmpty())
        for (std::size_t image = 0; image < listedImages(); ++image)
            if (QString::fromStdString(ws_.images[image]).contains(filter_, Qt::CaseInsensitive))
                shown_.push_back(static_cast<int>(image));
    endResetModel();
}

void ImageListModel::listMore(std::size_t count)
{
    const std::size_t from = listedImages();
    // The limit only grows here; when it was already at or above `count`, or the folder is
    // shorter, to <= from and nothing changes.
    limit_ = std::max(limit_, count);
    const std::size_t to = listedImages();
    if (to <= from)
        return;
    if (filter_.isEmpty()) {
        // Without a filter, the new images are exactly rows from..to-1 at the end.
        beginInsertRows(QModelIndex(), static_cast<int>(from), static_cast<int>(to) - 1);
        endInsertRows();
        return;
    }
    std::vector<int> more;
    // With a filter, only the new images that match are appended; they all follow the earlier
    // ones, so shown_ stays ascending.
    for (std::size_t image = from; image < to; ++image)
        if (QString::fromStdString(ws_.images[image]).contains(filter_, Qt::CaseInsensitive))
            more.push_back(static_cast<int>(image));
    if (more.empty())
        return;
    const int first = static_cast<int>(shown_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(more.size()) - 1);
    shown_.insert(shown_.end(), more.begin(), more.end());
    endInsertRows();
}

void ImageListModel::setFilter(const QString& text)
{
    filter_ = text;
    reload();
}

void ImageListModel::currentChanged(int previous)
{
    // Both the old and the new current row repaint their colour. An image that is -1 or hidden by
    // the filter has row -1 and is skipped.
    for (int image : {previous, static_cast<int>(ws_.indexImage)})
        if (const int row = rowOf(image); row >= 0)
            emit dataChanged(index(row), index(row), {Qt::ForegroundRole});
}

void ImageListModel::shapesChanged()
{
    // Every row's count is re-read, since the change may be on any image.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {ShapeCountRole});
}

int ImageListModel::neighbour(int image, int step) const
{
    const int row = rowOf(image);
    // The step's size is ignored here, only its sign. Example: shown_ {2, 5, 9}, hidden image 6:
    // step +1 gives 9, step -1 gives 5.
    if (row < 0) {
        // The current image is filtered out: the first listed image beyond it in that direction.
        for (int r = step > 0 ? 0 : rowCount() - 1; r >= 0 && r < rowCount(); r += step > 0 ? 1 : -1)
            if (step > 0 ? imageAt(r) > image : imageAt(r) < image)
                return imageAt(r);
        return -1;
    }
    const int next = row + step;
    return next >= 0 && next < rowCount() ? imageAt(next) : -1;
}

int ImageListModel::nextWithoutShapes(int image) const
{
    // From the first listed image after `image` round to the one before it.
    const int rows = rowCount();
    // start is the first row whose image lies past `image`, or rows when none does; the modulo
    // then wraps to row 0. Example: shown_ {2, 5, 9}, image 5: start 2, candidates 9, 2, then 5,
    // which is skipped.
    int start = 0;
    while (start < rows && imageAt(start) <= image)
        ++start;
    // With no rows the loop does not run and the result is -1.
    for (int step = 0; step < rows; ++step) {
        const int candidate = imageAt((start + step) % rows);
        if (candidate != image && static_cast<std::size_t>(candidate) < ws_.imagesContent.size() &&
            shapesOf(ws_, static_cast<std::size_t>(candidate)) == 0)
            return candidate;
    }
    return -1;
}

ImageListView::ImageListView(const Workspace& ws, QWidget* parent)
    : QListView(parent), model_(new ImageListModel(ws, this))
{
    setObjectName("ScrollBox1");
    setModel(model_);
    setItemDelegate(new NameDelegate(this));
    setUniformItemSizes(true);  // one line's height serves all: no pass over every name
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(8);
    // Move events then arrive with no button held, so mouseMoveEvent can switch the pointer over
    // names.
    setMouseTracking(true);
}

void ImageListView::mouseMoveEvent(QMouseEvent* event)
{
    viewport()->setCursor(indexAt(event->position().toPoint()).isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QListView::mouseMoveEvent(event);
}

void ImageListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    // The base handler runs first. Only a left release over a row emits; selection is off, so the
    // row is not marked.
    if (event->button() == Qt::LeftButton)
        if (const QModelIndex index = indexAt(event->position().toPoint()); index.isValid())
            emit imageClicked(model_->imageAt(index.row()));
}

}  // namespace tracewell
