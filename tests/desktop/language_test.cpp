/*
 * Drives the main window's language switch through WindowFixture and checks button, label, menu
 * and radio captions, the workspace's langue field and the langue.txt file in the executable
 * folder. Index 0 of RadioGroup2 gives French and index 1 English. The tests also pin down when
 * langue.txt is read (first activation only) and when it is written (at each choice and at close).
 * A command-line language overrides the file for the run without being saved, and Qt's own
 * translated strings follow the switch too.
 */
#include "window_fixture.hpp"

#include "desktop/radio_group.hpp"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Tries the name as a button, then a label, then a menu, and returns the first match's text (a
// menu's title); an empty QString means no child of those kinds has that name, so a mistyped name
// fails as a caption mismatch rather than a crash.
QString caption(MainWindow& window, const char* name)
{
    if (auto* button = window.findChild<QAbstractButton*>(name))
        return button->text();
    if (auto* label = window.findChild<QLabel*>(name))
        return label->text();
    if (auto* menu = window.findChild<QMenu*>(name))
        return menu->title();
    return {};
}

// Returns null when no RadioGroup has that name; the tests call through it directly, so a missing
// group crashes the test instead of failing an expectation.
RadioGroup* group(MainWindow& window, const char* name)
{
    return window.findChild<RadioGroup*>(name);
}

}  // namespace

TEST(Language, StartsInFrenchWithoutTheFileAndSavesZeroAtClose)
{
    WindowFixture f;
    f.show();
    // With no langue.txt written before show(), the window starts at 0, in French, with the focus
    // on Button2; closing it writes 0 with a CRLF line end.
    EXPECT_EQ(f.ws().langue, 0);
    EXPECT_EQ(group(f.window(), "RadioGroup2")->itemIndex(), 0);
    EXPECT_EQ(caption(f.window(), "Fichier1"), "Fichier");
    EXPECT_EQ(caption(f.window(), "Button2"), "Terminer le polygone");
    EXPECT_EQ(group(f.window(), "RadioGroup1")->itemText(4), "Sélectionner un point");
    EXPECT_EQ(f.window().focusWidget(), f.window().findChild<QPushButton*>("Button2"));
    f.window().close();
    EXPECT_EQ(readTextFile(f.direxe() / "langue.txt"), "0\r\n");
}

TEST(Language, SavedEnglishShowsEnglishCaptions)
{
    WindowFixture f;
    // Written before show() so that the first activation finds it.
    writeTextFile(f.direxe() / "langue.txt", "1\r\n");
    f.show();
    EXPECT_EQ(f.ws().langue, 1);
    EXPECT_EQ(group(f.window(), "RadioGroup2")->itemIndex(), 1);
    EXPECT_EQ(caption(f.window(), "Fichier1"), "File");
    // menuItem(15) is reached by position, so adding or reordering menu entries moves this check.
    EXPECT_EQ(f.window().menuItem(15)->text(), "Import from YOLO TXT Polygon format");
    EXPECT_EQ(group(f.window(), "RadioGroup1")->itemText(4), "Select un point");
    EXPECT_EQ(caption(f.window(), "Label4"),
              "Note: only polygons with iscrowd=0 are managed in the COCO polygons format");
    EXPECT_EQ(caption(f.window(), "Label13"), "Save your work regularly because sometimes the program crashes for "
                                              "unknown reasons, just restart it and re-import your work");
}

TEST(Language, SwitchingKeepsTheActionModeAndTheSelection)
{
    WindowFixture f;
    f.show();
    RadioGroup* modes = group(f.window(), "RadioGroup1");
    // Mode 2 and a selected polygon are set first so the test can show that relabelling the groups
    // keeps their index and leaves the workspace alone.
    modes->setItemIndex(2);
    f.ws().polygoneSelected = 1;
    // A full copy of the workspace; its classesPolygones is compared after the switch to show that
    // no annotation data changed.
    const Workspace before = f.ws();
    group(f.window(), "RadioGroup2")->item(1)->click();
    EXPECT_EQ(f.ws().langue, 1);
    EXPECT_EQ(caption(f.window(), "Button3"), "Delete the polygon");
    EXPECT_EQ(caption(f.window(), "Label4"),
              "Note: only polygons with iscrowd=0 are managed in the COCO polygons format");
    EXPECT_EQ(modes->itemIndex(), 2);
    EXPECT_EQ(f.window().actionMode(), 2);
    EXPECT_EQ(f.ws().polygoneSelected, 1);
    EXPECT_EQ(f.ws().classesPolygones, before.classesPolygones);

    group(f.window(), "RadioGroup2")->item(0)->click();
    EXPECT_EQ(caption(f.window(), "Label4"),
              "Remarque  : seulement les polygones avec iscrowd=0 sont gérés dans le format COCO polygones");
}

TEST(Language, TheFileIsReadAtTheFirstActivationOnly)
{
    WindowFixture f;
    f.show();
    group(f.window(), "RadioGroup2")->item(1)->click();
    // A later activation (after any dialog) keeps the language chosen during the run.
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the activation synchronously, so the checks below see its effect without
    // spinning the event loop.
    QCoreApplication::sendEvent(&f.window(), &activate);
    EXPECT_EQ(f.ws().langue, 1);
    EXPECT_EQ(caption(f.window(), "Fichier1"), "File");
    f.window().close();
    // The close saves the language picked during the run, not the value the file held at start.
    EXPECT_EQ(readTextFile(f.direxe() / "langue.txt"), "1\r\n");
}

// A crash keeps what was chosen before it: the language and the view's choices are written when
// they are made, not at a clean close.
TEST(Language, ChoicesAreWrittenWhenTheyAreMade)
{
    TempDir settings;
    MainWindowOptions options;
    options.settingsFile = settings.path() / "tracewell.conf";
    WindowFixture f(options);
    f.show();
    group(f.window(), "RadioGroup2")->item(1)->click();
    EXPECT_EQ(readTextFile(f.direxe() / "langue.txt"), "1\r\n");
    // Toggling the fill action must write fillPolygons=false to the settings file at once;
    // settingsFile points into a TempDir so the file can be read back.
    f.window().findChild<QAction*>("Remplirlespolygones1")->trigger();
    EXPECT_NE(readTextFile(options.settingsFile).find("fillPolygons=false"), std::string::npos);
}

TEST(Language, TheCommandLineLanguageHoldsForThatRunOnly)
{
    MainWindowOptions options;
    options.langue = 1;
    WindowFixture f(options);
    // The file says French while options.langue says English; English captions and an unchanged 0
    // after close show the option wins but is never saved.
    writeTextFile(f.direxe() / "langue.txt", "0\r\n");
    f.show();
    EXPECT_EQ(caption(f.window(), "Fichier1"), "File");
    f.window().close();
    EXPECT_EQ(readTextFile(f.direxe() / "langue.txt"), "0\r\n");
}

TEST(Language, QtsOwnButtonsAndDialogsFollowTheLanguage)
{
    WindowFixture f;
    f.show();
    // The text Qt gives a message box's Cancel button and its file dialog's folder field.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto folder = [] { return QCoreApplication::translate("QFileDialog", "Directory:"); };
    // The window starts at 0, so the French strings come back first; index 1 gives Qt's
    // untranslated source text, and clicking 0 again brings French back.
    EXPECT_EQ(cancel(), "Annuler");
    EXPECT_EQ(folder(), "Dossier :");
    group(f.window(), "RadioGroup2")->item(1)->click();
    EXPECT_EQ(cancel(), "Cancel");
    EXPECT_EQ(folder(), "Directory:");
    group(f.window(), "RadioGroup2")->item(0)->click();
    EXPECT_EQ(cancel(), "Annuler");
}
