/*
 * Imports LabelMe polygon annotations into the workspace's images. For each image it looks in the
 * picked folder for the file of the same base name and reads its "shapes", turning each polygon or
 * rectangle shape into a polygon classed by its label. Shapes the image already holds, or that
 * repeat within the file, are dropped through a PolygonSet. Other shape types, and shapes with
 * fewer than two points, are tallied in SkippedShapes for the closing message. Every file is read
 * before any polygon is appended, so one unreadable file leaves the workspace unchanged.
 */
#include "formats/labelme_import.hpp"

#include "formats/json_commands.hpp"
#include "formats/json_reader.hpp"
#include "formats/polygon_set.hpp"
#include "geometry/polygon_geometry.hpp"
#include "geometry/rounding.hpp"
#include "io/file_io.hpp"
#include "io/image_folder.hpp"
#include "app/texts.hpp"
#include "app/ui.hpp"
#include "model/workspace.hpp"

#include <algorithm>
#include <deque>
#include <optional>
#include <system_error>
#include <utility>

namespace tracewell {

namespace fs = std::filesystem;

namespace {

// Shapes that are no polygon: each type with how many, in order of first appearance.
struct SkippedShapes {
    // A vector searched in order rather than a map, so the message lists types in the order they
    // first appeared across all files.
    std::vector<std::pair<std::string, int>> byType;
    // Counts accepted shapes (polygon, rectangle or no type) with fewer than two vertices,
    // including shapes that have no "points" member at all.
    int withFewerThanTwoPoints = 0;

    void addType(const std::string& type)
    {
        // Example: the types "circle", "line", "circle" give [("circle", 2), ("line", 1)].
        const auto it = std::find_if(byType.begin(), byType.end(), [&](const auto& entry) { return entry.first == type; });
        if (it == byType.end())
            byType.emplace_back(type, 1);
        else
            ++it->second;
    }
};

// Cuts at the last '.': "a.b.jpg" gives "a.b.json". A name with no dot is kept whole, because
// rfind returns npos and substr(0, npos) takes everything, so "cat" gives "cat.json".
std::string labelMeFileName(const std::string& imageName)
{
    return imageName.substr(0, imageName.rfind('.')) + ".json";
}

std::vector<TPoint> verticesOf(const rapidjson::Value& points)
{
    std::vector<TPoint> vertices;
    for (const rapidjson::Value& point : asArray(points, "\"points\"").GetArray()) {
        // Only the first two entries of a point are used. A point with fewer than two entries
        // throws, which fails the whole file rather than the one shape.
        if (asArray(point, "a point").Size() < 2)
            throw JsonFormatError("a point has fewer than two coordinates");
        vertices.push_back({roundHalfEven(decimalNumberOf(point[0], "a coordinate")),
                            roundHalfEven(decimalNumberOf(point[1], "a coordinate"))});
    }
    return vertices;
}

// LabelMe lists a polygon's vertices without closing the ring, and a rectangle as two opposite
// corners in any order.
std::vector<TPoint> outlineOf(std::vector<TPoint> points, bool rectangle)
{
    if (!rectangle) {
        // Removes the repeated last vertex that some writers add to close the ring.
        dropClosingVertex(points);
        return points;
    }
    const auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                   [](TPoint a, TPoint b) { return a.X < b.X; });
    const auto [top, bottom] = std::minmax_element(points.begin(), points.end(),
                                                   [](TPoint a, TPoint b) { return a.Y < b.Y; });
    // Only the extreme X and Y values matter, so two corners or four give the same result.
    // Example: (10,40) and (30,5) give (10,5), (30,5), (30,40), (10,40). The caller guarantees at
    // least two points, so the minmax_element iterators are never end().
    return {{left->X, top->Y}, {right->X, top->Y}, {right->X, bottom->Y}, {left->X, bottom->Y}};
}

std::optional<tpolygon> polygonOfShape(const rapidjson::Value& shape, SkippedShapes& skipped)
{
    std::string classe;
    std::string type;
    const rapidjson::Value* points = nullptr;
    // If a member name appears twice, the later one wins. Without a "label" member the class stays
    // empty, and a null "shape_type" counts as no type.
    for (const auto& member : asObject(shape, "a shape").GetObject()) {
        if (nameOf(member) == "label")
            classe = textForm(member.value);
        else if (nameOf(member) == "points")
            points = &asArray(member.value, "\"points\"");
        else if (nameOf(member) == "shape_type" && !member.value.IsNull())
            type = textForm(member.value);
    }
    const bool rectangle = type == "rectangle";
    // An empty type means a polygon. The type is checked before the points are read, so a skipped
    // type's points are never validated and cannot fail the file.
    if (!rectangle && type != "polygon" && !type.empty()) {
        skipped.addType(type);
        return std::nullopt;
    }
    std::vector<TPoint> vertices = points ? verticesOf(*points) : std::vector<TPoint>();
    // This check runs before outlineOf, which needs a non-empty list.
    if (vertices.size() < 2) {
        ++skipped.withFewerThanTwoPoints;
        return std::nullopt;
    }
    return tpolygon{outlineOf(std::move(vertices), rectangle), std::move(classe)};
}

// The polygons of one file that image `image` does not hold yet.
std::deque<tpolygon> newPolygonsOf(const fs::path& file, const timagesPolygons& image, SkippedShapes& skipped)
{
    const ParsedJson json(readJsonFileText(file));
    std::deque<tpolygon> added;  // a deque keeps the vertex lists the set points to in place
    // Seeded with the image's current polygons, so importing the same file twice adds nothing.
    PolygonSet known;
    for (const tpolygon& polygon : image.polygones)
        known.add(polygon.points);
    // Members other than "shapes" are ignored; a file without "shapes" adds nothing and raises no
    // error.
    for (const auto& member : asObject(json.root(), "the root").GetObject()) {
        if (nameOf(member) != "shapes")
            continue;
        for (const rapidjson::Value& shape : asArray(member.value, "\"shapes\"").GetArray()) {
            auto polygon = polygonOfShape(shape, skipped);
            if (polygon && !known.contains(polygon->points)) {
                added.push_back(std::move(*polygon));
                // Adds each new polygon to the set as well, so a shape repeated within the same
                // file is added only once.
                known.add(added.back().points);
            }
        }
    }
    return added;
}

// Example: [("circle", 2), ("line", 1)] adds "\r3 <text> circle (2), line (1)". The first type is
// preceded by a space, the others by ", ".
std::string closingMessage(const SkippedShapes& skipped, int32_t langue)
{
    std::string text = tr(Text::Imported, langue);
    if (!skipped.byType.empty()) {
        int count = 0;
        std::string types;
        for (const auto& [type, n] : skipped.byType) {
            count += n;
            types += (types.empty() ? " " : ", ") + type + " (" + std::to_string(n) + ")";
        }
        text += "\r" + std::to_string(count) + " " + tr(Text::LabelMeSkippedTypes, langue) + types;
    }
    if (skipped.withFewerThanTwoPoints > 0)
        text += "\r" + std::to_string(skipped.withFewerThanTwoPoints) + " " + tr(Text::LabelMeSkippedFewPoints, langue);
    return text;
}

}  // namespace

Outcome importLabelMe(Workspace& ws, Ui& ui)
{
    if (ws.images.empty()) {
        ui.error(tr(Text::NoImageOpened, ws.langue));
        return Outcome::Cancelled;
    }
    SkippedShapes skipped;
    const auto chosen = ui.pickFolder(readFirstLine(dirImagesFile).value_or(std::string()));
    // A cancelled dialog skips reading, but the classes are still updated and the closing message
    // still shown below.
    if (chosen) {
        // One deque per image, at the same index as ws.images.
        std::vector<std::deque<tpolygon>> added(ws.images.size());
        for (std::size_t i = 0; i < ws.images.size(); ++i) {
            const std::string fileName = labelMeFileName(ws.images[i]);
            std::error_code ec;
            // The error_code overload does not throw, so a missing or unreachable file just leaves
            // that image without additions.
            if (!fs::is_regular_file(*chosen / fileName, ec))
                continue;
            try {
                added[i] = newPolygonsOf(*chosen / fileName, ws.imagesContent[i], skipped);
            } catch (const std::exception& e) {
                ui.error(tr(Text::JsonNotInFormat, ws.langue) + "\r" + fileName + ": " + e.what());
                // Returning here, before the appending loop, is what keeps a failed import from
                // adding anything.
                return Outcome::Failed;
            }
        }
        // Polygons are moved in only after every file has been read.
        for (std::size_t i = 0; i < added.size(); ++i)
            for (tpolygon& polygon : added[i])
                ws.imagesContent[i].polygones.push_back(std::move(polygon));
    }
    // A cancelled dialog still ends as an import does, with its message.
    updateClasses(ws);
    endImport(ws, ui, closingMessage(skipped, ws.langue));
    return chosen ? Outcome::Done : Outcome::Cancelled;
}

}  // namespace tracewell
