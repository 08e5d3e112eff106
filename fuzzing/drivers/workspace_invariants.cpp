/*
 * Checks run against a Workspace, each returning an empty string when it holds or a sentence
 * naming the first thing found wrong. shapesOfAll and snapshotOf take each image's shapes, and the
 * class lists, in a form that compares with ==. shapesDifference compares two such lists in order.
 * structureFault checks the workspace's own consistency. The two round-trip checks write the
 * workspace to a file under scratch, read it back through the VIA import or the recovery reader,
 * and compare the result with shapesDifference. The text overloads render shapes for those
 * messages.
 */
#include "drivers/workspace_invariants.hpp"

#include "app/recovery_file.hpp"
#include "drivers/import_fixture.hpp"
#include "formats/via/via_export.hpp"
#include "formats/via/via_import.hpp"
#include "io/file_io.hpp"

#include <array>
#include <set>
#include <sstream>

namespace tracewell {

namespace fs = std::filesystem;

std::vector<ImageShapes> shapesOfAll(const Workspace& ws)
{
    std::vector<ImageShapes> all;
    // Stops at the shorter of images and imagesContent, so misaligned lists are not indexed past
    // their end here; structureFault reports the misalignment.
    for (std::size_t i = 0; i < ws.images.size() && i < ws.imagesContent.size(); ++i)
        all.push_back(shapesOf(ws, static_cast<int32_t>(i)));
    return all;
}

Snapshot snapshotOf(const Workspace& ws)
{
    // Equality on the snapshot compares the shapes of every image and all three class lists.
    return {shapesOfAll(ws), ws.classesPolygones, ws.classesPoints, ws.classesrectangles};
}

namespace {

std::string text(TPoint p)
{
    return "(" + std::to_string(p.X) + ", " + std::to_string(p.Y) + ")";
}

std::string text(const tpolygon& polygon)
{
    std::string out = "polygon \"" + polygon.classe + "\"";
    for (const TPoint p : polygon.points)
        out += " " + text(p);
    return out;
}

std::string text(const tpoint_& point)
{
    return "point \"" + point.classe + "\" " + text(point.point) + " of polygon " + std::to_string(point.polygone);
}

std::string text(const trectangle& r)
{
    return "rectangle \"" + r.classe + "\" " + text(r.topleft) + " " + text(r.bottomright);
}

template <typename Shape>
std::string listDifference(const std::string& where, const std::vector<Shape>& expected, const std::vector<Shape>& actual)
{
    // Walks to the longer length, so a missing or extra shape is found; example: 2 polygons
    // expected and 3 found give "... #2: expected none, found polygon ...".
    for (std::size_t k = 0; k < expected.size() || k < actual.size(); ++k) {
        if (k < expected.size() && k < actual.size() && expected[k] == actual[k])
            continue;
        return where + " #" + std::to_string(k) + ": expected " + (k < expected.size() ? text(expected[k]) : "none") +
               ", found " + (k < actual.size() ? text(actual[k]) : "none");
    }
    return {};
}

std::string check(bool holds, const std::string& what)
{
    return holds ? std::string() : what;
}

template <typename Shape>
std::string classesFault(const std::vector<Shape>& shapes, const std::vector<std::string>& classes, const char* kind,
                         std::size_t image)
{
    // Only the first offending shape is reported; an empty class is caught before the list lookup,
    // so it reads as missing, not as unlisted.
    for (const Shape& shape : shapes) {
        if (shape.classe.empty())
            return "image " + std::to_string(image) + " holds a " + kind + " without a class: " + text(shape);
        if (!dansStringList(classes, shape.classe))
            return "the class \"" + shape.classe + "\" of a " + kind + " of image " + std::to_string(image) +
                   " is not in the class list";
    }
    return {};
}

std::string outsideFault(const ImageShapes& shapes, PictureArea area, std::size_t image)
{
    const std::string where = "image " + std::to_string(image) + " (" + std::to_string(area.width) + " x " +
                              std::to_string(area.height) + ") holds a shape outside its picture: ";
    // A polygon is tested at every vertex, a point at its position and a rectangle at its two
    // stored corners only.
    for (const tpolygon& polygon : shapes.polygons.polygones)
        for (const TPoint p : polygon.points)
            if (!insidePicture(p, area))
                return where + text(polygon);
    for (const tpoint_& point : shapes.points.points)
        if (!insidePicture(point.point, area))
            return where + text(point);
    for (const trectangle& r : shapes.rectangles.rectangles)
        if (!insidePicture(r.topleft, area) || !insidePicture(r.bottomright, area))
            return where + text(r);
    return {};
}

// The shapes an import of `shapes` keeps: the first of every repeat (same vertices, same position, same
// corners).
ImageShapes withoutRepeats(const ImageShapes& shapes)
{
    // The polygon key is the vertices in order, so the same vertices in another order are not a
    // repeat; classes are not part of any key, so shapes differing only in class are repeats and
    // the first is kept. Kept shapes stay in their first-seen order.
    ImageShapes kept;
    std::set<std::vector<std::pair<double, double>>> polygons;
    for (const tpolygon& polygon : shapes.polygons.polygones) {
        std::vector<std::pair<double, double>> key;
        for (const TPoint p : polygon.points)
            key.emplace_back(p.X, p.Y);
        if (polygons.insert(key).second)
            kept.polygons.polygones.push_back(polygon);
    }
    std::set<std::pair<double, double>> points;
    for (const tpoint_& point : shapes.points.points)
        if (points.emplace(point.point.X, point.point.Y).second)
            kept.points.points.push_back(point);
    std::set<std::array<double, 4>> rectangles;
    for (const trectangle& r : shapes.rectangles.rectangles)
        if (rectangles.insert({r.topleft.X, r.topleft.Y, r.bottomright.X, r.bottomright.Y}).second)
            kept.rectangles.rectangles.push_back(r);
    return kept;
}

}  // namespace

std::string shapesDifference(const std::vector<ImageShapes>& expected, const std::vector<ImageShapes>& actual)
{
    // The image counts are compared first, because the loop below indexes both lists by the same
    // i.
    if (expected.size() != actual.size())
        return std::to_string(expected.size()) + " images expected, " + std::to_string(actual.size()) + " found";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string image = "image " + std::to_string(i);
        // All three lists of an image are compared before any is returned; polygons are reported
        // first, then points, then rectangles.
        for (const std::string& difference :
             {listDifference(image + " polygon", expected[i].polygons.polygones, actual[i].polygons.polygones),
              listDifference(image + " point", expected[i].points.points, actual[i].points.points),
              listDifference(image + " rectangle", expected[i].rectangles.rectangles, actual[i].rectangles.rectangles)})
            if (!difference.empty())
                return difference;
    }
    return {};
}

std::string structureFault(const Workspace& ws, const std::vector<PictureArea>& areas)
{
    const std::size_t n = ws.images.size();
    // Alignment is checked first because every later check indexes the per-image lists by image.
    std::string fault = check(ws.imagesContent.size() == n && ws.pointsImages.size() == n && ws.rectangles.size() == n,
                              "the per-image lists are not aligned with the images");
    if (fault.empty())
        fault = check(n == 0 ? ws.indexImage == -1 : ws.indexImage >= 0 && static_cast<std::size_t>(ws.indexImage) < n,
                      "the current image " + std::to_string(ws.indexImage) + " is not one of the " + std::to_string(n));
    if (!fault.empty())
        return fault;
    // Here the selection indices are only held to -1 or above; only the grabbed vertex is checked
    // against the shapes.
    for (const auto& [index, name] : {std::pair{ws.polygoneSelected, "polygoneSelected"}, {ws.pointselected, "pointselected"},
                                      {ws.rectangleselected, "rectangleselected"}, {ws.polygoneChanged, "polygoneChanged"},
                                      {ws.pointChanged, "pointChanged"}})
        if (index < -1)
            return std::string(name) + " is " + std::to_string(index);
    // A grabbed vertex is one of the current image's.
    if (ws.pointChanged != -1 && n > 0) {
        const auto& polygons = ws.imagesContent[static_cast<std::size_t>(ws.indexImage)].polygones;
        const bool held = ws.polygoneChanged >= 0 && static_cast<std::size_t>(ws.polygoneChanged) < polygons.size() &&
                          static_cast<std::size_t>(ws.pointChanged) <
                              polygons[static_cast<std::size_t>(ws.polygoneChanged)].points.size();
        if (!held)
            return "the grabbed vertex " + std::to_string(ws.pointChanged) + " of polygon " +
                   std::to_string(ws.polygoneChanged) + " is not in the current image";
    }
    // For each image, classes are checked before positions, and positions only for images that
    // have an area in areas.
    for (std::size_t i = 0; i < n; ++i) {
        for (const std::string& f : {classesFault(ws.imagesContent[i].polygones, ws.classesPolygones, "polygon", i),
                                     classesFault(ws.pointsImages[i].points, ws.classesPoints, "point", i),
                                     classesFault(ws.rectangles[i].rectangles, ws.classesrectangles, "rectangle", i)})
            if (!f.empty())
                return f;
        if (i < areas.size())
            if (std::string f = outsideFault(shapesOf(ws, static_cast<int32_t>(i)), areas[i], i); !f.empty())
                return f;
    }
    return {};
}

// With no images the check is skipped and passes.
std::string viaRoundTripFault(const Workspace& ws, const fs::path& scratch)
{
    if (ws.images.empty())
        return {};
    FuzzUi ui;
    ui.file = scratch / "round-trip.via.json";
    writeFileAtomically(ui.file, viaDocument(ws));
    // The read-back workspace has the same folder and images but empty per-image lists, so only
    // what the import adds is compared.
    Workspace read;
    read.directory = ws.directory;
    read.images = ws.images;
    read.imagesContent.resize(ws.images.size());
    read.pointsImages.resize(ws.images.size());
    read.rectangles.resize(ws.images.size());
    // A valid current image, since images is not empty here.
    read.indexImage = 0;
    if (importVia(read, ui) != Outcome::Done)
        return "our VIA export could not be imported";
    // The import keeps only the first of each repeat, so repeats are removed from the expected
    // side before comparing.
    std::vector<ImageShapes> expected;
    for (const ImageShapes& shapes : shapesOfAll(ws))
        expected.push_back(withoutRepeats(shapes));
    const std::string difference = shapesDifference(expected, shapesOfAll(read));
    return difference.empty() ? difference : "our VIA export read back differs: " + difference;
}

std::string recoveryRoundTripFault(const Workspace& ws, const fs::path& scratch)
{
    if (ws.images.empty())
        return {};
    const fs::path file = scratch / "round-trip.recovery.json";
    writeFileAtomically(file, recoveryDocument(ws));
    // Unlike the VIA check, the comparison is exact, with no repeats removed.
    const std::string difference = shapesDifference(shapesOfAll(ws), readRecoveryFile(file, ws.images));
    return difference.empty() ? difference : "the recovery file read back differs: " + difference;
}

}  // namespace tracewell
