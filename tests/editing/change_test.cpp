/*
 * Checks runChange, which wraps a command between the observer's before call, naming the scope,
 * and its after call, naming the outcome, including when the command throws. Also checks that the
 * test RecordingObserver fails a test whose change alters an image outside its declared scope.
 */
#include "editing/change.hpp"

#include "recording_observer.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace tracewell;

TEST(RunChange, TellsTheObserverAroundTheCommandWithItsOutcome)
{
    Workspace ws;
    RecordingObserver observer;
    EXPECT_EQ(runChange(ws, &observer, ChangeScope::AllImages, [] { return Outcome::Cancelled; }), Outcome::Cancelled);
    // The command's own outcome is both returned and reported to the observer.
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before all", "after cancelled"}));
}

namespace {

// Builds a workspace with two images, all per-image vectors sized to match and image 0 current, so
// a change can touch either image.
Workspace twoImages()
{
    Workspace ws;
    ws.images = {"a.jpg", "b.jpg"};
    ws.imagesContent.resize(2);
    ws.pointsImages.resize(2);
    ws.rectangles.resize(2);
    ws.indexImage = 0;
    return ws;
}

}  // namespace

// The tests' observer itself: a change that alters an image outside its declared scope fails the
// test it runs in, whether the image is another one or the folder grows.
TEST(RunChange, TheTestObserverCatchesAChangeOutsideItsScope)
{
    EXPECT_NONFATAL_FAILURE(
        {
            Workspace ws = twoImages();
            RecordingObserver observer;
            runChange(ws, &observer, ChangeScope::CurrentImage, [&] {
                // Image 1 is not the current image, so a CurrentImage change that alters it is
                // reported.
                ws.pointsImages[1].points.push_back({{1, 1}, "p", 0});
                return Outcome::Done;
            });
        },
        "altered image 1");
    EXPECT_NONFATAL_FAILURE(
        {
            Workspace ws = twoImages();
            RecordingObserver observer;
            runChange(ws, &observer, ChangeScope::CurrentImage, [&] {
                // Adding an image changes the count, which no image scope covers.
                ws.images.push_back("c.jpg");
                return Outcome::Done;
            });
        },
        "changed the number of images");
    // Inside the scope, or with every image declared, nothing fails.
    Workspace ws = twoImages();
    RecordingObserver observer;
    runChange(ws, &observer, ChangeScope::CurrentImage, [&] {
        ws.imagesContent[0].polygones.push_back({{{0, 0}}, "c"});
        return Outcome::Done;
    });
    // AllImages covers image 1, so the same kind of edit passes.
    runChange(ws, &observer, ChangeScope::AllImages, [&] {
        ws.imagesContent[1].polygones.push_back({{{0, 0}}, "c"});
        return Outcome::Done;
    });
}

TEST(RunChange, AnEscapingErrorStillEndsTheChangeAsFailed)
{
    Workspace ws;
    RecordingObserver observer;
    EXPECT_THROW(runChange(ws, &observer, ChangeScope::CurrentImage, []() -> Outcome { throw std::runtime_error("x"); }),
                 std::runtime_error);
    // The exception leaves runChange, yet the observer still receives its after call, with failed.
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"before current", "after failed"}));
}
