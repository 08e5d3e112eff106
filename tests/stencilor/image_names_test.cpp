/*
 * maskStem cuts an image name at its last dot. staysInJobFolders accepts a name only if it stays a
 * single entry inside the job's folders.
 */
#include "stencilor/image_names.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

struct StemCase {
    std::string name;
    std::string image;
    std::string stem;
};

class MaskStem : public testing::TestWithParam<StemCase> {};

TEST_P(MaskStem, StopsBeforeTheLastDot)
{
    // "photo." loses only the final dot, and ".jpg" gives an empty stem because its only dot is
    // the first character.
    EXPECT_EQ(maskStem(GetParam().image), GetParam().stem);
}

INSTANTIATE_TEST_SUITE_P(Cases, MaskStem,
                         testing::Values(StemCase{"extension", "a.jpg", "a"}, StemCase{"two dots", "a.b.jpg", "a.b"},
                                         StemCase{"no dot", "README", "README"},
                                         StemCase{"final dot", "photo.", "photo"},
                                         StemCase{"hidden file", ".jpg", ""}),
                         CaseName());

struct NameCase {
    std::string name;
    std::string image;
    bool accepted;
};

class StaysInJobFolders : public testing::TestWithParam<NameCase> {};

TEST_P(StaysInJobFolders, RefusesNamesThatLeaveTheFolder)
{
    EXPECT_EQ(staysInJobFolders(GetParam().image), GetParam().accepted);
}

// A backslash is expected to be part of an ordinary file name. Only '/' and the names "." and ".."
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, StaysInJobFolders,
    testing::Values(NameCase{"plain", "a.jpg", true}, NameCase{"dots inside", "a..b.jpg", true},
                    NameCase{"three dots", "...", true}, NameCase{"backslash is a file name here", "a\\b.jpg", true},
                    NameCase{"dot", ".", false}, NameCase{"dot dot", "..", false},
                    NameCase{"parent path", "../secret.jpg", false}, NameCase{"sub folder", "sub/a.jpg", false},
                    NameCase{"absolute", "/etc/passwd", false},
                    NameCase{"NUL cuts the path", std::string("..\0.jpg", 7), false}),
    CaseName());

}  // namespace
