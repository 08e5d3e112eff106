/*
 * Writes the workspace's points, rectangles and polygons as VIA region-data JSON through a
 * JsonWriter. viaDocument opens the root object and, for each image in workspace order, has
 * writeViaEntry write one member holding an empty fileref, empty image data, empty file attributes
 * and a "regions" object. Each region goes through writeRegion, which takes the shape writer as a
 * callable and then adds the class. exportVia writes the carried document when the workspace holds
 * a file read earlier, and builds a fresh one otherwise.
 */
#include "formats/via/via_export.hpp"

#include "formats/json/json_commands.hpp"
#include "formats/json/json_writer.hpp"
#include "formats/via/via_carried_export.hpp"
#include "model/workspace.hpp"

#include <filesystem>
#include <optional>

namespace tracewell {

namespace {

// Opens the shape object but leaves it open: each caller adds its coordinates and must then call
// endObject itself.
void beginShape(JsonWriter& w, std::string_view shapeName)
{
    w.beginObject();
    w.key("name");
    w.string(shapeName);
}

// A region of ours: "shape_attributes" from `writeShape`, then its class; only points carry a
// polygon link, only a model's proposal its confidence.
template <typename WriteShape>
void writeRegion(JsonWriter& w, WriteShape writeShape, const std::string& classe, const int32_t* polygone = nullptr,
                 const std::optional<double>& proposal = std::nullopt)
{
    w.beginObject();
    w.key("shape_attributes");
    writeShape(w);
    w.key("region_attributes");
    w.beginObject();
    w.key("classe");
    w.string(classe);
    // Only writeViaPointRegion passes this pointer, so only point regions get "polygone", written
    // as text: 3 becomes "3".
    if (polygone) {
        w.key("polygone");
        w.string(std::to_string(*polygone));
    }
    if (proposal) {
        w.key("proposal");
        writeViaProposal(w, *proposal);
    }
    w.endObject();
    w.endObject();
}

// The ring is written closed: the first vertex again at the end of both arrays.
void writeCoordinates(JsonWriter& w, const std::vector<TPoint>& vertices, double TPoint::*coordinate)
{
    w.beginArray();
    for (const TPoint& v : vertices)
        w.coordinate(v.*coordinate);
    // Closes the ring: the triangle (0,0),(4,0),(4,3) gives all_points_x [0,4,4,0]. An empty
    // vertex list gives [] with nothing repeated.
    if (!vertices.empty())
        w.coordinate(vertices.front().*coordinate);
    w.endArray();
}

}  // namespace

void writeViaProposal(JsonWriter& w, double confidence)
{
    // The confidence is written as a JSON string formatted by appendCoordinate, not as a number;
    // the import reads it back from the text.
    std::string text;
    appendCoordinate(text, confidence);
    w.string(text);
}

void writeViaPointShape(JsonWriter& w, TPoint p)
{
    beginShape(w, "point");
    w.key("cx");
    w.coordinate(p.X);
    w.key("cy");
    w.coordinate(p.Y);
    w.endObject();
}

void writeViaRectangleShape(JsonWriter& w, const trectangle& r)
{
    beginShape(w, "rect");
    w.key("x");
    w.coordinate(r.topleft.X);
    w.key("y");
    w.coordinate(r.topleft.Y);
    w.key("width");
    // Corners are inclusive: topleft (10,20) with bottomright (19,24) gives width 10 and height 5,
    // and viaRectangle subtracts the 1 again on import.
    w.coordinate(r.bottomright.X - r.topleft.X + 1);
    w.key("height");
    w.coordinate(r.bottomright.Y - r.topleft.Y + 1);
    w.endObject();
}

void writeViaPolygonShape(JsonWriter& w, const std::vector<TPoint>& vertices)
{
    beginShape(w, "polygon");
    w.key("all_points_x");
    writeCoordinates(w, vertices, &TPoint::X);
    w.key("all_points_y");
    writeCoordinates(w, vertices, &TPoint::Y);
    w.endObject();
}

void writeViaPointRegion(JsonWriter& w, const tpoint_& p)
{
    writeRegion(w, [&p](JsonWriter& out) { writeViaPointShape(out, p.point); }, p.classe, &p.polygone);
}

void writeViaRectangleRegion(JsonWriter& w, const trectangle& r)
{
    writeRegion(w, [&r](JsonWriter& out) { writeViaRectangleShape(out, r); }, r.classe, nullptr, r.proposal);
}

void writeViaPolygonRegion(JsonWriter& w, const tpolygon& p)
{
    writeRegion(w, [&p](JsonWriter& out) { writeViaPolygonShape(out, p.points); }, p.classe, nullptr, p.proposal);
}

std::uintmax_t imageFileSize(const Workspace& ws, std::size_t image, const FileSizeOf& sizeOf)
{
    const std::filesystem::path file = ws.directory / ws.images[image];
    // With no sizeOf given, std::filesystem::file_size throws filesystem_error when the image
    // cannot be read.
    return sizeOf ? sizeOf(file) : std::filesystem::file_size(file);
}

void writeViaEntry(JsonWriter& w, const Workspace& ws, std::size_t image, std::uintmax_t size)
{
    const std::string& name = ws.images[image];
    // The key is the name followed directly by the size: "a.jpg" of 1234 bytes gives "a.jpg1234".
    w.key(name + std::to_string(size));
    w.beginObject();
    w.key("fileref");
    w.string("");
    w.key("size");
    w.integer(static_cast<int64_t>(size));
    w.key("filename");
    w.string(name);
    w.key("base64_img_data");
    w.string("");
    w.key("file_attributes");
    w.beginObject();
    w.endObject();
    w.key("regions");
    w.beginObject();
    // One counter runs across all three kinds, so with two points and one rectangle the
    // rectangle's key is "2".
    int regionKey = 0;
    for (const tpoint_& p : ws.pointsImages[image].points) {
        w.key(std::to_string(regionKey++));
        writeViaPointRegion(w, p);
    }
    for (const trectangle& r : ws.rectangles[image].rectangles) {
        w.key(std::to_string(regionKey++));
        writeViaRectangleRegion(w, r);
    }
    for (const tpolygon& p : ws.imagesContent[image].polygones) {
        w.key(std::to_string(regionKey++));
        writeViaPolygonRegion(w, p);
    }
    w.endObject();
    w.endObject();
}

std::string viaDocument(const Workspace& ws, const FileSizeOf& sizeOf)
{
    JsonWriter w;
    w.beginObject();
    for (std::size_t i = 0; i < ws.images.size(); ++i)
        writeViaEntry(w, ws, i, imageFileSize(ws, i, sizeOf));
    w.endObject();
    return w.takeLine();
}

Outcome exportVia(Workspace& ws, Ui& ui)
{
    // The VIA file is the one that keeps the work: a set of boxes alone is worth saving too.
    return runJsonExport(
        ws, ui, "via_region_data.json",
        [](const Workspace& w, Ui&) { return ExportDocument{w.viaFile ? carriedViaDocument(w, *w.viaFile) : viaDocument(w), {}}; },
        ExportedShapes::AlsoRectangles);
}

}  // namespace tracewell
