#pragma once
// A workspace of a few images (no files behind them) with a scripted Ui and a recording observer,
// for driving canvas actions and editing commands.

#include "editing/editing_context.hpp"
#include "recording_observer.hpp"
#include "support/fake_ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tracewell {

class EditingTest : public ::testing::Test {
protected:
    explicit EditingTest(int images = 2)
    {
        for (int i = 0; i < images; ++i) {
            ws.images.push_back("img" + std::to_string(i) + ".jpg");
            ws.imagesContent.emplace_back();
            ws.pointsImages.emplace_back();
            ws.rectangles.emplace_back();
        }
        ws.indexImage = 0;
    }

    std::vector<tpolygon>& polygons(int image = 0) { return ws.imagesContent[image].polygones; }
    std::vector<tpoint_>& points(int image = 0) { return ws.pointsImages[image].points; }
    std::vector<trectangle>& rects(int image = 0) { return ws.rectangles[image].rectangles; }

    static tpolygon square(int x, int y, int side, const std::string& classe = "c")
    {
        return {{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, classe};
    }

    Workspace ws;
    FakeUi ui;
    RecordingObserver observer;
    EditingContext context{ws, ui, &observer};
};

}  // namespace tracewell
