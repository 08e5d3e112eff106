// tracewell-batch snap, run as a program: coarse polygons in, polygons on the picture's edges out.
#include "support/image_fixtures.hpp"
#include "support/run_program.hpp"
#include "support/temp_dir.hpp"

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

using namespace tracewell;

namespace fs = std::filesystem;

namespace {

// An octagon on the circle of radius 120 around (200, 200).
const std::string coarseVia =
    "{\"x\":{\"filename\":\"disc.png\",\"regions\":{\"0\":{\"shape_attributes\":{\"name\":\"polygon\","
    "\"all_points_x\":[320,285,200,115,80,115,200,285],\"all_points_y\":[200,285,320,285,200,115,80,115]},"
    "\"region_attributes\":{\"classe\":\"disc\"}}}}}";

// The picture is a light 400x400 background darkened by uniform noise from 0 to 9, with an
// anti-aliased filled disc of radius 120 around (200, 200); the seeded RNG(3) gives the same
// picture on every run.
struct Snap : testing::Test {
    TempDir tmp;

    void SetUp() override
    {
        fs::create_directory(tmp / "images");
        cv::Mat picture(400, 400, CV_8UC3, cv::Scalar(200, 205, 210));
        cv::Mat grain(400, 400, CV_8UC3);
        cv::RNG(3).fill(grain, cv::RNG::UNIFORM, 0, 10);
        // cv::Mat subtraction saturates at 0, and the background stays between 191 and 210 in each
        // channel.
        picture -= grain;
        cv::circle(picture, cv::Point(200, 200), 120, cv::Scalar(40, 90, 160), cv::FILLED, cv::LINE_AA);
        writePicture(tmp / "images" / "disc.png", picture);
        writeTextFile(tmp / "coarse.json", coarseVia);
    }

    // Only "snap" is put before the arguments, so each call names the image folder itself.
    ProgramResult snap(std::vector<std::string> args)
    {
        args.insert(args.begin(), "snap");
        return runProgram("tracewell-batch", args, tmp.path());
    }
};

// The numbers of a VIA array, e.g. "all_points_x".
std::vector<int> viaArray(const std::string& json, const std::string& name)
{
    // Finds the first `"name":[`; the text after it starts name.size() + 4 characters on, skipping
    // the two quotes, the colon and the bracket: for "all_points_x" (12 characters), 16 characters
    // after `start`.
    const std::size_t start = json.find("\"" + name + "\":[");
    const std::size_t end = json.find(']', start);
    std::vector<int> numbers;
    const std::string inside = json.substr(start + name.size() + 4, end - start - name.size() - 4);
    // The numbers are read as signed integers, one by one, from the text between the brackets.
    const std::regex number("-?[0-9]+");
    for (std::sregex_iterator i(inside.begin(), inside.end(), number), last; i != last; ++i)
        numbers.push_back(std::stoi(i->str()));
    return numbers;
}

}  // namespace

TEST_F(Snap, TheCoarsePolygonComesOutOnTheDiscsEdgeWithAReport)
{
    const auto r = snap({"images", "--from", "via", "coarse.json", "--to", "via", "snapped.json"});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    // One polygon was read, and it was changed by snapping.
    EXPECT_EQ(r.err, "Snapping to edges, image 1/1 \"disc.png\": 1 polygon(s), 1 changed\n");
    // The vertex count after snapping depends on the edges found, so the regex accepts any number
    // after "8 -> ".
    EXPECT_TRUE(std::regex_match(r.out, std::regex("Imported!\nAdded: 1 polygon\\(s\\)\n"
                                                   "Snapped to edges: 1 polygon\\(s\\) on 1 image\\(s\\), 1 changed; "
                                                   "vertices: 8 -> [0-9]+\nSaved!\n")))
        << r.out;

    const std::string out = readTextFile(tmp / "snapped.json");
    const std::vector<int> xs = viaArray(out, "all_points_x");
    const std::vector<int> ys = viaArray(out, "all_points_y");
    ASSERT_EQ(xs.size(), ys.size());
    // Snapping adds vertices along the curve: more than 20 of them, against the octagon's 8.
    EXPECT_GT(xs.size(), 20u);
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(std::hypot(xs[i] - 200, ys[i] - 200), 120, 2.5) << xs[i] << "," << ys[i];
    // Snapping keeps the region's class.
    EXPECT_NE(out.find("\"classe\":\"disc\""), std::string::npos);
}

TEST_F(Snap, BadUsageIsRefusedBeforeAnyWork)
{
    // Without --to the run is refused with status 2.
    const auto noTarget = snap({"images", "--from", "via", "coarse.json"});
    EXPECT_EQ(noTarget.exitStatus, 2);
    EXPECT_NE(noTarget.err.find("--to FORMAT PATH is needed"), std::string::npos) << noTarget.err;

    // -1 lies outside the 0 to 100 range, so the run is refused before anything is written.
    const auto badEpsilon = snap({"images", "--to", "via", "out.json", "--epsilon", "-1"});
    EXPECT_EQ(badEpsilon.exitStatus, 2);
    EXPECT_NE(badEpsilon.err.find("--epsilon takes a number of pixels from 0 to 100, not \"-1\""), std::string::npos)
        << badEpsilon.err;
    EXPECT_FALSE(fs::exists(tmp / "out.json"));
}

TEST_F(Snap, ALargerToleranceKeepsFewerVertices)
{
    // This run uses the default tolerance, the other uses --epsilon 4, and both start from the
    // same coarse polygon.
    ASSERT_EQ(snap({"images", "--from", "via", "coarse.json", "--to", "via", "fine.json"}).exitStatus, 0);
    ASSERT_EQ(snap({"images", "--from", "via", "coarse.json", "--to", "via", "coarse-out.json", "--epsilon", "4"})
                  .exitStatus,
              0);
    // The larger tolerance simplifies the snapped outline more, so it keeps fewer vertices.
    EXPECT_LT(viaArray(readTextFile(tmp / "coarse-out.json"), "all_points_x").size(),
              viaArray(readTextFile(tmp / "fine.json"), "all_points_x").size());
}
