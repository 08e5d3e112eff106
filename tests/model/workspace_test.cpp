/*
 * Tests the Workspace helpers. updateClasses rebuilds the class lists for polygons, points and
 * rectangles from the shapes stored per image, and rien tells whether any polygon or point exists.
 * dansStringList and recopieStringList are the exact-match and copy helpers for string lists, and
 * selectImage resets the construction and selection state. workspaceWithImages sizes the four
 * per-image vectors alike, since all are indexed by image.
 */
#include "model/workspace.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

tpolygon polygonOf(const std::string& classe)
{
    // A triangle carrying the given class.
    return tpolygon{{{0, 0}, {1, 1}, {0, 1}}, classe};
}

Workspace workspaceWithImages(std::size_t n)
{
    Workspace ws;
    ws.images.assign(n, "x.jpg");
    ws.imagesContent.resize(n);
    ws.pointsImages.resize(n);
    ws.rectangles.resize(n);
    return ws;
}

using Classes = std::vector<std::string>;

}  // namespace

TEST(UpdateClasses, FirstUseOrderWithoutDuplicates)
{
    Workspace ws = workspaceWithImages(2);
    // "b" is kept once at its first place; "B" stays distinct from "b", the empty string counts as
    // a class, and the former {"z", "a"} is replaced.
    ws.imagesContent[0].polygones = {polygonOf("b"), polygonOf("a"), polygonOf("b")};
    ws.imagesContent[1].polygones = {polygonOf("c"), polygonOf("B"), polygonOf("")};
    ws.classesPolygones = {"z", "a"};
    updateClasses(ws);
    EXPECT_EQ(ws.classesPolygones, (Classes{"b", "a", "c", "B", ""}));
}

TEST(UpdateClasses, AKindWithoutShapesKeepsOnlyItsFormerFirstClass)
{
    Workspace ws = workspaceWithImages(1);
    // Without polygons that list keeps only its former first entry "x"; points are rebuilt from
    // shapes, dropping p and q; the empty rectangle list stays empty.
    ws.classesPolygones = {"x", "y"};
    ws.classesPoints = {"p", "q"};
    ws.classesrectangles = {};
    ws.pointsImages[0].points = {tpoint_{{1, 1}, "k", 0}};
    updateClasses(ws);
    EXPECT_EQ(ws.classesPolygones, (Classes{"x"}));
    EXPECT_EQ(ws.classesPoints, (Classes{"k"}));
    EXPECT_EQ(ws.classesrectangles, Classes{});

    // Order follows the shapes, not the alphabet.
    ws.rectangles[0].rectangles = {trectangle{{0, 0}, {2, 2}, "r2"}, trectangle{{0, 0}, {3, 3}, "r1"}};
    updateClasses(ws);
    EXPECT_EQ(ws.classesrectangles, (Classes{"r2", "r1"}));
}

TEST(Rien, OnlyPolygonsAndPointsCount)
{
    Workspace none;
    EXPECT_TRUE(rien(none));

    Workspace rects = workspaceWithImages(2);
    // Rectangles alone still count as nothing.
    rects.rectangles[1].rectangles = {trectangle{{0, 0}, {1, 1}, "r"}};
    EXPECT_TRUE(rien(rects));

    Workspace withPoint = workspaceWithImages(2);
    withPoint.pointsImages[1].points = {tpoint_{{1, 1}, "k", 0}};
    EXPECT_FALSE(rien(withPoint));

    Workspace withPolygon = workspaceWithImages(2);
    withPolygon.imagesContent[1].polygones = {polygonOf("a")};
    EXPECT_FALSE(rien(withPolygon));
}

TEST(StringLists, ExactMatchAndCopy)
{
    const Classes l{"Chat", "chien"};
    EXPECT_TRUE(dansStringList(l, "chien"));
    // Matching is case-sensitive.
    EXPECT_FALSE(dansStringList(l, "chat"));
    Classes target{"old"};
    // The target's former content is replaced.
    recopieStringList(l, target);
    EXPECT_EQ(target, l);
}

TEST(Workspace, MovingAVertexThroughTheStoredListChangesTheStoredPolygon)
{
    Workspace ws = workspaceWithImages(1);
    ws.imagesContent[0].polygones = {polygonOf("a")};
    ws.imagesContent[0].polygones[0].points[1] = {7, 8};
    EXPECT_EQ(ws.imagesContent[0].polygones[0].points[1], (TPoint{7, 8}));
}

TEST(Workspace, SelectImageDropsConstructionAndSelection)
{
    Workspace ws = workspaceWithImages(3);
    ws.polygone.points = {{1, 1}};
    ws.rectangle_.topleft = {4, 4};
    ws.up = {3, 3};
    ws.polygoneSelected = 2;
    ws.pointselected = 1;
    ws.classe_polygones_selected = "keep";
    // The selected class survives while every construction and index field is reset, indexes and
    // corners to -1.
    selectImage(ws, 2);
    EXPECT_EQ(ws.indexImage, 2);
    EXPECT_TRUE(ws.polygone.points.empty());
    EXPECT_EQ(ws.rectangle_.topleft, (TPoint{-1, -1}));
    EXPECT_EQ(ws.up.X, -1);
    EXPECT_EQ(ws.polygoneSelected, -1);
    EXPECT_EQ(ws.pointselected, -1);
    EXPECT_EQ(ws.classe_polygones_selected, "keep");
}
