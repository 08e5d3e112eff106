// The warnings dialog as the user sees it.
#include "desktop/warnings_dialog.hpp"
#include "modal_answer.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace tracewell;

namespace {

// What the handler saw of the dialog while it was open, read before it was closed.
struct Seen {
    QString caption;
    QString title;
    QString memo;
    bool readOnly = false;
    bool bothScrollBars = false;
    bool stillOpenAfterEscape = false;
};

Seen showAndPressOk(WarningsDialog& dialog, const std::vector<std::string>& lines, int32_t langue)
{
    Seen seen;
    // The handler is registered before showWarnings, since showWarnings only returns once the
    // modal dialog is closed.
    whenModalShows("TForm3", [&](QWidget& shown) {
        seen.caption = shown.findChild<QLabel*>("Label1")->text();
        seen.title = shown.windowTitle();
        const auto* memo = shown.findChild<QPlainTextEdit*>("Memo1");
        seen.memo = memo->toPlainText();
        seen.readOnly = memo->isReadOnly();
        seen.bothScrollBars = memo->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn &&
                              memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
        // Escape must not close the dialog: visibility is read right after it, and only Button1
        // ends it.
        QTest::keyClick(&shown, Qt::Key_Escape);
        seen.stillOpenAfterEscape = shown.isVisible();
        QTest::mouseClick(shown.findChild<QPushButton*>("Button1"), Qt::LeftButton);
    });
    dialog.showWarnings(lines, langue);
    return seen;
}

TEST(WarningsDialog, ShowsTheLinesUnderACaptionInTheLanguageAndLeavesOnlyThroughOk)
{
    WarningsDialog dialog;
    const std::vector<std::string> lines{"Le polygone 1 de l'image 2 n'a pas de point de classe nez !",
                                         "Le polygone 3 de l'image 2 n'a pas de point de classe œil !"};
    // With langue 0 the caption is French, and the lines are joined by a single newline.
    const Seen french = showAndPressOk(dialog, lines, 0);
    EXPECT_EQ(french.caption, "Avertissements :");
    EXPECT_EQ(french.title, "Zorvane");
    EXPECT_EQ(french.memo, QString::fromStdString(lines[0] + "\n" + lines[1]));
    EXPECT_TRUE(french.readOnly);
    EXPECT_TRUE(french.bothScrollBars);
    EXPECT_TRUE(french.stillOpenAfterEscape);
    // The same dialog object is reused, so after OK it must be hidden and keep its fixed 645×309
    // size.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.size(), QSize(645, 309));

    // Showing again with langue 1 switches the caption and replaces the earlier text rather than
    // adding to it.
    const Seen english = showAndPressOk(dialog, {"The polygon 1 of image 1 hasn't points of class eye !"}, 1);
    EXPECT_EQ(english.caption, "Warnings :");
    EXPECT_EQ(english.memo, "The polygon 1 of image 1 hasn't points of class eye !");  // the last lines only
}

}  // namespace
