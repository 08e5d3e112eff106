/*
 * Tests the compact layout, in which CompactBar is shown instead of the command area. In this
 * layout the picture's scroll box takes most of the window height, and the bar's controls change
 * the same state as the command area's. Switching to the classic layout through a view action is
 * written to the settings file and read back by the next window built on it.
 */
#include "window_fixture.hpp"

#include "desktop/radio_group.hpp"
#include "desktop/view_options.hpp"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Options for a window that starts in the compact layout. An empty settings path is passed through
// unchanged.
MainWindowOptions compactWindow(const std::filesystem::path& settings = {})
{
    MainWindowOptions options;
    options.settingsFile = settings;
    options.compactByDefault = true;
    return options;
}

// The share of the window's height the picture's scroll box gets.
double canvasShare(MainWindow& window)
{
    const auto* canvasBox = window.findChild<QScrollArea*>("ScrollBox2");
    // A ratio of heights: a 900-pixel box in a 1000-pixel window gives 0.9, inside the compact
    // cases' band of 0.85 to 1.0.
    return static_cast<double>(canvasBox->height()) / window.height();
}

// Finds the bar's menu button by its caption, so the title to pass depends on the current
// language. Returns nullptr when no caption matches.
QToolButton* menuOpener(MainWindow& window, const QString& title)
{
    for (QToolButton* opener : window.findChild<QWidget*>("CompactBar")->findChildren<QToolButton*>())
        if (opener->text() == title)
            return opener;
    return nullptr;
}

}  // namespace

TEST(CompactLayout, ThePictureGetsMostOfTheWindowAndTheClassicLayoutLessOfIt)
{
    struct Case {
        int width, height;
        bool classic;
        double least, most;
    };
    // In the compact cases, at both sizes, the picture must get at least 85% of the height. In the
    // classic case, with the command area shown, it must get at most 75%.
    const Case cases[] = {
        {1600, 1000, false, 0.85, 1.0},
        {1000, 700, false, 0.85, 1.0},
        {1600, 1000, true, 0.0, 0.75},
    };
    for (const Case& c : cases) {
        // Labels any failure with the case's size and layout.
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + (c.classic ? " classic" : ""));
        WindowFixture f(compactWindow());
        // The layout is chosen before resize and show, so each case is measured as the window
        // first appears.
        f.window().viewOptions().setClassicLayout(c.classic);
        f.window().resize(c.width, c.height);
        f.show();
        EXPECT_GE(canvasShare(f.window()), c.least);
        EXPECT_LE(canvasShare(f.window()), c.most);
        // Exactly one of the command area and the compact bar is visible, and which one follows
        // the layout.
        EXPECT_EQ(f.window().findChild<QScrollArea*>("CommandArea")->isVisible(), c.classic);
        EXPECT_EQ(f.window().findChild<QWidget*>("CompactBar")->isVisible(), !c.classic);
    }
}

TEST(CompactLayout, TheRowWorksThroughTheCommandAreasControls)
{
    WindowFixture f(compactWindow());
    f.show();
    // The keys go to the picture, not to the zoom box: a mode digit chooses the mode.
    EXPECT_EQ(f.window().focusWidget(), f.window().findChild<QScrollArea*>("ScrollBox2"));
    // Key 6 must give item index 5: itemIndex counts from zero.
    QTest::keyClick(f.window().focusWidget(), Qt::Key_6);
    EXPECT_EQ(f.window().findChild<RadioGroup*>("RadioGroup1")->itemIndex(), 5);
    // The action list follows the selector both ways.
    auto* actions = f.window().findChild<QComboBox*>("ActionList");
    auto* selector = f.window().findChild<RadioGroup*>("RadioGroup1");
    // Emitting activated directly acts as a user's pick of entry 3. The selector must follow it,
    // and setting the selector must move the list back.
    actions->activated(3);
    EXPECT_EQ(selector->itemIndex(), 3);
    selector->setItemIndex(5);
    EXPECT_EQ(actions->currentIndex(), 5);
    EXPECT_EQ(actions->currentText(), selector->itemText(5));

    // A menu entry clicks its button: the export of masks without a folder says so.
    QToolButton* exports = menuOpener(f.window(), "Exports");
    ASSERT_NE(exports, nullptr);
    // Emitted by hand, as if the menu were opening, before its entries are read.
    emit exports->menu()->aboutToShow();
    QAction* masks = exports->menu()->actions().front();
    EXPECT_EQ(masks->text(), f.window().button(CommandButton::ExportMasks)->text());
    // Exactly one message is expected, because no folder is open.
    MessageBoxAnswerer answers;
    masks->trigger();
    ASSERT_EQ(answers.texts.size(), 1);

    // The language list switches the captions, the row's with them.
    auto* languages = f.window().findChild<QComboBox*>("LanguageList");
    // Entry 0 sets langue to 0, whose captions include the menu title Polygones. The action list's
    // text must still match the selector after the switch.
    languages->activated(0);
    EXPECT_EQ(f.ws().langue, 0);
    EXPECT_NE(menuOpener(f.window(), "Polygones"), nullptr);
    EXPECT_EQ(actions->currentText(), selector->itemText(5));

    // The progress line shows in the row.
    EXPECT_EQ(f.window().findChild<QLabel*>("Label11")->parentWidget(), f.window().findChild<QWidget*>("CompactBar"));
}

TEST(CompactLayout, TheClassicLayoutIsOneViewItemAwayAndKept)
{
    // The settings file is shared by both windows, so the second window shows whether the choice
    // was kept.
    TempDir dir;
    const std::filesystem::path settings = dir.path() / "view.conf";
    {
        WindowFixture f(compactWindow(settings));
        f.show();
        EXPECT_FALSE(f.window().findChild<QScrollArea*>("CommandArea")->isVisible());
        // Triggering the view action switches to the classic layout.
        f.window().findChild<QAction*>("Dispositionclassique1")->trigger();
        f.settle();
        EXPECT_TRUE(f.window().findChild<QScrollArea*>("CommandArea")->isVisible());
        // The progress line is back in the command area, where it always stood.
        auto* progress = f.window().findChild<QLabel*>("Label11");
        EXPECT_EQ(progress->parentWidget(), f.window().findChild<QScrollArea*>("CommandArea")->widget());
        // The label is at a fixed position inside the command area's widget.
        EXPECT_EQ(progress->pos(), QPoint(977, 71));
    }
    // Built with the same compact-by-default options, the second window opens in the classic
    // layout read from the settings file.
    WindowFixture again(compactWindow(settings));
    again.show();
    EXPECT_TRUE(again.window().findChild<QScrollArea*>("CommandArea")->isVisible());
    EXPECT_FALSE(again.window().findChild<QWidget*>("CompactBar")->isVisible());
}
