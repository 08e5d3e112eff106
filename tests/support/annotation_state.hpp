/*
 * Snapshots a workspace's annotations as one std::tuple: for each image the polygon vertices and
 * their classes, its points and its rectangles, then the three class lists. Tuples and vectors
 * compare element by element, so two snapshots are equal only when every image keeps the same
 * items in the same order.
 */
#pragma once
// Everything an import may change, as one comparable value: a failed import must leave it equal.

#include "model/workspace.hpp"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace tracewell {

// The return type is deduced; callers keep it with auto and compare two results with ==.
inline auto annotationState(const Workspace& ws)
{
    // An image's polygon vertices and classes go into two parallel lists whose positions match.
    std::vector<std::tuple<std::vector<std::vector<TPoint>>, std::vector<std::string>>> polygons;
    for (const auto& image : ws.imagesContent) {
        std::vector<std::vector<TPoint>> vertices;
        std::vector<std::string> classes;
        for (const auto& p : image.polygones) {
            vertices.push_back(p.points);
            classes.push_back(p.classe);
        }
        polygons.emplace_back(vertices, classes);
    }
    std::vector<std::vector<std::tuple<int32_t, int32_t, std::string, int32_t>>> points;
    for (const auto& image : ws.pointsImages) {
        points.emplace_back();
        for (const auto& p : image.points)
            points.back().emplace_back(p.point.X, p.point.Y, p.classe, p.polygone);
    }
    std::vector<std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, std::string>>> rectangles;
    for (const auto& image : ws.rectangles) {
        rectangles.emplace_back();
        for (const auto& r : image.rectangles)
            rectangles.back().emplace_back(r.topleft.X, r.topleft.Y, r.bottomright.X, r.bottomright.Y, r.classe);
    }
    return std::tuple(polygons, points, rectangles, ws.classesPolygones, ws.classesPoints, ws.classesrectangles);
}

}  // namespace tracewell
