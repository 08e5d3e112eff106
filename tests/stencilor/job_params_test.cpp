#include "stencilor/job_params.hpp"

#include "stencilor/job_text.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

TEST(ParseParams, ColoursAreRedGreenBlueStoredLowEightBits)
{
    // Values outside 0..255 are not refused; they wrap.
    const MaskParams p = parseParams({"255,0,0", "256,-1,300", "30", "100"});
    EXPECT_EQ(p.maskColour, (Bgr{0, 0, 255}));
    EXPECT_EQ(p.backgroundColour, (Bgr{44, 255, 0}));  // 300 keeps 44, -1 keeps 255, 256 keeps 0
    EXPECT_EQ(p.maskTransparency, 30);
    EXPECT_EQ(p.backgroundTransparency, 100);
}

TEST(ParseParams, ExtraLinesAndPiecesAreIgnored)
{
    const MaskParams p = parseParams({"1,2,3,4", "5,6,7", "0", "0", "more"});
    EXPECT_EQ(p.maskColour, (Bgr{3, 2, 1}));
}

struct BadParams {
    std::string name;
    std::vector<std::string> lines;
    std::string error;
};

class ParseParamsRefuses : public testing::TestWithParam<BadParams> {};

TEST_P(ParseParamsRefuses, NamingTheLine)
{
    // Any exception other than JobError escapes this try and fails the test by itself.
    try {
        parseParams(GetParam().lines);
        FAIL() << "accepted";
    } catch (const JobError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().error);
    }
}

// A value that is too large for int32_t is reported with the same "is not an integer" text as a
// word.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseParamsRefuses,
    testing::Values(
        BadParams{"three lines",
                  {"0,0,0", "0,0,0", "0"},
                  "Error: 'params.txt' holds 3 lines; 4 are needed (mask color, background color, mask transparency, "
                  "background transparency)"},
        BadParams{"empty file",
                  {},
                  "Error: 'params.txt' holds 0 lines; 4 are needed (mask color, background color, mask transparency, "
                  "background transparency)"},
        BadParams{"mask transparency", {"0,0,0", "0,0,0", "half", "0"},
                  "Error in 'params.txt', line 3: 'half' is not an integer"},
        BadParams{"background transparency", {"0,0,0", "0,0,0", "0", ""},
                  "Error in 'params.txt', line 4: '' is not an integer"},
        BadParams{"colour piece", {"0,x,0", "0,0,0", "0", "0"},
                  "Error in 'params.txt', line 1: 'x' is not an integer"},
        BadParams{"two pieces", {"0,0,0", "255,255", "0", "0"},
                  "Error in 'params.txt', line 2: a color needs three integers R,G,B, not '255,255'"},
        BadParams{"out of range", {"0,0,0", "0,0,99999999999", "0", "0"},
                  "Error in 'params.txt', line 2: '99999999999' is not an integer"}),
    CaseName());

}  // namespace
