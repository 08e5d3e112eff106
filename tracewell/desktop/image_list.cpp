#include "desktop/image_list.hpp"

#include "model/workspace.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace tracewell {

namespace {

constexpr int lineHeight = 20;
constexpr int textLeft = 10;

const QColor currentColour(255, 0, 0);
const QColor otherColour(0, 0, 255);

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
        painter->drawText(option.rect.adjusted(textLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {textLeft + option.fontMetrics.horizontalAdvance(index.data(Qt::DisplayRole).toString()) + textLeft,
                lineHeight};
    }
};

}  // namespace

ImageListModel::ImageListModel(const Workspace& ws, QObject* parent) : QAbstractListModel(parent), ws_(ws) {}

int ImageListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(ws_.images.size());
}

QVariant ImageListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return QString::number(row + 1) + " : " + QString::fromStdString(ws_.images[static_cast<std::size_t>(row)]);
    if (role == Qt::ForegroundRole)
        return row == ws_.indexImage ? currentColour : otherColour;
    return {};
}

void ImageListModel::reload()
{
    beginResetModel();
    endResetModel();
}

void ImageListModel::currentChanged(int previous)
{
    for (int row : {previous, static_cast<int>(ws_.indexImage)})
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row), index(row), {Qt::ForegroundRole});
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
    if (event->button() == Qt::LeftButton)
        if (const QModelIndex index = indexAt(event->position().toPoint()); index.isValid())
            emit imageClicked(index.row());
}

}  // namespace tracewell
