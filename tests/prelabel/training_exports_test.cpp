// Training exports write what people accepted: the proposals still to review are left out, and the
// report says how many; the workspace keeps them.

#include "prelabel/training_exports.hpp"

#include "editing/editing_fixture.hpp"

#include <gtest/gtest.h>

using namespace tracewell;

namespace {

class TrainingExports : public EditingTest {
protected:
    TrainingExports()
    {
        ws.langue = 1;
        rects(0).push_back({{0, 0}, {9, 9}, "accepted"});
        rects(0).push_back({{20, 20}, {29, 29}, "proposed", nullptr, 0.6});
        polygons(1).push_back(square(0, 0, 5, "accepted"));
        polygons(1).push_back({{{1, 1}, {8, 1}, {8, 8}}, "proposed", nullptr, 0.9});
    }

    // An export that notes what it was given and registers a class, as some exports do.
    std::function<Outcome(Workspace&, Ui&)> recordingExport()
    {
        return [this](Workspace& given, Ui& asked) {
            seenRectangles = given.rectangles[0].rectangles.size();
            seenPolygons = given.imagesContent[1].polygones.size();
            registerClass(given.classesPoints, "registered");
            asked.message("Saved!");
            return Outcome::Done;
        };
    }

    std::size_t seenRectangles = 0;
    std::size_t seenPolygons = 0;
};

}  // namespace

TEST_F(TrainingExports, LeaveOutTheProposalsAndSaySoAfterTheirReport)
{
    const Workspace before = ws;
    EXPECT_EQ(proposalCount(ws), 2u);
    EXPECT_EQ(leavingOutProposals(recordingExport())(ws, ui), Outcome::Done);
    EXPECT_EQ(seenRectangles, 1u);
    EXPECT_EQ(seenPolygons, 1u);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Saved!", "2 model proposal(s) left out until accepted"}));
    EXPECT_EQ(ws.rectangles, before.rectangles);
    EXPECT_EQ(ws.imagesContent, before.imagesContent);
    EXPECT_EQ(ws.classesPoints, std::vector<std::string>{"registered"});
}

TEST_F(TrainingExports, WithoutProposalsTheExportRunsAsItIs)
{
    rects(0).pop_back();
    polygons(1).pop_back();
    EXPECT_EQ(leavingOutProposals(recordingExport())(ws, ui), Outcome::Done);
    EXPECT_EQ(seenRectangles, 1u);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Saved!"});
}
