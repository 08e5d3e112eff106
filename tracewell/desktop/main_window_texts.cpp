// The language switch of the main window: every caption, French when langue is 0, English otherwise.
#include "desktop/main_window.hpp"

#include "foundations/texts.hpp"
#include "desktop/command_panel.hpp"
#include "desktop/compact_bar.hpp"
#include "desktop/edit_menu.hpp"
#include "desktop/first_start_label.hpp"
#include "desktop/qt_texts.hpp"
#include "desktop/radio_group.hpp"
#include "desktop/shapes_panel.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace tracewell {

namespace {

// Pairs a control's object name with the text its caption takes; setCaption finds the control
// among the window's children by that name.
struct Caption {
    const char* control;
    Text text;
};

// The menus and the menu items outside the File menu.
constexpr Caption menuCaptions[] = {
    {"Fichier1", Text::FileMenu},
    {"Enregistrersurplace1", Text::SaveInPlaceItem},
    {"Edition1", Text::EditMenu},
    {"Copierlesformesdelimageprecedente1", Text::CopyPreviousItem},
    {"Affichage1", Text::ViewMenu},
    {"Couleurparclasse1", Text::ClassColoursItem},
    {"Remplirlespolygones1", Text::FillPolygonsItem},
    {"Afficherlesclasses1", Text::ClassNamesItem},
    {"Ajuster1", Text::FitItem},
    {"Taillereelle1", Text::ActualSizeItem},
    {"Panneaudesformes1", Text::ShapesPanelItem},
    {"Imagesuivantesansforme1", Text::NextUnlabelledItem},
    {"Taillemaximaledesimages1", Text::LargestPictureItem},
    {"Dispositionclassique1", Text::ClassicLayoutItem},
    {"Notes1", Text::NotesItem},
    {"Memeclasse1", Text::SameClassItem},
    {"Aide1", Text::HelpMenu},
    {"Apropos1", Text::AboutItem},
};

}  // namespace

void MainWindow::changelangue()
{
    const int32_t langue = ws_.langue;
    followLanguageInQtTexts(langue);
    const auto text = [langue](Text id) { return QString::fromStdString(tracewell::tr(id, langue)); };

    radioGroup2_->setTitle(text(Text::LanguageGroup));
    // The selected language is read before the item texts are replaced, so that it can be put back
    // afterwards.
    const int language = radioGroup2_->itemIndex();
    radioGroup2_->setItemTexts({text(Text::LanguageFrench), text(Text::LanguageEnglish)});
    // feu is raised around the restore so the language selector stays quiet and putting the index
    // back does not count as a new language choice.
    feu = true;
    radioGroup2_->setItemIndex(language);
    feu = false;

    radioGroup1_->setTitle(text(Text::ActionGroup));
    QStringList modes;
    for (const Text caption : actionModeCaptions)
        modes << text(caption);
    radioGroup1_->setItemTexts(modes);
    // The mode is chosen again, as a user choosing the same mode would.
    actionModeClicked(actionMode());

    // Sets the caption according to the control's Qt type: text for a button, action or label (a
    // label is also resized to fit), title for a menu. A name with no matching child, or a child
    // of another type, is skipped without notice.
    const auto setCaption = [&](const char* controlName, Text id) {
        QObject* control = findChild<QObject*>(controlName);
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setText(text(id));
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(text(id));
            label->adjustSize();
        } else if (auto* menu = qobject_cast<QMenu*>(control)) {
            menu->setTitle(text(id));
        } else if (auto* action = qobject_cast<QAction*>(control)) {
            action->setText(text(id));
        }
    };
    // Only rows whose caption holds a Text are rewritten; rows with any other kind of caption keep
    // their current text.
    for (const CommandButtonRow& row : commandButtonRows())
        if (const Text* caption = std::get_if<Text>(&row.caption))
            button(row.id)->setText(text(*caption));
    for (const CaptionedControl& control : captionedPanelControls())
        setCaption(control.objectName, control.caption);
    // The File menu items are matched by the same object names that buildMenu gave them from this
    // table.
    for (const MenuCommand& command : fileMenuCommands())
        setCaption(command.objectName, command.caption);
    for (const Caption& caption : menuCaptions)
        setCaption(caption.control, caption.text);
    // The first-start hint is looked up each time; when there is none, nothing is done.
    if (auto* hint = findChild<FirstStartLabel*>())
        hint->retranslate(langue);
    shapesPanel_->retranslate(langue);
    // The Edit menu is asked to show its state again only once it has been made.
    if (editMenu_ != nullptr)
        editMenu_->showState();
    imageFilter_->setPlaceholderText(text(Text::ImageFilterPlaceholder));
    compactBar_->retranslate(langue);
}

}  // namespace tracewell
