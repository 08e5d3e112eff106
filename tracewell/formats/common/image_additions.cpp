/*
 * Holds one image's imported shapes apart from the workspace and tests each against what the image
 * already holds and what was added before it. The constructor loads the image's shapes into hash
 * sets, the add methods test and append, polygonNumber answers over both lists, and applyTo moves
 * the additions in. Construct, add, then call applyTo once.
 */
#include "formats/common/image_additions.hpp"

#include "model/workspace.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tracewell {

namespace {

// The corners go into an array so the std::set can order rectangles lexicographically; they match
// only on exact double equality.
std::array<double, 4> cornersOf(const trectangle& r)
{
    return {r.topleft.X, r.topleft.Y, r.bottomright.X, r.bottomright.Y};
}

template <typename Shapes, typename Added>
void append(Shapes& shapes, Added& added)
{
    shapes.insert(shapes.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

}  // namespace

// held_ and polygonsHeld_ keep addresses inside the workspace's polygons, so that list must not
// change before applyTo.
ImageAdditions::ImageAdditions(const Workspace& ws, int32_t image) : held_(&ws.imagesContent[image].polygones)
{
    for (const tpolygon& p : ws.imagesContent[image].polygones)
        polygonsHeld_.add(p.points);
    for (const tpoint_& p : ws.pointsImages[image].points)
        pointsHeld_.insert(p.point);
    for (const trectangle& r : ws.rectangles[image].rectangles)
        rectanglesHeld_.insert(cornersOf(r));
}

void ImageAdditions::addPolygon(tpolygon polygon, ImportReport& report)
{
    // holds covers both the image's polygons and the ones added so far.
    if (holds(polygon.points)) {
        report.leaveOut(LeftOut::Duplicate);
        return;
    }
    polygons_.push_back(std::move(polygon));
    // The address is taken from the element in the deque, which stays put when later polygons are
    // pushed.
    polygonsHeld_.add(polygons_.back().points);
    report.add(ShapeKind::Polygon);
}

void ImageAdditions::addPoint(tpoint_ point, ImportReport& report)
{
    // The insert's second member is false for a position that is already there, so the test and
    // the recording happen in one step.
    if (!pointsHeld_.insert(point.point).second) {
        report.leaveOut(LeftOut::Duplicate);
        return;
    }
    points_.push_back(std::move(point));
    report.add(ShapeKind::Point);
}

void ImageAdditions::addRectangle(trectangle rectangle, ImportReport& report)
{
    if (!rectanglesHeld_.insert(cornersOf(rectangle)).second) {
        report.leaveOut(LeftOut::Duplicate);
        return;
    }
    rectangles_.push_back(std::move(rectangle));
    report.add(ShapeKind::Rectangle);
}

// The image's own polygons are numbered first, then the added ones in order. With 5 held polygons,
// a match at the second added one gives 5 + 1 + 1 = 7, and a match at the third held one gives 3.
int32_t ImageAdditions::polygonNumber(const std::vector<TPoint>& vertices) const
{
    if (!holds(vertices))
        return 0;
    const auto same = [&](const tpolygon& p) { return p.points == vertices; };
    const auto held = std::find_if(held_->begin(), held_->end(), same);
    if (held != held_->end())
        return static_cast<int32_t>(held - held_->begin()) + 1;
    const auto added = std::find_if(polygons_.begin(), polygons_.end(), same);
    // holds was true and no held polygon matched, so a match lies among the added ones.
    return static_cast<int32_t>(held_->size() + static_cast<std::size_t>(added - polygons_.begin())) + 1;
}

// After the move, polygonsHeld_ still refers to the moved-from vertex lists, so holds and
// polygonNumber no longer answer for this image.
void ImageAdditions::applyTo(Workspace& ws, int32_t image)
{
    append(ws.imagesContent[image].polygones, polygons_);
    append(ws.pointsImages[image].points, points_);
    append(ws.rectangles[image].rectangles, rectangles_);
}

}  // namespace tracewell
