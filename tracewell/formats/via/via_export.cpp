#include "formats/via/via_export.hpp"

#include "formats/json/json_commands.hpp"
#include "formats/json/json_writer.hpp"
#include "model/workspace.hpp"

#include <filesystem>
#include <optional>

namespace tracewell {

namespace {

// A region: its key, then "shape_attributes" from the shape's name on; the shape's members follow.
void beginRegion(JsonWriter& w, int& regionKey, std::string_view shapeName)
{
    w.key(std::to_string(regionKey++));
    w.beginObject();
    w.key("shape_attributes");
    w.beginObject();
    w.key("name");
    w.string(shapeName);
}

// Closes "shape_attributes" and writes "region_attributes"; only points carry a polygon link, only
// a model's proposal its confidence.
void endRegion(JsonWriter& w, const std::string& classe, const int32_t* polygone = nullptr,
               const std::optional<double>& proposal = std::nullopt)
{
    w.endObject();
    w.key("region_attributes");
    w.beginObject();
    w.key("classe");
    w.string(classe);
    if (polygone) {
        w.key("polygone");
        w.string(std::to_string(*polygone));
    }
    if (proposal) {
        std::string confidence;
        appendCoordinate(confidence, *proposal);
        w.key("proposal");
        w.string(confidence);
    }
    w.endObject();
    w.endObject();
}

void writePoint(JsonWriter& w, int& regionKey, const tpoint_& p)
{
    beginRegion(w, regionKey, "point");
    w.key("cx");
    w.coordinate(p.point.X);
    w.key("cy");
    w.coordinate(p.point.Y);
    endRegion(w, p.classe, &p.polygone);
}

void writeRectangle(JsonWriter& w, int& regionKey, const trectangle& r)
{
    beginRegion(w, regionKey, "rect");
    w.key("x");
    w.coordinate(r.topleft.X);
    w.key("y");
    w.coordinate(r.topleft.Y);
    w.key("width");
    w.coordinate(r.bottomright.X - r.topleft.X + 1);
    w.key("height");
    w.coordinate(r.bottomright.Y - r.topleft.Y + 1);
    endRegion(w, r.classe, nullptr, r.proposal);
}

// The ring is written closed: the first vertex again at the end of both arrays.
void writeCoordinates(JsonWriter& w, const std::vector<TPoint>& vertices, double TPoint::*coordinate)
{
    w.beginArray();
    for (const TPoint& v : vertices)
        w.coordinate(v.*coordinate);
    if (!vertices.empty())
        w.coordinate(vertices.front().*coordinate);
    w.endArray();
}

void writePolygon(JsonWriter& w, int& regionKey, const tpolygon& p)
{
    beginRegion(w, regionKey, "polygon");
    w.key("all_points_x");
    writeCoordinates(w, p.points, &TPoint::X);
    w.key("all_points_y");
    writeCoordinates(w, p.points, &TPoint::Y);
    endRegion(w, p.classe, nullptr, p.proposal);
}

}  // namespace

std::string viaDocument(const Workspace& ws, const FileSizeOf& sizeOf)
{
    JsonWriter w;
    w.beginObject();
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        const std::string& name = ws.images[i];
        const std::uintmax_t size = sizeOf ? sizeOf(ws.directory / name) : std::filesystem::file_size(ws.directory / name);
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
        int regionKey = 0;
        for (const tpoint_& p : ws.pointsImages[i].points)
            writePoint(w, regionKey, p);
        for (const trectangle& r : ws.rectangles[i].rectangles)
            writeRectangle(w, regionKey, r);
        for (const tpolygon& p : ws.imagesContent[i].polygones)
            writePolygon(w, regionKey, p);
        w.endObject();
        w.endObject();
    }
    w.endObject();
    return w.takeLine();
}

Outcome exportVia(Workspace& ws, Ui& ui)
{
    // The VIA file is the one that keeps the work: a set of boxes alone is worth saving too.
    return runJsonExport(
        ws, ui, "via_region_data.json", [](const Workspace& w, Ui&) { return ExportDocument{viaDocument(w), {}}; },
        ExportedShapes::AlsoRectangles);
}

}  // namespace tracewell
