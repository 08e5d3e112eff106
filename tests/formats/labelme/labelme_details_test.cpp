/*
 * Checks labelMeDetails, which builds a one-line summary of the group, description and set flags a
 * CarriedShape kept from its LabelMe file. Members are given as pairs of name and JSON text. The
 * cases show langue 1 giving English words and 0 French, and that a null group, an empty
 * description, flags all false and keys the summary does not know all give an empty string.
 */
#include "formats/labelme/labelme_details.hpp"

#include "support/case_name.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

struct DetailsCase {
    std::string name;
    std::vector<CarriedMember> members;
    int32_t langue;
    std::string details;
};

class LabelMeDetails : public testing::TestWithParam<DetailsCase> {};

}  // namespace

TEST_P(LabelMeDetails, ShowTheGroupTheDescriptionAndTheFlagsSet)
{
    CarriedShape carried;
    carried.members = GetParam().members;
    // Only members is set, so document stays a null shared_ptr; the last test shows this matters.
    EXPECT_EQ(labelMeDetails(&carried, GetParam().langue), GetParam().details);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelMeDetails,
    testing::Values(
        DetailsCase{"all_three",
                    {{"label", ""}, {"points", ""}, {"group_id", "1"}, {"description", "\"left one\""},
                     {"shape_type", "\"polygon\""}, {"flags", "{\"occluded\":true,\"blurry\":false,\"truncated\":true}"}},
                    1,
                    "group 1, \"left one\", flags: occluded, truncated"},
        DetailsCase{"in_french", {{"group_id", "12"}, {"flags", "{\"vu\":true}"}}, 0, "groupe 12, drapeaux : vu"},
        DetailsCase{"none_set",
                    {{"group_id", "null"}, {"description", "\"\""}, {"flags", "{\"x\":false}"}, {"mask", "null"}},
                    1,
                    ""},
        DetailsCase{"keys_of_other_tools_are_not_shown", {{"score", "0.9"}, {"attributes", "{\"a\":true}"}}, 1, ""}),
    CaseName{});

TEST(LabelMeDetailsOf, NothingForAShapeMadeHereOrReadFromAFileOfTheFolder)
{
    // A null shape, such as one drawn here, yields an empty string.
    EXPECT_EQ(labelMeDetails(nullptr, 1), "");
    CarriedShape coco;
    coco.members = {{"group_id", "1"}};
    // Once document is set, a group_id that would otherwise show "group 1" yields nothing at all.
    coco.document = std::make_shared<CarriedDocument>();
    EXPECT_EQ(labelMeDetails(&coco, 1), "");
}
