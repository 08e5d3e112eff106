#pragma once
// The command area in one row, so that the picture gets most of the window: the action and the
// language as two drop-down lists, the commands used at every shape as buttons, the others in
// drop-down menus by kind of shape, the zoom presets in a small list, the point classes' box and
// the progress line at the end. The command area's own controls stay, hidden, and do the work:
// each entry clicks its button or chooses in its selector, so names, keys and captions are theirs.
// View > "Classic layout" gives the command area back.

#include <QObject>
#include <QPoint>

#include <cstdint>
#include <utility>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QScrollArea;
class QToolButton;
class QWidget;

namespace tracewell {

class MainWindow;

class CompactBar : public QObject {
    Q_OBJECT
public:
    // Builds the row (hidden) under `commandArea`'s place in the window's column.
    CompactBar(MainWindow& window, QScrollArea& commandArea, QWidget& row);

    // The one row in place of the command area, or the command area back.
    void setCompact(bool compact);
    // The captions, after the command area's changed language.
    void retranslate(int32_t langue);

private:
    // A button that clicks one of the command area's, with its caption.
    void addDirect(int button);
    // A drop-down menu titled `title` listing `buttons`.
    void addMenu(int title, const std::vector<int>& buttons);
    // Takes a control of the command area into the row, or puts it back where it was.
    void carry(QWidget* control, QPoint place, bool intoRow);

    MainWindow& window_;
    QScrollArea& commandArea_;
    QWidget& row_;
    QHBoxLayout* layout_;
    QComboBox* action_;
    QComboBox* language_;
    QComboBox* zoom_;
    std::vector<QToolButton*> direct_;   // beside each the button it clicks, by the same index
    std::vector<int> directButtons_;
    std::vector<std::pair<QToolButton*, int>> menus_;  // each with its title's text
    bool compact_ = false;
};

}  // namespace tracewell
