// A shape a file gives without a class (no label, an empty label, a category or class line named
// "") is imported with a class: the answer to the VIA import's default-class questions, or the
// default class where an import asks none. No shape and no class list ever holds "".
#include "formats/coco/coco_import.hpp"
#include "formats/coco_keypoints/coco_keypoints_import.hpp"
#include "formats/labelme/labelme_import.hpp"
#include "formats/via/via_import.hpp"
#include "formats/yolo_boxes/yolo_boxes.hpp"
#include "formats/yolo_polygons/yolo_polygons.hpp"

#include "support/case_name.hpp"
#include "text_folder_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace tracewell;

namespace {

// Fixture with one 64 by 48 image "a.jpg" and the folder out. The using declarations make
// importFrom and out public, so the case lambdas, which get the fixture by reference from outside
// the class, can call and name them.
struct ShapesWithoutClass : TextFolderFixture {
    ShapesWithoutClass() : TextFolderFixture({{"a.jpg", 64, 48}}) {}
    using TextFolderFixture::importFrom;
    using TextFolderFixture::out;

    // Every shape of the image as "kind class", in the order polygons, points, rectangles.
    std::vector<std::string> shapesOfTheImage() const
    {
        // Only image 0 is read, since the fixture opens a single image. The fixed order of kinds
        // lets a case's expected list match whatever order the file gave its shapes in, while each
        // kind keeps the order in which it was imported.
        std::vector<std::string> shapes;
        for (const tpolygon& p : ws.imagesContent[0].polygones)
            shapes.push_back("polygon " + p.classe);
        for (const tpoint_& p : ws.pointsImages[0].points)
            shapes.push_back("point " + p.classe);
        for (const trectangle& r : ws.rectangles[0].rectangles)
            shapes.push_back("rectangle " + r.classe);
        return shapes;
    }
};

// One import to run and the shapes it must leave on the image; name is all that PrintTo shows of a
// case.
struct WithoutClassCase {
    std::string name;
    std::function<Outcome(ShapesWithoutClass&)> import;  // writes the file, answers the dialogs, imports
    std::vector<std::string> shapes;                     // what the image holds after it
};

// Found by argument-dependent lookup, so gtest prints the case name instead of dumping the bytes
// of the struct, which holds a std::function.
void PrintTo(const WithoutClassCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImportOfShapesWithoutClass : public ShapesWithoutClass, public testing::WithParamInterface<WithoutClassCase> {};

TEST_P(ImportOfShapesWithoutClass, GivesThemTheDefaultClass)
{
    // ASSERT stops the test before the shape checks when the import did not finish; the errors the
    // ui collected are printed to show why.
    ASSERT_EQ(GetParam().import(*this), Outcome::Done) << testing::PrintToString(ui.errors);
    EXPECT_EQ(shapesOfTheImage(), GetParam().shapes);
    // All three class lists are checked, even for kinds the case's file lacks, so an "" registered
    // under any kind fails the test.
    for (const auto* classes : {&ws.classesPolygones, &ws.classesPoints, &ws.classesrectangles})
        EXPECT_EQ(std::count(classes->begin(), classes->end(), ""), 0) << testing::PrintToString(*classes);
}

std::string labelMeShapes(const std::string& list)
{
    // Wraps a list of LabelMe shape objects in a document whose image size is the fixture's 64 by
    // 48.
    return R"({"version": "5.2.1", "shapes": [)" + list + R"(], "imageHeight": 48, "imageWidth": 64})";
}

std::string cocoWithCategory(const std::string& name)
{
    // One category, id 1, with the given name, and one annotation of that category on image 1,
    // whose segmentation is the triangle (1,1), (10,1), (10,10).
    return R"({"images":[{"id":1,"file_name":"a.jpg","width":64,"height":48}],"categories":[{"id":1,"name":")" + name +
           R"("}],"annotations":[{"image_id":1,"category_id":1,"iscrowd":0,"segmentation":[[1,1,10,1,10,10]]}]})";
}

INSTANTIATE_TEST_SUITE_P(
    EveryImport, ImportOfShapesWithoutClass,
    testing::Values(
        WithoutClassCase{"via_takes_the_answered_defaults",
                         [](ShapesWithoutClass& f) {
                             // Region 0 has empty region attributes, region 1 a label of "",
                             // region 2 no attributes at all. The expected list shows the point
                             // took the first answer "dp", and the polygon and the rectangle both
                             // took the second answer "dg".
                             f.givenFile(R"({"k":{"filename":"a.jpg","regions":{
                                 "0":{"shape_attributes":{"name":"polygon","all_points_x":[1,10,10],"all_points_y":[1,1,10]},"region_attributes":{}},
                                 "1":{"shape_attributes":{"name":"point","cx":3,"cy":4},"region_attributes":{"label":""}},
                                 "2":{"shape_attributes":{"name":"rect","x":2,"y":2,"width":5,"height":5},"region_attributes":{}}}}})");
                             // The answers are queued in the order the import asks: the point
                             // default first, then the polygon default.
                             f.ui.classAnswers = {{"dp", 0}, {"dg", 0}};
                             return importVia(f.ws, f.ui);
                         },
                         {"polygon dg", "point dp", "rectangle dg"}},
        WithoutClassCase{"labelme_empty_or_missing_label",
                         [](ShapesWithoutClass& f) {
                             // LabelMe asks no default-class question. The first and third shapes
                             // have label "" and the second has no label, and all three are
                             // expected to come in as "default".
                             writeTextFile(f.out / "a.json", labelMeShapes(R"(
                                 {"label": "", "points": [[1, 1], [10, 1], [10, 10]], "shape_type": "polygon"},
                                 {"points": [[3, 4]], "shape_type": "point"},
                                 {"label": "", "points": [[2, 2], [6, 6]], "shape_type": "rectangle"})"));
                             return f.importFrom(importLabelMe, f.out);
                         },
                         {"polygon default", "point default", "rectangle default"}},
        WithoutClassCase{"coco_category_named_empty",
                         [](ShapesWithoutClass& f) {
                             f.givenFile(cocoWithCategory(""));
                             return importCocoPolygons(f.ws, f.ui);
                         },
                         {"polygon default"}},
        WithoutClassCase{"coco_keypoint_named_empty",
                         [](ShapesWithoutClass& f) {
                             // The polygon takes the category name "points". The keypoints array
                             // holds triples (x, y, visibility): (3,4) for the keypoint named "",
                             // which becomes "default", and (5,6) for "B", which keeps its name.
                             f.givenFile(R"({"categories":[{"id":1,"name":"points","keypoints":["","B"]}],
                                 "images":[{"id":1,"file_name":"a.jpg"}],
                                 "annotations":[{"image_id":1,"category_id":1,"iscrowd":0,"segmentation":[[1,1,10,1,10,10]],
                                                 "keypoints":[3,4,2,5,6,2]}]})");
                             return importCocoKeypoints(f.ws, f.ui);
                         },
                         {"polygon points", "point default", "point B"}},
        WithoutClassCase{"yolo_boxes_class_line_empty",
                         [](ShapesWithoutClass& f) {
                             // The classes.txt line for class 1 holds nothing after its number,
                             // and the only box in a.txt is of class 1.
                             writeTextFile(f.out / "classes.txt", "0 sign\r\n1 \r\n");
                             writeTextFile(f.out / "a.txt", "1 0.5 0.5 0.25 0.25\r\n");
                             return f.importFrom(importYoloBoxes, f.out);
                         },
                         {"rectangle default"}},
        WithoutClassCase{"yolo_polygons_class_line_empty",
                         [](ShapesWithoutClass& f) {
                             // The first line of classes.txt is empty, so class 0 has no name and
                             // the polygon in a.txt, which is of class 0, is expected as
                             // "default"; "leaf" is class 1.
                             writeTextFile(f.out / "classes.txt", "\r\nleaf\r\n");
                             writeTextFile(f.out / "a.txt", "0 0.1 0.1 0.5 0.1 0.5 0.5\r\n");
                             return f.importFrom(importYoloPolygons, f.out);
                         },
                         {"polygon default"}}),
    CaseName());

}  // namespace
