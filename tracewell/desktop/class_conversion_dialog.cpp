/*
 * Asks in a modal dialog which existing class becomes which typed new class. `ask` stores the
 * request, and `setUp` fills the heading, labels and list in the request's language before the
 * dialog runs. The overridden `accept` checks the typed text and the selection; each refusal shows
 * a message and then runs `setUp` again, which empties the edit and reselects the first entry.
 * Only an accepted answer is returned, holding the list's text and the typed text as typed,
 * untrimmed.
 */
#include "desktop/class_conversion_dialog.hpp"

#include "foundations/texts.hpp"
#include "desktop/pick_only_combo.hpp"
#include "desktop/qt_ui.hpp"
#include "model/class_question.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace tracewell {

namespace {

template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

}  // namespace

ClassConversionDialog::ClassConversionDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("TForm4");
    setWindowTitle(productName);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    heading_ = named(new QLabel, "Label1");
    existingLabel_ = named(new QLabel, "Label2");
    classes_ = named(new QComboBox, "ComboBox1");
    newClassLabel_ = named(new QLabel, "Label3");
    edit_ = named(new QLineEdit, "Edit1");
    auto* ok = named(new QPushButton("OK"), "Button1");
    cancel_ = named(new QPushButton, "Button2");
    ok->setDefault(true);
    makePickOnly(classes_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(heading_, 0, 0, 1, 2);
    grid->addWidget(existingLabel_, 1, 0);
    grid->addWidget(classes_, 1, 1);
    grid->addWidget(newClassLabel_, 2, 0);
    grid->addWidget(edit_, 2, 1);
    grid->addWidget(ok, 3, 0);
    grid->addWidget(cancel_, 3, 1);

    // OK goes to the overriding `accept`, so its checks run before the dialog can close.
    connect(ok, &QPushButton::clicked, this, &ClassConversionDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &ClassConversionDialog::reject);
}

void ClassConversionDialog::setUp()
{
    const int32_t langue = request_.langue;
    // A rectangle request wins over a point request; when neither flag is set, the heading is the
    // polygon one.
    const Text heading = request_.rect_dialog2    ? Text::RectangleClassConversion
                         : request_.pointsDialog2 ? Text::PointClassConversion
                                                  : Text::PolygonClassConversion;
    heading_->setText(QString::fromStdString(tracewell::tr(heading, langue)));
    existingLabel_->setText(QString::fromStdString(tracewell::tr(Text::ExistingClassLabel, langue)));
    newClassLabel_->setText(QString::fromStdString(tracewell::tr(Text::NewClassLabel, langue)));
    cancel_->setText(QString::fromStdString(tracewell::tr(Text::CancelButton, langue)));
    classes_->clear();
    for (const std::string& c : request_.classes)
        classes_->addItem(QString::fromStdString(c));
    classes_->setCurrentIndex(classes_->count() > 0 ? 0 : -1);
    edit_->clear();
    edit_->setFocus();
}

std::optional<ConversionAnswer> ClassConversionDialog::ask(const ConversionRequest& request)
{
    // Kept in the member because `accept` and `refuse` read its language after the dialog is open.
    request_ = request;
    setUp();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // `answer_` is written only by an `accept` that passes every check.
    return answer_;
}

void ClassConversionDialog::refuse(const std::string& message)
{
    // Runs modally over the dialog; the `setUp` after it throws away what was typed.
    QMessageBox::information(this, productName, QString::fromStdString(message));
    setUp();
}

void ClassConversionDialog::accept()
{
    const std::string typed = edit_->text().toStdString();
    // Blanks alone would turn every shape of the class into an unnamed one: refused like nothing.
    if (trimClass(typed).empty())
        return refuse(tracewell::tr(Text::PleaseEnterNewClass, request_.langue));
    if (holdsLineBreak(typed))
        return refuse(tracewell::tr(Text::ClassLineBreak, request_.langue));
    // Index -1 means the list had no classes or no entry is selected.
    if (classes_->currentIndex() == -1)
        return refuse(tracewell::tr(Text::PleaseSpecifyExistingClass, request_.langue));
    answer_ = {classes_->currentText().toStdString(), typed};
    QDialog::accept();
}

}  // namespace tracewell
