/*
 * Keeps, per image, the shapes last written to the folder's own annotation files and compares them
 * with the workspace to find what a save must rewrite. recordSaved is called after an image's file
 * is written; changedImages then lists only the images edited since.
 */
#include "app/in_place_work.hpp"

#include "model/workspace.hpp"

namespace tracewell {

void InPlaceWork::recordSaved(const Workspace& ws, std::size_t image)
{
    // Indexes without a check, so `image` must be below images.size(); polygons, points and
    // rectangles are copied together so the three stay in step.
    ShapesOnDisk& disk = images[image];
    disk.polygons = ws.imagesContent[image];
    disk.points = ws.pointsImages[image];
    disk.rectangles = ws.rectangles[image];
}

std::vector<std::size_t> InPlaceWork::changedImages(const Workspace& ws) const
{
    std::vector<std::size_t> changed;
    // Walks only the indices both lists share; an image beyond either list is never reported.
    for (std::size_t i = 0; i < images.size() && i < ws.images.size(); ++i) {
        const ShapesOnDisk& disk = images[i];
        if (disk.polygons != ws.imagesContent[i] || disk.points != ws.pointsImages[i] ||
            disk.rectangles != ws.rectangles[i])
            changed.push_back(i);
    }
    return changed;
}

}  // namespace tracewell
