/*
 * Tests saving annotations back to the JSON files beside each picture: a folder whose pictures
 * have them opens with their shapes and a message naming the format, shows a save-in-place item on
 * Ctrl+Shift+S, marks the window modified when a shape changes, and on save rewrites only the
 * changed image's file. A second folder with the same pictures and no JSON files hides the item.
 */
#include "desktop/in_place_saving.hpp"

#include "io/file_io.hpp"
#include "support/jpeg_fixtures.hpp"
#include "window_fixture.hpp"

#include <gtest/gtest.h>

#include <QAction>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Builds one annotation file holding a single three-point polygon with the given label; the other
// fields are the same in every file written.
std::string labelMeFile(const std::string& label)
{
    return R"({"version":"5.3.1","flags":{},"shapes":[{"label":")" + label +
           R"(","points":[[1,2],[20,2],[20,10]],"group_id":null,"shape_type":"polygon","flags":{}}],)"
           R"("imagePath":"x.jpg","imageData":null,"imageHeight":16,"imageWidth":32})";
}

struct InPlaceWindow : testing::Test {
    WindowFixture f;
    fs::path photos = f.work / "photos";
    fs::path plain = f.work / "plain";

    void SetUp() override
    {
        // Both folders get the same two pictures; only photos gets a JSON file for each.
        for (const fs::path& folder : {photos, plain}) {
            fs::create_directories(folder);
            for (const char* name : {"a.jpg", "b.jpg"})
                writeBytes(folder / name, jpegBytes(markedPicture(32, 16, 0, 0)));
        }
        writeTextFile(photos / "a.json", labelMeFile("cat"));
        writeTextFile(photos / "b.json", labelMeFile("dog"));
        f.show();
    }

    QAction* saveItem() { return f.window().findChild<QAction*>("Enregistrersurplace1"); }
};

}  // namespace

TEST_F(InPlaceWindow, AFolderOfLabelMeFilesOpensWithThemAndItsSaveWritesTheChangedOneBack)
{
    MessageBoxAnswerer answers;
    f.openFolder(photos);
    // Index 1 is b.jpg, as the later check on b.json shows; its polygon came from b.json.
    ASSERT_EQ(f.ws().imagesContent[1].polygones.size(), 1u);
    EXPECT_TRUE(answers.texts.join("\n").contains("LabelMe"));
    ASSERT_TRUE(saveItem()->isVisible());
    EXPECT_EQ(saveItem()->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_FALSE(f.window().isWindowModified());

    const std::string aText = readTextFile(photos / "a.json");
    f.window().runCommand(ChangeScope::AllImages, [&] {
        f.ws().imagesContent[1].polygones[0].classe = "lynx";
        return Outcome::Done;
    });
    // Changing a class through a command is enough to set the modified mark.
    EXPECT_TRUE(f.window().isWindowModified());  // the mark follows the files, not the VIA export

    saveItem()->trigger();
    EXPECT_FALSE(f.window().isWindowModified());
    // a.json is compared byte for byte: the unchanged image's file is not rewritten.
    EXPECT_EQ(readTextFile(photos / "a.json"), aText);
    EXPECT_NE(readTextFile(photos / "b.json").find(R"("label":"lynx")"), std::string::npos);

    // A folder without files of its own has no save in place, and the VIA export marks its work.
    f.openFolder(plain);
    EXPECT_FALSE(saveItem()->isVisible());
}
