/*
 * Asks in a modal dialog for the class of a rectangle, point or polygon: either a typed new class
 * or an existing entry from a list, chosen with two radio buttons. For a point that is not a
 * default one, it also asks for the polygon to associate: the nearest one, or polygon k. `ask`
 * runs `setUp`, then the dialog, and returns `answer_`. `accept` keeps the dialog open until the
 * chosen class is non-empty and holds no line break. Typing into the edit ticks the typed option,
 * and picking a list entry ticks the list option.
 */
#include "desktop/class_dialog.hpp"

#include "foundations/texts.hpp"
#include "desktop/pick_only_combo.hpp"
#include "desktop/qt_ui.hpp"
#include "model/class_question.hpp"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace tracewell {

namespace {

QString text(Text id, int32_t langue)
{
    return QString::fromStdString(tr(id, langue));
}

template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(name);
    return widget;
}

// The first entry equal to a non-empty key; entry 0 when every key is empty; -1 when none matches.
int preselection(const std::vector<std::string>& classes, const std::vector<std::string>& keys)
{
    if (std::all_of(keys.begin(), keys.end(), [](const std::string& k) { return k.empty(); }))
        return 0;
    for (std::size_t i = 0; i < classes.size(); ++i)
        for (const std::string& key : keys)
            if (!key.empty() && classes[i] == key)
                return static_cast<int>(i);
    return -1;
}

}  // namespace

ClassDialog::ClassDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("TForm2");
    setWindowTitle(QString::fromStdString(tracewell::tr(Text::ClassDialogCaption, 0)));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    heading_ = named(new QLabel, "Label1");
    // The heading is bold and two points larger than the dialog's font.
    QFont bold = heading_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    heading_->setFont(bold);
    newClassLabel_ = named(new QLabel, "Label2");
    edit_ = named(new QLineEdit, "Edit1");
    typedOption_ = named(new QRadioButton, "RadioButton1");
    existingLabel_ = named(new QLabel, "Label3");
    classes_ = named(new QComboBox, "ComboBox1");
    listedOption_ = named(new QRadioButton, "RadioButton2");
    polygonLabel_ = named(new QLabel, "Label4");
    polygons_ = named(new QComboBox, "ComboBox2");
    ok_ = named(new QPushButton("OK"), "Button1");
    ok_->setDefault(true);
    makePickOnly(classes_);
    makePickOnly(polygons_);
    edit_->installEventFilter(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(heading_, 0, 0, 1, 3);
    grid->addWidget(newClassLabel_, 1, 0);
    grid->addWidget(edit_, 1, 1);
    grid->addWidget(typedOption_, 1, 2);
    grid->addWidget(existingLabel_, 2, 0);
    grid->addWidget(classes_, 2, 1);
    grid->addWidget(listedOption_, 2, 2);
    grid->addWidget(polygonLabel_, 3, 0);
    grid->addWidget(polygons_, 3, 1);
    grid->addWidget(ok_, 4, 1, Qt::AlignCenter);

    // `activated` comes only from the user's own choice, so the preselection in `setUp` does not
    // tick the list option.
    connect(classes_, &QComboBox::activated, this, [this] { listedOption_->setChecked(true); });
    connect(ok_, &QPushButton::clicked, this, &ClassDialog::accept);
}

bool ClassDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A key typed into the edit chooses the typed class; Enter still goes to OK.
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        // Keys without text, such as arrows or modifiers, leave the option alone; Escape and Enter
        // are excluded because they close or confirm the dialog.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
            key->key() != Qt::Key_Escape)
            typedOption_->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

void ClassDialog::setUp(const ClassRequest& request)
{
    langue_ = request.langue;
    // Resets the class and starts the polygon at the request's one, so that an answer where the
    // polygon list stays hidden keeps it.
    answer_ = {{}, request.poly};
    newClassLabel_->setText(text(Text::NewClassLabel, langue_));
    existingLabel_->setText(text(Text::ExistingClassLabel, langue_));
    polygonLabel_->setText(text(Text::AssociatedPolygonLabel, langue_));
    edit_->clear();

    const ShapeKind kind = kindAsked(request);
    // The default class is always a key; a polygon request adds the last polygon class as a second
    // one.
    std::vector<std::string> keys{request.classe_par_defaut};
    bool polygonChoice = false;
    switch (kind) {
    case ShapeKind::Rectangle:
        heading_->setText(text(Text::RectangleClassHeading, langue_));
        break;
    case ShapeKind::Point:
        // Only a point request that is not a default shows the polygon list.
        polygonChoice = !request.defaut;
        heading_->setText(text(request.defaut ? Text::DefaultPointClassHeading : Text::PointClassHeading, langue_));
        break;
    case ShapeKind::Polygon:
        heading_->setText(text(request.defaut ? Text::DefaultPolygonClassHeading : Text::PolygonClassHeading, langue_));
        keys.push_back(request.derniere_classe_polygone);
        break;
    }
    polygonLabel_->setVisible(polygonChoice);
    polygons_->setVisible(polygonChoice);
    if (polygonChoice) {
        polygons_->clear();
        polygons_->addItem(text(Text::NearestPolygonEntry, langue_));
        // Entry 0 is the nearest polygon and entry k is polygon k, so an entry's index is the
        // polygon number the answer carries.
        for (int32_t k = 1; k <= request.n_polygones; ++k)
            polygons_->addItem(text(Text::PolygonEntryPrefix, langue_) + QString::number(k));
        // Out-of-range requests leave no entry selected; `accept` then falls back to entry 0.
        polygons_->setCurrentIndex(request.poly >= 0 && request.poly < polygons_->count() ? request.poly : -1);
    }

    classes_->clear();
    const bool listed = !request.classes.empty();
    for (const std::string& c : request.classes)
        classes_->addItem(QString::fromStdString(c));
    classes_->setCurrentIndex(listed ? preselection(request.classes, keys) : -1);
    (listed ? listedOption_ : typedOption_)->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{typedOption_, listedOption_, existingLabel_, classes_})
        w->setVisible(listed);
    // Typing is the user's first move: keys must reach the edit (which then chooses the typed class),
    // while Enter with nothing typed keeps the list's choice.
    edit_->setFocus();
}

std::string ClassDialog::chosenClass() const
{
    // The typed class is trimmed here, so blanks alone count as empty.
    if (typedOption_->isChecked())
        return trimClass(edit_->text().toStdString());
    // The list option with no entry selected (a preselection key that matched nothing).
    return classes_->currentIndex() == -1 ? std::string() : classes_->currentText().toStdString();
}

ClassAnswer ClassDialog::ask(const ClassRequest& request)
{
    setUp(request);
    // The dialog's result is ignored: a dialog closed without OK returns the empty class and the
    // polygon set in `setUp`.
    exec();
    return answer_;
}

void ClassDialog::accept()
{
    const std::string classe = chosenClass();
    if (classe.empty()) {
        QMessageBox::information(this, productName, text(Text::PleaseSpecifyClass, langue_));
        edit_->setFocus();
        return;
    }
    if (holdsLineBreak(classe)) {
        QMessageBox::information(this, productName, text(Text::ClassLineBreak, langue_));
        edit_->setFocus();
        return;
    }
    answer_.classe_ = classe;
    // Visibility relative to the dialog follows the `setVisible` in `setUp`, even before the
    // dialog is shown.
    if (polygons_->isVisibleTo(this)) {
        if (polygons_->currentIndex() == -1)
            polygons_->setCurrentIndex(0);
        answer_.poly = polygons_->currentIndex();
    }
    QDialog::accept();
}

}  // namespace tracewell
