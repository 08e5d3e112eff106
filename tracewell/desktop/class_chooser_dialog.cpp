/*
 * Builds a modal dialog with a pick-only class list and OK and Cancel buttons. The same dialog can
 * be reused: `choose` refills the list on each call, selects its first entry, runs the dialog and
 * reads the entry shown only after an OK.
 */
#include "desktop/class_chooser_dialog.hpp"

#include "foundations/texts.hpp"
#include "desktop/pick_only_combo.hpp"
#include "desktop/qt_ui.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace tracewell {

ClassChooserDialog::ClassChooserDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("TForm6");
    setWindowTitle(productName);
    // The custom hint with only the title hint leaves a title bar without the usual window
    // buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* label = new QLabel(QString::fromStdString(tracewell::tr(Text::ChooserClassLabel, 0)));
    label->setObjectName("Label1");
    classes_ = new QComboBox;
    classes_->setObjectName("ComboBox1");
    makePickOnly(classes_);
    auto* ok = new QPushButton("OK");
    ok->setObjectName("Button1");
    ok->setDefault(true);
    auto* cancel = new QPushButton(QString::fromStdString(tracewell::tr(Text::ChooserCancel, 0)));
    cancel->setObjectName("Button2");

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(classes_, 0, 1);
    grid->addWidget(ok, 1, 0);
    grid->addWidget(cancel, 1, 1);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<std::string> ClassChooserDialog::choose(const std::vector<std::string>& classes)
{
    // Cleared first, so that entries from an earlier call do not stay in the list.
    classes_->clear();
    for (const std::string& c : classes)
        classes_->addItem(QString::fromStdString(c));
    // An empty list gets index -1, so no entry is selected.
    classes_->setCurrentIndex(classes.empty() ? -1 : 0);
    classes_->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return classes_->currentText().toStdString();
}

}  // namespace tracewell
