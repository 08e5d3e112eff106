/*
 * Tests `listedBefore`, the order names are listed in, and checks that `scanImageFolder` uses it.
 * Letter case is ignored, and digits compare one at a time rather than as numbers. A dot sorts
 * before letters, and '_' and accented letters sort after Z. Names that differ only in case still
 * get a fixed order.
 */
#include "io/folder_order.hpp"

#include "io/image_folder.hpp"
#include "support/case_name.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tracewell {

namespace {

// `first` must sort strictly before `second`; `name` labels the case.
struct OrderCase {
    std::string name;
    std::string first;
    std::string second;
};

class ListedBefore : public testing::TestWithParam<OrderCase> {};

}  // namespace

TEST_P(ListedBefore, PutsTheFirstNameFirst)
{
    // Checking both directions proves a strict order, not just "not after".
    EXPECT_TRUE(listedBefore(GetParam().first, GetParam().second));
    EXPECT_FALSE(listedBefore(GetParam().second, GetParam().first));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListedBefore,
    testing::Values(OrderCase{"letter case is ignored", "a.jpg", "B.jpg"},
                    OrderCase{"upper and lower case interleave", "b.jpg", "C.jpg"},
                    OrderCase{"digits compare one by one", "img10.jpg", "img2.jpg"},
                    OrderCase{"accented letters after Z", "Z.jpg", "\xC3\x89.jpg"},  // É
                    OrderCase{"lower-case accented letter as its capital", "\xC3\x89t\xC3\xA9.jpg",
                              "\xC3\xA9u.jpg"},  // Été before éu
                    OrderCase{"a shorter name first", "a.jpg", "a.jpg.jpg"},
                    // By bytes '_' would come before every lower-case letter.
                    OrderCase{"underscore after every letter", "z.jpg", "_.jpg"},
                    OrderCase{"a dot before letters", "a.jpg", "aa.jpg"},
                    // Outside the basic plane a name holds surrogates, which sort below U+E000..U+FFFF
                    OrderCase{"surrogates before the private use area", "\xF0\x9F\x98\x80.jpg",
                              "\xEE\x80\x80.jpg"},  // U+1F600 before U+E000
                    OrderCase{"the same name in two cases keeps a fixed order", "A.jpg", "a.jpg"},
                    OrderCase{"Greek upper-cased", "\xCE\xB1.jpg", "\xCE\x92.jpg"}),  // α before Β
    CaseName());

// Files are created in reverse, so a listing in creation order would fail.
TEST(ImageFolderOrder, ScanListsTheImagesInFolderOrder)
{
    TempDir tmp;
    const std::vector<std::string> expected{"a.jpg", "B.jpg", "img10.jpeg", "img2.JPG", "Z.jpg", "\xC3\x89.jpg"};
    for (auto it = expected.rbegin(); it != expected.rend(); ++it)
        writeTextFile(tmp / *it, "");
    EXPECT_EQ(scanImageFolder(tmp.path()).names, expected);
}

}  // namespace tracewell
