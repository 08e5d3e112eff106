/*
 * Keeps anchor indices into the polygon under construction, which press, addClosingPath and
 * removeLastAnchor grow and shrink together with the points. Each public method first calls
 * follow(), which rebuilds the anchors when the vertex count no longer matches followed_. For that
 * reason every method that changes the points also sets followed_ to the new count. Paths between
 * anchors come from edgePath; the path shown while the pointer moves comes from the kept
 * LiveEdgePath.
 */
#include "outline/magnetic_polygon.hpp"

#include "foundations/texts.hpp"
#include "editing/polygon_commands.hpp"
#include "outline/edge_path.hpp"

#include <algorithm>
#include <cmath>

namespace tracewell {

void MagneticPolygon::follow(const Workspace& ws)
{
    // The polygon under construction changed behind our back (dropped, finished, an image switch,
    // vertices clicked in the plain polygon mode): every vertex it holds counts as an anchor.
    const std::size_t count = ws.polygone.points.size();
    // The anchors still hold when the count is the one they were made for and the last anchor
    // index is still inside the points.
    if (count == followed_ && (anchors_.empty() || anchors_.back() < count))
        return;
    anchors_.clear();
    for (std::size_t i = 0; i < count; ++i)
        anchors_.push_back(i);
    followed_ = count;
    // The kept live map is dropped together with the old anchors.
    live_.forget();
}

const std::vector<std::size_t>& MagneticPolygon::anchors(const Workspace& ws)
{
    follow(ws);
    return anchors_;
}

Outcome MagneticPolygon::press(EditingContext& context, const cv::Mat& picture, TPoint at, double closeRadius)
{
    Workspace& ws = context.ws;
    follow(ws);
    auto& points = ws.polygone.points;
    // Closing is only offered from 3 anchors, the least that encloses an area.
    if (anchors_.size() >= 3) {
        const TPoint first = points.front();
        if (std::hypot(at.X - first.X, at.Y - first.Y) <= closeRadius)
            return close(context, picture);
    }
    if (!points.empty()) {
        if (points.back() == at)
            return Outcome::Cancelled;  // a double click adds no anchor
        const std::vector<TPoint> path = edgePath(picture, points.back(), at, defaultOutlineEpsilon);
        // The path starts at the last stored vertex, so its first point is skipped to avoid
        // storing that vertex twice.
        points.insert(points.end(), path.begin() + 1, path.end());
    } else {
        points.push_back(at);
    }
    // The path ends exactly at `at`, so the new last vertex is the new anchor.
    anchors_.push_back(points.size() - 1);
    // Matching the count keeps the next follow() from rebuilding the anchors.
    followed_ = points.size();
    context.ui.repaint();
    return Outcome::Done;
}

std::vector<TPoint> MagneticPolygon::livePath(const Workspace& ws, const cv::Mat& picture, TPoint pointer)
{
    follow(ws);
    if (ws.polygone.points.empty())
        return {};
    // Reads from the last stored vertex, which after press is the last anchor.
    return live_.path(picture, ws.polygone.points.back(), pointer, defaultOutlineEpsilon);
}

bool MagneticPolygon::addClosingPath(Workspace& ws, const cv::Mat& picture)
{
    follow(ws);
    if (anchors_.size() < 3)
        return false;  // two anchors joined both ways along the same edge make no area
    auto& points = ws.polygone.points;
    const std::vector<TPoint> path = edgePath(picture, points.back(), points.front(), defaultOutlineEpsilon);
    // Leaves out the path's first point, the vertex already stored, and its last point, the first
    // vertex, which closes the ring.
    points.insert(points.end(), path.begin() + 1, path.end() - 1);
    followed_ = points.size();
    return true;
}

Outcome MagneticPolygon::close(EditingContext& context, const cv::Mat& picture)
{
    Workspace& ws = context.ws;
    // Kept so that a finish that does not go through can take the closing path off again.
    const std::size_t before = ws.polygone.points.size();
    if (!addClosingPath(ws, picture)) {
        context.ui.error(tr(Text::PolygonNeedsThreePoints, ws.langue));
        return Outcome::Cancelled;
    }
    const Outcome outcome = finishPolygon(context);
    if (outcome != Outcome::Done)
        ws.polygone.points.resize(std::min(before, ws.polygone.points.size()));  // the anchors stay as they were
    // After a finish the points have usually changed, and this brings the anchors back in line
    // with them.
    follow(ws);
    return outcome;
}

Outcome MagneticPolygon::removeLastAnchor(EditingContext& context)
{
    Workspace& ws = context.ws;
    follow(ws);
    if (anchors_.empty())
        return Outcome::Cancelled;
    anchors_.pop_back();
    // Keeps the points up to and including the previous anchor: anchors {0, 4, 9} become {0, 4}
    // with 5 points; with no anchor left, none.
    ws.polygone.points.resize(anchors_.empty() ? 0 : anchors_.back() + 1);
    followed_ = ws.polygone.points.size();
    context.ui.repaint();
    return Outcome::Done;
}

}  // namespace tracewell
