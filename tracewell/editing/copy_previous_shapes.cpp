#include "editing/copy_previous_shapes.hpp"

#include "editing/picture_area.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tracewell {

namespace {

// The previous image's shapes as they fit the current picture, and what fitting them cost.
struct FittedShapes {
    std::vector<tpolygon> polygons;
    std::vector<int32_t> polygonNumbers;  // for each source polygon, its 1-based number here, 0 when left out
    std::vector<tpoint_> points;
    std::vector<trectangle> rectangles;
    int cut = 0;      // polygons and rectangles clipped at the picture's edge
    int leftOut = 0;  // shapes wholly outside it (polygons left with no area)
};

FittedShapes fitToPicture(const Workspace& ws, int32_t source, const std::optional<PictureArea>& area)
{
    FittedShapes fitted;
    for (const tpolygon& polygon : ws.imagesContent[source].polygones) {
        std::vector<TPoint> vertices = area ? clipPolygonToPicture(polygon.points, *area) : polygon.points;
        if (vertices.empty()) {
            ++fitted.leftOut;
            fitted.polygonNumbers.push_back(0);
            continue;
        }
        if (vertices != polygon.points)
            ++fitted.cut;
        fitted.polygons.push_back({std::move(vertices), polygon.classe});
        fitted.polygonNumbers.push_back(static_cast<int32_t>(fitted.polygons.size()));
    }
    for (tpoint_ point : ws.pointsImages[source].points) {
        if (area && !insidePicture(point.point, *area)) {
            ++fitted.leftOut;
            continue;
        }
        // A link beyond the source's polygons was already dangling; it stays as it was. One to a
        // polygon left out goes to the nearest.
        if (point.polygone >= 1 && point.polygone <= static_cast<int32_t>(fitted.polygonNumbers.size()))
            point.polygone = fitted.polygonNumbers[static_cast<std::size_t>(point.polygone - 1)];
        fitted.points.push_back(std::move(point));
    }
    for (const trectangle& rectangle : ws.rectangles[source].rectangles) {
        const std::optional<trectangle> clipped = area ? clipRectangleToPicture(rectangle, *area) : rectangle;
        if (!clipped) {
            ++fitted.leftOut;
            continue;
        }
        if (!(*clipped == rectangle))
            ++fitted.cut;
        fitted.rectangles.push_back(*clipped);
    }
    return fitted;
}

struct VerticesBefore {
    bool operator()(const std::vector<TPoint>& a, const std::vector<TPoint>& b) const
    {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](TPoint p, TPoint q) { return std::pair(p.X, p.Y) < std::pair(q.X, q.Y); });
    }
};

// Copies the polygons; returns, for each polygon of the source (by position), its 1-based number
// in the target list: its copy, or the equal polygon already there.
std::vector<int32_t> copyPolygons(const std::vector<tpolygon>& source, std::vector<tpolygon>& target,
                                  std::vector<std::string>& classes)
{
    std::map<std::vector<TPoint>, int32_t, VerticesBefore> held;
    for (std::size_t k = 0; k < target.size(); ++k)
        held.try_emplace(target[k].points, static_cast<int32_t>(k + 1));
    std::vector<int32_t> numbers;
    numbers.reserve(source.size());
    for (const tpolygon& polygon : source) {
        const auto [it, added] = held.try_emplace(polygon.points, static_cast<int32_t>(target.size() + 1));
        if (added) {
            target.push_back(polygon);
            registerClass(classes, polygon.classe);
        }
        numbers.push_back(it->second);
    }
    return numbers;
}

// `numbers`: for each polygon of the fitted list, its 1-based number in the target list.
void copyPoints(const std::vector<tpoint_>& source, std::vector<tpoint_>& target, const std::vector<int32_t>& numbers,
                std::vector<std::string>& classes)
{
    std::unordered_set<TPoint, TPointHash> held;
    for (const tpoint_& p : target)
        held.insert(p.point);
    for (tpoint_ p : source) {
        if (!held.insert(p.point).second)
            continue;
        if (p.polygone >= 1 && p.polygone <= static_cast<int32_t>(numbers.size()))
            p.polygone = numbers[static_cast<std::size_t>(p.polygone - 1)];
        registerClass(classes, p.classe);
        target.push_back(std::move(p));
    }
}

void copyRectangles(const std::vector<trectangle>& source, std::vector<trectangle>& target,
                    std::vector<std::string>& classes)
{
    const auto corners = [](const trectangle& r) {
        return std::array{r.topleft.X, r.topleft.Y, r.bottomright.X, r.bottomright.Y};
    };
    std::set<std::array<double, 4>> held;
    for (const trectangle& r : target)
        held.insert(corners(r));
    for (const trectangle& r : source)
        if (held.insert(corners(r)).second) {
            target.push_back(r);
            registerClass(classes, r.classe);
        }
}

}  // namespace

Outcome copyPreviousImageShapes(Workspace& ws, Ui& ui)
{
    const int32_t current = ws.indexImage;
    if (current <= 0 || current >= static_cast<int32_t>(ws.images.size())) {
        ui.error(tr(current < 0 ? Text::NoImageOpened : Text::NoPreviousImage, ws.langue));
        return Outcome::Cancelled;
    }
    FittedShapes fitted = fitToPicture(ws, current - 1, pictureAreaOf(ws, current));
    const std::vector<int32_t> numbers = copyPolygons(fitted.polygons, ws.imagesContent[current].polygones, ws.classesPolygones);
    copyPoints(fitted.points, ws.pointsImages[current].points, numbers, ws.classesPoints);
    copyRectangles(fitted.rectangles, ws.rectangles[current].rectangles, ws.classesrectangles);
    ui.repaint();
    if (fitted.cut > 0 || fitted.leftOut > 0)
        ui.message(tr(Text::CopyFittedLead, ws.langue) + " " + std::to_string(fitted.cut) + " " +
                   tr(Text::CopyFittedCut, ws.langue) + ", " + std::to_string(fitted.leftOut) + " " +
                   tr(Text::CopyFittedLeftOut, ws.langue));
    return Outcome::Done;
}

}  // namespace tracewell
