#pragma once
// Long work on the window's thread (the augmented exports): Label11 shows each step, and a small
// window-modal box keeps input away from the window while it goes on painting between steps.

#include <QDialog>

#include <string>

class QLabel;

namespace tracewell {

class LongWorkProgress : public QDialog {
    Q_OBJECT
public:
    LongWorkProgress(QWidget* window, QLabel* label11);

    // A step: shown, then the window's pending events run. An empty text ends the display.
    void step(const std::string& text);

protected:
    void reject() override;  // Escape does not end the work's box while the work goes on

private:
    QLabel* label11_;
    QLabel* text_;
};

}  // namespace tracewell
