#pragma once
// The mask export dialog: colours and transparencies of the masks and of the background, then the
// export, with the images stencilor has done while it runs; the window behind keeps painting.

#include <QDialog>

#include <filesystem>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace tracewell {

class Ui;
struct Workspace;

class MaskExportDialog : public QDialog {
    Q_OBJECT
public:
    // `ui` asks for the destination folder and shows the messages; `stencilor` is the program run.
    MaskExportDialog(const Workspace& ws, Ui& ui, std::filesystem::path stencilor, QWidget* parent = nullptr);

    bool working() const { return working_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Button1Click();  // exports: writes the job, runs stencilor, reports
    void fin();  // back to ready: every input and both buttons, no wait notice
    void applyTexts();

    const Workspace& ws_;
    Ui& ui_;
    std::filesystem::path stencilor_;
    bool working_ = false;
    bool stopRequested_ = false;  // the user cancelled the running export
    QLabel* labels_[4];
    QComboBox* ColorBox1;  // the masks' colour
    QComboBox* ColorBox2;  // the background's colour
    QSpinBox* SpinEdit1;   // the masks' transparency, percent
    QSpinBox* SpinEdit2;   // the background's transparency, percent
    QLabel* Label7;        // the wait notice while stencilor runs
    QProgressBar* progress_;
    QPushButton* Button1;  // exports
    QPushButton* Button2;  // closes
    QPushButton* stopButton_;  // "Annuler", shown only while stencilor runs
};

}  // namespace tracewell
