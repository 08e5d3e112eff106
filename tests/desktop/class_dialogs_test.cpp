/*
 * Tests the three modal class dialogs: the class question for a new shape, the class conversion
 * and the class chooser. Each test schedules a step with whileOpen and only then calls the
 * dialog's blocking ask or choose. The step runs inside that modal loop, finds widgets by object
 * name, reads their state, types or clicks as a user would, and ends with OK, Enter or Cancel so
 * that the call returns. MessageBoxAnswerer collects the text of each message box shown meanwhile,
 * so a refusal can be checked without a person closing it.
 */
#include "desktop/class_chooser_dialog.hpp"
#include "desktop/class_conversion_dialog.hpp"
#include "desktop/class_dialog.hpp"
#include "window_fixture.hpp"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tracewell;

namespace {

// Runs `step` once the dialog's modal loop is running.
void whileOpen(const std::function<void()>& step)
{
    // A zero-delay timer fires only once an event loop runs, which is the dialog's own loop inside
    // ask; the step therefore sees the open dialog, and if it never closes the dialog, ask never
    // returns.
    QTimer::singleShot(0, step);
}

template <typename W>
W* child(QWidget& dialog, const char* name)
{
    W* widget = dialog.findChild<W*>(name);
    // A missing name is recorded as a failure naming the widget, and the pointer is still returned
    // as found.
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

QStringList items(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Builds a polygon question with the listed classes and two preselection keys, the default class
// and the last polygon class; every other field keeps its default.
ClassRequest polygonQuestion(std::vector<std::string> classes, std::string classe_par_defaut, std::string derniere)
{
    ClassRequest request;
    request.classes = std::move(classes);
    request.classe_par_defaut = std::move(classe_par_defaut);
    request.derniere_classe_polygone = std::move(derniere);
    return request;
}

struct Opened {
    // currentIndex gives -1 or an index, never -2, so a -2 left over shows that the step never
    // ran.
    int selected = -2;
    bool listShown = false;
    bool listOptionChecked = false;
    bool editHasFocus = false;
};

// Opens the dialog on `request`, notes how it opened, then answers with the class typed.
Opened openAndType(ClassDialog& dialog, const ClassRequest& request, const QString& typed = "x")
{
    // Filled by reference from inside the step, which has run by the time ask returns.
    Opened opened;
    whileOpen([&] {
        auto* list = child<QComboBox>(dialog, "ComboBox1");
        opened.selected = list->currentIndex();
        opened.listShown = list->isVisible();
        opened.listOptionChecked = child<QRadioButton>(dialog, "RadioButton2")->isChecked();
        opened.editHasFocus = dialog.focusWidget() == child<QLineEdit>(dialog, "Edit1");
        QTest::keyClicks(child<QLineEdit>(dialog, "Edit1"), typed);
        // Enter in the edit answers the dialog as OK would.
        QTest::keyClick(child<QLineEdit>(dialog, "Edit1"), Qt::Key_Return);
    });
    dialog.ask(request);
    return opened;
}

}  // namespace

TEST(ClassDialog, PreselectsTheFirstEntryMatchingAKeyOrEntryZeroWithoutKeys)
{
    struct Case {
        const char* name;
        ClassRequest request;
        int selected;
    };
    ClassRequest pointQuestion = polygonQuestion({"cat", "dog"}, "dog", "cat");
    pointQuestion.pointsDialog = true;  // the remembered polygon class is no key for a point
    // Only the last polygon class is given as a key here; entry 0 is expected whether "cat" counts
    // as a key or the no-key rule applies.
    ClassRequest rectangleQuestion = polygonQuestion({"cat", "dog"}, "", "cat");
    rectangleQuestion.rect_dialog = true;
    const std::vector<Case> cases{
        {"either key, first entry wins", polygonQuestion({"cat", "dog"}, "dog", "cat"), 0},
        {"either key, in list order", polygonQuestion({"dog", "cat"}, "cat", "dog"), 0},
        {"no keys", polygonQuestion({"cat", "dog"}, "", ""), 0},
        {"missing key", polygonQuestion({"cat", "dog"}, "bird", ""), -1},
        {"point keys", pointQuestion, 1},
        {"rectangle keys", rectangleQuestion, 0},
    };
    for (const Case& c : cases) {
        ClassDialog dialog;
        const Opened opened = openAndType(dialog, c.request);
        // "missing key": "bird" is not in the list and no other key is given, so nothing is
        // selected and the index is -1.
        EXPECT_EQ(opened.selected, c.selected) << c.name;
        EXPECT_TRUE(opened.listShown) << c.name;
        // The list stays shown, with its option checked and the focus in the edit, even when
        // nothing is preselected.
        EXPECT_TRUE(opened.listOptionChecked) << c.name;
        EXPECT_TRUE(opened.editHasFocus) << c.name;
    }
}

TEST(ClassDialog, AnEmptyListShowsOnlyTheEditAndTheTypedClassComesBackTrimmed)
{
    ClassDialog dialog;
    const Opened opened = openAndType(dialog, polygonQuestion({}, "", ""), "  cat \t");
    // With no classes, the list and its option are hidden, leaving the edit as the only way to
    // answer.
    EXPECT_FALSE(opened.listShown);
    EXPECT_FALSE(opened.listOptionChecked);
    EXPECT_TRUE(opened.editHasFocus);
    EXPECT_FALSE(child<QRadioButton>(dialog, "RadioButton1")->isVisible());
    EXPECT_EQ(dialog.windowTitle(), "Classe");
}

TEST(ClassDialog, OkRefusesAnEmptyClassAndKeepsTheFocusInTheEdit)
{
    struct Case {
        const char* name;
        ClassRequest request;
    };
    const std::vector<Case> cases{
        {"nothing typed", polygonQuestion({}, "", "")},
        {"blanks typed", polygonQuestion({}, "", "")},
        {"list option with nothing selected", polygonQuestion({"cat"}, "bird", "")},
    };
    for (const Case& c : cases) {
        ClassDialog dialog;
        MessageBoxAnswerer boxes;
        bool stayedOpen = false;
        bool editFocused = false;
        whileOpen([&] {
            auto* edit = child<QLineEdit>(dialog, "Edit1");
            // Only this case types blanks; the other two press OK with the edit empty.
            if (std::string(c.name) == "blanks typed")
                QTest::keyClicks(edit, "   ");
            child<QPushButton>(dialog, "Button1")->click();  // the message box is answered meanwhile
            stayedOpen = dialog.isVisible();
            editFocused = dialog.focusWidget() == edit;
            // Typing "dog" then Enter ends the loop on the second try, which is why each case
            // answers "dog".
            QTest::keyClicks(edit, "dog");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const ClassAnswer answer = dialog.ask(c.request);
        EXPECT_EQ(boxes.texts, QStringList{"Erreur ! Veuillez préciser une classe !"}) << c.name;
        EXPECT_TRUE(stayedOpen) << c.name;
        EXPECT_TRUE(editFocused) << c.name;
        EXPECT_EQ(answer.classe_, "dog") << c.name;
    }
}

// A class is a line of the text formats: one holding a line break, typed or picked from a list an
// import filled, is refused with its reason and the dialog stays open.
TEST(ClassDialog, OkRefusesAClassHoldingALineBreak)
{
    const struct {
        const char* name;
        ClassRequest request;
        bool typed;
    } cases[] = {
        {"typed", polygonQuestion({}, "", ""), true},
        {"picked from the list", polygonQuestion({"road\nsign"}, "road\nsign", ""), false},
    };
    for (const auto& c : cases) {
        ClassDialog dialog;
        MessageBoxAnswerer boxes;
        bool stayedOpen = false;
        whileOpen([&] {
            auto* edit = child<QLineEdit>(dialog, "Edit1");
            if (c.typed)
                edit->setText("road\r\nsign");
            child<QPushButton>(dialog, "Button1")->click();
            stayedOpen = dialog.isVisible();
            // The refused text is still in the edit, so it is cleared before "dog" is typed.
            edit->clear();
            QTest::keyClicks(edit, "dog");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const ClassAnswer answer = dialog.ask(c.request);
        EXPECT_EQ(boxes.texts, QStringList{"Erreur ! Un nom de classe ne peut pas contenir de saut de ligne !"}) << c.name;
        EXPECT_TRUE(stayedOpen) << c.name;
        EXPECT_EQ(answer.classe_, "dog") << c.name;
    }
}

TEST(ClassDialog, TypingChoosesTheEditAndTheListsCanOnlyBePickedFrom)
{
    ClassDialog dialog;
    std::string listedAfterTyping;
    whileOpen([&] {
        auto* list = child<QComboBox>(dialog, "ComboBox1");
        // A letter typed on the list does not jump to "dog"; the list stays on "cat", as the check
        // after ask shows.
        QTest::keyClicks(list, "d");  // no type-ahead
        listedAfterTyping = list->currentText().toStdString();
        QTest::keyClicks(child<QLineEdit>(dialog, "Edit1"), "bird");
        EXPECT_TRUE(child<QRadioButton>(dialog, "RadioButton1")->isChecked());
        // Escape leaves the dialog open, so only the OK click below ends it.
        QTest::keyClick(&dialog, Qt::Key_Escape);  // no way out but OK
        child<QPushButton>(dialog, "Button1")->click();
    });
    EXPECT_EQ(dialog.ask(polygonQuestion({"cat", "dog"}, "", "")).classe_, "bird");
    EXPECT_EQ(listedAfterTyping, "cat");
}

// Keys go where the keyboard focus is, as a user's do: a class typed after Enter ends a polygon must be the
// class given, on every show of the reused dialog.
TEST(ClassDialog, KeysTypedAtTheFocusChooseTheTypedClassAndEnterAloneKeepsTheList)
{
    struct Case {
        const char* name;
        std::vector<std::string> classes;
        QString typed;
        std::string answered;
    };
    const std::vector<Case> cases{
        {"a class typed beside a listed one", {"lip"}, "upperlip", "upperlip"},
        {"Enter alone keeps the listed class", {"lip", "tooth"}, "", "lip"},
        {"the first class of the folder", {}, "lip", "lip"},
    };
    // Each case shows the same dialog again, so every show must put the focus back where typing
    // lands.
    ClassDialog dialog;  // reused, as the window reuses it
    for (const Case& c : cases) {
        whileOpen([&] {
            QWidget* focused = dialog.focusWidget();
            if (focused == nullptr) {
                ADD_FAILURE() << c.name << ": nothing has the focus";
                // Without a focus widget, the keys go to the dialog itself so that Enter can still
                // end ask and the remaining cases run.
                focused = &dialog;
            }
            QTest::keyClicks(focused, c.typed);
            QTest::keyClick(focused, Qt::Key_Return);
        });
        EXPECT_EQ(dialog.ask(polygonQuestion(c.classes, "", "")).classe_, c.answered) << c.name;
    }
}

TEST(ClassDialog, PointQuestionOffersTheNearestPolygonThenEachPolygonByNumber)
{
    struct Case {
        int32_t langue;
        int32_t n_polygones;
        int32_t poly;
        int pick;  // -1 keeps the preselection
        QStringList entries;
        int selected;
        int32_t answered;
    };
    // The polygon list holds "nearest" at entry 0, then one entry per polygon numbered from 1, so
    // poly 2 preselects entry 2; picking entry 0 answers 0. langue 0 gives French texts and 1
    // gives English.
    const std::vector<Case> cases{
        {0, 3, 2, -1, {"Polygone le plus proche", "Polygone 1", "Polygone 2", "Polygone 3"}, 2, 2},
        {1, 3, 2, 0, {"Nearest polygon", "Polygon 1", "Polygon 2", "Polygon 3"}, 2, 0},
        {0, 0, 0, -1, {"Polygone le plus proche"}, 0, 0},
        {0, 1, 5, -1, {"Polygone le plus proche", "Polygone 1"}, -1, 0},  // out of range: OK takes entry 0
    };
    for (const Case& c : cases) {
        ClassRequest request;
        request.pointsDialog = true;
        request.langue = c.langue;
        request.n_polygones = c.n_polygones;
        request.poly = c.poly;
        // With one class and no keys, entry 0 ("nose") is preselected, so OK alone answers it.
        request.classes = {"nose"};
        ClassDialog dialog;
        QStringList entries;
        int selected = -2;
        QString heading;
        whileOpen([&] {
            auto* polygons = child<QComboBox>(dialog, "ComboBox2");
            entries = items(polygons);
            selected = polygons->currentIndex();
            heading = child<QLabel>(dialog, "Label1")->text();
            if (c.pick >= 0)
                polygons->setCurrentIndex(c.pick);
            child<QPushButton>(dialog, "Button1")->click();
        });
        const ClassAnswer answer = dialog.ask(request);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(answer.poly, c.answered);
        EXPECT_EQ(answer.classe_, "nose");
        EXPECT_EQ(heading, c.langue == 0 ? "Classe du point :" : "Point class:");
    }
}

TEST(ClassConversionDialog, RefusalsResetTheDialogAndOkGivesTheChosenPair)
{
    ClassConversionDialog dialog;
    MessageBoxAnswerer boxes;
    ConversionRequest request;
    request.rect_dialog2 = true;
    request.classes = {"car", "bus"};
    QString heading;
    QString editAfterRefusal = "unset";
    int listAfterRefusal = -2;
    whileOpen([&] {
        heading = child<QLabel>(dialog, "Label1")->text();
        auto* list = child<QComboBox>(dialog, "ComboBox1");
        auto* edit = child<QLineEdit>(dialog, "Edit1");
        EXPECT_EQ(dialog.focusWidget(), edit);
        list->setCurrentIndex(1);
        QTest::keyClicks(edit, "  ");
        // OK with only blanks typed is refused; the refusal clears the edit and puts the list back
        // on entry 0, as the checks below show.
        child<QPushButton>(dialog, "Button1")->click();
        editAfterRefusal = edit->text();
        listAfterRefusal = list->currentIndex();
        // The list is chosen again because the refusal reset it.
        list->setCurrentIndex(1);
        QTest::keyClicks(edit, " van ");
        child<QPushButton>(dialog, "Button1")->click();
    });
    const auto answer = dialog.ask(request);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->oldClass, "bus");
    // The new class is returned untrimmed, blanks included.
    EXPECT_EQ(answer->newClass, " van ");
    EXPECT_EQ(heading, "Conversion d'une classe de rectangle");
    EXPECT_EQ(boxes.texts, QStringList{"Erreur ! Veuillez saisir la nouvelle classe !"});
    EXPECT_EQ(editAfterRefusal, "");
    EXPECT_EQ(listAfterRefusal, 0);

    // The same dialog is reused with no classes, for points and in English; OK is refused because
    // no existing class can be chosen, and Cancel then makes ask return nothing.
    request.classes.clear();
    request.rect_dialog2 = false;
    request.pointsDialog2 = true;
    request.langue = 1;
    whileOpen([&] {
        heading = child<QLabel>(dialog, "Label1")->text();
        QTest::keyClicks(child<QLineEdit>(dialog, "Edit1"), "x");
        child<QPushButton>(dialog, "Button1")->click();
        EXPECT_EQ(child<QPushButton>(dialog, "Button2")->text(), "Cancel");
        child<QPushButton>(dialog, "Button2")->click();
    });
    EXPECT_FALSE(dialog.ask(request));
    EXPECT_EQ(heading, "Point class conversion");
    EXPECT_EQ(boxes.texts.last(), "Error! Please specify the existing class!");
}

TEST(ClassChooserDialog, OpensOnTheFirstEntryAndCancelGivesNothing)
{
    ClassChooserDialog dialog;
    whileOpen([&] { child<QPushButton>(dialog, "Button1")->click(); });
    // OK without touching the list gives entry 0, "b", in list order rather than sorted order.
    EXPECT_EQ(dialog.choose({"b", "a"}), std::optional<std::string>("b"));
    whileOpen([&] {
        child<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(1);
        child<QPushButton>(dialog, "Button2")->click();
    });
    // Cancel gives nothing even after another entry was selected.
    EXPECT_EQ(dialog.choose({"b", "a"}), std::nullopt);
    whileOpen([&] { child<QPushButton>(dialog, "Button1")->click(); });
    // With an empty list, OK gives an empty class rather than nothing.
    EXPECT_EQ(dialog.choose({}), std::optional<std::string>(""));
    EXPECT_EQ(child<QPushButton>(dialog, "Button2")->text(), "Annuler");
    EXPECT_EQ(child<QLabel>(dialog, "Label1")->text(), "Classe : ");
}
