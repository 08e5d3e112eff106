#pragma once
// The image list: one line "i : name" per image of the folder, underlined, blue, the current one
// red, a hand pointer over the names; a click makes that image current. A list view over the
// workspace's names, so a folder of ten thousand images lists at once.

#include <QAbstractListModel>
#include <QListView>

namespace tracewell {

struct Workspace;

class ImageListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ImageListModel(const Workspace& ws, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The folder changed: every line again.
    void reload();
    // Image `previous` is no longer current, image indexImage is: their colours change.
    void currentChanged(int previous);

private:
    const Workspace& ws_;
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
