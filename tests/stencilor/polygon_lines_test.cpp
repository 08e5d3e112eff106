/*
 * parsePolygonLine splits a line at '|' and reads the pieces in pairs as x,y vertices, giving
 * pieces div two vertices. An odd last piece is dropped, and an empty piece inside a pair throws
 * JobError naming the file and the 1-based line.
 */
#include "stencilor/polygon_lines.hpp"

#include "stencilor/job_text.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

struct LineCase {
    std::string name;
    std::string line;
    Contour contour;
};

class ParsePolygonLine : public testing::TestWithParam<LineCase> {};

TEST_P(ParsePolygonLine, GivesPiecesDivTwoVertices)
{
    EXPECT_EQ(parsePolygonLine(GetParam().line, "polygons/a.jpg.txt", 0), GetParam().contour);
}

// "10|20|30|40|50|60|" has seven pieces, so it gives three vertices and drops the trailing empty
// piece. "1|2|3" drops its third piece. Coordinates may be negative or far outside any picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParsePolygonLine,
    testing::Values(LineCase{"three vertices", "10|20|30|40|50|60|", {{10, 20}, {30, 40}, {50, 60}}},
                    LineCase{"one vertex", "7|8|", {{7, 8}}}, LineCase{"empty line", "", {}},
                    LineCase{"negative and outside", "-5|100000|", {{-5, 100000}}},
                    LineCase{"no final bar drops the odd piece", "1|2|3", {{1, 2}}}),
    CaseName());

TEST(ParsePolygonLineRefuses, AMissingCoordinateNamingFileAndLine)
{
    try {
        parsePolygonLine("10|20|30|", "polygons/a.jpg.txt", 1);
        FAIL() << "accepted";
    } catch (const JobError& e) {
        EXPECT_STREQ(e.what(), "Error in 'polygons/a.jpg.txt', line 2: '' is not an integer");
    }
}

}  // namespace
