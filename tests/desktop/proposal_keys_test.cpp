// The review keys of a model's proposals in the window: A accepts the selected one, Shift+A every
// one of the image, each one undo step named after it.
#include "window_fixture.hpp"

#include "editing/editing_context.hpp"
#include "support/jpeg_fixtures.hpp"

#include <QAction>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace tracewell;

TEST(ProposalKeys, AAcceptsTheSelectedProposalAndShiftAEveryOneOfTheImageEachOneUndoStep)
{
    WindowFixture f;
    writeGeneratedJpegs(f.work / "photos", 1, 64, 48);
    f.show();
    f.openFolder(f.work / "photos");
    // Loaded through runCommand as one change before any key; each box and the polygon carries a
    // proposal score that accepting clears to nullopt.
    f.window().runCommand(ChangeScope::CurrentImage, [&] {
        f.ws().rectangles[0].rectangles = {{{2, 2}, {20, 20}, "cat", nullptr, 0.9}, {{30, 5}, {50, 30}, "dog", nullptr, 0.4}};
        f.ws().imagesContent[0].polygones = {{{{5, 30}, {20, 30}, {12, 44}}, "blob", nullptr, 0.7}};
        return Outcome::Done;
    });
    const auto undoText = [&] { return f.window().findChild<QAction*>("Annuler1")->text(); };
    // References into the workspace, read after each key to see the edits in place.
    const auto& rectangles = f.ws().rectangles[0].rectangles;
    const auto& polygons = f.ws().imagesContent[0].polygones;

    f.chooseMode(SelectRectangle);
    // Set directly rather than by clicking, so A acts on box 0 (score 0.9) only.
    f.ws().rectangleselected = 0;
    QTest::keyClick(&f.window(), Qt::Key_A);
    EXPECT_EQ(rectangles[0].proposal, std::nullopt);
    EXPECT_EQ(rectangles[1].proposal, 0.4);
    EXPECT_EQ(undoText(), "Annuler : Accepter la proposition");

    QTest::keyClick(&f.window(), Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(rectangles[1].proposal, std::nullopt);
    EXPECT_EQ(polygons[0].proposal, std::nullopt);
    EXPECT_EQ(undoText(), "Annuler : Accepter les propositions de l'image");

    // One Ctrl+Z takes back only the Shift+A step: box 0 stays accepted from the first A, while
    // box 1 and the polygon get 0.4 and 0.7 back.
    QTest::keyClick(&f.window(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rectangles[0].proposal, std::nullopt);
    EXPECT_EQ(rectangles[1].proposal, 0.4);
    EXPECT_EQ(polygons[0].proposal, 0.7);
}

TEST(ProposalKeys, AProposalIsDrawnDashedUntilAccepted)
{
    WindowFixture f;
    f.showGreyPicture(200, 150, 100);
    const auto setRectangle = [&](std::optional<double> proposal) {
        f.window().runCommand(ChangeScope::CurrentImage, [&] {
            f.ws().rectangles[0].rectangles = {{{20, 40}, {180, 120}, "cat", nullptr, proposal}};
            return Outcome::Done;
        });
    };
    // The picture's grey shows between the dashes of the top edge.
    const auto greyOnTopEdge = [&] {
        const QImage canvas = f.grabCanvas();
        // (100, 80) is inside the rectangle and off its edges, so it gives the picture's grey; row
        // 40 is the top edge, scanned over x from 40 to 159.
        const QColor grey = canvas.pixelColor(100, 80);
        int count = 0;
        for (int x = 40; x < 160; ++x)
            count += canvas.pixelColor(x, 40) == grey ? 1 : 0;
        return count;
    };
    setRectangle(0.9);
    // With a 0.9 score the dashed edge lets more than 10 grey pixels through; once accepted the
    // solid edge lets none.
    EXPECT_GT(greyOnTopEdge(), 10);
    setRectangle(std::nullopt);
    EXPECT_EQ(greyOnTopEdge(), 0);
}
