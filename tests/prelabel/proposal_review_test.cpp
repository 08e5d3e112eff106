// Reviewing proposals: the next one across images (skipping those under the threshold and the
// ordinary shapes), accepting, rejecting and accepting an image's, each one change.

#include "prelabel/proposal_review.hpp"

#include "editing/editing_fixture.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

// Image 0 has an ordinary rectangle, a rectangle proposal at 0.9 and a polygon proposal at 0.3.
// Image 1 is empty, and image 2 has a rectangle proposal at 0.6.
class ProposalReview : public EditingTest {
protected:
    ProposalReview() : EditingTest(3)
    {
        ws.langue = 1;
        rects(0).push_back({{0, 0}, {9, 9}, "ordinary"});
        rects(0).push_back({{20, 20}, {29, 29}, "cat", nullptr, 0.9});
        polygons(0).push_back({{{1, 1}, {8, 1}, {8, 8}}, "blob", nullptr, 0.3});
        rects(2).push_back({{5, 5}, {15, 15}, "dog", nullptr, 0.6});
    }
};

}  // namespace

TEST_F(ProposalReview, NextGoesThroughTheShownProposalsAcrossImagesAndAround)
{
    // Within an image, rectangles come before polygons, and after the last proposal the search
    // wraps round to the first. A threshold of 0.5 hides the 0.3 polygon, and 0.95 hides them all.
    const std::vector<std::pair<double, std::vector<ProposalPlace>>> cases{
        {0.0, {{0, ShapeKind::Rectangle, 1}, {0, ShapeKind::Polygon, 0}, {2, ShapeKind::Rectangle, 0}, {0, ShapeKind::Rectangle, 1}}},
        {0.5, {{0, ShapeKind::Rectangle, 1}, {2, ShapeKind::Rectangle, 0}, {0, ShapeKind::Rectangle, 1}}},
        {0.95, {}},
    };
    for (const auto& [threshold, visits] : cases) {
        SCOPED_TRACE(threshold);
        // Starting from image 0 with nothing selected makes each threshold's visits begin from the
        // same place.
        ws.indexImage = 0;
        ws.unselect();
        for (const ProposalPlace& expected : visits) {
            ASSERT_EQ(goToNextProposal(context, threshold), Outcome::Done);
            EXPECT_EQ(selectedProposal(ws), expected);
            EXPECT_EQ(ws.indexImage, expected.image);
        }
        if (visits.empty()) {
            // When no proposal is shown, the command is cancelled and says so in a message rather
            // than an error.
            EXPECT_EQ(goToNextProposal(context, threshold), Outcome::Cancelled);
            EXPECT_EQ(ui.messages.back(), "No proposal is left to review.");
        }
    }
    EXPECT_TRUE(observer.calls.empty());  // going is no change
}

TEST_F(ProposalReview, AcceptMakesTheSelectedProposalOrdinaryAndRejectDeletesIt)
{
    // This selects the 0.9 "cat" proposal; accepting it clears its confidence but keeps its class.
    ws.rectangleselected = 1;
    EXPECT_EQ(acceptProposal(context), Outcome::Done);
    EXPECT_EQ(rects(0)[1].proposal, std::nullopt);
    EXPECT_EQ(rects(0)[1].classe, "cat");

    ws.unselect();
    ws.polygoneSelected = 0;
    EXPECT_EQ(rejectProposal(context), Outcome::Done);
    EXPECT_TRUE(polygons(0).empty());
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before current", "after done", "before current", "after done"}));
}

TEST_F(ProposalReview, WithoutASelectedProposalNothingChanges)
{
    for (const int32_t selected : {-1, 0}) {  // nothing, then an ordinary rectangle
        ws.rectangleselected = selected;
        EXPECT_EQ(acceptProposal(context), Outcome::Cancelled);
        EXPECT_EQ(rejectProposal(context), Outcome::Cancelled);
    }
    // The count of four comes from two selections, each tried with both accept and reject.
    EXPECT_EQ(ui.errors, std::vector<std::string>(4, "Select a model proposal first."));
    EXPECT_EQ(rects(0).size(), 2u);
    EXPECT_TRUE(observer.calls.empty());
}

TEST_F(ProposalReview, AcceptAllTakesTheImagesShownProposalsInOneChange)
{
    // Only image 0's proposals at or above 0.5 are accepted, so the 0.3 polygon and image 2's
    // proposal stay as they are.
    EXPECT_EQ(acceptImageProposals(context, 0.5), Outcome::Done);
    EXPECT_EQ(rects(0)[1].proposal, std::nullopt);
    EXPECT_EQ(polygons(0)[0].proposal, 0.3);  // hidden under the threshold: left to review
    EXPECT_EQ(rects(2)[0].proposal, 0.6);     // another image
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before current", "after done"}));
}
