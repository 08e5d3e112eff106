/*
 * Converts polygons between workspace pixel coordinates and YOLO segmentation lines. On export,
 * exportYoloTextFolder calls yoloPolygonLines for each image, and classIndexFor appends any
 * polygon class the list lacks. On import, importYoloTextFolder passes each line's fields to
 * yoloPolygonOf, which fills the per-image buffer `read`. Only the commit callback moves that
 * buffer into the workspace, after the whole folder has been read.
 */
#include "formats/yolo_polygons/yolo_polygons.hpp"

#include "formats/common/text_numbers.hpp"
#include "formats/yolo_text/yolo_text_commands.hpp"
#include "formats/yolo_text/yolo_text_layout.hpp"
#include "geometry/polygon_geometry.hpp"
#include "model/workspace.hpp"

#include <utility>

namespace tracewell {

std::string yoloPolygonLine(std::size_t classIndex, const tpolygon& polygon, ImageSize pixels)
{
    // Coordinates are divided by the image size, so x 320 in a 640-wide image is written as 0.5.
    const double sx = 1.0 / pixels.width;
    const double sy = 1.0 / pixels.height;
    std::string line = std::to_string(classIndex);
    for (const TPoint& p : polygon.points)
        line += " " + yoloNumber(p.X * sx) + " " + yoloNumber(p.Y * sy);
    return line;
}

tpolygon yoloPolygonOf(const std::vector<std::string>& fields, ImageSizeOnce& size,
                       const std::vector<std::string>& classes)
{
    // The class is checked before the field count, so a bad index on a class-only line is reported
    // as the bad index.
    tpolygon polygon{{}, classOfField(classes, fields[0])};
    // A line of a class alone would make a polygon without vertices.
    if (fields.size() < 2)
        throw LineError(Text::LineClassOnly);
    // The size is asked for only once the line has at least one coordinate.
    const ImageSize pixels = size.get();
    // Fields are read in pairs after the class. With 7 fields, m runs 1..3 and reads indexes 1..6.
    // With 6 fields, m=3 asks for index 6, decimalField throws, and the whole line is skipped.
    for (std::size_t m = 1; 2 * m <= fields.size(); ++m) {
        const double x = decimalField(fields, 2 * m - 1);
        const double y = decimalField(fields, 2 * m);
        polygon.points.push_back({pixelOfNormalised(x, pixels.width), pixelOfNormalised(y, pixels.height)});
    }
    // Some tools close the ring, as our JSON exports do; the workspace closes it implicitly.
    dropClosingVertex(polygon.points);
    return polygon;
}

std::vector<std::string> yoloPolygonLines(const Workspace& ws, std::size_t image, ImageSizeOnce& size,
                                          std::vector<std::string>& classes)
{
    std::vector<std::string> lines;
    for (const tpolygon& polygon : ws.imagesContent[image].polygones)
        lines.push_back(yoloPolygonLine(classIndexFor(classes, polygon.classe), polygon, size.get()));
    return lines;
}

Outcome exportYoloPolygons(const Workspace& ws, Ui& ui)
{
    return exportYoloTextFolder(ws, ui, "yolo_polygons", ws.classesPolygones,
                                [&ws](std::size_t image, ImageSizeOnce& size, std::vector<std::string>& classes) {
                                    return yoloPolygonLines(ws, image, size, classes);
                                });
}

Outcome importYoloPolygons(Workspace& ws, Ui& ui)
{
    // There is one list per image, filled during reading and moved into the workspace only by the
    // commit, so a failed import leaves the polygons as they were.
    std::vector<std::vector<tpolygon>> read(ws.images.size());
    return importYoloTextFolder(
        ws, ui, ShapeKind::Polygon,
        [&read](std::size_t image, const std::vector<std::string>& fields, ImageSizeOnce& size,
                const std::vector<std::string>& classes) {
            read[image].push_back(yoloPolygonOf(fields, size, classes));
        },
        [&ws, &read](std::vector<std::string> classes) {
            // Every image is replaced, so an image without a text file ends with no polygons.
            for (std::size_t i = 0; i < read.size(); ++i)
                ws.imagesContent[i].polygones = std::move(read[i]);
            ws.classesPolygones = std::move(classes);
        });
}

}  // namespace tracewell
