/*
 * Helpers over one Workspace: class-list membership and rebuilding, an emptiness test, dropping
 * the shapes, and switching images. An image switch resets both the shape being drawn and the
 * selection.
 */
#include "model/workspace.hpp"

#include <algorithm>

namespace tracewell {

bool dansStringList(const std::vector<std::string>& l, const std::string& s)
{
    return std::find(l.begin(), l.end(), s) != l.end();
}

void recopieStringList(const std::vector<std::string>& l, std::vector<std::string>& l2)
{
    l2.assign(l.begin(), l.end());
}

void registerClass(std::vector<std::string>& classes, const std::string& classe)
{
    // A linear search keeps first-seen order without duplicates.
    if (!dansStringList(classes, classe))
        classes.push_back(classe);
}

namespace {

// Classes in first-use order over all images; `former` stays the only entry when nothing uses any.
template <typename PerImage, typename ShapesOf>
std::vector<std::string> classesInUse(const std::vector<PerImage>& perImage, ShapesOf shapesOf,
                                      const std::vector<std::string>& current)
{
    // The first class is read before the list is replaced. For example, {"car","tree"} with no
    // polygon left becomes {"car"}.
    const std::string former = current.empty() ? std::string() : current.front();
    std::vector<std::string> l;
    // Images are visited by index and shapes in creation order. For example, image 0 holding "b"
    // and image 1 holding "a" and "b" give {"b","a"}.
    for (const auto& image : perImage)
        for (const auto& shape : shapesOf(image))
            if (!dansStringList(l, shape.classe))
                l.push_back(shape.classe);
    // A former first class that is the empty string is not kept.
    if (l.empty() && !former.empty())
        l.push_back(former);
    return l;
}

}  // namespace

void updateClasses(Workspace& ws)
{
    // Each lambda returns a reference, so an image's shapes are not copied; the fresh list then
    // replaces the workspace's.
    recopieStringList(classesInUse(ws.imagesContent, [](const timagesPolygons& i) -> auto& { return i.polygones; },
                                   ws.classesPolygones),
                      ws.classesPolygones);
    recopieStringList(classesInUse(ws.pointsImages, [](const timagesPoints& i) -> auto& { return i.points; },
                                   ws.classesPoints),
                      ws.classesPoints);
    recopieStringList(classesInUse(ws.rectangles, [](const timagesRectangles& i) -> auto& { return i.rectangles; },
                                   ws.classesrectangles),
                      ws.classesrectangles);
}

bool rien(const Workspace& ws)
{
    for (const auto& image : ws.imagesContent)
        if (!image.polygones.empty())
            return false;
    // Rectangles are never looked at here.
    for (const auto& image : ws.pointsImages)
        if (!image.points.empty())
            return false;
    return true;
}

void libereImagesContent(Workspace& ws)
{
    ws.imagesContent.clear();
    ws.pointsImages.clear();
    ws.rectangles.clear();
    // Dropping the carried records here means a later export cannot write back data from files
    // read before. The folder, the image names and indexImage stay.
    ws.carriedFiles() = {};
}

void Selection::unselect()
{
    // The highlighted classes are left as they were.
    polygoneChanged = -1;
    pointChanged = -1;
    polygoneSelected = -1;
    pointselected = -1;
    rectangleselected = -1;
}

void Construction::abandon()
{
    polygone.points.clear();
    // Only topleft is reset, since (-1, -1) is the marker for no corner placed; the mouse
    // positions stay.
    rectangle_.topleft = {-1, -1};
    up.X = -1;
}

void selectImage(Workspace& ws, int32_t k)
{
    // k is not checked against the number of images.
    ws.indexImage = k;
    ws.abandon();
    ws.unselect();
}

int32_t indexOfImage(const Workspace& ws, const std::string& name)
{
    const auto it = std::find(ws.images.begin(), ws.images.end(), name);
    // The first exact, case-sensitive match wins.
    return it == ws.images.end() ? -1 : static_cast<int32_t>(it - ws.images.begin());
}

}  // namespace tracewell
