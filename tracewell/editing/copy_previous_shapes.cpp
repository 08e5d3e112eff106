#include "editing/copy_previous_shapes.hpp"

#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace tracewell {

namespace {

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

uint64_t pixelKey(TPoint p)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.X)) << 32) | static_cast<uint32_t>(p.Y);
}

void copyPoints(const std::vector<tpoint_>& source, std::vector<tpoint_>& target, const std::vector<int32_t>& numbers,
                std::vector<std::string>& classes)
{
    std::set<uint64_t> held;
    for (const tpoint_& p : target)
        held.insert(pixelKey(p.point));
    for (tpoint_ p : source) {
        if (!held.insert(pixelKey(p.point)).second)
            continue;
        // A link beyond the source's polygons was already dangling; it stays as it was.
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
    std::set<std::array<int32_t, 4>> held;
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
    const int32_t previous = current - 1;
    const std::vector<int32_t> numbers =
        copyPolygons(ws.imagesContent[previous].polygones, ws.imagesContent[current].polygones, ws.classesPolygones);
    copyPoints(ws.pointsImages[previous].points, ws.pointsImages[current].points, numbers, ws.classesPoints);
    copyRectangles(ws.rectangles[previous].rectangles, ws.rectangles[current].rectangles, ws.classesrectangles);
    ui.repaint();
    return Outcome::Done;
}

}  // namespace tracewell
