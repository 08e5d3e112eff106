/*
 * Tests the helpers that lay out YOLO text. They cover the text file name for an image and the
 * name jpg2txt gave it, the text of classes.txt and reading names back, and finding or appending a
 * class index. They also cover splitting a line into fields and parsing class and number fields,
 * which throw LineError carrying the reason used in reports.
 */
#include "formats/yolo_text/yolo_text_layout.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

using Fields = std::vector<std::string>;

// A former name is given only where it differs from the own one; for example, a.jpg.jpg gives
// a.jpg.txt now and gave a.txt.txt formerly.
TEST(YoloTextLayout, TextFileNamesAreTheOnesTrainersLookFor)
{
    // The last extension replaced, whatever the kind; the name jpg2txt gave is read back when it differs.
    const struct {
        const char* image;
        const char* own;
        const char* former;  // "" for none
    } cases[] = {
        {"photo.jpg", "photo.txt", ""},          {"photo.JPEG", "photo.txt", ""},
        {"photo.Jpg", "photo.txt", ""},          {"photo.jPeG", "photo.txt", ""},
        {"photo.png", "photo.txt", ""},          {"photo.jpg.png", "photo.jpg.txt", ""},
        {"a.jpg.jpg", "a.jpg.txt", "a.txt.txt"}, {"c.jpeg.jpg", "c.jpeg.txt", "c.txt.txt"},
        {"c.txt.jpg", "c.txt.txt", ""},          {"a.jpg.Jpg", "a.jpg.txt", ""},
        {"my.jpgs.jpeg", "my.jpgs.txt", "my.txts.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textFileNameOf(c.image), c.own) << c.image;
        EXPECT_EQ(formerTextFileNameOf(c.image).value_or(""), c.former) << c.image;
    }
}

TEST(YoloTextLayout, ClassesFileKeepsNamesWithSpaces)
{
    const std::vector<std::string> classes{"car", "traffic light", ""};
    // An empty name still gets its line, "2 " with nothing after the space.
    EXPECT_EQ(classesFileText(classes), "0 car\r\n1 traffic light\r\n2 \r\n");
    // Our own lines start with their index; other tools' lists hold the name alone, which is then
    // taken whole, spaces and a leading number included.
    EXPECT_EQ(classNamesOf({"0 car", "1 traffic light", "2 ", "3  two spaces", "noindex", "7 dwarfs", "bicycle with space"}),
              (Fields{"car", "traffic light", "", " two spaces", "noindex", "7 dwarfs", "bicycle with space"}));
    EXPECT_EQ(classNamesOf({"person", "0 person", "2 car"}), (Fields{"person", "0 person", "car"}));
}

TEST(YoloTextLayout, MissingClassesAreAppended)
{
    // The first match wins for the duplicate "a". Names compare with case, so "B" is appended at
    // index 3 and found there on the next call.
    std::vector<std::string> classes{"a", "b", "a"};
    EXPECT_EQ(classIndexFor(classes, "a"), 0u);
    EXPECT_EQ(classIndexFor(classes, "B"), 3u);
    EXPECT_EQ(classIndexFor(classes, "B"), 3u);
    EXPECT_EQ(classes, (Fields{"a", "b", "a", "B"}));
}

TEST(YoloTextLayout, FieldsAreBetweenSingleSpaces)
{
    EXPECT_EQ(lineFields("0 0.5 1"), (Fields{"0", "0.5", "1"}));
    // Each single space separates two fields, so two in a row give an empty field between them,
    // and an empty line throws.
    EXPECT_EQ(lineFields("0  1"), (Fields{"0", "", "1"}));
    EXPECT_EQ(lineFields("0 1 "), (Fields{"0", "1", ""}));
    EXPECT_EQ(lineFields(" "), (Fields{"", ""}));
    EXPECT_THROW(lineFields(""), LineError);
}

TEST(YoloTextLayout, LineClassesAndNumbers)
{
    // With no class list, any field, number or not, becomes "classe_" followed by that field.
    EXPECT_EQ(classOfField({}, "3"), "classe_3");
    EXPECT_EQ(classOfField({}, "x"), "classe_x");
    EXPECT_EQ(classOfField({"a", "b"}, "1"), "b");
    // Indices past the list, negative or non-integer fields, and empty fields all throw.
    for (const char* bad : {"2", "-1", "x", "1.0", ""})
        EXPECT_THROW(classOfField({"a", "b"}, bad), LineError) << bad;
    try {
        classOfField({"a"}, "4");
        ADD_FAILURE();
    } catch (const LineError& e) {
        EXPECT_STREQ(e.what(), "\"4\" is not the index of a line of \"classes.txt\"");
    }

    const Fields fields{"0", "0.25", "", "z"};
    EXPECT_EQ(decimalField(fields, 1), 0.25);
    // An empty field, a non-number and an index past the last field all throw.
    EXPECT_THROW(decimalField(fields, 2), LineError);
    EXPECT_THROW(decimalField(fields, 3), LineError);
    EXPECT_THROW(decimalField(fields, 4), LineError);

    EXPECT_EQ(lineErrorReport("0 x", "a.txt", "why"), "Error at line \"0 x\" of file \"a.txt\" \rwhy");
}
