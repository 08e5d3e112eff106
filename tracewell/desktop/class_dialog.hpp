#pragma once
// The class dialog: asks the class of one shape (and, for a new point, its polygon). It always
// ends with a class: no cancel, no close button, OK refuses an empty class.

#include "foundations/ui.hpp"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tracewell {

class ClassDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClassDialog(QWidget* parent = nullptr);

    // Sets the dialog up for `request`, shows it modally and returns the answer.
    ClassAnswer ask(const ClassRequest& request);

    void accept() override;
    void reject() override {}  // Escape does not close it: a shape always gets a class

private:
    void setUp(const ClassRequest& request);
    std::string chosenClass() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* heading_;
    QLabel* newClassLabel_;
    QLineEdit* edit_;
    QRadioButton* typedOption_;
    QLabel* existingLabel_;
    QComboBox* classes_;
    QRadioButton* listedOption_;
    QLabel* polygonLabel_;
    QComboBox* polygons_;
    QPushButton* ok_;
    int32_t langue_ = 0;
    ClassAnswer answer_;
};

}  // namespace tracewell
