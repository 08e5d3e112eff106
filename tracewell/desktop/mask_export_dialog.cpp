#include "desktop/mask_export_dialog.hpp"

#include "foundations/texts.hpp"
#include "desktop/colour_list.hpp"
#include "desktop/dialog_frame.hpp"
#include "masks/mask_export_command.hpp"
#include "model/workspace.hpp"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

namespace tracewell {

namespace {

template <typename W>
W* placed(W* widget, const char* name, QRect box)
{
    widget->setObjectName(name);
    widget->setGeometry(box);
    return widget;
}

QSpinBox* percentBox(QWidget* parent, const char* name, QRect box)
{
    auto* spin = placed(new QSpinBox(parent), name, box);
    spin->setRange(0, 100);
    return spin;
}

}  // namespace

MaskExportDialog::MaskExportDialog(const Workspace& ws, Ui& ui, std::filesystem::path stencilor, QWidget* parent)
    : QDialog(parent), ws_(ws), ui_(ui), stencilor_(std::move(stencilor))
{
    setObjectName("TForm5");
    frameAsFixedDialog(*this, {711, 309});
    labels_[0] = placed(new QLabel(this), "Label1", {24, 27, 250, 16});
    labels_[1] = placed(new QLabel(this), "Label2", {24, 67, 250, 16});
    labels_[2] = placed(new QLabel(this), "Label3", {24, 107, 250, 16});
    labels_[3] = placed(new QLabel(this), "Label4", {24, 147, 250, 16});
    ColorBox1 = placed(new QComboBox(this), "ColorBox1", {280, 24, 180, 22});
    ColorBox2 = placed(new QComboBox(this), "ColorBox2", {280, 64, 180, 22});
    // White on black: the binary mask trainers read, and the batch's default (black on black shows nothing).
    fillColourList(*ColorBox1, "White");
    fillColourList(*ColorBox2, "Black");
    SpinEdit1 = percentBox(this, "SpinEdit1", {280, 104, 60, 22});
    SpinEdit2 = percentBox(this, "SpinEdit2", {280, 144, 60, 22});
    placed(new QLabel("%", this), "Label5", {346, 107, 20, 16});
    placed(new QLabel("%", this), "Label6", {346, 147, 20, 16});
    Label7 = placed(new QLabel(this), "Label7", {24, 190, 300, 16});
    progress_ = placed(new QProgressBar(this), "ProgressBar1", {24, 216, 436, 20});
    Button1 = placed(new QPushButton(this), "Button1", {24, 256, 160, 25});
    Button2 = placed(new QPushButton(this), "Button2", {200, 256, 100, 25});
    stopButton_ = placed(new QPushButton(this), "Button3", {24, 256, 160, 25});
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &MaskExportDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(stopButton_, &QPushButton::clicked, this, [this] { stopRequested_ = true; });
    fin();
}

void MaskExportDialog::Button1Click()
{
    working_ = true;
    stopRequested_ = false;
    for (QWidget* input : std::initializer_list<QWidget*>{Button1, Button2, ColorBox1, ColorBox2, SpinEdit1, SpinEdit2})
        input->hide();
    Label7->show();
    stopButton_->show();
    progress_->setRange(0, static_cast<int>(ws_.images.size()));
    progress_->setValue(0);
    progress_->show();
    QApplication::processEvents();

    const MaskSettings settings{chosenColour(*ColorBox1), chosenColour(*ColorBox2), SpinEdit1->value(),
                                SpinEdit2->value()};
    const Outcome outcome = exportMasks(ws_, ui_, settings, stencilor_, [this](std::size_t done, std::size_t) {
        progress_->setValue(static_cast<int>(done));
        QApplication::processEvents();
    }, [this] { return stopRequested_; });
    working_ = false;
    if (outcome == Outcome::Done)
        accept();
    else
        fin();
}

void MaskExportDialog::fin()
{
    Label7->hide();
    progress_->hide();
    stopButton_->hide();
    for (QWidget* input : std::initializer_list<QWidget*>{Button1, Button2, ColorBox1, ColorBox2, SpinEdit1, SpinEdit2})
        input->show();
}

void MaskExportDialog::applyTexts()
{
    const int32_t langue = ws_.langue;
    const Text captions[] = {Text::MaskColourCaption, Text::BackgroundColourCaption, Text::MaskTransparencyCaption,
                             Text::BackgroundTransparencyCaption};
    for (int i = 0; i < 4; ++i)
        labels_[i]->setText(QString::fromStdString(tracewell::tr(captions[i], langue)));
    Label7->setText(QString::fromStdString(tracewell::tr(Text::PleaseWait, langue)));
    Button1->setText(QString::fromStdString(tracewell::tr(Text::ExportMasksButton, langue)));
    Button2->setText(QString::fromStdString(tracewell::tr(Text::CloseButton, langue)));
    stopButton_->setText(QString::fromStdString(tracewell::tr(Text::CancelButton, langue)));
}

// Every activation, as after a message box of the export, shows the texts in the current language
// and the ready state; not while the export runs.
void MaskExportDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !working_) {
        applyTexts();
        fin();
    }
    QDialog::changeEvent(event);
}

void MaskExportDialog::showEvent(QShowEvent* event)
{
    applyTexts();
    // The dialog is kept between openings, and a successful export closed it in its working
    // state: ready again, with the focus on the export button, or the focus the export left on
    // another button would take Enter at the next opening.
    fin();
    centreOnScreen(*this);
    QDialog::showEvent(event);
    Button1->setFocus();
}

// Escape closes the dialog as "Fermer" does; while an export runs it stops stencilor as Cancel does.
void MaskExportDialog::reject()
{
    if (working_)
        stopRequested_ = true;
    else
        QDialog::reject();
}

}  // namespace tracewell
