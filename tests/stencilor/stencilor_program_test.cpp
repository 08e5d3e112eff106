// The stencilor program run as tracewell runs it: a job folder as working directory, no arguments.
#include "support/run_program.hpp"
#include "support/case_name.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>

#include <cmath>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// Expected channel value for one blend: t = transparency / 100 weights the source and 1 - t the
// layer colour, then the sum is rounded half up and clamped to 0..255. Example: layer 64, source
// 0, transparency 30 gives 44.8 + 0.5 = 45.3, floored to 45; transparency 100 returns the source
// value and 0 the layer value.
int formula(int layer, int source, int transparency)
{
    const double t = transparency / 100.0;
    const double r = std::floor(layer * (1 - t) + source * t + 0.5);  // non-negative here: half up is away from zero
    return r < 0 ? 0 : r > 255 ? 255 : static_cast<int>(r);
}

// Every pixel different, every value 0..255 present in each channel.
cv::Mat gradient(int width, int height)
{
    cv::Mat image(height, width, CV_8UC3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Channel values come from the running index i = y * width + x: channel 0 is i mod
            // 256, channel 1 is 255 - i mod 256, channel 2 is 7i mod 256, all through the uint8_t
            // cast. With 48 columns, pixel (10, 5) has i = 250 and colour (250, 5, 214).
            const int i = y * width + x;
            image.at<cv::Vec3b>(y, x) = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i % 256),
                                         static_cast<uint8_t>(i * 7)};
        }
    return image;
}

// Ends every line, the last included, with CR LF; an empty list gives an empty string, so the file
// is still written but holds nothing.
std::string crlf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// Each test gets its own temporary job folder, which the helpers fill with params.txt, images.txt,
// images/ and polygons/, and from which masks/ is read back.
class StencilorProgram : public testing::Test {
protected:
    void SetUp() override
    {
        // The three folders exist before any test writes, so a test that puts nothing in polygons/
        // still runs with that folder present.
        for (const char* folder : {"images", "polygons", "masks"})
            fs::create_directory(tmp / folder);
    }

    // Four lines in the order the refusal messages name them: mask colour, background colour, mask
    // transparency, background transparency.
    void params(const std::vector<std::string>& lines) { writeTextFile(tmp / "params.txt", crlf(lines)); }
    void imageList(const std::vector<std::string>& names) { writeTextFile(tmp / "images.txt", crlf(names)); }
    void polygons(const std::string& image, const std::vector<std::string>& lines)
    {
        // The polygon file keeps the full image name, extension and all: "a.b.jpg" reads from
        // polygons/a.b.jpg.txt. Each line is one polygon, given as x|y pairs with each value
        // followed by '|'.
        writeTextFile(tmp / "polygons" / (image + ".txt"), crlf(lines));
    }
    // Lossless PNG content whatever the name says: the reader goes by the bytes, and the expected
    // pixels can then be computed exactly.
    void image(const std::string& name, const cv::Mat& picture, const std::string& format = ".png")
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(cv::imencode(format, picture, bytes));
        writeTextFile(tmp / "images" / name, std::string(bytes.begin(), bytes.end()));
    }
    // No arguments; the job folder is the working directory, so every path the program uses is
    // relative to it.
    ProgramResult run() { return runProgram("stencilor", {}, tmp.path()); }
    // IMREAD_UNCHANGED keeps the file's own depth and channel count, so the type check on a result
    // sees what was written; a missing file gives an empty Mat.
    cv::Mat mask(const std::string& file) { return cv::imread((tmp / "masks" / file).string(), cv::IMREAD_UNCHANGED); }
    std::vector<std::string> maskFiles()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(tmp / "masks"))
            names.push_back(entry.path().filename().string());
        // Sorted so that comparisons do not depend on directory iteration order.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir tmp;
};

TEST_F(StencilorProgram, OverlappingPolygonsBlendEveryPixelAsTheFormulaSays)
{
    // Colours are read as R,G,B but land in the Mat as B,G,R: mask "255,0,128" is expected as
    // channel 0 = 128 and channel 2 = 255.
    params({"255,0,128", "7,250,64", "50", "30"});
    imageList({"a.b.jpg"});
    const cv::Mat source = gradient(48, 32);
    image("a.b.jpg", source);
    // Two rectangles that share x 20..29, y 10..19; their edges count as inside, and the shared
    // part gets the mask blend once, not twice.
    polygons("a.b.jpg", {"10|5|29|5|29|19|10|19|", "20|10|40|10|40|25|20|25|"});

    const ProgramResult r = run();
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Only the last extension is replaced by .png: "a.b.jpg" becomes "a.b.png".
    ASSERT_EQ(maskFiles(), std::vector<std::string>{"a.b.png"});
    const cv::Mat result = mask("a.b.png");
    ASSERT_EQ(result.type(), CV_8UC3);
    ASSERT_EQ(result.size(), source.size());
    for (int y = 0; y < source.rows; ++y)
        for (int x = 0; x < source.cols; ++x) {
            // Traced at (0, 0): the source there is (0, 255, 0) and lies outside, so the expected
            // pixel is (45, 252, 5), from layer values 64, 250 and 7 at transparency 30.
            const bool inside = (x >= 10 && x <= 29 && y >= 5 && y <= 19) || (x >= 20 && x <= 40 && y >= 10 && y <= 25);
            const cv::Vec3b s = source.at<cv::Vec3b>(y, x);
            const cv::Vec3b expected =
                inside ? cv::Vec3b(formula(128, s[0], 50), formula(0, s[1], 50), formula(255, s[2], 50))
                       : cv::Vec3b(formula(64, s[0], 30), formula(250, s[1], 30), formula(7, s[2], 30));
            ASSERT_EQ(result.at<cv::Vec3b>(y, x), expected) << "pixel " << x << "," << y;
        }
}

TEST_F(StencilorProgram, ConsoleShowsParamsThenEachImageAndPolygonInOrder)
{
    // Red mask colour; where no polygon lies, background transparency 100 keeps the source.
    params({"255,0,0", "0,0,0", "0", "100"});
    // "README" has no extension and still gets "README.png".
    imageList({"README", "two.jpg"});
    const cv::Mat source = gradient(20, 10);
    image("README", source);
    polygons("README", {});
    // This one is a real JPEG; only the console and the file names are checked for it, not its
    // pixels.
    image("two.jpg", gradient(30, 30), ".jpg");
    polygons("two.jpg", {"1|1|5|1|5|5|", "10|10|20|10|20|20|"});

    const ProgramResult r = run();
    EXPECT_EQ(r.exitStatus, 0);
    // After the four parameters the mask colour is echoed again as a B,G,R vector, then each image
    // in list order, each followed by its polygons numbered from 0; README's empty polygon file
    // adds no polygon line.
    EXPECT_EQ(r.out, "masks color : 255,0,0\n"
                          "background color : 0,0,0\n"
                          "masks transparency : 0\n"
                          "background transparency : 100\n"
                          "[0, 0, 255]\n"
                          "processing : README ...\n"
                          "processing : two.jpg ...\n"
                          "processing polygon 0\n"
                          "processing polygon 1\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(maskFiles(), (std::vector<std::string>{"README.png", "two.png"}));
    // No polygon and background transparency 100: the source unchanged.
    EXPECT_EQ(cv::norm(mask("README.png"), source, cv::NORM_INF), 0);
}

TEST_F(StencilorProgram, DefaultsGiveAnEntirelyBlackMask)
{
    // Black colours at transparency 0 replace every pixel with black, inside or outside the
    // polygon, whatever the source.
    params({"0,0,0", "0,0,0", "0", "0"});
    imageList({"a.jpg"});
    image("a.jpg", gradient(16, 16), ".jpg");
    polygons("a.jpg", {"2|2|12|2|12|12|"});
    ASSERT_EQ(run().exitStatus, 0);
    const cv::Mat result = mask("a.png");
    ASSERT_EQ(result.size(), cv::Size(16, 16));
    // reshape(1) views the three channels as one so that countNonZero counts each channel value;
    // zero means every channel of every pixel is 0.
    EXPECT_EQ(cv::countNonZero(result.reshape(1)), 0);
}

TEST_F(StencilorProgram, DegenerateAndOutsidePolygonsAreFilledAsGiven)
{
    // White mask at transparency 0 over a black background at 0: every filled pixel adds three
    // nonzero values and nothing else does.
    params({"255,255,255", "0,0,0", "0", "0"});
    imageList({"one.jpg", "two.jpg", "outside.jpg", "huge.jpg"});
    for (const char* name : {"one.jpg", "two.jpg", "outside.jpg", "huge.jpg"})
        image(name, gradient(12, 8));
    // A single vertex, a two-vertex segment, a polygon enclosing the whole picture and one at the
    // int extremes.
    polygons("one.jpg", {"5|3|"});
    polygons("two.jpg", {"2|6|9|6|"});
    polygons("outside.jpg", {"-50|-50|500|-50|500|500|-50|500|"});
    polygons("huge.jpg", {"-2147483648|-2147483648|2147483647|-2147483648|2147483647|2147483647|"});

    const ProgramResult r = run();
    ASSERT_EQ(r.exitStatus, 0) << r.err;

    const cv::Mat one = mask("one.png");
    // Three nonzero values is one pixel, at row 3, column 5 (at() takes y first).
    EXPECT_EQ(cv::countNonZero(one.reshape(1)), 3);
    EXPECT_EQ(one.at<cv::Vec3b>(3, 5), cv::Vec3b(255, 255, 255));
    const cv::Mat two = mask("two.png");
    // The segment on row 6 from x 2 to 9 fills 8 pixels, 24 values, both ends included.
    EXPECT_EQ(cv::countNonZero(two.reshape(1)), 8 * 3);
    EXPECT_EQ(two.at<cv::Vec3b>(6, 2), cv::Vec3b(255, 255, 255));
    EXPECT_EQ(two.at<cv::Vec3b>(6, 9), cv::Vec3b(255, 255, 255));
    // The enclosing polygon makes all 12 * 8 pixels white.
    EXPECT_EQ(cv::countNonZero(mask("outside.png").reshape(1)), 12 * 8 * 3);
    // Checks only that a mask of the picture's size is written; its pixels are not checked.
    EXPECT_EQ(mask("huge.png").size(), cv::Size(12, 8));
}

TEST_F(StencilorProgram, SameStemTheLaterImageWins)
{
    // With no polygons and background transparency 100 the source is copied, so one pixel shows
    // which image made the mask.
    params({"0,0,0", "0,0,0", "0", "100"});
    // Both names map to a.png; the later entry in images.txt is written last and is the one kept.
    imageList({"a.jpg", "a.jpeg"});
    image("a.jpg", cv::Mat(4, 4, CV_8UC3, cv::Scalar(10, 10, 10)));
    image("a.jpeg", cv::Mat(4, 4, CV_8UC3, cv::Scalar(200, 100, 50)));
    polygons("a.jpg", {});
    polygons("a.jpeg", {});
    ASSERT_EQ(run().exitStatus, 0);
    EXPECT_EQ(maskFiles(), std::vector<std::string>{"a.png"});
    EXPECT_EQ(mask("a.png").at<cv::Vec3b>(0, 0), cv::Vec3b(200, 100, 50));
}

TEST_F(StencilorProgram, MissingPolygonFileGivesABackgroundMask)
{
    params({"255,255,255", "0,0,0", "0", "0"});
    imageList({"a.jpg"});
    image("a.jpg", gradient(8, 8));
    const ProgramResult r = run();
    EXPECT_EQ(r.exitStatus, 0);
    // The missing polygon file is reported but not fatal: exit status 0, and a mask of background
    // only, black here.
    EXPECT_EQ(r.err, "Could not open the file - 'polygons/a.jpg.txt'\n");
    EXPECT_EQ(cv::countNonZero(mask("a.png").reshape(1)), 0);
}

// Unusable job files stop the run before the first mask.
struct BadJob {
    // CaseName turns this into the test's name.
    std::string name;
    std::vector<std::string> params;  // empty: no params.txt at all
    // Written as the second line of b.jpg's polygon file; b.jpg comes after a.jpg in the list.
    std::string secondPolygonLine;
    // The whole of stderr, expected exactly.
    std::string errors;
};

class StencilorRefusesJob : public StencilorProgram, public testing::WithParamInterface<BadJob> {};

// Even a.jpg, whose files are valid, must get no mask, so a problem in params.txt or in b.jpg's
// later polygon file has to be found before any image is processed.
TEST_P(StencilorRefusesJob, WithExitStatusOneAndNoMask)
{
    if (!GetParam().params.empty())
        params(GetParam().params);
    imageList({"a.jpg", "b.jpg"});
    image("a.jpg", gradient(8, 8));
    image("b.jpg", gradient(8, 8));
    polygons("a.jpg", {"1|1|5|5|6|1|"});
    polygons("b.jpg", {"1|1|5|5|6|1|", GetParam().secondPolygonLine});

    const ProgramResult r = run();
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err, GetParam().errors);
    // Not a single "processing" line may appear on stdout.
    EXPECT_EQ(r.out.find("processing"), std::string::npos) << r.out;
    EXPECT_TRUE(maskFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StencilorRefusesJob,
    testing::Values(
        BadJob{"no params", {}, "", "Could not open the file - 'params.txt'\nError: no masks without 'params.txt'\n"},
        BadJob{"three params lines",
               {"0,0,0", "0,0,0", "0"},
               "",
               "Error: 'params.txt' holds 3 lines; 4 are needed (mask color, background color, mask transparency, "
               "background transparency)\n"},
        BadJob{"bad transparency",
               {"0,0,0", "0,0,0", "0", "lots"},
               "",
               "Error in 'params.txt', line 4: 'lots' is not an integer\n"},
        BadJob{"bad coordinate in a later image",
               {"0,0,0", "0,0,0", "0", "0"},
               "3|4|x|5|",
               "Error in 'polygons/b.jpg.txt', line 2: 'x' is not an integer\n"},
        BadJob{"vertex without Y", {"0,0,0", "0,0,0", "0", "0"}, "3|4|5|",
               "Error in 'polygons/b.jpg.txt', line 2: '' is not an integer\n"}),
    CaseName());

TEST_F(StencilorProgram, RefusedAndUnreadableImagesAreSkippedTheOthersGetTheirMasks)
{
    params({"0,0,0", "0,0,0", "0", "0"});
    // "images/../evil.jpg" exists and is readable: only the refusal keeps "masks/../evil.png" away.
    image("../evil.jpg", gradient(4, 4));
    // This writes polygons/../evil.jpg.txt, the job folder's own evil.jpg.txt, so that image has
    // everything a mask would need.
    polygons("../evil.jpg", {});
    // The three refused names contain '/' or are ".."; missing.jpg has no file, and broken.jpg is
    // not a picture.
    imageList({"../evil.jpg", "good.jpg", "sub/x.jpg", "..", "missing.jpg", "broken.jpg", "last.jpg"});
    image("good.jpg", gradient(4, 4));
    writeTextFile(tmp / "images" / "broken.jpg", "not an image");
    image("last.jpg", gradient(4, 4));

    const ProgramResult r = run();
    // Status 1 because names were refused; compare status 3 when the only problems are unreadable
    // pictures.
    EXPECT_EQ(r.exitStatus, 1);
    // One line per problem, in list order. good.jpg and last.jpg lack polygon files yet still get
    // masks, and the unreadable images get no polygon-file message.
    EXPECT_EQ(r.err,
              "Error: the image name '../evil.jpg' in 'images.txt' is refused: it would leave the folders 'images' "
              "and 'masks'\n"
              "Could not open the file - 'polygons/good.jpg.txt'\n"
              "Error: the image name 'sub/x.jpg' in 'images.txt' is refused: it would leave the folders 'images' "
              "and 'masks'\n"
              "Error: the image name '..' in 'images.txt' is refused: it would leave the folders 'images' and "
              "'masks'\n"
              "Error: cannot read the image 'images/missing.jpg'; no mask for it\n"
              "Error: cannot read the image 'images/broken.jpg'; no mask for it\n"
              "Could not open the file - 'polygons/last.jpg.txt'\n");
    EXPECT_EQ(maskFiles(), (std::vector<std::string>{"good.png", "last.png"}));
    // This is where masks/../evil.png would land.
    EXPECT_FALSE(fs::exists(tmp / "evil.png"));
}

// Pictures that cannot be read, and nothing worse: their own status, so the caller saves the others.
TEST_F(StencilorProgram, UnreadablePicturesAloneEndWithTheirOwnStatus)
{
    params({"0,0,0", "0,0,0", "0", "0"});
    imageList({"good.jpg", "broken.jpg", "missing.jpg"});
    image("good.jpg", gradient(4, 4));
    writeTextFile(tmp / "images" / "broken.jpg", "not an image");
    for (const char* name : {"good.jpg", "broken.jpg", "missing.jpg"})
        polygons(name, {});
    const ProgramResult r = run();
    // Status 3 only when every problem is an unreadable picture.
    EXPECT_EQ(r.exitStatus, 3);
    EXPECT_EQ(r.err, "Error: cannot read the image 'images/broken.jpg'; no mask for it\n"
                     "Error: cannot read the image 'images/missing.jpg'; no mask for it\n");
    EXPECT_EQ(maskFiles(), std::vector<std::string>{"good.png"});
}

TEST_F(StencilorProgram, MissingImageListIsAFailure)
{
    params({"0,0,0", "0,0,0", "0", "0"});
    const ProgramResult r = run();
    // Without the list there is nothing to process, and the run fails with status 1.
    EXPECT_EQ(r.exitStatus, 1);
    EXPECT_EQ(r.err, "Could not open the file - 'images.txt'\n");
}

}  // namespace
