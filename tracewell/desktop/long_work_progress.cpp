/*
 * A busy box for long work on the window's thread. Each step writes its text to Label11 and to the
 * box. A non-empty text shows both and an empty one hides both; pending events then run, so the
 * window repaints while the box keeps input from it.
 */
#include "desktop/long_work_progress.hpp"

#include "desktop/qt_ui.hpp"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tracewell {

LongWorkProgress::LongWorkProgress(QWidget* window, QLabel* label11)
    : QDialog(window), label11_(label11), text_(new QLabel(this))
{
    setObjectName("LongWorkProgress");
    setWindowTitle(productName);
    // Only a title bar: no close button to end the box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::WindowModal);
    auto* busy = new QProgressBar(this);
    // A range of 0 to 0 makes the bar an endless busy indicator.
    busy->setRange(0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(busy);
    text_->setMinimumWidth(320);
}

void LongWorkProgress::step(const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    label11_->setText(shown);
    label11_->adjustSize();
    label11_->setVisible(!text.empty());
    text_->setText(shown);
    setVisible(!text.empty());
    // The window is blocked by this box, not frozen: it paints, and input goes nowhere else.
    QCoreApplication::processEvents();
}

// Left empty, so Escape and close requests do nothing; the box hides only through an empty step.
void LongWorkProgress::reject() {}

}  // namespace tracewell
