#pragma once
// The warnings dialog: the lines a command gathered (polygons without a keypoint of some class,
// lines an import skipped), shown together once. Only its OK button closes it.

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;

namespace tracewell {

class WarningsDialog : public QDialog {
    Q_OBJECT
public:
    explicit WarningsDialog(QWidget* parent = nullptr);

    // Shows the lines modally, captioned in the language `langue`, until OK is pressed.
    void showWarnings(const std::vector<std::string>& lines, int32_t langue);

protected:
    void reject() override;  // Escape and the window's close do not leave it
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label_;
    QPlainTextEdit* memo_;
};

}  // namespace tracewell
