/*
 * Tests that a folder holding a COCO instances file opens as the folder's own annotations, and
 * that an in-place save rewrites that file without disturbing what it did not change. Each pass
 * opens a copy of the fixture's workspace with openOwnAnnotations and edits the loaded shapes. It
 * then calls saveInPlace with the returned work and compares the file on disk, member by member,
 * with the text it started from. The second test makes the save fail and checks that the old bytes
 * stay and the image still counts as changed.
 */
#include "app/in_place_work.hpp"
#include "app/own_annotations.hpp"
#include "app/save_in_place.hpp"

#include "formats/format_fixture.hpp"
#include "formats/json/compact_json.hpp"
#include "formats/json/json_reader.hpp"
#include "io/file_io.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// A COCO file as a dataset tool leaves it, with members of its own and fractional coordinates.
const std::string cocoFile = R"({"info":{"description":"teeth","version":"1.0"},"licenses":[{"id":3,"name":"CC"}],)"
                             R"("images":[{"id":7,"file_name":"photos/a.jpg","width":64,"height":48,"license":3},)"
                             R"({"id":9,"file_name":"b.jpg","width":64,"height":48}],)"
                             R"("categories":[{"id":1,"name":"cat","supercategory":"animal"},{"id":2,"name":"dog","supercategory":"animal"}],)"
                             R"("annotations":[{"id":40,"image_id":7,"category_id":1,"iscrowd":0,"attributes":{"occluded":false},)"
                             R"("segmentation":[[1.5,2.25,30.5,2.25,30.5,40.75]],"area":569.875,"bbox":[1.5,2.25,29,38.5]},)"
                             R"({"id":41,"image_id":9,"category_id":2,"iscrowd":0,)"
                             R"("segmentation":[[5,5,20,5,20,20]],"area":112.5,"bbox":[5,5,15,15]}]})";

// Three images, of which the COCO text names only two (ids 7 and 9, the first under a "photos/"
// prefix), so the opening message counts 2 images out of 3.
struct OwnCoco : FormatFixture {
    OwnCoco()
    {
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            addImage(name);
    }
};

// A member of a parsed object as compact JSON.
std::string member(const rapidjson::Value& object, const char* name)
{
    // An absent member gives the text "none", so a member dropped by the save shows up as an
    // unequal string rather than a null dereference.
    const rapidjson::Value* found = findMember(object, name);
    return found ? compactJson(*found) : std::string("none");
}

}  // namespace

TEST_F(OwnCoco, TheFolderOpensWithItsCocoFileAndASaveChangesOnlyWhatChanged)
{
    // The same file is placed in turn in the image folder, in its annotations subfolder and in an
    // annotations folder under the fixture's tmp root; each pass removes it at the end, so only
    // one copy is ever present.
    for (const fs::path& folder : {ws.directory, ws.directory / "annotations", tmp / "annotations"}) {
        SCOPED_TRACE(folder.string());
        fs::create_directories(folder);
        writeTextFile(folder / "instances_default.json", cocoFile);
        Workspace opened = ws;
        FakeUi seen;
        auto work = openOwnAnnotations(opened, seen);
        ASSERT_TRUE(work);
        ASSERT_FALSE(seen.messages.empty());
        // rfind with position 0 returns 0 only when the message starts with the given text, so
        // this checks a prefix.
        EXPECT_EQ(seen.messages[0].rfind("Fichier COCO pour 2 images sur 3", 0), 0u);
        ASSERT_EQ(opened.imagesContent[0].polygones.size(), 1u);
        EXPECT_EQ(opened.imagesContent[0].polygones[0].points[0], (TPoint{1.5, 2.25}));

        // Renaming annotation 40's class from cat to dog must change only its category_id, to 2,
        // the id of "dog" in the categories list.
        opened.imagesContent[0].polygones[0].classe = "dog";
        EXPECT_EQ(saveInPlace(opened, seen, *work), Outcome::Done);
        EXPECT_EQ(seen.messages.back(), "Enregistré ! Fichiers réécrits : 1");
        const ParsedJson before(cocoFile);
        const ParsedJson after(readTextFile(folder / "instances_default.json"));
        // The top-level members the editor does not touch must come back equal in compact form,
        // including the license id and the category supercategories.
        for (const char* kept : {"info", "licenses", "images", "categories"})
            EXPECT_EQ(member(after.root(), kept), member(before.root(), kept)) << kept;
        const rapidjson::Value& annotations = *findMember(after.root(), "annotations");
        ASSERT_EQ(annotations.Size(), 2u);
        // The id, the attributes and the fractional segmentation of the edited annotation stay
        // exactly as read, with no rounding of 2.25 or 40.75.
        EXPECT_EQ(member(annotations[0], "category_id"), "2");
        EXPECT_EQ(member(annotations[0], "id"), "40");
        EXPECT_EQ(member(annotations[0], "attributes"), R"({"occluded":false})");
        EXPECT_EQ(member(annotations[0], "segmentation"), "[[1.5,2.25,30.5,2.25,30.5,40.75]]");
        // Annotation 41 belongs to the untouched image and must be equal as a whole.
        EXPECT_EQ(compactJson(annotations[1]), compactJson((*findMember(before.root(), "annotations"))[1]));
        fs::remove(folder / "instances_default.json");
    }
}

TEST_F(OwnCoco, AFileThatCannotBeWrittenKeepsItsContent)
{
    writeTextFile(ws.directory / "coco.json", cocoFile);
    auto work = openOwnAnnotations(ws, ui);
    ASSERT_TRUE(work);
    // Emptying image 1's shapes makes it differ from the file, so the save has something to write.
    ws.imagesContent[1].polygones.clear();
    // A picture whose size cannot be read would leave its shapes out of the file.
    writeTextFile(ws.directory / "c.jpg", "not a picture");
    // The save is refused as a whole and reports one error.
    EXPECT_EQ(saveInPlace(ws, ui, *work), Outcome::Failed);
    ASSERT_EQ(ui.errors.size(), 1u);
    // The error starts with the text saying the old file is kept, followed by the file's name
    // between carriage returns.
    EXPECT_EQ(ui.errors[0].rfind("Erreur ! ce fichier n'a pas pu être écrit, l'ancien est gardé :\rcoco.json\r", 0), 0u);
    // The file keeps its exact bytes, and image 1 is still reported as changed, since its change
    // never reached the disk.
    EXPECT_EQ(readTextFile(ws.directory / "coco.json"), cocoFile);
    EXPECT_EQ(work->changedImages(ws), std::vector<std::size_t>{1});
}
