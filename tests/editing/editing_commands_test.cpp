/*
 * Drives the editing commands through the shared EditingTest fixture: finishing and trimming the
 * polygon under construction; deleting, showing and reclassing the selected shape; deleting or
 * selecting every shape of a class; removing all points; and converting one class into another.
 * Each test seeds the workspace, queues answers in the fake UI, then checks the Outcome, the
 * shapes, the class lists, the recorded errors and questions, and the observer's before/after
 * pairs. Error texts are compared verbatim, in French with the default langue and in English when
 * langue is 1.
 */
#include "editing/class_commands.hpp"
#include "editing/class_conversion.hpp"
#include "editing/polygon_commands.hpp"
#include "editing/selection_commands.hpp"

#include "editing_fixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tracewell;

namespace {

using Strings = std::vector<std::string>;

// Lists each point's class in order, so a test can compare classes alone.
std::vector<std::string> classesOfPoints(const std::vector<tpoint_>& points)
{
    std::vector<std::string> classes;
    for (const auto& p : points)
        classes.push_back(p.classe);
    return classes;
}

}  // namespace

TEST_F(EditingTest, FinishPolygonNeedsThreeVerticesThenStoresItAndAsksItsClass)
{
    ws.polygone.points = {{0, 0}, {10, 0}};
    // Two vertices are too few: the command is cancelled with an error and keeps the vertices.
    EXPECT_EQ(finishPolygon(context), Outcome::Cancelled);
    EXPECT_EQ(ui.errors, Strings{"Erreur ! un polygone doit avoir 3 points minimum !"});
    EXPECT_EQ(ws.polygone.points.size(), 2u);

    polygons() = {square(100, 100, 5)};
    ws.polygone.points.push_back({10, 10});
    ws.up = {50, 50};
    // Both are reset on success: up.X to -1 and pointselected to -1.
    ws.pointselected = 0;
    ws.derniere_classe_polygone = "cat";
    ws.classesPolygones = {"c"};
    ui.classAnswers = {{"dog", 0}};
    EXPECT_EQ(finishPolygon(context), Outcome::Done);
    ASSERT_EQ(polygons().size(), 2u);
    EXPECT_EQ(polygons()[1].points, (std::vector<TPoint>{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_EQ(polygons()[1].classe, "dog");
    EXPECT_TRUE(ws.polygone.points.empty());
    EXPECT_EQ(ws.up.X, -1);
    EXPECT_EQ(ws.pointselected, -1);
    EXPECT_EQ(ws.derniere_classe_polygone, "dog");
    EXPECT_EQ(ws.classesPolygones, (Strings{"c", "dog"}));
    ASSERT_EQ(ui.classRequests.size(), 1u);
    const ClassRequest& asked = ui.classRequests[0];
    EXPECT_FALSE(asked.rect_dialog || asked.pointsDialog || asked.defaut);
    // The request carries the last polygon class separately from the default, which is empty,
    // along with the class list as it stood before the answer.
    EXPECT_EQ(asked.classe_par_defaut, "");
    EXPECT_EQ(asked.derniere_classe_polygone, "cat");
    EXPECT_EQ(asked.classes, Strings{"c"});
    EXPECT_EQ(observer.calls, (Strings{"before current", "after done"}));
}

TEST_F(EditingTest, FinishPolygonWithNoImageOpenKeepsTheVertices)
{
    ws.indexImage = -1;
    ws.polygone.points = {{0, 0}, {10, 0}, {10, 10}};
    // With no image open the command cancels without showing anything and keeps the vertices.
    EXPECT_EQ(finishPolygon(context), Outcome::Cancelled);
    EXPECT_EQ(ws.polygone.points.size(), 3u);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(EditingTest, DropAndDeleteLastVertexWorkOnThePolygonUnderConstruction)
{
    // With no vertices there is nothing to delete, so the command is cancelled.
    EXPECT_EQ(deleteLastVertex(context), Outcome::Cancelled);
    ws.polygone.points = {{0, 0}, {10, 0}};
    EXPECT_EQ(deleteLastVertex(context), Outcome::Done);
    EXPECT_EQ(ws.polygone.points, (std::vector<TPoint>{{0, 0}}));
    // dropPolygon discards every remaining vertex.
    EXPECT_EQ(dropPolygon(context), Outcome::Done);
    EXPECT_TRUE(ws.polygone.points.empty());
}

TEST_F(EditingTest, DeleteSelectedShapeNeedsItsModeAndASelectionWithinTheList)
{
    polygons() = {square(0, 0, 5, "a"), square(10, 10, 5, "b")};
    points() = {{{1, 1}, "p", 2}};
    rects() = {{{0, 0}, {5, 5}, "r"}};

    ws.polygoneSelected = 0;
    // A mode that does not match reports no selection even though the index is valid.
    EXPECT_EQ(deleteSelectedPolygon(context, SelectPoint), Outcome::Cancelled);
    ws.polygoneSelected = 2;  // beyond the list: no selection
    EXPECT_EQ(deleteSelectedPolygon(context, SelectPolygon), Outcome::Cancelled);
    ws.pointselected = -1;
    EXPECT_EQ(deleteSelectedPoint(context, SelectPoint), Outcome::Cancelled);
    ws.rectangleselected = 0;
    // A rectangle index with the polygon mode is refused the same way.
    EXPECT_EQ(deleteSelectedRectangle(context, SelectPolygon), Outcome::Cancelled);
    EXPECT_EQ(ui.errors, (Strings{"Erreur ! Aucun polygone de sélectionné !", "Erreur ! Aucun polygone de sélectionné !",
                                  "Erreur ! Aucun point de sélectionné !", "Erreur ! Aucun rectangle de sélectionné !"}));
    EXPECT_TRUE(observer.calls.empty());

    ws.polygoneSelected = 0;
    EXPECT_EQ(deleteSelectedPolygon(context, SelectPolygon), Outcome::Done);
    ASSERT_EQ(polygons().size(), 1u);
    EXPECT_EQ(polygons()[0].classe, "b");
    EXPECT_EQ(ws.polygoneSelected, -1);
    EXPECT_EQ(points()[0].polygone, 2);  // not renumbered
    EXPECT_EQ(deleteSelectedRectangle(context, SelectRectangle), Outcome::Done);
    EXPECT_TRUE(rects().empty());
    // With langue 1 the same error comes in English.
    ws.langue = 1;
    EXPECT_EQ(deleteSelectedPoint(context, SelectPoint), Outcome::Cancelled);
    EXPECT_EQ(ui.errors.back(), "Error! No point selected !");
}

TEST_F(EditingTest, ShowSelectedClassSpeaksOnlyForTheCurrentModesSelection)
{
    polygons() = {square(0, 0, 5, "cat")};
    points() = {{{1, 1}, "nose", 0}};
    ws.polygoneSelected = 0;
    ws.pointselected = 0;
    // Only the two Done calls add a message: the point's class, then the polygon's.
    EXPECT_EQ(showSelectedClass(context, SelectPoint, ShapeKind::Point), Outcome::Done);
    EXPECT_EQ(showSelectedClass(context, SelectPolygon, ShapeKind::Polygon), Outcome::Done);
    // A polygon kind asked for in the point mode is cancelled.
    EXPECT_EQ(showSelectedClass(context, SelectPoint, ShapeKind::Polygon), Outcome::Cancelled);
    EXPECT_EQ(showSelectedClass(context, SelectRectangle, ShapeKind::Rectangle), Outcome::Cancelled);
    ws.pointselected = 1;
    // Index 1 lies beyond the only point.
    EXPECT_EQ(showSelectedClass(context, SelectPoint, ShapeKind::Point), Outcome::Cancelled);
    EXPECT_EQ(ui.messages, (Strings{"nose", "cat"}));
}

TEST_F(EditingTest, ChangeClassOutsideASelectionModeOnlyRebuildsTheLists)
{
    polygons() = {square(0, 0, 5, "cat")};
    ws.polygoneSelected = 0;
    ws.classesPolygones = {"old", "cat"};
    // Outside a selection mode the list is rebuilt from the shapes, dropping "old", and no
    // question is asked.
    EXPECT_EQ(changeSelectedClass(context, CreatePolygon), Outcome::Done);
    EXPECT_EQ(ws.classesPolygones, Strings{"cat"});
    EXPECT_TRUE(ui.classRequests.empty());
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(EditingTest, ChangeClassOfEachKindAsksWithItsCurrentClass)
{
    polygons() = {square(0, 0, 5, "cat"), square(10, 0, 5, "dog")};
    points() = {{{7, 8}, "nose", 2}};
    rects() = {{{0, 0}, {5, 5}, "car"}};
    ws.polygoneSelected = 1;
    ws.pointselected = 0;
    ws.rectangleselected = 0;
    ui.classAnswers = {{"wolf", 0}, {"eye", 1}, {"bus", 0}};

    changeSelectedClass(context, SelectPolygon);
    // The lists are rebuilt before the question; after it only the dialog's registration adds.
    EXPECT_EQ(ws.classesPolygones, (Strings{"cat", "dog", "wolf"}));
    // Each call rebuilds the lists, so by the end polygon 1's old class "dog" is gone.
    changeSelectedClass(context, SelectPoint);
    changeSelectedClass(context, SelectRectangle);

    EXPECT_EQ(polygons()[1].classe, "wolf");
    EXPECT_EQ(polygons()[1].points, square(10, 0, 5).points);
    EXPECT_EQ(points()[0].point, (TPoint{7, 8}));
    EXPECT_EQ(points()[0].classe, "eye");
    // The answer's second value, 1, becomes the point's polygon.
    EXPECT_EQ(points()[0].polygone, 1);
    EXPECT_EQ(rects()[0].classe, "bus");
    ASSERT_EQ(ui.classRequests.size(), 3u);
    EXPECT_EQ(ui.classRequests[0].classe_par_defaut, "dog");
    EXPECT_EQ(ui.classRequests[1].classe_par_defaut, "nose");
    EXPECT_TRUE(ui.classRequests[1].pointsDialog);
    EXPECT_EQ(ui.classRequests[1].n_polygones, 2);
    // poly is the point's polygon before the change, 2.
    EXPECT_EQ(ui.classRequests[1].poly, 2);
    EXPECT_TRUE(ui.classRequests[2].rect_dialog);
    EXPECT_EQ(ui.classRequests[2].classe_par_defaut, "car");
    EXPECT_EQ(ws.classesPolygones, (Strings{"cat", "wolf"}));
}

TEST_F(EditingTest, DeleteAllOfAClassRemovesAdjacentEntriesInEveryImage)
{
    // The "a" entries at indexes 2 and 3 are adjacent, and both must go.
    points() = {{{0, 0}, "a", 0}, {{1, 0}, "b", 0}, {{2, 0}, "a", 0}, {{3, 0}, "a", 0}};
    points(1) = {{{0, 0}, "a", 0}};
    ws.classesPoints = {"a", "b"};
    ws.pointselected = 3;
    // The first choice is dismissed, which cancels; the second picks "a".
    ui.chooserAnswers = {std::optional<std::string>{}, std::string("a")};
    EXPECT_EQ(deleteClassShapes(context, ShapeKind::Point), Outcome::Cancelled);
    EXPECT_EQ(points().size(), 4u);
    EXPECT_EQ(deleteClassShapes(context, ShapeKind::Point), Outcome::Done);
    EXPECT_EQ(classesOfPoints(points()), Strings{"b"});
    EXPECT_TRUE(points(1).empty());
    EXPECT_EQ(ws.classesPoints, Strings{"b"});
    EXPECT_EQ(ws.pointselected, 3);  // left as it was; commands treat it as no selection
    // Both times the chooser is offered the class list as it stands.
    EXPECT_EQ(ui.chooserLists, (std::vector<Strings>{{"a", "b"}, {"a", "b"}}));
    EXPECT_EQ(observer.calls, (Strings{"before all", "after done"}));
}

TEST_F(EditingTest, DeletingPolygonsOfAClassLeavesPointNumbersAsTheyWere)
{
    polygons() = {square(0, 0, 5, "a"), square(10, 0, 5, "b"), square(20, 0, 5, "c")};
    // The point refers to polygon 3, which stays its number after polygon "a" is removed.
    points() = {{{1, 1}, "p", 3}};
    ws.classesPolygones = {"a", "b", "c"};
    ui.chooserAnswers = {std::string("a")};
    deleteClassShapes(context, ShapeKind::Polygon);
    ASSERT_EQ(polygons().size(), 2u);
    EXPECT_EQ(points()[0].polygone, 3);
}

TEST_F(EditingTest, RemoveAllPointsOnlyWhenConfirmed)
{
    points() = {{{0, 0}, "a", 0}};
    points(1) = {{{0, 0}, "b", 0}};
    ws.classesPoints = {"a", "b"};
    // The first confirmation is refused and changes nothing; the second clears every image.
    ui.confirmAnswers = {false, true};
    EXPECT_EQ(removeAllPoints(context), Outcome::Cancelled);
    EXPECT_EQ(points().size(), 1u);
    EXPECT_EQ(removeAllPoints(context), Outcome::Done);
    EXPECT_TRUE(points().empty());
    EXPECT_TRUE(points(1).empty());
    // The class list is left as it was.
    EXPECT_EQ(ws.classesPoints, (Strings{"a", "b"}));
    // Strings{2, text} holds the same question twice, one per call.
    EXPECT_EQ(ui.confirmations,
              (Strings{2, "Etes-vous sûr de vouloir supprimer tous les points de toutes les images ?"}));
}

TEST_F(EditingTest, SelectClassHighlightsTheChosenClassAndUnselectAllClearsEverything)
{
    rects() = {{{0, 0}, {1, 1}, "car"}};
    ws.classesrectangles = {"gone", "car"};
    ui.chooserAnswers = {std::string("car"), std::optional<std::string>{}};
    EXPECT_EQ(selectClassShapes(context, ShapeKind::Rectangle), Outcome::Done);
    EXPECT_EQ(ui.chooserLists[0], Strings{"car"});  // rebuilt before choosing
    EXPECT_EQ(ws.classe_rectangles_selected, "car");
    EXPECT_EQ(selectClassShapes(context, ShapeKind::Point), Outcome::Cancelled);

    ws.classe_points_selected = "p";
    ws.classe_polygones_selected = "q";
    // Chained assignment sets all three selections to 0.
    ws.polygoneSelected = ws.pointselected = ws.rectangleselected = 0;
    unselectAll(context);
    EXPECT_EQ(ws.classe_rectangles_selected + ws.classe_points_selected + ws.classe_polygones_selected, "");
    EXPECT_EQ(ws.polygoneSelected, -1);
    EXPECT_EQ(ws.pointselected, -1);
    EXPECT_EQ(ws.rectangleselected, -1);
}

TEST_F(EditingTest, ConversionRenamesOneKindInEveryImageAndMergesClasses)
{
    polygons() = {square(0, 0, 5, "cat"), square(0, 0, 5, "dog")};
    polygons(1) = {square(0, 0, 5, "cat")};
    points(1) = {{{1, 1}, "cat", 1}};
    rects() = {{{0, 0}, {1, 1}, "cat"}};
    ws.classesPolygones = {"cat", "dog"};
    // The target is trimmed to "dog", which merges "cat" into the existing class.
    ui.conversionAnswers = {ConversionAnswer{"cat", "  dog\t"}};
    EXPECT_EQ(convertClassCommand(context, ShapeKind::Polygon), Outcome::Done);
    EXPECT_EQ(polygons()[0].classe, "dog");
    EXPECT_EQ(polygons(1)[0].classe, "dog");
    EXPECT_EQ(polygons(1)[0].points, square(0, 0, 5).points);
    // Points and rectangles of class "cat" are untouched; only polygons convert.
    EXPECT_EQ(points(1)[0].classe, "cat");
    EXPECT_EQ(rects()[0].classe, "cat");
    EXPECT_EQ(ws.classesPolygones, Strings{"dog"});
    ASSERT_EQ(ui.conversionRequests.size(), 1u);
    EXPECT_FALSE(ui.conversionRequests[0].rect_dialog2 || ui.conversionRequests[0].pointsDialog2);
    EXPECT_EQ(ui.conversionRequests[0].classes, (Strings{"cat", "dog"}));
    EXPECT_EQ(observer.calls, (Strings{"before all", "after done"}));
}

TEST_F(EditingTest, ConversionOfPointsKeepsTheirPolygonAndCancelChangesNothing)
{
    points() = {{{1, 1}, "a", 2}};
    ws.classesPoints = {"a"};
    // The answers are, in turn, a dismissal, a target that is blank once trimmed, and a valid one.
    ui.conversionAnswers = {std::nullopt, ConversionAnswer{"a", "  "}, ConversionAnswer{"a", "b"}};
    EXPECT_EQ(convertClassCommand(context, ShapeKind::Point), Outcome::Cancelled);
    // A blank target cancels like a dismissal.
    EXPECT_EQ(convertClassCommand(context, ShapeKind::Point), Outcome::Cancelled);
    EXPECT_EQ(points()[0].classe, "a");
    EXPECT_EQ(convertClassCommand(context, ShapeKind::Point), Outcome::Done);
    EXPECT_EQ(points()[0].classe, "b");
    EXPECT_EQ(points()[0].polygone, 2);
    EXPECT_TRUE(ui.conversionRequests[0].pointsDialog2);
}

TEST_F(EditingTest, ConversionPreconditionsInBothLanguages)
{
    struct Case {
        ShapeKind kind;
        int32_t langue;
        bool images;
        std::string message;
    };
    // Without images the error is "no image"; with images but an empty list, the error names the
    // kind.
    const std::vector<Case> cases{
        {ShapeKind::Polygon, 0, false, "Erreur ! Aucune image d'ouverte !"},
        {ShapeKind::Rectangle, 1, false, "Error ! No image opened!"},
        {ShapeKind::Polygon, 0, true, "Erreur ! Il n'y a pas de classes de polygones !"},
        {ShapeKind::Point, 1, true, "Error ! There are no point classes!"},
        {ShapeKind::Rectangle, 0, true, "Erreur ! Il n'y a pas de classes de rectangles !"},
    };
    for (const Case& c : cases) {
        Workspace empty;
        empty.langue = c.langue;
        if (c.images)
            empty.images = {"a.jpg"};
        FakeUi asked;
        // The context has no observer.
        EditingContext emptyContext{empty, asked, nullptr};
        EXPECT_EQ(convertClassCommand(emptyContext, c.kind), Outcome::Cancelled);
        EXPECT_EQ(asked.errors, Strings{c.message});
    }
}
