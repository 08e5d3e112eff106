// The language switch of the main window: every caption in the fixed order, French when langue is
// 0, English otherwise.
#include "desktop/main_window.hpp"

#include "foundations/texts.hpp"
#include "desktop/edit_menu.hpp"
#include "desktop/first_start_label.hpp"
#include "desktop/radio_group.hpp"
#include "desktop/shapes_panel.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace tracewell {

namespace {

struct Caption {
    const char* control;
    Text text;
};

// The captions after the two selectors, in the order they are set: these, the File menu's items,
// then the rest.
constexpr Caption captionsBeforeFileMenu[] = {
    {"Button3", Text::Button3Caption},
    {"Button4", Text::Button4Caption},
    {"Button5", Text::Button5Caption},
    {"Button6", Text::Button6Caption},
    {"Label4", Text::Label4Caption},
    {"Label5", Text::Label5Caption},
    {"Label6", Text::Label6Caption},
    {"Label8", Text::Label8Caption},
    {"Button1", Text::Button1Caption},
    {"Button2", Text::Button2Caption},
    {"SnapButton", Text::SnapButtonCaption},
    {"Fichier1", Text::FileMenu},
};

constexpr Caption captionsAfterFileMenu[] = {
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
    {"Button33", Text::FitButtonCaption},
    {"Aide1", Text::HelpMenu},
    {"Apropos1", Text::AboutItem},
    {"Label7", Text::Label7Caption},
    {"Button7", Text::Button7Caption},
    {"Label10", Text::Label10Caption},
    {"Button8", Text::Button8Caption},
    {"Button9", Text::Button9Caption},
    {"Button10", Text::Button10Caption},
    {"Button11", Text::Button11Caption},
    {"Button12", Text::Button12Caption},
    {"Button19", Text::Button19Caption},
    {"Button20", Text::Button20Caption},
    {"Button21", Text::Button21Caption},
    {"Button22", Text::Button22Caption},
    {"Button23", Text::Button23Caption},
    {"Button24", Text::Button24Caption},
    {"Button25", Text::Button25Caption},
    {"Button26", Text::Button26Caption},
    {"Button27", Text::Button27Caption},
    {"Button28", Text::Button28Caption},
    {"Button31", Text::Button31Caption},
    {"Button32", Text::Button32Caption},
    {"CheckBox1", Text::CheckBox1Caption},
    {"Label13", Text::Label13Caption},
};

}  // namespace

void MainWindow::changelangue()
{
    const int32_t langue = ws_.langue;
    const auto text = [langue](Text id) { return QString::fromStdString(tracewell::tr(id, langue)); };

    radioGroup2_->setTitle(text(Text::LanguageGroup));
    const int language = radioGroup2_->itemIndex();
    radioGroup2_->setItemTexts({text(Text::LanguageFrench), text(Text::LanguageEnglish)});
    feu = true;
    radioGroup2_->setItemIndex(language);
    feu = false;

    radioGroup1_->setTitle(text(Text::ActionGroup));
    const int mode = radioGroup1_->itemIndex();
    radioGroup1_->setItemTexts({text(Text::ModeCreatePolygon), text(Text::ModeEditPolygon),
                                text(Text::ModeSelectPolygon), text(Text::ModeCreatePoint),
                                text(Text::ModeSelectPoint), text(Text::ModeAddRectangle),
                                text(Text::ModeSelectRectangle), text(Text::MagneticPolygonAction),
                                text(Text::FreehandPolygonAction)});
    // The mode is chosen again, as a user choosing the same mode would.
    actionModeClicked(mode);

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
    for (const Caption& caption : captionsBeforeFileMenu)
        setCaption(caption.control, caption.text);
    for (const MenuCommand& command : fileMenuCommands())
        setCaption(command.objectName, command.caption);
    for (const Caption& caption : captionsAfterFileMenu)
        setCaption(caption.control, caption.text);
    if (auto* hint = findChild<FirstStartLabel*>())
        hint->retranslate(langue);
    shapesPanel_->retranslate(langue);
    if (editMenu_ != nullptr)
        editMenu_->showState();
    if (auto* filter = findChild<QLineEdit*>("ImageFilter"))
        filter->setPlaceholderText(text(Text::ImageFilterPlaceholder));
}

}  // namespace tracewell
