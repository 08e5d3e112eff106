#pragma once
// What one image gains from an import, with the shapes it already holds for the duplicate tests:
// a polygon with the same vertices in the same order, a point at the same position, a rectangle with
// the same corners, whatever their classes. A duplicate is left out and counted in the report.

#include "formats/common/import_report.hpp"
#include "formats/common/polygon_set.hpp"
#include "model/annotations.hpp"

#include <array>
#include <cstdint>
#include <deque>
#include <set>
#include <unordered_set>
#include <vector>

namespace tracewell {

struct Workspace;

class ImageAdditions {
public:
    ImageAdditions(const Workspace& ws, int32_t image);

    bool holds(const std::vector<TPoint>& vertices) const { return polygonsHeld_.contains(vertices); }

    void addPolygon(tpolygon polygon, ImportReport& report);
    void addPoint(tpoint_ point, ImportReport& report);
    void addRectangle(trectangle rectangle, ImportReport& report);

    // The 1-based number the polygon with these vertices has in the image once the additions are
    // applied (one held before, or one added); 0 when there is none.
    int32_t polygonNumber(const std::vector<TPoint>& vertices) const;

    // Moves the shapes added to the end of the image's own: the last use of the additions.
    void applyTo(Workspace& ws, int32_t image);

private:
    const std::vector<tpolygon>* held_;  // the image's own polygons, which stay as they are until applyTo
    std::deque<tpolygon> polygons_;  // a deque: the polygon set keeps the addresses of its vertex lists
    std::vector<tpoint_> points_;
    std::vector<trectangle> rectangles_;
    PolygonSet polygonsHeld_;
    std::unordered_set<TPoint, TPointHash> pointsHeld_;
    std::set<std::array<double, 4>> rectanglesHeld_;
};

}  // namespace tracewell
