#pragma once
// The class conversion dialog: which existing class of a kind becomes which new class.

#include "foundations/ui.hpp"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tracewell {

class ClassConversionDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClassConversionDialog(QWidget* parent = nullptr);

    // Shows the dialog modally; std::nullopt when cancelled.
    std::optional<ConversionAnswer> ask(const ConversionRequest& request);

    void accept() override;

private:
    // Runs when the dialog opens and again after each of its messages closes: the list goes back
    // to its first entry and the edit is emptied.
    void setUp();
    void refuse(const std::string& message);

    ConversionRequest request_;
    QLabel* heading_;
    QLabel* existingLabel_;
    QComboBox* classes_;
    QLabel* newClassLabel_;
    QLineEdit* edit_;
    QPushButton* cancel_;
    ConversionAnswer answer_;
};

}  // namespace tracewell
