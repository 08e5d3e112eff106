/*
 * Tests opening and saving the per-image JSON annotation files kept beside the photos of a folder.
 * openOwnAnnotations reads them into the workspace and returns a work record of what was read.
 * saveInPlace compares the workspace with that record, rewrites only the files of images that
 * changed, and updates the record, so a second save writes nothing. The cases cover the count
 * message in both languages, unreadable and foreign files, emptied and new files, targets that
 * cannot be written, shape kinds the workspace does not hold, and files whose shapes it cannot
 * hold.
 */
#include "app/in_place_work.hpp"
#include "app/own_annotations.hpp"
#include "app/save_in_place.hpp"

#include "formats/format_fixture.hpp"
#include "io/file_io.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Builds a whole file around the given comma-separated shapes. A rewrite reproduces this exact
// layout plus a CRLF, which the byte-for-byte comparison in the circle test relies on.
std::string labelMeFile(const std::string& shapes)
{
    return R"({"version":"5.3.1","flags":{},"shapes":[)" + shapes +
           R"(],"imagePath":"x.jpg","imageData":null,"imageHeight":48,"imageWidth":64})";
}

std::string polygonShape(const std::string& label, int x)
{
    // Builds a three-point polygon whose first x is given. Two shapes in one file can thus differ,
    // or be equal when label and x are the same.
    return R"({"label":")" + label + R"(","points":[[)" + std::to_string(x) + R"(,2],[30,2],[30,40]],)"
           R"("group_id":null,"shape_type":"polygon","flags":{}})";
}

// The modification time to the nanosecond: a file written again, even with the same bytes, shows.
struct timespec modified(const fs::path& file)
{
    // The struct is zero-initialised, so a failed stat yields a zero time rather than garbage once
    // the expectation has already failed.
    struct stat st{};
    EXPECT_EQ(stat(file.c_str(), &st), 0);
    // st_mtim is the POSIX modification time with its nanosecond part.
    return st.st_mtim;
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    // Both fields are compared, because two writes within the same second differ only in
    // nanoseconds.
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A folder of three photos, the first two with a LabelMe file beside them, as labelme leaves it.
struct InPlace : FormatFixture {
    // c.jpg is left without a file, so the message has a 2-of-3 count and the new-file case has an
    // image to work on.
    InPlace()
    {
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
            addImage(name);
        writeTextFile(folder() / "a.json", labelMeFile(polygonShape("cat", 1)));
        writeTextFile(folder() / "b.json", labelMeFile(polygonShape("dog", 5) + "," + polygonShape("cat", 7)));
    }

    // The JSON files go into the workspace's image directory, beside the photos.
    const fs::path& folder() const { return ws.directory; }
};

}  // namespace

TEST_F(InPlace, OpeningLoadsTheFilesAndSaysHowManyImagesHaveOne)
{
    // The result tests as false when nothing is loaded; otherwise it is the work record that later
    // saves compare against.
    const auto work = openOwnAnnotations(ws, ui);
    ASSERT_TRUE(work);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Fichiers LabelMe pour 2 images sur 3"});
    ASSERT_EQ(ws.imagesContent[0].polygones.size(), 1u);
    EXPECT_EQ(ws.imagesContent[0].polygones[0].classe, "cat");
    EXPECT_EQ(ws.imagesContent[1].polygones.size(), 2u);
    EXPECT_TRUE(ws.imagesContent[2].polygones.empty());
    EXPECT_EQ(ws.classesPolygones, (std::vector<std::string>{"cat", "dog"}));
    // Right after opening, the record matches the workspace, so no image counts as changed.
    EXPECT_TRUE(work->changedImages(ws).empty());

    // The test switches to language 1 and clears the polygons so the reopen starts empty and
    // yields the English form of the same message.
    ws.langue = 1;
    ws.imagesContent.assign(3, {});
    openOwnAnnotations(ws, ui);
    EXPECT_EQ(ui.messages.back(), "LabelMe files for 2 of 3 images");
}

TEST_F(InPlace, AFolderWithoutFilesOfItsOwnLoadsNothingAndSaysNothing)
{
    fs::remove(folder() / "a.json");
    fs::remove(folder() / "b.json");
    // Another tool's JSON under a picture's name is no LabelMe file.
    writeTextFile(folder() / "c.json", R"({"images":[]})");
    // Neither the removed files nor a JSON file of another shape count, so no record is returned
    // and nothing is shown.
    EXPECT_FALSE(openOwnAnnotations(ws, ui));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(InPlace, AFileThatCannotBeReadIsNamedAndNothingIsLoaded)
{
    // A point with one coordinate makes b.json unreadable. The load is all or nothing, so a.json,
    // though valid, is not loaded either.
    writeTextFile(folder() / "b.json", R"({"shapes":[{"label":"x","points":[[1]]}]})");
    EXPECT_FALSE(openOwnAnnotations(ws, ui));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].find("b.json"), std::string::npos);
    EXPECT_TRUE(ws.imagesContent[0].polygones.empty());
}

TEST_F(InPlace, ASaveWritesOnlyTheImageThatChanged)
{
    auto work = openOwnAnnotations(ws, ui);
    ASSERT_TRUE(work);
    // Both the time and the text of a.json are kept, to prove the file was not even rewritten with
    // the same bytes.
    const auto aBefore = modified(folder() / "a.json");
    const std::string aText = readTextFile(folder() / "a.json");
    // Only the second polygon of b changes.
    ws.imagesContent[1].polygones[1].classe = "lynx";

    EXPECT_EQ(saveInPlace(ws, ui, *work), Outcome::Done);
    // The message counts the rewritten files: one here, b.json.
    EXPECT_EQ(ui.messages.back(), "Enregistré ! Fichiers réécrits : 1");
    EXPECT_TRUE(sameTime(modified(folder() / "a.json"), aBefore));
    EXPECT_EQ(readTextFile(folder() / "a.json"), aText);
    EXPECT_FALSE(fs::exists(folder() / "c.json"));  // no shapes, no file made

    // The file reads back to the work as it is now, the changed class in its place.
    Workspace reread;
    reread.directory = folder();
    reread.images = ws.images;
    reread.imagesContent.assign(3, {});
    reread.pointsImages.assign(3, {});
    reread.rectangles.assign(3, {});
    ASSERT_TRUE(openOwnAnnotations(reread, ui));
    EXPECT_EQ(reread.imagesContent, ws.imagesContent);

    // Saved: nothing to write again until something changes.
    const auto bSaved = modified(folder() / "b.json");
    // The save updated the record, so the workspace matches it again.
    EXPECT_TRUE(work->changedImages(ws).empty());
    EXPECT_EQ(saveInPlace(ws, ui, *work), Outcome::Done);
    EXPECT_EQ(ui.messages.back(), "Enregistré ! Fichiers réécrits : 0");
    EXPECT_TRUE(sameTime(modified(folder() / "b.json"), bSaved));
}

TEST_F(InPlace, DeletingEveryShapeEmptiesTheFileAndANewImageGetsOne)
{
    auto work = openOwnAnnotations(ws, ui);
    ASSERT_TRUE(work);
    // Image a loses its only polygon, and c, which had no file, gains a point.
    ws.imagesContent[0].polygones.clear();
    ws.pointsImages[2].points.push_back({{3, 4}, "eye", 0});

    EXPECT_EQ(saveInPlace(ws, ui, *work), Outcome::Done);
    const std::string emptied = readTextFile(folder() / "a.json");
    // The emptied file stays on disk with an empty shapes list.
    EXPECT_NE(emptied.find(R"("shapes":[])"), std::string::npos);
    EXPECT_NE(emptied.find(R"("imagePath":"x.jpg")"), std::string::npos);  // the file's own members kept
    const std::string made = readTextFile(folder() / "c.json");
    EXPECT_NE(made.find(R"({"label":"eye","points":[[3,4]],"group_id":null,"shape_type":"point","flags":{}})"),
              std::string::npos);
    // A file made for an image that had none still records an image height and width.
    EXPECT_NE(made.find(R"("imageHeight":48,"imageWidth":64)"), std::string::npos);
}

TEST_F(InPlace, AFileThatCannotBeWrittenKeepsWhatIsThereAndTheOthersAreWritten)
{
    auto work = openOwnAnnotations(ws, ui);
    ASSERT_TRUE(work);
    // What stands where a.json was is not a file: a write over it is refused.
    fs::remove(folder() / "a.json");
    fs::create_directory(folder() / "a.json");
    // A file inside that directory shows afterwards that the refused write removed nothing.
    writeTextFile(folder() / "a.json" / "kept", "mine");
    ws.imagesContent[0].polygones[0].classe = "lynx";
    // b changes too, so one image fails while another is written in the same save.
    ws.imagesContent[1].polygones.clear();

    EXPECT_EQ(saveInPlace(ws, ui, *work), Outcome::Failed);
    ASSERT_EQ(ui.errors.size(), 1u);
    // rfind at position 0 checks a prefix: the message names a.json between carriage returns and
    // may continue after them.
    EXPECT_EQ(ui.errors[0].rfind("Erreur ! ce fichier n'a pas pu être écrit, l'ancien est gardé :\ra.json\r", 0), 0u);
    EXPECT_EQ(readTextFile(folder() / "a.json" / "kept"), "mine");
    EXPECT_NE(readTextFile(folder() / "b.json").find(R"("shapes":[])"), std::string::npos);
    // The count covers b.json only.
    EXPECT_EQ(ui.messages.back(), "Enregistré ! Fichiers réécrits : 1");
    // The image not written is still to save; the one written is not.
    EXPECT_EQ(work->changedImages(ws), std::vector<std::size_t>{0});
}

TEST_F(InPlace, ShapesOfKindsWeCannotEditAreWrittenBackInTheirPlaces)
{
    // A circle is a kind the workspace has no place for, yet it must come back before the polygon,
    // as in the source file.
    const std::string circle = R"({"label":"ball","points":[[5,5],[9,5]],"shape_type":"circle","flags":{}})";
    writeTextFile(folder() / "a.json", labelMeFile(circle + "," + polygonShape("cat", 1)));
    auto work = openOwnAnnotations(ws, ui);
    ASSERT_TRUE(work);
    ws.imagesContent[0].polygones[0].classe = "lynx";

    EXPECT_EQ(saveInPlace(ws, ui, *work), Outcome::Done);
    // The result is byte for byte the source with only the label changed, ending in CRLF.
    EXPECT_EQ(readTextFile(folder() / "a.json"), labelMeFile(circle + "," + polygonShape("lynx", 1)) + "\r\n");
}

TEST_F(InPlace, AFileWithShapesTheWorkspaceCannotHoldIsNeverWrittenOver)
{
    // The workspace keeps one of two equal polygons: writing the file again would lose the other.
    const std::string twice = labelMeFile(polygonShape("cat", 1) + "," + polygonShape("cat", 1));
    writeTextFile(folder() / "a.json", twice);
    auto work = openOwnAnnotations(ws, ui);
    ASSERT_TRUE(work);
    ws.imagesContent[0].polygones[0].classe = "lynx";

    // The save fails and names the file instead of writing it, so the file keeps both polygons.
    EXPECT_EQ(saveInPlace(ws, ui, *work), Outcome::Failed);
    EXPECT_EQ(ui.errors, std::vector<std::string>{"Erreur ! ce fichier tient des formes que Zorvane ne garde pas, il "
                                                  "n'est pas réécrit :\ra.json"});
    EXPECT_EQ(readTextFile(folder() / "a.json"), twice);
}
