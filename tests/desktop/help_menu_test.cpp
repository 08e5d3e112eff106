/*
 * Checks the Help menu: its About item's text, F1 shortcut and box contents, its titles after the
 * language changes, and that the hand-written keys table covers every shortcut found on the menu
 * bar. Each test builds its own WindowFixture, and the About box is caught by a MessageBoxAnswerer
 * so it is recorded instead of waiting for a click.
 */
#include "window_fixture.hpp"

#include "app/keyboard_keys.hpp"
#include "app/version.hpp"
#include "desktop/help_menu.hpp"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace tracewell;

TEST(HelpMenu, AboutShowsTheVersionAndEveryKeyInTheWindowsLanguage)
{
    // The options' second value is 1, the same number the keys table is read with below, and with
    // it the menu texts expected are the English ones.
    WindowFixture f(MainWindowOptions{{}, 1, {}, {}});
    f.show();
    QAction* about = f.window().findChild<QAction*>("Apropos1");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "About Zorvane");
    EXPECT_EQ(f.window().findChild<QMenu*>("Aide1")->title(), "Help");
    EXPECT_EQ(about->shortcut(), QKeySequence(Qt::Key_F1));

    // Made before the trigger so the box About shows lands in its texts; exactly one box must
    // appear.
    MessageBoxAnswerer answerer;
    about->trigger();
    ASSERT_EQ(answerer.texts.size(), 1);
    const QString text = answerer.texts[0];
    EXPECT_TRUE(text.contains(QString::fromStdString("Version " + programVersion()))) << text.toStdString();
    for (const KeyLine& line : keyboardKeys(1)) {
        // The About text holds each key line HTML-escaped, so a key or description with < or & is
        // looked for in its escaped form.
        EXPECT_TRUE(text.contains(QString::fromStdString(line.keys).toHtmlEscaped())) << line.keys;
        EXPECT_TRUE(text.contains(QString::fromStdString(line.does).toHtmlEscaped())) << line.does;
    }
}

TEST(HelpMenu, FollowsTheLanguageSwitch)
{
    WindowFixture f(MainWindowOptions{{}, 1, {}, {}});
    f.show();
    // Setting langue alone changes nothing on screen; changelangue then retitles the menu and the
    // action from it.
    f.ws().langue = 0;
    f.window().changelangue();
    EXPECT_EQ(f.window().findChild<QMenu*>("Aide1")->title(), "Aide");
    EXPECT_EQ(f.window().findChild<QAction*>("Apropos1")->text(), "À propos de Zorvane");
    // The About text for language 0 is built directly here, without opening the box.
    EXPECT_TRUE(aboutText(0).contains("Touches"));
    EXPECT_TRUE(aboutText(0).contains("ouvrir un dossier d'images"));
}

// The keys table is written by hand: every shortcut the window's menus really have must be in it.
TEST(HelpMenu, TheKeysTableListsEveryMenuShortcut)
{
    WindowFixture f(MainWindowOptions{{}, 1, {}, {}});
    std::vector<std::string> listed;
    for (const KeyLine& line : keyboardKeys(1))
        listed.push_back(line.keys);
    int shortcuts = 0;
    for (const QAction* action : f.window().menuBar()->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts()) {
            ++shortcuts;
            // PortableText gives names such as "Ctrl+O"; a table line counts when it contains that
            // name anywhere, so one line may cover several keys.
            const std::string name = key.toString(QKeySequence::PortableText).toStdString();
            const bool found = std::any_of(listed.begin(), listed.end(),
                                           [&](const std::string& keys) { return keys.find(name) != std::string::npos; });
            EXPECT_TRUE(found) << name << " (" << action->objectName().toStdString() << ") is not in the keys table";
        }
    }
    // The loop passes trivially when no shortcut is found, so a lower bound on how many were
    // checked keeps the test meaningful.
    EXPECT_GE(shortcuts, 7);
}
