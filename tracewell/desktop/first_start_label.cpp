#include "desktop/first_start_label.hpp"

#include "app/first_start_hint.hpp"
#include "desktop/main_window.hpp"

namespace tracewell {

namespace {

constexpr int offset = 16;  // pixels from the canvas area's corner

}  // namespace

FirstStartLabel::FirstStartLabel(MainWindow& window, QWidget* canvasArea, std::filesystem::path examples)
    : QLabel(canvasArea), examples_(std::move(examples))
{
    setObjectName("FirstStartLabel");
    setTextFormat(Qt::PlainText);
    // The examples' path can be selected and copied into the folder dialog.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    move(offset, offset);
    connect(&window, &MainWindow::folderShown, this, &QObject::deleteLater);
    show();
}

void FirstStartLabel::retranslate(int32_t langue)
{
    setText(QString::fromStdString(firstStartHint(langue, examples_)));
    adjustSize();
}

}  // namespace tracewell
